#pragma once
// The plainest way to read the shown fields of the examination list file, for the anchors
// of the start benches: fixed offsets, each text cut at its first control byte and turned
// into UTF-8 by iconv. None of the project's decoding.
#include <iconv.h>

#include <QString>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace bench_plain {

inline constexpr std::size_t kHeaderSize = 284, kRecordSize = 1116;  // the list file's layout

// The texts of columns 0 (image number), 2 (surname), 3 (first name) and 11 (identifier) of
// every record of `bytes`, the whole list file, in code page `codePage` ("CP1251", "CP1252").
inline std::vector<std::array<QString, 14>> ShownRows(std::string_view bytes, const char* codePage) {
    std::vector<std::array<QString, 14>> rows;
    if (bytes.size() < kHeaderSize) return rows;
    rows.resize((bytes.size() - kHeaderSize) / kRecordSize);
    const iconv_t cp = ::iconv_open("UTF-8", codePage);
    const auto field = [&](const char* record, std::size_t at, std::size_t width) {
        std::size_t n = 0;
        while (n < width && static_cast<unsigned char>(record[at + n]) >= 32) ++n;
        char in[64], out[256];
        std::memcpy(in, record + at, n);
        char *from = in, *to = out;
        std::size_t inLeft = n, outLeft = sizeof out;
        ::iconv(cp, &from, &inLeft, &to, &outLeft);
        return QString::fromUtf8(out, qsizetype(to - out));
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const char* record = bytes.data() + kHeaderSize + i * kRecordSize;
        rows[i][0] = field(record, 19, 4);
        rows[i][2] = field(record, 105, 30);
        rows[i][3] = field(record, 135, 30);
        rows[i][11] = field(record, 0, 19);
    }
    ::iconv_close(cp);
    return rows;
}

}  // namespace bench_plain
