#pragma once
// What a legacy store keeps beside a patient: the object lists (<N>.i, .i24, .d under Man:
// lines ended by CR LF, the file name in the last 11 characters), the FAT date and time
// words its documents are listed with, the fit of a bitmap into the preview pane, and the
// documents' text with their embedded references ("#" picture, "^" label, "@" blanked):
// a marker, a 16-bit length M and M + 1 bytes beginning with a name relative to the store.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace archiveviewer::search {

// One line per CR; the byte after a CR is skipped, text after the last CR ignored.
std::vector<std::string_view> ObjectListLines(std::string_view bytes);

struct ObjectRow {
    std::string dateTime, name, file;  // single-byte texts as listed
};
// An image list line: date as yyyy/MM/dd, a blank and the 13 time characters; the name
// from position 27 to L-18; the file the last 11 characters. A line too short for that
// layout (44 characters) shows as its name, with no date and no file.
ObjectRow ImageListRow(std::string_view line);
// A document list line: the name from 1 to L-18, the file the last 11 characters; a line
// shorter than 18 characters shows as its name, with no file. The date comes from the file.
ObjectRow DocumentListRow(std::string_view line);

// The FAT date and time words' fields.
int FindYear(std::uint16_t date);
int FindMonth(std::uint16_t date);
int FindDey(std::uint16_t date);
int FindHour(std::uint16_t time);
int FindMinute(std::uint16_t time);
int FindSec(std::uint16_t time);
// "yyyy/MM/dd  hh:mm:ss" of a local time as its FAT words keep it (even seconds).
std::string DosDateTimeText(int year, int month, int day, int hour, int minute, int second);

// Where a bitmap of that size is shown in the 385 × 289 pixel pane, keeping its proportion;
// nothing for a width or height of 0 or below.
struct PreviewRect {
    double left, top, width, height;
};
std::optional<PreviewRect> FitPreview(std::int32_t width, std::int32_t height);

// The document as its preview shows it: every byte below 32 but CR and LF as "#".
std::string DocumentPreviewBytes(std::string_view bytes);
// The document's text with every reference blanked out (a length running past the end is
// cut at the end) and every other byte of code 32 or below but CR and LF a blank.
std::string CleanDocumentBytes(std::string_view bytes);
// The names of the references of one marker ("^" labels, "#" pictures) in document order,
// as stored (up to the first byte below 32); only references of a length below 256.
std::vector<std::string> DocumentReferences(std::string_view bytes, char marker);

}  // namespace archiveviewer::search
