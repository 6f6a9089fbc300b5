#pragma once
// The station's single-byte texts (language files, list records, practice-system files) to
// and from UTF-8, with iconv rather than with the programs' own code page tables.
#include <iconv.h>

#include <string>

namespace clinicday {

inline std::string ConvertText(const std::string& bytes, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return bytes;
    std::string out(bytes.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* at = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &at, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// "Rus" texts are in code page 1251, all others in 1252.
inline const char* StationCodePage(const std::string& lang) { return lang == "Rus" ? "CP1251" : "CP1252"; }

inline std::string SingleByteToUtf8(const std::string& bytes, const std::string& lang) {
    return ConvertText(bytes, StationCodePage(lang), "UTF-8");
}

inline std::string Utf8ToSingleByte(const std::string& text, const std::string& lang) {
    return ConvertText(text, "UTF-8", StationCodePage(lang));
}

}  // namespace clinicday
