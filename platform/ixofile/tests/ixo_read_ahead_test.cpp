// Files opened in turn: the one after the current image is read ahead, and opening it gives
// exactly what a plain opening gives: the same pixels, view values, reduced views, result
// and error, whatever happened to the file in between.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_tags.h"
#include "platform/ixofile/tests/ixo_test_files.h"

namespace platform::ixo::test {
namespace {

namespace fs = std::filesystem;
using ReadAheadTest = IxoTest;

// Only files whose times settled before their read are taken from a read ahead.
void Settle(const fs::path&) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(2 * platform::kFileTimesSettleNs));
}

std::string HeaderWithView(std::int32_t low, std::int32_t high, int side = 2048) {
    TagStore tags = *TagStore::Parse(Header(1024, side));
    WriteView(tags, {low, high, (low + high) / 2, 7});
    return tags.WriteInto(Header(1024, side));
}

void WriteSettled(const fs::path& file, const std::string& header, const std::vector<std::uint16_t>& px) {
    WriteImage(file, header, px);
    Settle(file);
}

// What the program sees of an opening.
struct Opening {
    std::int32_t opened = 0, errorCode = 0, hasView = 0;
    std::string errorText;
    std::int32_t view[4] = {};
    std::vector<std::uint8_t> bits, reducedViews;
    bool operator==(const Opening&) const = default;
};

Opening Observe(std::int32_t opened) {
    Opening o;
    o.opened = opened;
    IxoGetLastErr(o.errorCode, o.errorText);
    o.hasView = IxoGetGravaPrm(o.view[0], o.view[1], o.view[2], o.view[3]);
    o.bits.resize(8388608);
    IxoCopyIxoBits(o.bits, 2048, 2048);
    for (int k : {2, 4, 8}) {
        std::vector<std::uint8_t> view(std::size_t(2048 / k) * (2048 / k));
        std::int32_t low = 0, high = 0, mid = 0, resolution = 0;
        IxoMakeBmpBits(view, 2048, 2048, k, 1, low, high, mid, resolution);
        o.reducedViews.insert(o.reducedViews.end(), view.begin(), view.end());
    }
    return o;
}

struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;    // b as it is when the turn begins
    std::function<void(const fs::path&)> change;  // after a is opened (b read ahead by then)
    std::size_t taken;                            // openings served by a read ahead
};

void WriteB(const fs::path& b) { WriteSettled(b, HeaderWithView(300, 9000), Pattern(2048, 2)); }

TEST_F(ReadAheadTest, TheNextFileOpensAsAPlainOpeningWouldOpenIt) {
    const fs::path a = dir / "a.ixo", b = dir / "b.ixo";
    const auto other = Pattern(2048, 3);
    const Case cases[] = {
        {"unchanged", WriteB, nullptr, 2},
        {"reduced, unchanged",
         [](const fs::path& f) { WriteSettled(f, HeaderWithView(100, 200, 1024), Pattern(1024, 4)); },
         nullptr, 2},
        {"replaced by another image", WriteB,
         [&](const fs::path& f) {
             WriteImage(dir / "new.ixo", HeaderWithView(300, 9000), other);
             fs::rename(dir / "new.ixo", f);
         },
         1},
        {"rewritten in place, same size", WriteB,
         [&](const fs::path& f) { WriteImage(f, HeaderWithView(300, 9000), other); }, 1},
        {"a header value set", WriteB,
         [](const fs::path& f) { ASSERT_EQ(IxoSetDword(f.string(), "Grava", "Low", 1234), 1); }, 1},
        {"cut short", WriteB, [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 4096); }, 1},
        {"deleted", WriteB, [](const fs::path& f) { fs::remove(f); }, 1},
        {"missing from the start", [](const fs::path&) {}, nullptr, 1},
        {"short from the start",
         [](const fs::path& f) {
             testkit::WriteBytes(f, Header(1024) + PixelBytes(Pattern(2048, 5)).substr(0, 4096 * 1000));
             Settle(f);
         },
         nullptr, 1},
    };
    for (const Case& c : cases) {
        Opening first[2], seen[2];
        for (bool ahead : {false, true}) {
            ResetIxoLibrary();
            fs::remove(b);
            WriteSettled(a, HeaderWithView(500, 20000), Pattern(2048, 1));
            c.make(b);
            const std::vector<std::string> turn = {a.string(), b.string()};
            if (ahead) IxoReadInTurn(turn);
            // At once: a is still being read, and the opening reads the rest with the reader.
            first[ahead] = Observe(IxoOpenFile(a.string(), 0));
            ASSERT_EQ(first[ahead].opened, 1) << c.what;
            // Most often b's read is over by now, so that the change comes after it; one
            // that comes during the read must be noticed just as well.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            if (c.change) c.change(b);
            seen[ahead] = Observe(IxoOpenFile(b.string(), 0));
            EXPECT_EQ(IxoLib().OpensReadAhead(), ahead ? c.taken : 0) << c.what;
            IxoReadInTurn({});
        }
        EXPECT_TRUE(first[true] == first[false]) << c.what << ", the first file";
        EXPECT_TRUE(seen[true] == seen[false]) << c.what;
    }
}

// A process forked while a file is read ahead (the station starts programs so) has no
// reader: its openings read for themselves and it ends without waiting for one.
TEST_F(ReadAheadTest, AForkedProcessOpensWithoutTheReader) {
    const fs::path a = dir / "a.ixo", b = dir / "b.ixo";
    const auto pa = Pattern(2048, 1), pb = Pattern(2048, 2);
    WriteSettled(a, Header(1024), pa);
    WriteSettled(b, Header(1024), pb);
    const std::string pixelsOfB = PixelBytes(pb);
    for (int round = 0; round < 20; ++round) {
        ResetIxoLibrary();
        const std::vector<std::string> turn = {a.string(), b.string()};
        IxoReadInTurn(turn);
        if (round % 2) {
            ASSERT_EQ(IxoOpenFile(a.string(), 0), 1);  // b being read at the fork
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300 * (round % 5)));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(20);  // a hang ends the child with a signal, not the test run
            std::vector<std::uint8_t> bits(8388608);
            const bool ok = IxoOpenFile(b.string(), 0) == 1 && IxoCopyIxoBits(bits, 2048, 2048) == 1 &&
                            std::string(bits.begin(), bits.end()) == pixelsOfB &&
                            IxoLib().OpensReadAhead() == std::size_t(round % 2);
            ResetIxoLibrary();
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "round " << round << ", status " << status;
        EXPECT_EQ(IxoOpenFile(b.string(), 0), 1);
        EXPECT_EQ(IxoLib().OpensReadAhead(), round % 2 ? 2u : 0u) << "the parent's reader, round " << round;
    }
}

}  // namespace
}  // namespace platform::ixo::test
