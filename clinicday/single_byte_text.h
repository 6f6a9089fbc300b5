#pragma once
// The station's single-byte texts (language files, list records) as UTF-8, read with iconv
// rather than with the programs' own code page tables.
#include <iconv.h>

#include <string>

namespace clinicday {

// "Rus" texts are in code page 1251, all others in 1252.
inline std::string SingleByteToUtf8(const std::string& bytes, const std::string& lang) {
    iconv_t cd = iconv_open("UTF-8", lang == "Rus" ? "CP1251" : "CP1252");
    if (cd == iconv_t(-1)) return bytes;
    std::string out(bytes.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace clinicday
