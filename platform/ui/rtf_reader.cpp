/*
 * Parses RTF in one pass into a Document. Read walks the bytes and keeps a stack of group states:
 * an opening brace pushes a copy of the top one, a closing brace drops it, and a backslash goes to
 * ControlWord. The top group's destination decides where a character goes: paragraph text, a font
 * name, a colour entry, picture or sound bytes, or nowhere. Runs get their format resolved as text
 * arrives, so the font and colour tables have to come before the text that uses them. A Reader is
 * good for one Read, as its state is not reset.
 */
#include "platform/ui/rtf_reader.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string_view>
#include <vector>

#include "platform/ui/rtf_codepages.h"
#include "platform/ui/rtf_pictures.h"

namespace platform::rtf {
namespace {

// Limits that no report comes near and that keep a damaged file's demands bounded.
constexpr std::size_t kMaxDepth = 500;
// Tab stops past this count are ignored, and the file is still read.
constexpr std::size_t kMaxTabs = 64;
constexpr std::size_t kMaxFaceLength = 255;

// Nested groups inherit the destination, so all that lies inside a Skip group is skipped too,
// whatever words it holds.
enum class Destination { Text, Skip, FontTable, ColorTable, Picture, Sound };

struct Font {
    std::string face;
    int charset = -1;  // none declared: the document's code page
};

struct Group {
    Destination destination = Destination::Text;
    int font = -1;
    CharFormat format;  // face and charset are resolved from `font` when text arrives
    // An index into the colour table, not a colour. It is looked up when text arrives, and an
    // index outside the table gives kAutoColor.
    int colorIndex = 0;
    ParagraphFormat paragraph;
    int unicodeSkip = 1;
};

// Collects one \pict group until FinishPicture. `nibble` is the first hex digit of a byte still
// waiting for its second, or -1.
struct PictureBuild {
    std::string blip;  // "png", "jpeg", "dib" or empty for kinds we do not show
    std::string bytes;
    int nibble = -1;
    int width = 0, height = 0, widthGoal = 0, heightGoal = 0, scaleX = 100, scaleY = 100;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Destinations whose content is not text of the report.
bool IsSkippedDestination(std::string_view word) {
    // Sorted, for a binary search: every control word of a report passes here.
    static constexpr std::string_view kSkipped[] = {
        "author",     "bkmkend",   "bkmkstart", "buptim",       "colorschememapping", "comment",
        "company",    "creatim",   "datastore", "doccomm",      "falt",               "filetbl",
        "fldinst",    "footer",    "footerf",   "footerl",      "footerr",            "footnote",
        "ftncn",      "ftnsep",    "ftnsepc",   "generator",    "header",             "headerf",
        "headerl",    "headerr",   "info",      "keywords",     "latentstyles",       "listoverridetable",
        "listtable",  "listtext",  "mmathPr",   "nonshppict",   "objclass",           "objdata",
        "objname",    "operator",  "panose",    "pgdsctbl",     "pntext",             "pntxta",
        "pntxtb",     "printim",   "revtbl",    "revtim",       "rsidtbl",            "stylesheet",
        "subject",    "template",  "themedata", "title",        "userprops",          "xmlnstbl",
    };
    // The binary search needs this order, in which capitals sort before small letters. A new word
    // must go in its sorted place, or the build stops here.
    static_assert(std::is_sorted(std::begin(kSkipped), std::end(kSkipped)));
    return std::binary_search(std::begin(kSkipped), std::end(kSkipped), word);
}

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    std::optional<Document> Read(std::string* why) {
        auto fail = [&](const char* what) -> std::optional<Document> {
            if (why) *why = what;
            return std::nullopt;
        };
        // The later code relies on this opening brace: after it the stack stays filled until the
        // outermost group closes.
        if (in_.substr(0, 5) != "{\\rtf") return fail("not RTF");
        while (pos_ < in_.size() && !done_) {
            char c = in_[pos_++];
            if (c == '{') {
                if (stack_.size() >= kMaxDepth) return fail("nested too deeply");
                unicodePending_ = 0;
                stack_.push_back(stack_.empty() ? Group{} : stack_.back());
                starred_ = false;
            } else if (c == '}') {
                if (stack_.empty()) break;
                unicodePending_ = 0;
                CloseGroup();
                // The outermost brace ends the document; bytes after it are not looked at.
                if (stack_.empty()) done_ = true;
            } else if (c == '\\') {
                if (!ControlWord()) return fail(error_.c_str());
            } else if (c == '\r' || c == '\n') {
                // Bare line ends in the file are layout of the source, not text. Paragraph breaks
                // come from \par.
                continue;
            } else if (!stack_.empty()) {
                Character(c);
            }
        }
        if (!done_) return fail("cut off before its end");
        // Text after the last \par becomes the final paragraph. It is added even when it has no
        // runs, so "a\par" followed by the closing brace gives two paragraphs, the second one
        // empty.
        FinishParagraph();
        return std::move(doc_);
    }

private:
    Group& top() { return stack_.back(); }

