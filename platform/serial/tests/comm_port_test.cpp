#include <gtest/gtest.h>

#include <string>

#include "platform/helper/ff_calls.h"
#include "platform/serial/comm_api.h"
#include "platform/serial/port_map.h"
#include "platform/serial/tty_line.h"
#include "pty_peer.h"
#include "testkit/temp_dir.h"

using namespace platform::serial;
using serial_tests::PtyPeer;
using serial_tests::ReturnsWithoutHanging;

namespace {

PortMap MapOf(int port, const std::string& device) {
    PortMap map;
    map.Map(port, device);
    return map;
}

COMMTIMEOUTS GeneratorDefaults() { return COMMTIMEOUTS{15, 1, 250, 1, 250}; }

}  // namespace

TEST(PortNames, OnlyCapitalComAndANumberAreNames) {
    const struct {
        const char* name;
        int port;  // 0: not a port name
    } cases[] = {{"COM1", 1}, {"COM12", 12}, {"COM255", 255}, {"COM0", 0},  {"com2", 0},  {"COMX", 0},
                 {"COM", 0},  {"COM01", 0},  {"COM256", 0},   {" COM1", 0}, {"COM1 ", 0}, {"", 0}};
    for (const auto& c : cases) {
        auto n = ParseComName(c.name);
        EXPECT_EQ(n.value_or(0), c.port) << '"' << c.name << '"';
    }
}

TEST(PortMapFile, ReadsPortsSectionAnyCaseAndSkipsBadLines) {
    testkit::TempDir dir;
    testkit::WriteBytes(
        dir / "ports.ini",
        "[Other]\nCOM1=/dev/wrong\n"
        "[ports]\r\n; a note\r\ncom2 = /dev/pts/7\r\nCOM3=\r\nCOMX=/dev/x\r\nCOM12=/dev/ttyUSB0\r\n");
    const PortMap map = PortMap::Load(dir.path());
    EXPECT_FALSE(map.DeviceOf(1));
    EXPECT_EQ(map.DeviceOf(2).value_or(""), "/dev/pts/7");
    EXPECT_FALSE(map.DeviceOf(3));
    EXPECT_EQ(map.DeviceOf(12).value_or(""), "/dev/ttyUSB0");
    EXPECT_EQ(map.Entries().size(), 2u);

    testkit::WriteBytes(dir / "ports.ini", map.ToIniText());
    EXPECT_EQ(PortMap::Load(dir.path()).Entries(), map.Entries());
    EXPECT_TRUE(PortMap::Load(dir / "missing").Entries().empty());
}

TEST(CreateFile, FailsAtOnceForBadNamesAndAbsentDevices) {
    testkit::TempDir dir;
    testkit::WriteBytes(dir / "plain", "not a terminal");
    PortMap map;
    map.Map(3, (dir / "gone").string());
    map.Map(4, (dir / "plain").string());
    ScopedPortMap scoped(map);
    for (const char* name : {"COM0", "com2", "COMX", "COM2", "COM3", "COM4"}) {
        int handle = 0;
        ASSERT_TRUE(ReturnsWithoutHanging([&] { handle = CreateFile(name); })) << name;
        EXPECT_EQ(handle, -1) << name;
    }
}

TEST(CreateFile, PortIsExclusiveUntilClosed) {
    PtyPeer peer;
    ScopedPortMap scoped(MapOf(2, peer.SlavePath()));
    int first = CreateFile("COM2");
    ASSERT_GT(first, 0);
    EXPECT_EQ(CreateFile("COM2"), -1);

    int stale = first;
    EXPECT_NE(platform::FfClose(first), 0);
    EXPECT_EQ(first, stale);  // the variable keeps its value
    EXPECT_EQ(platform::FfClose(stale), 0);

    int again = CreateFile("COM2");
    EXPECT_GT(again, 0);
    EXPECT_NE(again, stale);
    platform::FfClose(again);
}

TEST(CommState, LineSettingsReachTheDeviceIncludingOddBaudRates) {
    PtyPeer peer;
    ScopedPortMap scoped(MapOf(1, peer.SlavePath()));
    int h = CreateFile("COM1");
    ASSERT_GT(h, 0);

    DCB dcb;
    ASSERT_EQ(GetCommState(h, dcb), 1);
    dcb.BaudRate = 200000;
    dcb.ByteSize = 7;
    dcb.Parity = 2;
    dcb.StopBits = 2;
    ASSERT_EQ(SetCommState(h, dcb), 1);
    // A pseudo-terminal always reports 8 bits without parity, so those are checked on the
    // record; the rate and the stop bits reach the terminal itself.
    auto line = TtyGetLine(peer.SlaveFd());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->baudRate, 200000u);
    EXPECT_EQ(line->stopBits, 2);
    DCB back;
    ASSERT_EQ(GetCommState(h, back), 1);
    EXPECT_EQ(back.BaudRate, 200000u);
    EXPECT_EQ(back.ByteSize, 7);
    EXPECT_EQ(back.Parity, 2);
    EXPECT_EQ(back.StopBits, 2);

    for (int parity = 0; parity <= 4; ++parity) {
        ASSERT_EQ(SetCommState(h, DCB{19200, 8, std::uint8_t(parity), 0}), 1) << parity;
    }
    EXPECT_EQ(TtyGetLine(peer.SlaveFd())->baudRate, 19200u);

    const DCB refused[] = {{0, 8, 0, 0}, {9600, 9, 0, 0}, {9600, 4, 0, 0}, {9600, 8, 5, 0}, {9600, 8, 0, 3}};
    for (const DCB& bad : refused) EXPECT_EQ(SetCommState(h, bad), 0);
    DCB kept;
    GetCommState(h, kept);
    EXPECT_EQ(kept.Parity, 4);

    EXPECT_EQ(GetCommState(h + 1000, dcb), 0);
    platform::FfClose(h);
    EXPECT_EQ(SetCommState(h, DCB{}), 0);
}

