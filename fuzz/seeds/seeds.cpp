/*
 * Writes seeds into one folder per target and reports trouble through the shared ok and problem
 * members: nothing here sets ok back to true, and problem keeps the latest message.
 */
#include <fstream>
#include <iterator>
#include <system_error>

#include "fuzz/seeds/seed_writers.h"

namespace fuzz_seeds {

void Seeds::Add(std::string_view target, std::string_view name, std::string_view bytes) {
    const fs::path folder = out / target;
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    // Also catches a folder that could not be made, as the open then fails.
    if (!file) {
        ok = false;
        problem = "cannot write " + (folder / name).string();
    }
}

void Seeds::AddFile(std::string_view target, std::string_view name, const fs::path& from) {
    // Checked first because ReadAll turns a missing file into an empty seed.
    if (!fs::is_regular_file(from)) {
        ok = false;
        problem = "missing " + from.string();
        return;
    }
    Add(target, name, ReadAll(from));
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace fuzz_seeds
