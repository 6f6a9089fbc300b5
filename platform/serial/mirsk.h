#pragma once
// The serial library with its own receive buffer (second generator protocol, dose chamber).
// Each port has a receive thread: between StartReceive and StopReceive it moves incoming
// bytes into the port's buffer of 999 bytes (bytes beyond a full buffer are lost); outside
// that time incoming bytes wait in the line's own input queue. A program holds one object
// for the whole run; every call comes from its user-interface thread.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace platform::serial {

class Mirsk {
  public:
    static constexpr std::int32_t kReceiveBufferSize = 999;

    // Results below 0.
    static constexpr std::int32_t kErrAbsent = -1;     // the library counts as absent
    static constexpr std::int32_t kErrBadHandle = -2;  // not a handle of an open port
    static constexpr std::int32_t kErrNoPort = -3;     // port 0, not mapped, missing or busy
    static constexpr std::int32_t kErrBadValue = -4;   // a value the line refuses
    static constexpr std::int32_t kErrDevice = -5;     // the device failed

    Mirsk();
    ~Mirsk();  // uninitialises every port still open
    Mirsk(const Mirsk&) = delete;
    Mirsk& operator=(const Mirsk&) = delete;

    // Whether the program may use the library: when the settings ask for it, or when the
    // marker file "Mirsk.dll" lies in the program folder (any letter case); never while a
    // test has switched the library off.
    bool CountsAsPresent(const std::filesystem::path& appPath, bool settingsAsk) const;
    static bool MarkerFilePresent(const std::filesystem::path& appPath);
    // Test switch: an absent library refuses every call with kErrAbsent.
    void SetForcedAbsent(bool absent);

    // A handle above 0 for the port "COM<port>" at 9600 8N1, or an error below 0.
    std::int32_t PortInitialize(std::uint8_t port);
    std::int32_t SetBaudRate(std::int32_t handle, std::int32_t baud);
    std::int32_t SetParity(std::int32_t handle, std::uint8_t parity);      // 0..4
    std::int32_t SetByteSize(std::int32_t handle, std::uint8_t byteSize);  // 5..8
    std::int32_t SetStopBits(std::int32_t handle, std::uint8_t stopBits);  // 0..2
    // Bytes written (within 1000 ms plus 1 ms a byte), or an error.
    std::int32_t WritePort(std::int32_t handle, const void* buffer, std::int32_t count);
    std::int32_t StartReceive(std::int32_t handle);  // 0, or an error
    // No byte enters the buffer after this returns; what reached the line before is in it.
    std::int32_t StopReceive(std::int32_t handle);
    std::int32_t EmptyReceiveBuf(std::int32_t handle);
    std::int32_t GetReceiveBytesCount(std::int32_t handle);
    // Moves up to `max` of the oldest bytes out of the buffer: the count, or an error.
    std::int32_t GetData(std::int32_t handle, void* buffer, std::int32_t max);
    // 0, or an error; the handle is dead afterwards.
    std::int32_t PortUninitialize(std::int32_t handle);

  private:
    class Port;
    // The port of a live handle; null with `error` set when the library is absent or the
    // handle unknown.
    std::shared_ptr<Port> Use(std::int32_t handle, std::int32_t& error) const;

    mutable std::mutex mutex_;
    bool forcedAbsent_ = false;
    std::int32_t lastHandle_ = 0;
    std::map<std::int32_t, std::shared_ptr<Port>> ports_;
};

}  // namespace platform::serial
