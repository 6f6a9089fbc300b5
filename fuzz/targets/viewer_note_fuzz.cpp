// A note of the archive viewer: read without harm; a note read writes back to its bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "workstation/links/viewer_notes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto note = links::DecodeViewerNote(bytes, platform::CodePage::Cp1251);
    if (!note) return 0;
    if (links::EncodeViewerNote(*note, platform::CodePage::Cp1251) != bytes) std::abort();
    return 0;
}