    int CodePageOf(int font) const {
        auto it = fonts_.find(font);
        int charset = it == fonts_.end() ? -1 : it->second.charset;
        // A font without a table entry or without \fcharset is read in the document's own code
        // page.
        return charset < 0 ? ansiCodePage_ : CodePageOfCharset(charset, ansiCodePage_);
    }

    // The format text arrives in; most characters arrive in the format of the one before.
    const CharFormat& Resolved() {
        const Group& g = top();
        // The cached format holds while font, colour index and group format are all unchanged. A
        // change to the font table, colour table, code page or default font does not show in
        // these, so that code must clear resolvedValid_ itself.
        if (resolvedValid_ && g.font == resolvedFont_ && g.colorIndex == resolvedColor_ && g.format == resolvedFrom_)
            return resolved_;
        resolvedFrom_ = g.format;
        resolvedFont_ = g.font;
        resolvedColor_ = g.colorIndex;
        resolved_ = ResolvedAnew();
        resolvedValid_ = true;
        return resolved_;
    }

    CharFormat ResolvedAnew() const {
        const Group& g = stack_.back();
        CharFormat f = g.format;
        // -1 means that no \f is in force, so the \deff font applies.
        int font = g.font >= 0 ? g.font : defaultFont_;
        auto it = fonts_.find(font);
        // A font without a name leaves the face that CharFormat starts with.
        if (it != fonts_.end() && !it->second.face.empty()) f.face = it->second.face;
        int charset = it == fonts_.end() ? -1 : it->second.charset;
        f.charset = charset < 0 ? CharsetOfCodePage(ansiCodePage_) : charset;
        std::size_t color = std::size_t(g.colorIndex);
        f.color = color < colors_.size() ? colors_[color] : kAutoColor;
        return f;
    }

    void AppendText(std::string_view utf8) {
        if (unicodePending_ > 0) {
            --unicodePending_;
            return;
        }
        switch (top().destination) {
            case Destination::Text: {
                const CharFormat& f = Resolved();
                auto& runs = paragraph_.runs;
                // Text joins the last run when the format is equal. An object's run is closed to
                // text, so text after a picture starts anew.
                if (runs.empty() || runs.back().object || !(runs.back().format == f)) runs.push_back(Run{f, {}, {}});
                runs.back().text += utf8;
                break;
            }
            case Destination::FontTable:
                // The semicolon ends a font's name. What has gathered is stored under the number
                // of the last \f.
                if (utf8 == ";") {
                    resolvedValid_ = false;
                    auto& face = fonts_[fontNumber_].face;
                    face = fontName_;
                    while (!face.empty() && face.back() == ' ') face.pop_back();
                    fontName_.clear();
                } else if (fontName_.size() < kMaxFaceLength && static_cast<unsigned char>(utf8[0]) >= 0x20) {
                    // The limit is tested before adding, so a name can end a few bytes past it.
                    fontName_ += utf8;
                }
                break;
            default:
                break;
        }
    }

    void Character(char c) {
        Destination d = top().destination;
        if (d == Destination::Picture || d == Destination::Sound) {
            int v = HexValue(c);
            // Spaces and other characters that are not hex digits are passed over without
            // disturbing a half-read byte.
            if (v >= 0) AppendNibble(v);
            return;
        }
        if (d == Destination::ColorTable) {
            if (c == ';') {
                resolvedValid_ = false;
                // An entry with no component named is the automatic colour. The table
                // ";\red255\green0\blue0;" gives kAutoColor at 0 and 0xFF0000 at 1.
                colors_.push_back(colorSet_ ? red_ << 16 | green_ << 8 | blue_ : kAutoColor);
                red_ = green_ = blue_ = 0;
                colorSet_ = false;
            }
            return;
        }
        AppendByte(static_cast<unsigned char>(c));
    }

