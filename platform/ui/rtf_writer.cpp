/*
 * Turns a document into RTF in one string and converts documents to and from plain text in the
 * station's code page. Writing goes in two passes over the runs: the first gathers the fonts and
 * colours in use, the second writes the header tables and then the paragraphs, which name fonts
 * and colours by their place in those tables. Whatever needs a table entry must therefore be
 * gathered before the header goes out. Text is held as UTF-8 throughout and is turned into escapes
 * or code page bytes only on output.
 */
#include "platform/ui/rtf_writer.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/rtf_codepages.h"

namespace platform::rtf {
namespace {

// Counted in hex digits, so a line holds 64 bytes.
constexpr std::size_t kHexLine = 128;

int StationCodePage(CodePage cp) { return cp == CodePage::Cp1251 ? 1251 : 1252; }

class Writer {
public:
    Writer(const Document& doc, CodePage station) : doc_(doc), codePage_(StationCodePage(station)) {}

    // Meant for one call per Writer: the result is moved out, while the tables and the last
    // written format stay filled.
    std::string Write() {
        CollectTables();
        // A Cyrillic character takes ten bytes (\uNNNN\'xx for two of UTF-8), a picture's byte two
        // hex digits: room for that at once rather than growing a megabyte step by step.
        std::size_t room = 1024;
        for (const auto& p : doc_.paragraphs)
            for (const auto& run : p.runs) {
                room += run.text.size() * 5 + 32;
                if (run.object) room += (run.object->picture.size() + run.object->wav.size()) * 2 + 64;
            }
        out_.reserve(room + room / 32);
        out_ += "{\\rtf1\\ansi\\ansicpg" + std::to_string(codePage_) + "\\deff0\\uc1\r\n{\\fonttbl";
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            out_ += "{\\f" + std::to_string(i) + "\\fcharset" + std::to_string(fonts_[i].second) + " ";
            std::string face = fonts_[i].first;
            // A semicolon ends a font table entry, so one inside a face name would cut the name
            // short.
            std::erase(face, ';');
            Text(face, CodePageOfCharset(fonts_[i].second, codePage_));
            out_ += ";}";
        }
        // The lone semicolon is entry 0, the automatic colour, so the first gathered colour is
        // number 1.
        out_ += "}\r\n{\\colortbl;";
        // A colour is 0xRRGGBB: 0xFF8000 gives \red255\green128\blue0.
        for (int c : colors_)
            out_ += "\\red" + std::to_string(c >> 16 & 0xFF) + "\\green" + std::to_string(c >> 8 & 0xFF) + "\\blue" +
                    std::to_string(c & 0xFF) + ";";
        out_ += "}\r\n";
        for (std::size_t p = 0; p < doc_.paragraphs.size(); ++p) {
            // Written between paragraphs and not after the last, so three paragraphs give two
            // \par.
            if (p) out_ += "\\par\r\n";
            Paragraph(doc_.paragraphs[p]);
        }
        out_ += "}\r\n";
        return std::move(out_);
    }

private:
    void CollectTables() {
        for (const auto& p : doc_.paragraphs)
            for (const auto& run : p.runs) {
                FontIndex(run.format);
                if (run.format.color != kAutoColor &&
                    std::find(colors_.begin(), colors_.end(), run.format.color) == colors_.end())
                    colors_.push_back(run.format.color);
            }
        // A document without runs still needs a font 0, because the header names it with \deff0.
        if (fonts_.empty()) FontIndex(CharFormat{.charset = CharsetOfCodePage(codePage_)});
    }

    // The place in fonts_ is the \f number. The same face with another charset gets an entry of
    // its own, since the charset decides the code page of the fallback bytes.
    std::size_t FontIndex(const CharFormat& f) {
        std::pair<std::string, int> key{f.face, f.charset};
        auto it = std::find(fonts_.begin(), fonts_.end(), key);
        if (it != fonts_.end()) return std::size_t(it - fonts_.begin());
        fonts_.push_back(std::move(key));
        return fonts_.size() - 1;
    }

    void Paragraph(const rtf::Paragraph& p) {
        const ParagraphFormat& f = p.format;
        // \pard resets the paragraph's settings, so indents of zero can be left out below. It
        // leaves the character format alone, so written_ holds across paragraphs.
        out_ += "\\pard";
        out_ += f.alignment == Alignment::Centre ? "\\qc" : f.alignment == Alignment::Right ? "\\qr" : "\\ql";
        if (f.leftIndent) out_ += "\\li" + std::to_string(f.leftIndent);
        if (f.rightIndent) out_ += "\\ri" + std::to_string(f.rightIndent);
        if (f.firstIndent) out_ += "\\fi" + std::to_string(f.firstIndent);
        for (int tab : f.tabs) out_ += "\\tx" + std::to_string(tab);
        // Ends the last control word. When the format is unchanged the text follows at once, and
        // "5" after \tx720 would otherwise be read as \tx7205.
        out_ += ' ';
        for (const Run& run : p.runs) {
            Format(run.format);
            if (run.object) Object(*run.object);
            else Text(run.text, CodePageOfCharset(run.format.charset, codePage_));
        }
    }

