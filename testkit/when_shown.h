#pragma once
// A test's way into a window that the program shows with exec(): runs `act` on the next
// modal window of type W once it is shown.
#include <QApplication>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace testkit {

// The wait belongs to the test that started it: a window that never came must not hand a
// later test's window to a closure whose captures are gone.
template <class W>
void WhenShown(std::function<void(W&)> act, const ::testing::TestInfo* owner =
                                                ::testing::UnitTest::GetInstance()->current_test_info()) {
    QTimer::singleShot(20, [act, owner] {
        if (::testing::UnitTest::GetInstance()->current_test_info() != owner) return;
        if (auto* w = dynamic_cast<W*>(QApplication::activeModalWidget()))
            act(*w);
        else
            WhenShown<W>(act, owner);
    });
}

}  // namespace testkit
