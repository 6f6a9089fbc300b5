/*
 * Tests the receive buffer, writes, line settings, handles and presence rule of Mirsk. The fixture
 * maps port 2 to the slave end of a pseudo-terminal; the test plays the device on the master end
 * through peer_, while mirsk_ opens the port by number. Collected bytes pass from peer_.Send
 * through the tty into the library's buffer, and Data takes them out. Arrival is asynchronous, so
 * the tests poll with CollectsTo where bytes must come and sleep briefly where none may.
 */
#include "platform/serial/mirsk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/serial/port_map.h"
#include "platform/serial/tty_line.h"
#include "pty_peer.h"
#include "testkit/temp_dir.h"

using namespace platform::serial;
using serial_tests::PtyPeer;

namespace {

class MirskOnPty : public ::testing::Test {
  protected:
    // Works only because peer_ is declared before scoped_: members are built in declaration order,
    // and the slave path must exist before it is mapped.
    MirskOnPty() : scoped_(MapOf(2, peer_.SlavePath())) {}

    static PortMap MapOf(int port, const std::string& device) {
        PortMap map;
        map.Map(port, device);
        return map;
    }

    // Waits (boundedly) until the library's buffer holds `count` bytes.
    bool CollectsTo(std::int32_t h, std::int32_t count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // A negative error code is also below `count`, so a bad handle ends in false after five
        // seconds, not in success.
        while (mirsk_.GetReceiveBytesCount(h) < count) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::string Data(std::int32_t h, std::int32_t max) {
        std::string out(std::size_t(max), '\0');
        const std::int32_t n = mirsk_.GetData(h, out.data(), max);
        // An error code becomes an empty string; otherwise resize to a negative count would ask
        // for a huge size.
        out.resize(std::size_t(std::max(n, 0)));
        return out;
    }

    PtyPeer peer_;
    ScopedPortMap scoped_;
    Mirsk mirsk_;
};

}  // namespace

TEST_F(MirskOnPty, BufferFillsOnlyBetweenStartAndStopReceive) {
    const std::int32_t h = mirsk_.PortInitialize(2);
    ASSERT_GT(h, 0);
    // An answer that comes before StartReceive waits on the line and is collected then.
    peer_.Send("early");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(mirsk_.GetReceiveBytesCount(h), 0);

    ASSERT_EQ(mirsk_.StartReceive(h), 0);
    peer_.Send("+late");
    // Five bytes of "early" and five of "+late", in the order sent.
    ASSERT_TRUE(CollectsTo(h, 10));
    ASSERT_EQ(mirsk_.StopReceive(h), 0);

    peer_.Send("after");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Still 10: "after" stays on the line because nobody collects it. The two reads below then
    // split the buffer 5 and 5, the second asking for more than is left.
    EXPECT_EQ(mirsk_.GetReceiveBytesCount(h), 10);
    EXPECT_EQ(Data(h, 5), "early");
    EXPECT_EQ(Data(h, 99), "+late");
    EXPECT_EQ(mirsk_.GetReceiveBytesCount(h), 0);

    // The bytes sent while stopped come with the next reception; emptying drops them.
    ASSERT_EQ(mirsk_.StartReceive(h), 0);
    ASSERT_TRUE(CollectsTo(h, 5));
    mirsk_.StopReceive(h);
    EXPECT_EQ(mirsk_.EmptyReceiveBuf(h), 0);
    EXPECT_EQ(mirsk_.GetReceiveBytesCount(h), 0);
    EXPECT_EQ(mirsk_.PortUninitialize(h), 0);
}

TEST_F(MirskOnPty, BufferHoldsTheFirst999Bytes) {
    const std::int32_t h = mirsk_.PortInitialize(2);
    ASSERT_GT(h, 0);
    std::string sent;
    // The repeating alphabet shows which end was kept: the first 999 bytes start with 'A', while
    // the last 999 would start at index 501, and 501 % 26 = 7 gives 'H'.
    for (int i = 0; i < 1500; ++i) sent.push_back(char('A' + i % 26));
    mirsk_.StartReceive(h);
    peer_.Send(sent);
    ASSERT_TRUE(CollectsTo(h, 999));
    // Gives the surplus time to arrive, so that a buffer growing past 999 would be caught.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    mirsk_.StopReceive(h);
    EXPECT_EQ(mirsk_.GetReceiveBytesCount(h), 999);
    EXPECT_EQ(Data(h, 1000), sent.substr(0, 999));
    mirsk_.PortUninitialize(h);
}

TEST_F(MirskOnPty, WritesAndLineSettingsReachTheDevice) {
    const std::int32_t h = mirsk_.PortInitialize(2);
    ASSERT_GT(h, 0);
    EXPECT_EQ(mirsk_.SetBaudRate(h, 200000), 0);
    EXPECT_EQ(mirsk_.SetParity(h, 2), 0);
    EXPECT_EQ(mirsk_.SetByteSize(h, 8), 0);
    EXPECT_EQ(mirsk_.SetStopBits(h, 2), 0);
    // Read through the peer's own slave descriptor: both descriptors share one tty, so this shows
    // what the device got, not what the library remembers.
    auto line = TtyGetLine(peer_.SlaveFd());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->baudRate, 200000u);
    EXPECT_EQ(line->stopBits, 2);

