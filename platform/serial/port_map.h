#pragma once
// Which tty device stands behind a Windows port name. A station has no "COMn" of its own:
// the map comes from the file "ports.ini" in the program folder, one line a port,
//
//     [Ports]
//     COM1=/dev/ttyS0
//     COM2=/dev/pts/5
//
// and a port that is not listed does not exist. Like the machine's device table the map is
// one per process; tests install their own with ScopedPortMap.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::serial {

// The number of a port name: "COM" in capitals followed by the decimal number without
// leading zeros, 1..255 ("COM12" is 12). Anything else ("COM0", "com2", "COMX", "COM 1")
// gives nothing.
std::optional<int> ParseComName(std::string_view name);

class PortMap {
  public:
    void Map(int port, std::string device);
    std::optional<std::string> DeviceOf(int port) const;
    const std::map<int, std::string>& Entries() const { return ports_; }

    // Reads <appPath>/ports.ini; a missing or unreadable file gives an empty map. Section
    // and key names are compared without regard to case; lines that name no valid port
    // are skipped.
    static PortMap Load(const std::filesystem::path& appPath);
    // The file text of this map, in the form Load reads.
    std::string ToIniText() const;

  private:
    std::map<int, std::string> ports_;
};

inline constexpr const char* kPortMapFileName = "ports.ini";

// The process's map; empty until set.
std::optional<std::string> DeviceOfPort(int port);
PortMap CurrentPortMap();
void SetPortMap(PortMap map);

class ScopedPortMap {
  public:
    explicit ScopedPortMap(PortMap map);
    ~ScopedPortMap();
    ScopedPortMap(const ScopedPortMap&) = delete;
    ScopedPortMap& operator=(const ScopedPortMap&) = delete;

  private:
    PortMap previous_;
};

}  // namespace platform::serial
