/*
 * Cuts the store's list files into rows, packs and unpacks DOS dates, fits a picture into the
 * preview pane and filters document bytes. The functions share no state and open no files.
 * Positions count bytes of the store's own code page, so text must be converted to Unicode after
 * it has been through here, not before.
 */
#include "archiveviewer/search/form_list_image_uxf_lines.h"

#include <cstdio>

namespace archiveviewer::search {

namespace {

constexpr std::size_t kFileChars = 11;
// 26 bytes before the name and 18 from its end onward; a shorter line would make the unsigned name
// length wrap round.
constexpr std::size_t kImageLineChars = 44;
constexpr std::size_t kDocumentLineChars = 18;

unsigned Byte(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }

}  // namespace

std::vector<std::string_view> ObjectListLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') continue;
        lines.push_back(bytes.substr(start, i - start));
        // With "AB", CR, LF, "CD", the first line is AB and the next starts at 4. CD is not
        // returned, because a line counts only once its CR is found.
        start = i + 2;  // the LF after it
        i = start - 1;
    }
    return lines;
}

ObjectRow ImageListRow(std::string_view line) {
    // A line too short to divide is shown whole as the name and has no file.
    if (line.size() < kImageLineChars) return {"", std::string(line), ""};
    const std::size_t n = line.size();
    ObjectRow r;
    // Day, month and year are turned round, so 31.12.2005 becomes 2005/12/31 and sorting by text
    // follows the calendar.
    r.dateTime = std::string(line.substr(6, 4)) + "/" + std::string(line.substr(3, 2)) + "/" +
                 std::string(line.substr(0, 2)) + " " + std::string(line.substr(10, 13));
    r.name = std::string(line.substr(26, n - 18 - 26));
    r.file = std::string(line.substr(n - kFileChars));
    return r;
}

ObjectRow DocumentListRow(std::string_view line) {
    if (line.size() < kDocumentLineChars) return {"", std::string(line), ""};
    const std::size_t n = line.size();
    return {"", std::string(line.substr(0, n - 18)), std::string(line.substr(n - kFileChars))};
}

// The date word holds the year from 1980 in its top 7 bits, then 4 bits of month and 5 of day.
// 13215 gives 25, 12 and 31: 2005/12/31.
int FindYear(std::uint16_t date) { return date / 512 + 1980; }
int FindMonth(std::uint16_t date) { return date / 32 - 16 * (date / 512); }
int FindDey(std::uint16_t date) { return date - 32 * (date / 32); }
int FindHour(std::uint16_t time) { return time / 2048; }
int FindMinute(std::uint16_t time) { return time / 32 - 64 * (time / 2048); }
// Seconds are stored halved, so 45 is kept as 22 and comes back as 44.
int FindSec(std::uint16_t time) { return 2 * (time - 32 * (time / 32)); }

std::string DosDateTimeText(int year, int month, int day, int hour, int minute, int second) {
    // The FAT words hold years 1980 … 2107 only.
    const int y = year < 1980 ? 0 : year > 2107 ? 127 : year - 1980;
    const auto date = std::uint16_t((y << 9) | (month << 5) | day);
    const auto time = std::uint16_t((hour << 11) | (minute << 5) | (second / 2));
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d  %02d:%02d:%02d", FindYear(date), FindMonth(date), FindDey(date),
                  FindHour(time), FindMinute(time), FindSec(time));
    return text;
}

std::optional<PreviewRect> FitPreview(std::int32_t width, std::int32_t height) {
    constexpr double kPaneWidth = 385, kPaneHeight = 289, kPaneRatio = 1.3322;
    if (width <= 0 || height <= 0) return std::nullopt;
    const double r = double(width) / double(height);
    // A picture wider than the pane's ratio fills the width: 800 by 400 becomes 385 by 192.5, set
    // 48.25 down. A narrower one fills the height and is centred sideways.
    if (r >= kPaneRatio) return PreviewRect{0, (kPaneHeight - kPaneWidth / r) / 2, kPaneWidth, kPaneWidth / r};
    return PreviewRect{(kPaneWidth - kPaneHeight * r) / 2, 0, kPaneHeight * r, kPaneHeight};
}

std::string DocumentPreviewBytes(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 && c != '\r' && c != '\n') c = '#';
    return out;
}

std::string CleanDocumentBytes(std::string_view bytes) {
    std::string out(bytes);
    const std::size_t n = out.size();
    if (n > 4) {
        // Each marker has its own pass, so a '^' or '@' inside a '#' block is already blank when
        // its turn comes.
        for (char marker : {'#', '^', '@'}) {
            std::size_t p = 0;
            while (p + 2 < n) {
                if (out[p] != marker) {
                    ++p;
                    continue;
                }
                // The block length is two bytes, low byte first; the end is held to the text's
                // size, so a length running past it blanks no further than the last byte.
                const std::size_t m = Byte(out, p + 1) + 256 * Byte(out, p + 2);
                const std::size_t end = std::min(n, p + 4 + m);
                for (std::size_t i = p; i < end; ++i) out[i] = ' ';
                p += m + 5;
            }
        }
    }
    for (char& c : out)
        if (static_cast<unsigned char>(c) <= 32 && c != '\r' && c != '\n') c = ' ';
    return out;
}

std::vector<std::string> DocumentReferences(std::string_view bytes, char marker) {
    std::vector<std::string> names;
    for (std::size_t p = 0; p + 2 < bytes.size(); ++p) {
        // Needs the raw bytes, since cleaning blanks these blocks. The zero high byte limits
        // matches to lengths below 256; the name itself runs to the next control byte or the end.
        if (bytes[p] != marker || bytes[p + 2] != '\0') continue;
        std::size_t end = p + 3;
        while (end < bytes.size() && Byte(bytes, end) >= 32) ++end;
        names.emplace_back(bytes.substr(p + 3, end - (p + 3)));
    }
    return names;
}

}  // namespace archiveviewer::search
