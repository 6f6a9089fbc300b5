/*
 * Translates between LineSettings and the kernel's termios2 flags. Each change reads the current
 * state, alters its own bits and writes everything back, so TtyMakeRaw and TtySetLine leave each
 * other's work in place. Failed ioctls come back as false or nullopt.
 */
#include "platform/serial/tty_line.h"

// Kernel definitions of struct termios2; must not meet glibc's <termios.h>.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace platform::serial {

bool ValidLineSettings(const LineSettings& s) {
    return s.baudRate > 0 && s.byteSize >= 5 && s.byteSize <= 8 && s.parity <= 4 && s.stopBits <= 2;
}

bool TtyMakeRaw(int fd) {
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY |
                           INPCK | IUCLC | IMAXBEL);
    t.c_oflag &= ~tcflag_t(OPOST);
    t.c_lflag &= ~tcflag_t(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
    // With HUPCL cleared, closing the port does not drop the modem lines.
    t.c_cflag &= ~tcflag_t(CRTSCTS | HUPCL);
    t.c_cflag |= CLOCAL | CREAD;
    // A blocking read returns as soon as one byte is there, with no timer.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return ioctl(fd, TCSETS2, &t) == 0;
}

bool TtySetLine(int fd, const LineSettings& s) {
    if (!ValidLineSettings(s)) return false;
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    // The old bits must go first: CS5 is zero, so setting it over CS8 would leave eight bits in
    // force.
    t.c_cflag &= ~tcflag_t(CBAUD | (CBAUD << IBSHIFT) | CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
    // BOTHER makes the kernel take the speed as a plain number from the fields below; the shifted
    // copy does the same for input. 200000 has no constant of its own.
    t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    t.c_ispeed = s.baudRate;
    t.c_ospeed = s.baudRate;
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // Validation above keeps the index within 0 to 3; byte size 8 picks CS8.
    t.c_cflag |= kSizes[s.byteSize - 5];
    switch (s.parity) {
        case 1:
            t.c_cflag |= PARENB | PARODD;
            break;
        case 2:
            t.c_cflag |= PARENB;
            break;
        case 3:
            // With CMSPAR the parity bit is constant: PARODD set gives mark, clear gives space.
            t.c_cflag |= PARENB | PARODD | CMSPAR;
            break;
        case 4:
            t.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            break;
    }
    if (s.stopBits != 0) t.c_cflag |= CSTOPB;
    return ioctl(fd, TCSETS2, &t) == 0;
}

std::optional<LineSettings> TtyGetLine(int fd) {
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) return std::nullopt;
    LineSettings s;
    s.baudRate = t.c_ospeed;
    switch (t.c_cflag & CSIZE) {
        case CS5:
            s.byteSize = 5;
            break;
        case CS6:
            s.byteSize = 6;
            break;
        case CS7:
            s.byteSize = 7;
            break;
        default:
            s.byteSize = 8;
            break;
    }
    if (t.c_cflag & PARENB) {
        const bool odd = t.c_cflag & PARODD;
        if (t.c_cflag & CMSPAR) {
            s.parity = odd ? 3 : 4;
        } else {
            s.parity = odd ? 1 : 2;
        }
    }
    // CSTOPB is a single bit, so a setting of 1 reads back as 2.
    s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 0;
    return s;
}

void TtyFlush(int fd) { ioctl(fd, TCFLSH, TCIOFLUSH); }

}  // namespace platform::serial
