#include "platform/serial/comm_api.h"

#include <climits>

#include "platform/helper/handle_table.h"

namespace platform::serial {

int CreateFile(std::string_view comName) {
    auto port = SerialPort::OpenByName(comName);
    if (!port) return platform::kInvalidHandle;
    const int handle = platform::RegisterHandle(port);
    if (handle == platform::kInvalidHandle) port->Close();
    return handle;
}

std::shared_ptr<SerialPort> PortOfHandle(int handle) {
    return std::dynamic_pointer_cast<SerialPort>(platform::LookupHandle(handle));
}

std::int32_t GetCommState(int handle, DCB& state) {
    auto port = PortOfHandle(handle);
    if (!port || !port->IsOpen()) return 0;
    state = port->GetState();
    return 1;
}

std::int32_t SetCommState(int handle, const DCB& state) {
    auto port = PortOfHandle(handle);
    return port && port->SetState(state) ? 1 : 0;
}

std::int32_t GetCommTimeouts(int handle, COMMTIMEOUTS& timeouts) {
    auto port = PortOfHandle(handle);
    if (!port || !port->IsOpen()) return 0;
    timeouts = port->GetTimeouts();
    return 1;
}

std::int32_t SetCommTimeouts(int handle, const COMMTIMEOUTS& timeouts) {
    auto port = PortOfHandle(handle);
    return port && port->SetTimeouts(timeouts) ? 1 : 0;
}

std::int32_t ReadFile(int handle, void* buffer, std::uint32_t count, std::uint32_t& moved) {
    moved = 0;
    auto port = PortOfHandle(handle);
    if (!port || count > std::uint32_t(INT32_MAX)) return 0;
    const std::int32_t r = port->ReadBytes(buffer, std::int32_t(count));
    if (r < 0) return 0;
    moved = std::uint32_t(r);
    return 1;
}

std::int32_t WriteFile(int handle, const void* buffer, std::uint32_t count, std::uint32_t& moved) {
    moved = 0;
    auto port = PortOfHandle(handle);
    if (!port || count > std::uint32_t(INT32_MAX)) return 0;
    const std::int32_t r = port->WriteBytes(buffer, std::int32_t(count));
    if (r < 0) return 0;
    moved = std::uint32_t(r);
    return 1;
}

}  // namespace platform::serial