    // Each value lies just outside its range, and the call must answer with a negative code.
    EXPECT_LT(mirsk_.SetBaudRate(h, 0), 0);
    EXPECT_LT(mirsk_.SetParity(h, 5), 0);
    EXPECT_LT(mirsk_.SetByteSize(h, 9), 0);
    EXPECT_LT(mirsk_.SetStopBits(h, 3), 0);

    const char frame[] = "\x16\x16\x16\x02\x44\x50\x32\x03\x25";
    // The length is given as 9 because the array also holds the closing zero of the literal.
    EXPECT_EQ(mirsk_.WritePort(h, frame, 9), 9);
    EXPECT_EQ(peer_.Take(9), std::string(frame, 9));
    mirsk_.PortUninitialize(h);
}

TEST_F(MirskOnPty, HandlesAreCheckedAndNeverReused) {
    EXPECT_LT(mirsk_.PortInitialize(0), 0);
    EXPECT_LT(mirsk_.PortInitialize(7), 0);  // not mapped
    const std::int32_t h = mirsk_.PortInitialize(2);
    ASSERT_GT(h, 0);
    EXPECT_LT(mirsk_.PortInitialize(2), 0);  // busy
    EXPECT_EQ(mirsk_.PortUninitialize(h), 0);
    // The closed handle, one not yet given out, zero and a negative one must all be refused.
    for (std::int32_t dead : {h, h + 1, 0, -3}) {
        EXPECT_LT(mirsk_.StartReceive(dead), 0) << dead;
        EXPECT_LT(mirsk_.GetReceiveBytesCount(dead), 0) << dead;
        EXPECT_LT(mirsk_.PortUninitialize(dead), 0) << dead;
    }
    const std::int32_t again = mirsk_.PortInitialize(2);
    // The port can be opened again, but under a larger handle, so a stale copy of the old one
    // cannot reach the new opening.
    EXPECT_GT(again, h);
    mirsk_.PortUninitialize(again);
}

TEST(MirskPresence, SettingOrMarkerFileUnlessSwitchedOff) {
    testkit::TempDir dir;
    Mirsk mirsk;
    EXPECT_FALSE(mirsk.CountsAsPresent(dir.path(), false));
    EXPECT_TRUE(mirsk.CountsAsPresent(dir.path(), true));
    // An empty file is enough: its presence counts, not its content.
    testkit::WriteBytes(dir / "MIRSK.DLL", "");
    EXPECT_TRUE(mirsk.CountsAsPresent(dir.path(), false));

    mirsk.SetForcedAbsent(true);
    EXPECT_FALSE(mirsk.CountsAsPresent(dir.path(), true));
    // The switch outranks both the setting and the marker file, and it also blocks opening;
    // lifting it brings the earlier answer back.
    EXPECT_EQ(mirsk.PortInitialize(2), Mirsk::kErrAbsent);
    mirsk.SetForcedAbsent(false);
    EXPECT_TRUE(mirsk.CountsAsPresent(dir.path(), false));
}
