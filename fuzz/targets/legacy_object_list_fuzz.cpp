// A legacy store's object list of any content: every line gives a row whose parts come
// from the line, and a file name never longer than its 11 characters.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "archiveviewer/search/form_list_image_uxf_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t crs = 0;
    for (char c : bytes) crs += c == '\r';
    const auto lines = archiveviewer::search::ObjectListLines(bytes);
    if (lines.size() > crs) std::abort();
    for (std::string_view line : lines) {
        for (const archiveviewer::search::ObjectRow& r : {archiveviewer::search::ImageListRow(line), archiveviewer::search::DocumentListRow(line)}) {
            if (r.file.size() > 11 || r.name.size() > line.size()) std::abort();
            if (!r.file.empty() && line.substr(line.size() - r.file.size()) != r.file) std::abort();
        }
    }
    return 0;
}
