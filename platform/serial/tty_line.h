#pragma once
// Line settings of a tty descriptor. The kernel's termios2 is needed for baud rates off the
// standard table (the collimator runs at 200000), and its header cannot live beside
// <termios.h>, so everything that touches the line settings sits behind this header.
#include <cstdint>
#include <optional>

namespace platform::serial {

// The Windows codes: parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop bits 0 one,
// 1 one and a half, 2 two.
struct LineSettings {
    std::uint32_t baudRate = 9600;
    std::uint8_t byteSize = 8;
    std::uint8_t parity = 0;
    std::uint8_t stopBits = 0;
};

bool ValidLineSettings(const LineSettings& s);

// Raw binary line: no echo, no line editing, no translation, no flow control, modem lines
// ignored.
bool TtyMakeRaw(int fd);
// Fails on values ValidLineSettings refuses. One and a half stop bits, which Linux lacks,
// become two.
bool TtySetLine(int fd, const LineSettings& s);
std::optional<LineSettings> TtyGetLine(int fd);
// Drops unread input and unsent output, as a freshly opened Windows port has none.
void TtyFlush(int fd);

}  // namespace platform::serial
