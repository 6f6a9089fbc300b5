#include "platform/serial/port_map.h"

#include <cctype>
#include <fstream>
#include <mutex>
#include <sstream>

namespace platform::serial {
namespace {

std::mutex& MapMutex() {
    static std::mutex m;
    return m;
}

PortMap& ProcessMap() {
    static PortMap map;
    return map;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<int> ParseComName(std::string_view name) {
    if (name.size() < 4 || name.size() > 6 || name.substr(0, 3) != "COM") return std::nullopt;
    std::string_view digits = name.substr(3);
    if (digits.front() == '0') return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > 255) return std::nullopt;
    return n;
}

void PortMap::Map(int port, std::string device) { ports_[port] = std::move(device); }

std::optional<std::string> PortMap::DeviceOf(int port) const {
    auto it = ports_.find(port);
    if (it == ports_.end()) return std::nullopt;
    return it->second;
}

PortMap PortMap::Load(const std::filesystem::path& appPath) {
    PortMap map;
    std::ifstream in(appPath / kPortMapFileName);
    std::string line;
    bool inPorts = false;
    while (std::getline(in, line)) {
        std::string_view s = Trim(line);
        if (s.empty() || s.front() == ';') continue;
        if (s.front() == '[') {
            inPorts = s.back() == ']' && Upper(Trim(s.substr(1, s.size() - 2))) == "PORTS";
            continue;
        }
        if (!inPorts) continue;
        auto eq = s.find('=');
        if (eq == std::string_view::npos) continue;
        auto port = ParseComName(Upper(Trim(s.substr(0, eq))));
        std::string_view device = Trim(s.substr(eq + 1));
        if (port && !device.empty()) map.Map(*port, std::string(device));
    }
    return map;
}

std::string PortMap::ToIniText() const {
    std::ostringstream out;
    out << "[Ports]\n";
    for (const auto& [port, device] : ports_) out << "COM" << port << '=' << device << '\n';
    return out.str();
}

std::optional<std::string> DeviceOfPort(int port) {
    std::lock_guard lock(MapMutex());
    return ProcessMap().DeviceOf(port);
}

PortMap CurrentPortMap() {
    std::lock_guard lock(MapMutex());
    return ProcessMap();
}

void SetPortMap(PortMap map) {
    std::lock_guard lock(MapMutex());
    ProcessMap() = std::move(map);
}

ScopedPortMap::ScopedPortMap(PortMap map) : previous_(CurrentPortMap()) { SetPortMap(std::move(map)); }

ScopedPortMap::~ScopedPortMap() { SetPortMap(std::move(previous_)); }

}  // namespace platform::serial