TEST(CommTimeouts, SilentDeviceEndsTheReadWithNoBytes) {
    PtyPeer peer;
    ScopedPortMap scoped(MapOf(1, peer.SlavePath()));
    int h = CreateFile("COM1");
    ASSERT_GT(h, 0);
    ASSERT_EQ(SetCommTimeouts(h, GeneratorDefaults()), 1);

    std::uint8_t byte = 0;
    std::uint32_t got = 99;
    std::int32_t ok = 0;
    ASSERT_TRUE(ReturnsWithoutHanging([&] { ok = ReadFile(h, &byte, 1, got); }));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(got, 0u);

    std::int32_t ff = -1;
    ASSERT_TRUE(ReturnsWithoutHanging([&] { ff = platform::FfRead(h, &byte, 1); }));
    EXPECT_EQ(ff, 0);
    platform::FfClose(h);
}

TEST(CommTimeouts, IntervalEndsAReadWithoutTotalLimit) {
    PtyPeer peer;
    ScopedPortMap scoped(MapOf(1, peer.SlavePath()));
    int h = CreateFile("COM1");
    ASSERT_GT(h, 0);
    // No total limit: only the gap after the third byte can end this read.
    ASSERT_EQ(SetCommTimeouts(h, COMMTIMEOUTS{15, 0, 0, 0, 0}), 1);
    peer.Send("abc");
    char buf[10] = {};
    std::int32_t n = -1;
    ASSERT_TRUE(ReturnsWithoutHanging([&] { n = platform::FfRead(h, buf, 10); }));
    EXPECT_EQ(std::string(buf, std::size_t(std::max(n, 0))), "abc");

    // MAXDWORD interval with no totals: what is there, at once, even nothing.
    ASSERT_EQ(SetCommTimeouts(h, COMMTIMEOUTS{MAXDWORD, 0, 0, 0, 0}), 1);
    ASSERT_TRUE(ReturnsWithoutHanging([&] { n = platform::FfRead(h, buf, 10); }));
    EXPECT_EQ(n, 0);

    // MAXDWORD, MAXDWORD, constant: returns with the first byte that is there.
    ASSERT_EQ(SetCommTimeouts(h, COMMTIMEOUTS{MAXDWORD, MAXDWORD, 60000, 0, 0}), 1);
    peer.Send("z");
    ASSERT_TRUE(ReturnsWithoutHanging([&] { n = platform::FfRead(h, buf, 10); }));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(buf[0], 'z');
    platform::FfClose(h);
}

TEST(CommTransfer, BytesMoveBothWaysAndAFullReadTakesThemAll) {
    PtyPeer peer;
    ScopedPortMap scoped(MapOf(1, peer.SlavePath()));
    int h = CreateFile("COM1");
    ASSERT_GT(h, 0);
    ASSERT_EQ(SetCommTimeouts(h, GeneratorDefaults()), 1);

    const std::string packet("\x10\x02\x09\x10\x00\x03\xff\x10\x03", 9);
    std::uint32_t moved = 0;
    ASSERT_EQ(WriteFile(h, packet.data(), std::uint32_t(packet.size()), moved), 1);
    EXPECT_EQ(moved, packet.size());
    EXPECT_EQ(peer.Take(packet.size()), packet);

    std::string answer(39, '\0');
    for (int i = 0; i < 39; ++i) answer[std::size_t(i)] = char(i * 7);
    peer.Send(answer);
    std::string got(39, '\0');
    EXPECT_EQ(platform::FfRead(h, got.data(), 39), 39);
    EXPECT_EQ(got, answer);

    // Stale input never reaches a fresh open.
    peer.Send("old");
    platform::FfClose(h);
    h = CreateFile("COM1");
    ASSERT_GT(h, 0);
    SetCommTimeouts(h, GeneratorDefaults());
    char c;
    EXPECT_EQ(platform::FfRead(h, &c, 1), 0);
    platform::FfClose(h);
}
