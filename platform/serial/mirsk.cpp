#include "platform/serial/mirsk.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/serial/serial_port.h"
#include "platform/serial/tty_line.h"
#include "platform/serial/wake_poll.h"

namespace platform::serial {

class Mirsk::Port {
  public:
    explicit Port(std::shared_ptr<SerialPort> serial) : serial_(std::move(serial)) {
        line_ = LineSettings{9600, 8, 0, 0};
        serial_->SetState(DCB{line_.baudRate, line_.byteSize, line_.parity, line_.stopBits});
        serial_->SetTimeouts(COMMTIMEOUTS{0, 0, 0, 1, 1000});
        thread_ = std::thread([this] { Run(); });
    }

    ~Port() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.Wake();
        cv_.notify_all();
        thread_.join();
        serial_->Close();
    }

    bool SetLine(const LineSettings& line) {
        if (!serial_->SetState(DCB{line.baudRate, line.byteSize, line.parity, line.stopBits})) return false;
        line_ = line;
        return true;
    }
    LineSettings Line() const { return line_; }

    std::int32_t Write(const void* buffer, std::int32_t count) { return serial_->WriteBytes(buffer, count); }

    void StartReceive() {
        {
            std::lock_guard lock(mutex_);
            receiving_ = true;
            lineFailed_ = false;
        }
        cv_.notify_all();
    }

    void StopReceive() {
        {
            std::lock_guard lock(mutex_);
            // What reached the line before the stop belongs to this reception, however late
            // the receive thread would have come to it.
            if (receiving_ && !stop_) TakeFromLine();
            receiving_ = false;
        }
        wake_.Wake();
    }

    void Empty() {
        std::lock_guard lock(mutex_);
        buffer_.clear();
    }

    std::int32_t Count() const {
        std::lock_guard lock(mutex_);
        return std::int32_t(buffer_.size());
    }

    std::int32_t Take(void* out, std::int32_t max) {
        std::lock_guard lock(mutex_);
        const auto n = std::min<std::size_t>(buffer_.size(), std::size_t(max));
        if (n > 0) std::memcpy(out, buffer_.data(), n);
        buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(n));
        return std::int32_t(n);
    }

  private:
    void Run() {
        const int fd = serial_->Descriptor();
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                cv_.wait(lock, [this] { return stop_ || (receiving_ && !lineFailed_); });
                if (stop_) return;
            }
            const auto waited = wake_.Wait(fd, -1);
            if (waited == WakePoll::Result::Failed) {
                MarkFailed();
                continue;
            }
            if (waited != WakePoll::Result::Readable) continue;
            // Read under the lock, after checking the flag, so StopReceive is a clean cut.
            std::lock_guard lock(mutex_);
            if (!receiving_ || stop_) continue;
            std::uint8_t chunk[256];
            const ssize_t r = ::read(fd, chunk, sizeof chunk);
            if (r > 0) {
                Keep(chunk, r);
            } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
                // The device went away; wait for the next StartReceive instead of spinning.
                lineFailed_ = true;
            }
        }
    }

    // Bytes beyond a full buffer are lost. Called with the mutex held.
    void Keep(const std::uint8_t* bytes, ssize_t n) {
        const auto room = std::size_t(kReceiveBufferSize) - buffer_.size();
        buffer_.insert(buffer_.end(), bytes, bytes + std::min(room, std::size_t(n)));
    }

    // Everything the line holds now, without waiting. Called with the mutex held.
    void TakeFromLine() {
        const int fd = serial_->Descriptor();
        if (fd < 0 || lineFailed_) return;
        std::uint8_t chunk[256];
        for (ssize_t r; (r = ::read(fd, chunk, sizeof chunk)) > 0;) Keep(chunk, r);
    }

    void MarkFailed() {
        std::lock_guard lock(mutex_);
        lineFailed_ = true;
    }

    std::shared_ptr<SerialPort> serial_;
    LineSettings line_;
    WakePoll wake_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool receiving_ = false;
    bool lineFailed_ = false;
    bool stop_ = false;
    std::vector<std::uint8_t> buffer_;
    std::thread thread_;
};

Mirsk::Mirsk() = default;

Mirsk::~Mirsk() {
    std::map<std::int32_t, std::shared_ptr<Port>> ports;
    {
        std::lock_guard lock(mutex_);
        ports.swap(ports_);
    }
}

bool Mirsk::MarkerFilePresent(const std::filesystem::path& appPath) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(appPath, ec)) {
        std::string name = entry.path().filename().string();
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (name == "mirsk.dll" && entry.is_regular_file(ec)) return true;
    }
    return false;
}

