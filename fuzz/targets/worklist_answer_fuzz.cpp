// A worklist server's answer: whatever bytes arrive are refused or become a row whose texts
// are whole UTF-8 and fit their fields; no declared length makes the reader reserve more
// than the bytes (the test runs it with a small allocation limit).
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/dicom/worklist_answer.h"

namespace {

std::size_t Characters(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) std::abort();
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) std::abort();
        i += len;
        ++n;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::dicom;
    DcmDataset answer;
    if (!AnswerFromBytes(std::string_view(reinterpret_cast<const char*>(data), size), answer)) return 0;
    const auto& fields = WorklistTable().fields;
    // Read as a station configured for Latin-1 and one configured for Cyrillic reads it.
    for (const CharacterSet undeclared : {CharacterSet::Latin1, CharacterSet::Cyrillic}) {
        const WorklistRow row = WorklistRowFromAnswer(answer, undeclared);
        for (int i = 2; i <= 21; ++i)
            if (Characters(row[std::size_t(i)]) > std::size_t(fields[std::size_t(i)].size)) std::abort();
    }
    return 0;
}
