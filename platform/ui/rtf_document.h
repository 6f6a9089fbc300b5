#pragma once
// The document model of a report as RTF carries it: paragraphs of runs, each run either text
// of one character format or one embedded object (a picture, or a sound shown as a picture).
// Plain C++ so that the reader can be fuzzed and used by every program without Qt.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::rtf {

// The line break inside a paragraph (\line), as the text of a run.
inline constexpr const char* kLineBreak = "\xE2\x80\xA8";  // U+2028

inline constexpr int kAutoColor = -1;

struct CharFormat {
    std::string face = "Times New Roman";
    int charset = 0;       // the font's \fcharset
    int halfPoints = 24;   // \fs
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = kAutoColor;  // 0xRRGGBB, or the reader's default colour
    int raise = 0;           // half points: \up positive, \dn negative
    bool operator==(const CharFormat&) const = default;
};

enum class Alignment { Left = 0, Right = 1, Centre = 2 };

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;   // twips
    int rightIndent = 0;
    int firstIndent = 0;  // relative to the left indent
    std::vector<int> tabs;  // twips from the left margin, ascending
    bool operator==(const ParagraphFormat&) const = default;
};

enum class PictureFormat { Png, Jpeg };

// An embedded object: one caret position. A sound keeps its WAV bytes beside the speaker
// picture it shows; readers that know nothing of sounds show the picture.
struct Embedded {
    PictureFormat format = PictureFormat::Png;
    std::string picture;  // PNG or JPEG bytes; empty for a sound without its picture
    int width = 0;        // pixels
    int height = 0;
    int widthTwips = 0;   // shown size; 0 for the natural size
    int heightTwips = 0;
    std::string wav;      // the sound's WAV bytes; empty for a plain picture
    bool operator==(const Embedded&) const = default;
};

struct Run {
    CharFormat format;
    std::string text;  // UTF-8; tabs as '\t', line breaks as kLineBreak
    std::optional<Embedded> object;
    bool operator==(const Run&) const = default;
};

struct Paragraph {
    ParagraphFormat format;
    std::vector<Run> runs;
    bool operator==(const Paragraph&) const = default;
};

struct Document {
    std::vector<Paragraph> paragraphs;
    bool operator==(const Document&) const = default;
};

// The text of the document: paragraphs and line breaks as "\n", tabs as '\t', objects left out.
std::string PlainText(const Document& doc);

}  // namespace platform::rtf
