// A legacy store's document of any content: the cleaned text keeps its length and holds no
// layout code, the preview only "#" for them, and every reference name stops before a
// control byte.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "archiveviewer/search/form_list_image_uxf_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string clean = archiveviewer::search::CleanDocumentBytes(bytes);
    const std::string preview = archiveviewer::search::DocumentPreviewBytes(bytes);
    if (clean.size() != size || preview.size() != size) std::abort();
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(clean[i]), p = static_cast<unsigned char>(preview[i]);
        if (c < 32 && c != '\r' && c != '\n') std::abort();
        if (p < 32 && p != '\r' && p != '\n') std::abort();
    }
    for (char marker : {'^', '#'})
        for (const std::string& name : archiveviewer::search::DocumentReferences(bytes, marker))
            for (char ch : name)
                if (static_cast<unsigned char>(ch) < 32 || name.size() > size) std::abort();
    return 0;
}
