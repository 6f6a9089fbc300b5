#include "platform/helper/ff_calls.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/helper/file_handle.h"
#include "platform/helper/handle_table.h"
#include "testkit/temp_dir.h"

namespace platform {
namespace {

// A failed open passes -1 on and comes back as kInvalidHandle, which the ASSERT_GT checks catch.
// The mode counts only with O_CREAT.
int OpenRaw(const std::filesystem::path& p, int flags) {
    return RegisterFileDescriptor(::open(p.c_str(), flags | O_CLOEXEC, 0644));
}

TEST(FfCalls, WriteSeekReadAndEndOfFile) {
    testkit::TempDir dir;
    int h = OpenRaw(dir / "a.bin", O_RDWR | O_CREAT);
    ASSERT_GT(h, 0);
    EXPECT_EQ(FfWrite(h, "abcdef", 6), 6);
    EXPECT_EQ(FfSeekSet(h, 2), 1);
    char buf[8] = {};
    // Reads bytes 2 to 4 and leaves the position at 5, so one byte, f, remains for the next read.
    EXPECT_EQ(FfRead(h, buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "cde");
    EXPECT_EQ(FfRead(h, buf, 4), 1);  // a short count at the end: the caller sees a failure
    EXPECT_EQ(FfRead(h, buf, 4), 0);
    EXPECT_EQ(FfSeekSet(h, -1), 0);
    EXPECT_EQ(FfClose(h), 1);
}

// 65,536 bytes is the count whose low 16 bits are 0; 8 MiB is the largest transfer the
// programs make in one call.
TEST(FfCalls, LargeTransfersMoveEveryByteInOneCall) {
    testkit::TempDir dir;
    for (std::int32_t size : {65536, 8388608}) {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(size)), in(out.size());
        // Values count up from 7 and wrap at 256, so a lost or doubled byte shifts the rest and
        // the comparison fails.
        std::iota(out.begin(), out.end(), std::uint8_t(7));
        // O_TRUNC empties the file left by the previous size.
        int h = OpenRaw(dir / "big.bin", O_RDWR | O_CREAT | O_TRUNC);
        ASSERT_GT(h, 0);
        EXPECT_EQ(FfWrite(h, out.data(), size), size);
        EXPECT_EQ(FfSeekSet(h, 0), 1);
        EXPECT_EQ(FfRead(h, in.data(), size), size);
        EXPECT_EQ(in, out);
        EXPECT_NE(FfClose(h), 0);
    }
}

TEST(FfCalls, CloseKeepsTheVariableAndStaleNumbersTouchNothing) {
    testkit::TempDir dir;
    testkit::WriteBytes(dir / "x", "xyz");
    int never = -1;
    EXPECT_EQ(FfClose(never), 0);
    EXPECT_EQ(never, -1);

    int first = OpenRaw(dir / "x", O_RDONLY);
    const int kept = first;
    EXPECT_NE(FfClose(first), 0);
    EXPECT_EQ(first, kept);
    EXPECT_EQ(FfClose(first), 0);  // closed already

    // The old number is not handed out again, so closing it twice spares the new file.
    int second = OpenRaw(dir / "x", O_RDONLY);
    ASSERT_GT(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(FfClose(first), 0);
    char c = 0;
    EXPECT_EQ(FfRead(second, &c, 1), 1);
    EXPECT_EQ(c, 'x');
    EXPECT_NE(FfClose(second), 0);
    EXPECT_EQ(FfRead(second, &c, 1), 0);
}

TEST(FfCalls, InvalidHandlesAndArgumentsMoveNothing) {
    char c = 0;
    EXPECT_EQ(FfRead(-1, &c, 1), 0);
    // 0 is not a live number: the table hands them out from 1 upward.
    EXPECT_EQ(FfWrite(0, &c, 1), 0);
    EXPECT_EQ(FfSeekSet(123456789, 0), 0);
    EXPECT_EQ(RegisterFileDescriptor(-1), kInvalidHandle);
    EXPECT_EQ(RegisterHandle(nullptr), kInvalidHandle);

    testkit::TempDir dir;
    int h = OpenRaw(dir / "n", O_RDWR | O_CREAT);
    EXPECT_EQ(FfWrite(h, &c, 0), 0);
    EXPECT_EQ(FfWrite(h, nullptr, 4), 0);
    EXPECT_EQ(FfRead(h, &c, -5), 0);
    FfClose(h);
}

// Other layers (the serial ports) register their own objects; the block calls reach them.
class CountingHandle final : public HelperHandle {
  public:
    // Adds to the total, then returns half the request, so 10 gives 5: the short count must come
    // through FfRead unchanged.
    std::int32_t Read(void*, std::int32_t n) override { return reads += n, n / 2; }
    std::int32_t Write(const void*, std::int32_t n) override { return n; }
    bool Seek(std::int64_t) override { return false; }
    bool Close() override { return ++closes, true; }
    int reads = 0, closes = 0;
};

TEST(FfCalls, RegisteredObjectsServeTheBlockCalls) {
    // The test keeps its own reference, so closes can still be read once the table has let go.
    auto port = std::make_shared<CountingHandle>();
    int h = RegisterHandle(port);
    ASSERT_GT(h, 0);
    EXPECT_EQ(LookupHandle(h), port);
    char buf[10];
    EXPECT_EQ(FfRead(h, buf, 10), 5);
    EXPECT_EQ(FfWrite(h, buf, 3), 3);
    EXPECT_EQ(FfSeekSet(h, 0), 0);
    EXPECT_NE(FfClose(h), 0);
    EXPECT_EQ(FfClose(h), 0);
    EXPECT_EQ(port->closes, 1);
    EXPECT_EQ(LookupHandle(h), nullptr);
}

}  // namespace
}  // namespace platform
