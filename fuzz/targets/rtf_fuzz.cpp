// A report file from anywhere: read without harm, and what was read writes out as a file
// that reads back to the same document and the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/rtf_reader.h"
#include "platform/ui/rtf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::rtf;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto doc = ReadRtf(bytes);
    if (doc) {
        const std::string written = WriteRtf(*doc, platform::CodePage::Cp1251);
        auto back = ReadRtf(written);
        if (!back || !(*back == *doc) || WriteRtf(*back, platform::CodePage::Cp1251) != written) std::abort();
        (void)WritePlainText(*doc, platform::CodePage::Cp1252);
    }
    (void)ReadPlainText(bytes, platform::CodePage::Cp1251);
    return 0;
}
