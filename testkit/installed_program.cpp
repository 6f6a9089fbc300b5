/*
 * Runs the build tree's install step through the shell and keeps one result per language in a
 * static map, from which the copies are made. The map is filled at the first request for a
 * language, so a caller that asks for the drives or a copy triggers the install too.
 */
#include "testkit/installed_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "testkit/temp_dir.h"

namespace testkit {

bool InstallProgramFolder(const std::filesystem::path& folder, const std::string& lang) {
    const std::string command = "XR_LANG=" + lang + " \"" + XR_CMAKE_COMMAND + "\" --install \"" + XR_BINARY_DIR +
                                "\" --component data --prefix \"" + folder.string() + "\" > /dev/null";
    return std::system(command.c_str()) == 0;
}

const std::filesystem::path& InstalledProgramFolder(const std::string& lang) {
    struct Installed {
        std::unique_ptr<TempDir> dir;
        std::filesystem::path folder;
    };
    static std::map<std::string, Installed> installed;
    Installed& i = installed[lang];
    if (!i.dir) {
        i.dir = std::make_unique<TempDir>();
        // One level below the temporary folder, so that the "drives" folder beside it also lies
        // inside that folder.
        i.folder = i.dir->path() / "Lumbra";
        // The entry is already set here, so a failed install is reported once and not tried again
        // for this language.
        EXPECT_TRUE(InstallProgramFolder(i.folder, lang)) << lang;
    }
    return i.folder;
}

std::filesystem::path InstalledDrivesFolder(const std::string& lang) {
    return InstalledProgramFolder(lang).parent_path() / "drives";
}

void CopyInstalledProgramFolder(const std::filesystem::path& target, const std::string& lang) {
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
    std::filesystem::copy(InstalledProgramFolder(lang), target, std::filesystem::copy_options::recursive);
}

}  // namespace testkit
