/*
 * Serializes a pick list into one string: the entry count, then fixed-size entries.
 */
#include "workstation/examstore/dictionary_record.h"

#include "workstation/examstore/text_field.h"

namespace examstore {

std::string DictionaryToBytes(const DictionaryList& list, std::int32_t count, platform::CodePage cp) {
    // Clamped to the entries present, so the stored count matches the bytes after it: count 5 with
    // 3 entries writes 3 and 64 bytes in all.
    std::size_t n = count > 0 ? std::min<std::size_t>(std::size_t(count), list.size()) : 0;
    std::string out(4 + kDictionaryRecordSize * n, '\0');
    auto u = static_cast<std::uint32_t>(std::int32_t(n));
    // Low byte first on every machine: 300 becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out[std::size_t(i)] = char((u >> (8 * i)) & 0xFF);
    for (std::size_t i = 0; i < n; ++i) {
        char* at = out.data() + 4 + kDictionaryRecordSize * i;
        at[0] = char(list[i].flag);
        EncodeTextField(list[i].text, kDictionaryTextLength, cp, at + 1);
    }
    return out;
}

}  // namespace examstore
