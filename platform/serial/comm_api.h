#pragma once
// The Windows serial-port calls of the first generator protocol. A port is opened as a
// handle of the helper library's table, so FfRead/FfWrite/FfClose work on it too and obey
// its time-outs; FfClose closes it.
#include <cstdint>
#include <string_view>

#include "platform/serial/serial_port.h"

namespace platform::serial {

// CreateFile of a port name for reading and writing, no sharing, existing device: a handle
// above 0, or -1 (INVALID_HANDLE_VALUE) at once for a name that is not "COMn" with n
// 1..255, a port the port map does not name, a missing device or one already open.
int CreateFile(std::string_view comName);

// 1 on success, 0 on failure (unknown handle, a handle that is not a port, values the
// line refuses: ByteSize outside 5..8, Parity above 4, StopBits above 2, BaudRate 0).
std::int32_t GetCommState(int handle, DCB& state);
std::int32_t SetCommState(int handle, const DCB& state);
std::int32_t GetCommTimeouts(int handle, COMMTIMEOUTS& timeouts);
std::int32_t SetCommTimeouts(int handle, const COMMTIMEOUTS& timeouts);

// 1 when the transfer ran, with the count moved (a time-out gives a short count and still
// 1); 0 when it failed, with the count 0.
std::int32_t ReadFile(int handle, void* buffer, std::uint32_t count, std::uint32_t& moved);
std::int32_t WriteFile(int handle, const void* buffer, std::uint32_t count, std::uint32_t& moved);

// The port object of a handle, or null.
std::shared_ptr<SerialPort> PortOfHandle(int handle);

}  // namespace platform::serial