    // A byte of text in the code page of its font.
    void AppendByte(unsigned char byte) {
        std::string utf8;
        bool table = top().destination == Destination::FontTable;
        // A font's name is read in the charset of the font being declared, so \fcharset has to
        // stand before the name.
        int font = table ? fontNumber_ : (top().font >= 0 ? top().font : defaultFont_);
        AppendCodePageByte(byte, CodePageOf(font), utf8);
        AppendText(utf8);
    }

    // Two digits make a byte, high half first: '8' then '9' gives 0x89. Picture and sound keep
    // separate halves.
    void AppendNibble(int v) {
        if (top().destination == Destination::Picture) {
            if (picture_.nibble < 0) {
                picture_.nibble = v;
            } else {
                picture_.bytes.push_back(char(picture_.nibble << 4 | v));
                picture_.nibble = -1;
            }
        } else {
            if (soundNibble_ < 0) {
                soundNibble_ = v;
            } else {
                sound_.push_back(char(soundNibble_ << 4 | v));
                soundNibble_ = -1;
            }
        }
    }

    void CloseGroup() {
        Destination closing = top().destination;
        // Saved before the pop, because the final FinishParagraph runs with an empty stack and has
        // no group left to ask.
        if (stack_.size() == 1) lastParagraph_ = top().paragraph;
        stack_.pop_back();
        Destination outer = stack_.empty() ? Destination::Skip : top().destination;
        // Groups inside a picture may carry the same destination, so the work is finished only on
        // leaving it, not at each inner brace.
        if (closing == Destination::Picture && outer != Destination::Picture) FinishPicture();
        if (closing == Destination::Sound && outer != Destination::Sound) FinishSound();
        if (closing == Destination::FontTable && outer != Destination::FontTable) fontName_.clear();
    }

    void FinishPicture() {
        PictureBuild p = std::move(picture_);
        picture_ = {};
        // The group is already popped, so this tests where the picture stood. Outside the text it
        // is dropped.
        if (stack_.empty() || top().destination != Destination::Text) return;
        Embedded e;
        if (p.blip == "png") {
            auto size = PngSize(p.bytes);
            if (!size) return;
            e.format = PictureFormat::Png;
            e.picture = std::move(p.bytes);
            e.width = size->width;
            e.height = size->height;
        } else if (p.blip == "jpeg") {
            // Checks the bytes a JPEG starts with. Its size comes from \picw and \pich, as the
            // image itself is not decoded here.
            if (p.bytes.size() < 3 || p.bytes.compare(0, 3, "\xFF\xD8\xFF") != 0) return;
            e.format = PictureFormat::Jpeg;
            e.picture = std::move(p.bytes);
            e.width = p.width;
            e.height = p.height;
        } else if (p.blip == "dib") {
            PixelSize size;
            auto png = DibToPng(p.bytes, size);
            if (!png) return;
            e.picture = std::move(*png);
            e.width = size.width;
            e.height = size.height;
        } else {
            return;  // metafiles and other kinds: not shown
        }
        // 1500 twips at 50 percent give 750. The product is formed in long long since goal times
        // scale can exceed an int, and a missing goal stays 0, the natural size.
        auto scaled = [](int goal, int scale) { return int(std::min<long long>(INT_MAX, (long long)goal * scale / 100)); };
        e.widthTwips = scaled(p.widthGoal, p.scaleX);
        e.heightTwips = scaled(p.heightGoal, p.scaleY);
        paragraph_.runs.push_back(Run{Resolved(), {}, std::move(e)});
    }

    // A sound belongs to the speaker picture just before it; without one it stands alone.
    void FinishSound() {
        std::string wav = std::move(sound_);
        sound_.clear();
        // An odd last digit is dropped, so it cannot start the next sound.
        soundNibble_ = -1;
        if (wav.empty() || stack_.empty() || top().destination != Destination::Text) return;
        auto& runs = paragraph_.runs;
        // The picture must be the very last run and have no sound yet; a second sound in a row
        // therefore gets an object of its own.
        if (!runs.empty() && runs.back().object && runs.back().object->wav.empty() && !runs.back().object->picture.empty()) {
            runs.back().object->wav = std::move(wav);
            return;
        }
        Embedded e;
        e.wav = std::move(wav);
        runs.push_back(Run{Resolved(), {}, std::move(e)});
    }

