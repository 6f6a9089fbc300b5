#pragma once
// Stored values name files in Windows form ("D:\Work\IXO\a.ixo", "F:", "\\server\share\x").
// Everything goes through ResolvePath: backslash is a separator, a drive letter or UNC
// prefix maps through the drive map, and each component that is absent in its exact
// spelling is looked up without regard to letter case.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class DriveMap {
  public:
    // Every letter is a folder under `drivesRoot` ("<root>/D") unless mapped otherwise. An
    // empty root stands for the default of the running program: <its folder>/../drives.
    explicit DriveMap(std::filesystem::path drivesRoot = {});
    // The table file "drives.ini" of an installation's program folder (form below); a
    // missing file gives the defaults. Its form:
    //   [Drives]
    //   Root=/srv/xray/drives      folder of the unmapped letters (default <appPath>/../drives)
    //   D=/mnt/data                a letter and its folder
    //   [UNC]
    //   \\server\share=/mnt/share  a network share and its folder
    // Section and letter names in any case; lines starting with ';' or '#' are comments;
    // a relative folder counts from the program folder.
    static DriveMap Load(const std::filesystem::path& appPath);

    void MapLetter(char letter, std::filesystem::path folder);
    void MapUnc(std::string prefix, std::filesystem::path folder);  // "\\server\share"

    std::filesystem::path LetterRoot(char letter) const;
    const std::filesystem::path& DrivesRoot() const { return drivesRoot_; }
    // The folder of a UNC path's "\\server\share" prefix, or empty when not mapped (the
    // resolver then uses <drivesRoot>/unc/<server>/<share>).
    std::filesystem::path UncRoot(std::string_view server, std::string_view share) const;

  private:
    std::filesystem::path drivesRoot_;
    std::map<char, std::filesystem::path> letters_;
    std::vector<std::pair<std::string, std::filesystem::path>> unc_;
};

// The drive map of this process: like the machine's mount table it is one for all
// stations running here. Until one is set it is DriveMap::Load of the running program's
// folder. Tests install their own with ScopedDriveMap.
const DriveMap& CurrentDriveMap();
void SetDriveMap(DriveMap map);

class ScopedDriveMap {
  public:
    explicit ScopedDriveMap(DriveMap map);
    ~ScopedDriveMap();
    ScopedDriveMap(const ScopedDriveMap&) = delete;
    ScopedDriveMap& operator=(const ScopedDriveMap&) = delete;

  private:
    DriveMap previous_;
};

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// Windows or POSIX path text to a local path. Absolute POSIX paths are kept, so the
// program folder (a real Linux folder) joins with stored relative parts. ".." never
// climbs above a drive or share root, as on Windows.
std::filesystem::path ResolvePath(std::string_view path);

// `root` joined with a name that comes from outside (a record, a list file, a request, a
// catalogue), in stored form: "<root>\<name>". nullopt when the name could lead anywhere
// but below the root: empty, absolute ("\x", "/x"), with a drive ("C:x") or a share
// prefix, with an empty component or one of dots only (".", ".."), or with a control
// character. A name may hold sub-folders ("Rus\a.bmp"). Text only: no file is looked at.
std::optional<std::string> JoinInsideRoot(std::string_view root, std::string_view name);

// True when the text names a root: "D:", "D:\", "\\server\share" (with or without a
// trailing separator) or "/".
bool IsRootPath(std::string_view path);

}  // namespace platform
