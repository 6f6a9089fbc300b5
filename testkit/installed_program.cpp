#include "testkit/installed_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "testkit/temp_dir.h"

namespace testkit {

const std::filesystem::path& InstalledProgramFolder() {
    static std::unique_ptr<TempDir> dir;
    static std::filesystem::path folder;
    if (!dir) {
        dir = std::make_unique<TempDir>();
        folder = dir->path() / "Lumbra";
        const std::string command = std::string("\"") + XR_CMAKE_COMMAND + "\" --install \"" + XR_BINARY_DIR +
                                    "\" --component data --prefix \"" + folder.string() + "\" > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
    return folder;
}

std::filesystem::path InstalledDrivesFolder() { return InstalledProgramFolder().parent_path() / "drives"; }

void CopyInstalledProgramFolder(const std::filesystem::path& target) {
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
    std::filesystem::copy(InstalledProgramFolder(), target, std::filesystem::copy_options::recursive);
}

}  // namespace testkit