    void FinishParagraph() {
        // The format is taken when the paragraph ends, so an alignment word applies to the whole
        // paragraph even if it comes after part of the text.
        paragraph_.format = stack_.empty() ? lastParagraph_ : top().paragraph;
        doc_.paragraphs.push_back(std::move(paragraph_));
        paragraph_ = {};
    }

    void EndParagraph() {
        if (top().destination != Destination::Text) return;
        if (unicodePending_ > 0) {
            --unicodePending_;
            return;
        }
        lastParagraph_ = top().paragraph;
        FinishParagraph();
    }

    void Unicode(long value) {
        if (top().destination != Destination::Text && top().destination != Destination::FontTable) return;
        char32_t unit = char32_t(value < 0 ? value + 65536 : value) & 0xFFFF;
        std::string utf8;
        if (unit >= 0xD800 && unit < 0xDC00) {
            highSurrogate_ = unit;
            unicodePending_ = top().unicodeSkip;
            return;
        }
        if (unit >= 0xDC00 && unit < 0xE000) {
            if (!highSurrogate_) return;
            // 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00), utf8);
        } else {
            AppendUtf8(unit, utf8);
        }
        highSurrogate_ = 0;
        // Cleared before appending, or AppendText would take this character for the rest of an
        // earlier fallback. The new count is set afterwards and covers what follows.
        unicodePending_ = 0;
        AppendText(utf8);
        unicodePending_ = top().unicodeSkip;
    }

    // The control word or symbol after a backslash; false with `error_` set when the file
    // cannot be read on.
    bool ControlWord() {
        if (pos_ >= in_.size()) {
            error_ = "cut off before its end";
            return false;
        }
        if (stack_.empty()) return true;
        char c = in_[pos_];
        if (!IsLetter(c)) {
            ++pos_;
            return Symbol(c);
        }
        std::size_t start = pos_;
        while (pos_ < in_.size() && IsLetter(in_[pos_]) && pos_ - start < 32) ++pos_;
        std::string_view word = in_.substr(start, pos_ - start);
        bool hasValue = false;
        long value = 0;
        bool negative = false;
        if (pos_ < in_.size() && in_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        std::size_t digits = 0;
        while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
            // Nine digits fit a 32-bit long without overflow. Further ones are still consumed, so
            // they do not turn up as text.
            if (digits++ < 9) value = value * 10 + (in_[pos_] - '0');
            hasValue = true;
            ++pos_;
        }
        if (negative) value = -value;
        // One space ends the word and belongs to it; a second space is text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        bool starred = starred_;
        // The star holds for the next word alone, so it is taken and cleared before that word is
        // handled.
        starred_ = false;
        return Keyword(word, hasValue, int(value), starred);
    }

    bool Symbol(char c) {
        switch (c) {
            case '\\': case '{': case '}':
                if (top().destination == Destination::Text || top().destination == Destination::FontTable)
                    AppendText(std::string_view(&c, 1));
                return true;
            case '\'': {
                if (pos_ + 2 > in_.size()) {
                    error_ = "cut off before its end";
                    return false;
                }
                int hi = HexValue(in_[pos_]), lo = HexValue(in_[pos_ + 1]);
                pos_ += 2;
                // A pair that is not hex is dropped whole, and reading goes on behind it.
                if (hi < 0 || lo < 0) return true;
                Destination d = top().destination;
                if (d == Destination::Text || d == Destination::FontTable)
                    AppendByte(static_cast<unsigned char>(hi << 4 | lo));
                return true;
            }
            case '*':
                starred_ = true;
                return true;
            case '~': AppendText("\xC2\xA0"); return true;
            case '_': AppendText("\xE2\x80\x91"); return true;
            // An optional hyphen marks a place to divide a word and leaves nothing in the text.
            case '-': return true;
            // A backslash before a line end means the same as \par.
            case '\r': case '\n':
                EndParagraph();
                return true;
            case '\t':
                AppendText("\t");
                return true;
            default:
                return true;
        }
    }