bool Mirsk::CountsAsPresent(const std::filesystem::path& appPath, bool settingsAsk) const {
    {
        std::lock_guard lock(mutex_);
        if (forcedAbsent_) return false;
    }
    return settingsAsk || MarkerFilePresent(appPath);
}

void Mirsk::SetForcedAbsent(bool absent) {
    std::lock_guard lock(mutex_);
    forcedAbsent_ = absent;
}

std::shared_ptr<Mirsk::Port> Mirsk::Use(std::int32_t handle, std::int32_t& error) const {
    std::lock_guard lock(mutex_);
    if (forcedAbsent_) {
        error = kErrAbsent;
        return nullptr;
    }
    auto it = ports_.find(handle);
    if (it == ports_.end()) {
        error = kErrBadHandle;
        return nullptr;
    }
    return it->second;
}

std::int32_t Mirsk::PortInitialize(std::uint8_t port) {
    {
        std::lock_guard lock(mutex_);
        if (forcedAbsent_) return kErrAbsent;
    }
    auto serial = port == 0 ? nullptr : SerialPort::OpenPort(port);
    if (!serial) return kErrNoPort;
    auto opened = std::make_shared<Port>(std::move(serial));
    std::lock_guard lock(mutex_);
    const std::int32_t handle = ++lastHandle_;
    ports_.emplace(handle, std::move(opened));
    return handle;
}

std::int32_t Mirsk::SetBaudRate(std::int32_t handle, std::int32_t baud) {
    std::int32_t error = 0;
    auto port = Use(handle, error);
    if (!port) return error;
    LineSettings line = port->Line();
    if (baud <= 0) return kErrBadValue;
    line.baudRate = std::uint32_t(baud);
    return port->SetLine(line) ? 0 : kErrBadValue;
}

std::int32_t Mirsk::SetParity(std::int32_t handle, std::uint8_t parity) {
    std::int32_t error = 0;
    auto port = Use(handle, error);
    if (!port) return error;
    LineSettings line = port->Line();
    line.parity = parity;
    return port->SetLine(line) ? 0 : kErrBadValue;
}

std::int32_t Mirsk::SetByteSize(std::int32_t handle, std::uint8_t byteSize) {
    std::int32_t error = 0;
    auto port = Use(handle, error);
    if (!port) return error;
    LineSettings line = port->Line();
    line.byteSize = byteSize;
    return port->SetLine(line) ? 0 : kErrBadValue;
}

std::int32_t Mirsk::SetStopBits(std::int32_t handle, std::uint8_t stopBits) {
    std::int32_t error = 0;
    auto port = Use(handle, error);
    if (!port) return error;
    LineSettings line = port->Line();
    line.stopBits = stopBits;
    return port->SetLine(line) ? 0 : kErrBadValue;
}

std::int32_t Mirsk::WritePort(std::int32_t handle, const void* buffer, std::int32_t count) {
    std::int32_t error = 0;
    auto port = Use(handle, error);
    if (!port) return error;
    if (count < 0 || (count > 0 && !buffer)) return kErrBadValue;
    const std::int32_t n = port->Write(buffer, count);
    return n < 0 ? kErrDevice : n;
}

std::int32_t Mirsk::StartReceive(std::int32_t handle) {
    std::int32_t error = 0;
    auto port = Use(handle, error);
    if (!port) return error;
    port->StartReceive();
    return 0;
}

std::int32_t Mirsk::StopReceive(std::int32_t handle) {
    std::int32_t error = 0;
    auto port = Use(handle, error);
    if (!port) return error;
    port->StopReceive();
    return 0;
}

std::int32_t Mirsk::EmptyReceiveBuf(std::int32_t handle) {
    std::int32_t error = 0;
    auto port = Use(handle, error);
    if (!port) return error;
    port->Empty();
    return 0;
}

std::int32_t Mirsk::GetReceiveBytesCount(std::int32_t handle) {
    std::int32_t error = 0;
    auto port = Use(handle, error);
    if (!port) return error;
    return port->Count();
}

std::int32_t Mirsk::GetData(std::int32_t handle, void* buffer, std::int32_t max) {
    std::int32_t error = 0;
    auto port = Use(handle, error);
    if (!port) return error;
    if (max < 0 || (max > 0 && !buffer)) return kErrBadValue;
    return port->Take(buffer, max);
}

std::int32_t Mirsk::PortUninitialize(std::int32_t handle) {
    std::shared_ptr<Port> port;
    {
        std::lock_guard lock(mutex_);
        if (forcedAbsent_) return kErrAbsent;
        auto it = ports_.find(handle);
        if (it == ports_.end()) return kErrBadHandle;
        port = std::move(it->second);
        ports_.erase(it);
    }
    return 0;  // the port closes as `port` goes
}

}  // namespace platform::serial
