// The legacy store's man.dat, any length and content: every whole record through the
// reader in both code pages. A row is never empty in any field and never longer than its
// column; a record the reader refuses is simply skipped by the build.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/utf8_chars.h"
#include "workstation/archivedb/legacy_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace archivedb;
    for (std::size_t at = 0; at + kLegacyRecordSize <= size; at += kLegacyRecordSize) {
        const std::span<const std::uint8_t, kLegacyRecordSize> record(data + at, kLegacyRecordSize);
        for (platform::CodePage cp : {platform::CodePage::Cp1251, platform::CodePage::Cp1252}) {
            const auto row = LegacyPatientRowOf(record, std::int32_t(at / kLegacyRecordSize + 1), cp);
            if (!row) continue;
            for (int c = 0; c < kPatientColumnCount; ++c) {
                const std::string& v = (*row)[std::size_t(c)];
                if (v.empty() || core::SplitUtf8Chars(v).size() > std::size_t(kPatientColumnSizes[std::size_t(c)]))
                    std::abort();
            }
            const std::string& mark = (*row)[kPropert];
            if (mark != "D" && mark != "@" && mark != "C") std::abort();
            if ((mark == "D") != (data[at] == 0)) std::abort();
        }
    }
    return 0;
}