    // The order of the tests matters: words that work in any group come first, then the
    // destinations, then words with a meaning inside one table, and last those of plain text.
    // Returns false just for \bin data that runs past the end.
    bool Keyword(std::string_view w, bool hasValue, int v, bool starred) {
        Group& g = top();
        // A switch without a number means on: \b gives 1 and \b0 gives 0.
        int n = hasValue ? v : 1;
        // Handled ahead of the Skip test, because raw bytes in a skipped group may contain braces
        // or backslashes that would be taken for markup.
        if (w == "bin") {
            std::size_t count = hasValue && v > 0 ? std::size_t(v) : 0;
            // Compared with what is left rather than added to pos_, so a huge count cannot wrap
            // around.
            if (count > in_.size() - pos_) {
                error_ = "binary data beyond the end of the file";
                return false;
            }
            if (g.destination == Destination::Picture) picture_.bytes.append(in_.substr(pos_, count));
            pos_ += count;
            return true;
        }
        if (g.destination == Destination::Skip) return true;
        // Most words of a Cyrillic report are characters.
        if (w == "u" && !starred) {
            if (g.destination != Destination::Picture) Unicode(v);
            return true;
        }
        // Destinations.
        if (w == "xrsound") {
            // Tested before the general rule for starred words, so a starred sound group is read.
            // Away from the text it is skipped.
            g.destination = g.destination == Destination::Text ? Destination::Sound : Destination::Skip;
            sound_.clear();
            soundNibble_ = -1;
            return true;
        }
        // These pass even when starred. \shppict wraps the picture to use, while its twin
        // \nonshppict is on the skipped list, so the same picture is not taken twice.
        if (w == "shppict" || w == "result" || w == "fldrslt") return true;  // their content is read as it stands
        if (w == "pict") {
            g.destination = g.destination == Destination::Text ? Destination::Picture : Destination::Skip;
            picture_ = {};
            return true;
        }
        if (w == "fonttbl") {
            g.destination = Destination::FontTable;
            return true;
        }
        if (w == "colortbl") {
            g.destination = Destination::ColorTable;
            colors_.clear();
            resolvedValid_ = false;
            return true;
        }
        // A star marks a destination that a reader may ignore if it does not know it, so what was
        // not caught above is skipped.
        if (starred || IsSkippedDestination(w)) {
            g.destination = Destination::Skip;
            return true;
        }
        if (g.destination == Destination::Picture) {
            // The last kind named wins. Kinds that are not shown empty `blip`, which makes
            // FinishPicture drop the picture.
            if (w == "pngblip") picture_.blip = "png";
            else if (w == "jpegblip") picture_.blip = "jpeg";
            else if (w == "dibitmap") picture_.blip = "dib";
            else if (w == "wmetafile" || w == "emfblip" || w == "macpict" || w == "wbitmap") picture_.blip.clear();
            else if (w == "picw") picture_.width = v;
            else if (w == "pich") picture_.height = v;
            else if (w == "picwgoal") picture_.widthGoal = std::max(0, v);
            else if (w == "pichgoal") picture_.heightGoal = std::max(0, v);
            else if (w == "picscalex") picture_.scaleX = std::clamp(v, 1, 1000);
            else if (w == "picscaley") picture_.scaleY = std::clamp(v, 1, 1000);
            return true;
        }
        if (g.destination == Destination::FontTable) {
            resolvedValid_ = false;
            // Naming the number creates the entry, so a font is known even before its name
            // arrives.
            if (w == "f") fontNumber_ = v, fonts_[v];
            else if (w == "fcharset") fonts_[fontNumber_].charset = v;
            return true;
        }
        if (g.destination == Destination::ColorTable) {
            // Kept within a byte, or a component would spill into its neighbour when the three are
            // shifted together.
            int c = std::clamp(v, 0, 255);
            if (w == "red") red_ = c, colorSet_ = true;
            else if (w == "green") green_ = c, colorSet_ = true;
            else if (w == "blue") blue_ = c, colorSet_ = true;
            return true;
        }
        if (g.destination == Destination::Sound) return true;

        // Header words.
        if (w == "ansicpg") {
            if (v > 0) ansiCodePage_ = v;
            resolvedValid_ = false;
        } else if (w == "deff") {
            defaultFont_ = v;
            resolvedValid_ = false;
        } else if (w == "uc") {
            g.unicodeSkip = std::clamp(v, 0, 8);
        // Characters.
        } else if (w == "par" || w == "row") {
            // Returns at once, as do the character words below: their calls have already counted
            // off a pending fallback, and the line at the end would count it twice.
            EndParagraph();
            return true;
        } else if (w == "line") {
            AppendText(kLineBreak);
            return true;
        } else if (w == "tab" || w == "cell") {
            // Cells end in a tab and rows in a paragraph, so a table reads as lines of tabbed
            // text.
            AppendText("\t");
            return true;
        } else if (w == "emdash") { AppendText("\xE2\x80\x94"); return true;
        } else if (w == "endash") { AppendText("\xE2\x80\x93"); return true;
        } else if (w == "bullet") { AppendText("\xE2\x80\xA2"); return true;
        } else if (w == "lquote") { AppendText("\xE2\x80\x98"); return true;
        } else if (w == "rquote") { AppendText("\xE2\x80\x99"); return true;
        } else if (w == "ldblquote") { AppendText("\xE2\x80\x9C"); return true;
        } else if (w == "rdblquote") { AppendText("\xE2\x80\x9D"); return true;
        // Character format.
        } else if (w == "plain") {
            // Resets characters only: font -1 leads back to \deff and the size to 24 half points.
            // Paragraph settings wait for \pard.
            g.format = CharFormat{};
            g.font = -1;
            g.colorIndex = 0;
        } else if (w == "f") {
            g.font = v;
        } else if (w == "fs") {
            g.format.halfPoints = std::clamp(hasValue ? v : 24, 1, 3276);
        } else if (w == "b") {
            g.format.bold = n != 0;
        } else if (w == "i") {
            g.format.italic = n != 0;
        } else if (w == "ul") {
            g.format.underline = n != 0;
        } else if (w == "ulnone") {
            g.format.underline = false;
        } else if (w == "cf") {
            g.colorIndex = std::max(0, v);
        } else if (w == "up") {
            g.format.raise = std::clamp(hasValue ? v : 6, -3276, 3276);
        } else if (w == "dn") {
            // Clamped before the sign is turned, so the negation cannot overflow; \dn4 stores -4.
            g.format.raise = -std::clamp(hasValue ? v : 6, -3276, 3276);
        // Paragraph format.
        } else if (w == "pard") {
            g.paragraph = ParagraphFormat{};
        } else if (w == "ql" || w == "qj") {
            g.paragraph.alignment = Alignment::Left;
        } else if (w == "qr") {
            g.paragraph.alignment = Alignment::Right;
        } else if (w == "qc") {
            g.paragraph.alignment = Alignment::Centre;
        } else if (w == "li") {
            g.paragraph.leftIndent = v;
        } else if (w == "ri") {
            g.paragraph.rightIndent = v;
        } else if (w == "fi") {
            g.paragraph.firstIndent = v;
        } else if (w == "tx") {
            auto& tabs = g.paragraph.tabs;
            if (tabs.size() < kMaxTabs && std::find(tabs.begin(), tabs.end(), v) == tabs.end()) {
                // Keeps the stops ascending, as the model promises, whatever order the file has:
                // 1440 then 720 is stored as 720, 1440. Repeated stops were turned away above.
                tabs.insert(std::upper_bound(tabs.begin(), tabs.end(), v), v);
            }
        }
        // Every other word counts as one character of a \u fallback.
        if (unicodePending_ > 0) --unicodePending_;
        return true;
    }

    // A view, not a copy: the bytes must outlive the Reader.
    std::string_view in_;
    std::size_t pos_ = 0;
    bool done_ = false;
    bool starred_ = false;
    std::string error_;
    std::vector<Group> stack_;
    Document doc_;
    Paragraph paragraph_;
    ParagraphFormat lastParagraph_;

    int ansiCodePage_ = 1252;
    int defaultFont_ = 0;
    std::map<int, Font> fonts_;
    int fontNumber_ = 0;
    std::string fontName_;
    std::vector<int> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;

    PictureBuild picture_;
    std::string sound_;
    int soundNibble_ = -1;
    int unicodePending_ = 0;
    char32_t highSurrogate_ = 0;

    // Resolved() of the last group state; the tables it reads from drop it when they change.
    bool resolvedValid_ = false;
    // The group state that resolved_ was worked out from, kept for comparison.
    CharFormat resolvedFrom_;
    int resolvedFont_ = -1, resolvedColor_ = 0;
    CharFormat resolved_;
};

}  // namespace

// Builds a fresh Reader for each call. `why` may be null and is written only when reading fails.
std::optional<Document> ReadRtf(std::string_view bytes, std::string* why) { return Reader(bytes).Read(why); }

}  // namespace platform::rtf
