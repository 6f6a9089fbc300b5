/*
 * Compiles the locale with localedef, then sets LOCPATH before setlocale, because glibc consults
 * that variable when it loads a locale.
 */
#include "testkit/russian_numbers.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace testkit {

bool UseRussianNumbers(const std::filesystem::path& folder) {
    const std::string command = "localedef -c -i ru_RU -f UTF-8 \"" + (folder / "ru_RU.UTF-8").string() +
                                "\" > /dev/null 2>&1";
    // localedef can exit nonzero after mere warnings, so a locale found in the folder counts as
    // success.
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(folder / "ru_RU.UTF-8")) return false;
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
}

}  // namespace testkit
