// Work handed to the main thread from other threads: it runs there, in the order handed, and
// what it holds is destroyed there too, not on the thread that made it.
#include "platform/ui/main_thread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>
#include <thread>
#include <vector>

#include "testkit/qt_app.h"

namespace {

struct Seen {
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread::id> destroyedOn;
};

// Held by the work only: its end shows on which thread the work was destroyed.
struct Held {
    Seen* seen;
    ~Held() { seen->destroyedOn.push_back(std::this_thread::get_id()); }
};

TEST(RunOnMainThread, RunsAndDestroysTheWorkOnTheMainThreadInTheOrderHanded) {
    testkit::QtApp();
    Seen seen;
    constexpr int kCount = 20;
    std::thread worker([&seen] {
        for (int i = 0; i < kCount; ++i)
            platform::ui::RunOnMainThread([&seen, i, held = std::shared_ptr<Held>(new Held{&seen})] {
                seen.order.push_back(i);
                seen.ranOn.push_back(std::this_thread::get_id());
            });
    });
    worker.join();
    QElapsedTimer waited;
    waited.start();
    while (seen.destroyedOn.size() < std::size_t(kCount) && waited.elapsed() < 10000)
        QCoreApplication::processEvents();

    std::vector<int> expected;
    for (int i = 0; i < kCount; ++i) expected.push_back(i);
    EXPECT_EQ(seen.order, expected);
    const std::vector<std::thread::id> main(kCount, std::this_thread::get_id());
    EXPECT_EQ(seen.ranOn, main);
    EXPECT_EQ(seen.destroyedOn, main);
}

}  // namespace
