/*
 * Takes write access from a folder in the constructor and gives it back in the destructor, by one
 * of two ways chosen from the effective user. Two flags carry the outcome between them: one says
 * that a mount exists, the other that the folder really became read-only.
 */
#include "testkit/read_only_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testkit {
namespace {

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder) {
    if (::geteuid() != 0) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                 std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        made_ = true;
        return;
    }
    mounted_ = Run("mount --bind " + Quoted(folder) + " " + Quoted(folder));
    // A plain bind mount does not take the read-only flag, hence the second step. If that one
    // fails, mounted_ stays true and the destructor still unmounts.
    made_ = mounted_ && Run("mount -o remount,bind,ro " + Quoted(folder));
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (mounted_) Run("umount " + Quoted(folder_));
    else if (made_) std::filesystem::permissions(folder_, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

}  // namespace testkit