    // Writes nothing while the format stays the same. Otherwise \plain clears the earlier one
    // first, so only the attributes that are set need writing.
    void Format(const CharFormat& f) {
        if (written_ && *written_ == f) return;
        written_ = f;
        out_ += "\\plain\\f" + std::to_string(FontIndex(f)) + "\\fs" + std::to_string(f.halfPoints);
        if (f.bold) out_ += "\\b";
        if (f.italic) out_ += "\\i";
        if (f.underline) out_ += "\\ul";
        if (f.color != kAutoColor) {
            auto it = std::find(colors_.begin(), colors_.end(), f.color);
            // Counts from 1 because entry 0 is the automatic colour. The colour is found here
            // because CollectTables went over the same runs.
            out_ += "\\cf" + std::to_string(it - colors_.begin() + 1);
        }
        if (f.raise > 0) out_ += "\\up" + std::to_string(f.raise);
        // The direction is in the word and the number is positive: a raise of -6 becomes \dn6.
        if (f.raise < 0) out_ += "\\dn" + std::to_string(-f.raise);
        out_ += ' ';
    }

    void Hex(const std::string& bytes) {
        static const char kDigits[] = "0123456789abcdef";
        out_.reserve(out_.size() + bytes.size() * 2 + bytes.size() / kHexLine * 2 + 4);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // True at byte 0 too: that first break ends the control word before the data, whose
            // number or name would otherwise run on into the hex digits.
            if (i % (kHexLine / 2) == 0) out_ += "\r\n";
            // Where char is signed, a byte from 0x80 up would be negative and index before the
            // digits.
            auto b = static_cast<unsigned char>(bytes[i]);
            out_ += kDigits[b >> 4];
            out_ += kDigits[b & 15];
        }
        out_ += "\r\n";
    }

    void Object(const Embedded& e) {
        if (!e.picture.empty()) {
            out_ += e.format == PictureFormat::Jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
            out_ += "\\picw" + std::to_string(e.width) + "\\pich" + std::to_string(e.height);
            if (e.widthTwips) out_ += "\\picwgoal" + std::to_string(e.widthTwips);
            if (e.heightTwips) out_ += "\\pichgoal" + std::to_string(e.heightTwips);
            Hex(e.picture);
            out_ += "}";
        }
        if (!e.wav.empty()) {
            out_ += "{\\*\\xrsound";
            Hex(e.wav);
            out_ += "}";
        }
    }

    void Unicode(char32_t unit, int fallback) {
        char number[16];
        const auto end = std::to_chars(number, number + sizeof number, unit >= 0x8000 ? int(unit) - 65536 : int(unit)).ptr;
        out_ += "\\u";
        out_.append(number, end);
        if (fallback < 0x80) {
            // A space would be taken as the end of the control word, and a brace or backslash as
            // markup, so these become a question mark.
            out_ += fallback > 0x20 && fallback != '\\' && fallback != '{' && fallback != '}' ? char(fallback) : '?';
        } else {
            static const char kDigits[] = "0123456789abcdef";
            out_ += "\\'";
            out_ += kDigits[fallback >> 4];
            out_ += kDigits[fallback & 15];
        }
    }

    void Text(std::string_view text, int codePage) {
        // The loop has no step of its own: NextCodePoint moves pos on.
        for (std::size_t pos = 0; pos < text.size();) {
            char32_t c = NextCodePoint(text, pos);
            if (c == '\\' || c == '{' || c == '}') {
                out_ += '\\';
                out_ += char(c);
            } else if (c == '\t') {
                out_ += "\\tab ";
            } else if (c == 0x2028) {
                out_ += "\\line ";
            } else if (c >= 0x20 && c < 0x80) {
                out_ += char(c);
            } else if (c >= 0x10000) {
                c -= 0x10000;
                Unicode(0xD800 + (c >> 10), '?');
                Unicode(0xDC00 + (c & 0x3FF), '?');
            } else {
                int b = c < 0x20 ? -1 : CodePageByteOf(c, codePage);
                Unicode(c, b < 0 ? '?' : b);
            }
        }
    }

    // Held by reference, so the document must outlive the writer.
    const Document& doc_;
    int codePage_;
    std::string out_;
    std::vector<std::pair<std::string, int>> fonts_;
    std::vector<int> colors_;
    // Empty until the first run, which therefore always writes its format.
    std::optional<CharFormat> written_;
};

}  // namespace

std::string WriteRtf(const Document& doc, CodePage station) { return Writer(doc, station).Write(); }

std::string WritePlainText(const Document& doc, CodePage station) {
    std::string text = PlainText(doc), crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return ToAnsi(crlf, station);
}

// Each line becomes a paragraph, and an empty line a paragraph without runs: "a\r\n\nb" gives "a",
// an empty one and "b". Empty input gives one empty paragraph, and a break at the end leaves an
// empty last one.
Document ReadPlainText(std::string_view bytes, CodePage station) {
    std::string text = FromAnsi(bytes, station);
    Document doc;
    doc.paragraphs.emplace_back();
    CharFormat format{.charset = CharsetOfCodePage(StationCodePage(station))};
    auto add = [&](std::string_view line) {
        if (!line.empty()) doc.paragraphs.back().runs.push_back(Run{format, std::string(line), {}});
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        add(std::string_view(text).substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as a second line end.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        doc.paragraphs.emplace_back();
        start = i + 1;
    }
    // The last line has no break after it, so the loop has not added it.
    add(std::string_view(text).substr(start));
    return doc;
}

}  // namespace platform::rtf
