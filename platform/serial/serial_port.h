#pragma once
// A serial port with the behaviour of a Windows port handle: exclusive, raw, line settings
// in the device-control record, and reads and writes that end by the five time-outs of the
// time-out record, measured with poll deadlines.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/helper/handle_table.h"

namespace platform::serial {

inline constexpr std::uint32_t MAXDWORD = 0xFFFFFFFFu;

// The fields of the Windows device-control record that the programs set.
struct DCB {
    std::uint32_t BaudRate = 9600;
    std::uint8_t ByteSize = 8;
    std::uint8_t Parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::uint8_t StopBits = 0;  // 0 one, 1 one and a half, 2 two
};

// Milliseconds, as Windows takes them. A read ends when `count` bytes came, when
// ReadTotalTimeoutMultiplier × count + ReadTotalTimeoutConstant have passed (both 0: no
// total limit), or when more than ReadIntervalTimeout passed between two bytes (0: no
// interval limit). ReadIntervalTimeout MAXDWORD with both totals 0 returns at once with
// what is there; MAXDWORD with multiplier MAXDWORD and a constant returns as soon as any
// byte is there, waiting at most the constant. Writes end after
// WriteTotalTimeoutMultiplier × count + WriteTotalTimeoutConstant (both 0: no limit).
// A fresh port has all five at 0, so a read waits until all bytes came.
struct COMMTIMEOUTS {
    std::uint32_t ReadIntervalTimeout = 0;
    std::uint32_t ReadTotalTimeoutMultiplier = 0;
    std::uint32_t ReadTotalTimeoutConstant = 0;
    std::uint32_t WriteTotalTimeoutMultiplier = 0;
    std::uint32_t WriteTotalTimeoutConstant = 0;
};

class SerialPort final : public platform::HelperHandle {
  public:
    // The port "COMn" of the process's port map; null when the name is not a port name,
    // the port is not mapped, the device is missing or not a tty, or another open holds
    // it. Never waits for the device.
    static std::shared_ptr<SerialPort> OpenByName(std::string_view comName);
    static std::shared_ptr<SerialPort> OpenPort(int port);
    static std::shared_ptr<SerialPort> OpenDevice(const std::string& device);

    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    DCB GetState() const { return state_; }
    bool SetState(const DCB& state);
    COMMTIMEOUTS GetTimeouts() const { return timeouts_; }
    bool SetTimeouts(const COMMTIMEOUTS& timeouts);

    // Bytes moved, possibly fewer than asked when a time-out ended the transfer; -1 when the
    // device failed (or vanished) before any byte moved.
    std::int32_t ReadBytes(void* buffer, std::int32_t count);
    std::int32_t WriteBytes(const void* buffer, std::int32_t count);

    // The helper library's view: the same transfers with 0 for failure; a port cannot seek.
    std::int32_t Read(void* buffer, std::int32_t count) override;
    std::int32_t Write(const void* buffer, std::int32_t count) override;
    bool Seek(std::int64_t) override { return false; }
    bool Close() override;

    bool IsOpen() const { return fd_ >= 0; }
    // The descriptor, for a receive thread that waits on it; -1 after Close.
    int Descriptor() const { return fd_; }

  private:
    explicit SerialPort(int fd) : fd_(fd) {}

    int fd_;
    DCB state_;
    COMMTIMEOUTS timeouts_;
};

}  // namespace platform::serial
