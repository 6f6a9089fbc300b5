// Hand-written RTF as other word processors and older installations write it.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "platform/ui/rtf_pictures.h"
#include "platform/ui/rtf_reader.h"

namespace {

using namespace platform::rtf;

// The bytes are taken as unsigned char because a negative char would index before kDigits; 0x9F
// gives digits 9 and 15, so "9F".
std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) out += {kDigits[b >> 4], kDigits[b & 15]};
    return out;
}

// A helper that returns a value cannot use ASSERT, so a failed read is reported here and yields an
// empty document. Callers therefore check the number of paragraphs or runs before they index,
// where a failure should not crash the test.
Document Read(const std::string& rtf) {
    std::string why;
    auto doc = ReadRtf(rtf, &why);
    EXPECT_TRUE(doc) << why << "\n" << rtf;
    return doc ? *doc : Document{};
}

std::string TextOf(const std::string& rtf) { return PlainText(Read(rtf)); }

TEST(RtfReader, HexBytesFollowTheCharacterSetOfTheirFont) {
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset0 Times New Roman;}"
        "{\\f2\\fcharset238{\\*\\panose 020b}Courier New;}{\\f3 Symbolless;}}\n"
        "\\f0\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\f1 caf\\'e9 \\f2\\'9a\\'e8\\'f8 \\f3\\'e9}";
    Document doc = Read(rtf);
    // One byte reads differently under each font: \'e8 is a Cyrillic letter under character set
    // 204 and a Czech one under 238. The space after a control word such as \f1 only ends that
    // word and is not text.
    EXPECT_EQ(PlainText(doc), "Привет café ščř é");
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const auto& runs = doc.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].format.face, "Arial");
    EXPECT_EQ(runs[0].format.charset, 204);
    // The \panose group nested in the font's entry is skipped, so its digits do not get into the
    // face name.
    EXPECT_EQ(runs[2].format.face, "Courier New");
    EXPECT_EQ(runs[2].format.charset, 238);
    EXPECT_EQ(runs[3].format.charset, 0);  // no \fcharset: the document's code page
}

TEST(RtfReader, DocumentCodePageAppliesWithoutFontTable) {
    // With no font to name a character set, \ansicpg1251 decides: C0, E1 and E2 are the three
    // Cyrillic letters.
    EXPECT_EQ(TextOf("{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1\\'e2}"), "Абв");
}

TEST(RtfReader, UnicodeCharactersSkipTheirFallback) {
    // Negative numbers have 65536 added: -4064 becomes 61472, U+F020. The pair -10179 and -8704
    // becomes D83D and DE00, which together are U+1F600. In the case with the group, the closing
    // brace ends the wait for a fallback, so the \'c0 after it is text.
    struct Case {
        const char* body;
        const char* text;
    } cases[] = {
        {"\\u1040\\'c0\\u1041?b", "АБb"},
        {"\\uc2\\u1040\\'c0\\'c0x", "Аx"},
        {"\\uc0\\u1040 x", "Аx"},
        {"\\u-4064?", "\xEF\x80\xA0"},              // above 32767 written negative
        {"\\u-10179?\\u-8704?", "\xF0\x9F\x98\x80"},  // a surrogate pair
        {"{\\u1040}\\'c0\\u1041?\\par x", "ААБ\nx"},  // a group ends the fallback
        {"a\\tab b\\line c\\~d\\{\\}\\\\", "a\tb\nc\xC2\xA0" "d{}\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextOf(std::string("{\\rtf1\\ansi\\ansicpg1251 ") + c.body + "}"), c.text) << c.body;
}

TEST(RtfReader, CharacterAndParagraphFormats) {
    // The colour table starts with an empty entry, which is the automatic colour 0; \cf1 is
    // therefore red and \cf2 is 0, 128, 255, or 0x0080FF. The text after the last \par still makes
    // a third paragraph.
    Document doc = Read(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}\n"
        "\\pard\\qc\\li450\\ri300\\fi-120\\tx4200\\tx2100 \\fs28\\b Title\\b0\\par\n"
        "\\pard\\qr\\i\\ul x\\ulnone\\i0 {\\cf1 red}\\cf2 blue{\\up6 raised}{\\dn4 low}{\\up tall}\\plain plain\\par\n"
        "\\pard last}");
    ASSERT_EQ(doc.paragraphs.size(), 3u);
    const auto& title = doc.paragraphs[0];
    EXPECT_EQ(title.format.alignment, Alignment::Centre);
    EXPECT_EQ(title.format.leftIndent, 450);
    EXPECT_EQ(title.format.rightIndent, 300);
    EXPECT_EQ(title.format.firstIndent, -120);
    // The stops are written as 4200, 2100 and come out in ascending order.
    EXPECT_EQ(title.format.tabs, (std::vector<int>{2100, 4200}));
    ASSERT_EQ(title.runs.size(), 1u);
    EXPECT_TRUE(title.runs[0].format.bold);
    EXPECT_EQ(title.runs[0].format.halfPoints, 28);

    const auto& second = doc.paragraphs[1];
    EXPECT_EQ(second.format.alignment, Alignment::Right);
    // \pard clears the stops of the title; without it they would carry over to this paragraph.
    EXPECT_TRUE(second.format.tabs.empty());
    struct Expected {
        const char* text;
        bool italic, underline;
        int color, raise;
    } expected[] = {
        {"x", true, true, kAutoColor, 0}, {"red", false, false, 0xFF0000, 0},
        {"blue", false, false, 0x0080FF, 0}, {"raised", false, false, 0x0080FF, 6}, {"low", false, false, 0x0080FF, -4},
        {"tall", false, false, 0x0080FF, 6}, {"plain", false, false, kAutoColor, 0},
    };
    ASSERT_EQ(second.runs.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& f = second.runs[i].format;
        EXPECT_EQ(second.runs[i].text, expected[i].text);
        EXPECT_EQ(f.italic, expected[i].italic) << i;
        EXPECT_EQ(f.underline, expected[i].underline) << i;
        EXPECT_EQ(f.color, expected[i].color) << i;
        EXPECT_EQ(f.raise, expected[i].raise) << i;
        // \pard resets the paragraph's format only, so the title's \fs28 still holds here until
        // \plain brings back the default of 24 half points.
        EXPECT_EQ(f.halfPoints, i + 1 < std::size(expected) ? 28 : 24) << i;  // \plain resets the size too
    }
    EXPECT_EQ(doc.paragraphs[2].format.alignment, Alignment::Left);
}

TEST(RtfReader, PicturesOfEveryBitmapKindBecomeObjects) {
    std::string rgb = {'\xFF', 0, 0, 0, '\xFF', 0, 0, 0, '\xFF', '\x10', '\x20', '\x30'};  // red green / blue grey
    std::string png = EncodePngRgb(rgb, 2, 2);
    // The same picture as a bottom-up 24-bit DIB: rows of 8 bytes, blue green red.
    std::string dib(40, '\0');
    // The fields of the 40-byte header are little-endian, so setting the low byte is enough:
    // header size, width 2, height 2, one plane, 24 bits. A positive height means the bottom row
    // comes first.
    dib[0] = 40, dib[4] = 2, dib[8] = 2, dib[12] = 1, dib[14] = 24;
    // Two pixels of three bytes are 6, padded to a multiple of 4 and so to 8. The length is given
    // because of the zeros.
    dib += std::string("\xFF\0\0\x30\x20\x10\0\0", 8);  // bottom row: blue, grey
    dib += std::string("\0\0\xFF\0\xFF\0\0\0", 8);      // top row: red, green
    std::string jpeg = "\xFF\xD8\xFF\xE0 not decoded here";
    Document doc = Read("{\\rtf1\\ansi a{\\pict\\pngblip\\picw2\\pich2\\picwgoal600\\pichgoal300\n" + Hex(png) +
                        "}b{\\*\\shppict{\\pict\\dibitmap0\\picscalex50\\picscaley200\\picwgoal400\\pichgoal400 " +
                        Hex(dib) + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}" + "{\\pict\\jpegblip\\picw7\\pich5 " +
                        Hex(jpeg) + "}{\\pict\\emfblip 0102}}");
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const auto& runs = doc.paragraphs[0].runs;
    // \shppict is read and its \nonshppict twin skipped, so one picture written in two forms
    // becomes one object.
    ASSERT_EQ(runs.size(), 5u);  // a, picture, b, picture, picture; the metafiles are left out
    ASSERT_TRUE(runs[1].object && runs[3].object && runs[4].object);
    // PNG data is kept byte for byte and not encoded anew.
    EXPECT_EQ(runs[1].object->picture, png);
    EXPECT_EQ(runs[1].object->widthTwips, 600);
    EXPECT_EQ(runs[1].object->heightTwips, 300);

    const Embedded& fromDib = *runs[3].object;
    EXPECT_EQ(fromDib.format, PictureFormat::Png);
    // The scale is applied to the goal size: 400 × 50 / 100 = 200 twips wide, 400 × 200 / 100 =
    // 800 high.
    EXPECT_EQ(fromDib.widthTwips, 200);
    EXPECT_EQ(fromDib.heightTwips, 800);
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(fromDib.picture.data()), int(fromDib.picture.size())));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0x10, 0x20, 0x30));

    EXPECT_EQ(runs[4].object->format, PictureFormat::Jpeg);
    EXPECT_EQ(runs[4].object->picture, jpeg);
    // The data holds no readable size, so the width comes from \picw7.
    EXPECT_EQ(runs[4].object->width, 7);
}

TEST(RtfReader, PaletteDibKeepsItsColours) {
    // 3 x 1, 4 bits, two palette entries: dark red and white.
    std::string dib(40, '\0');
    // Width 3, height 1, one plane, 4 bits a pixel; the field at 32 is the number of palette
    // entries in use, here 2.
    dib[0] = 40, dib[4] = 3, dib[8] = 1, dib[12] = 1, dib[14] = 4, dib[32] = 2;
    // A palette entry is blue, green, red and a zero, so 00 00 80 00 is dark red.
    dib += std::string("\0\0\x80\0\xFF\xFF\xFF\0", 8);
    // The high half of a byte is the left pixel: 01 holds pixels 0 and 1, the next byte pixel 2,
    // and the row is padded to 4 bytes.
    dib += std::string("\x01\x00\0\0", 4);  // pixels 0, 1, 0
    Document doc = Read("{\\rtf1{\\pict\\dibitmap0 " + Hex(dib) + "}}");
    ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
    const auto& png = doc.paragraphs[0].runs[0].object->picture;
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size())));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0x80, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0x80, 0, 0));
}

TEST(RtfReader, SoundBelongsToTheSpeakerPictureBeforeIt) {
    std::string png = EncodePngRgb(std::string(3, '\x40'), 1, 1);
    std::string wav = "RIFF\x24\0\0\0WAVEfmt ";
    // When the second \xrsound comes, the picture has its sound already, so this one becomes an
    // object of its own. Hex 4142 is "AB".
    Document doc = Read("{\\rtf1 {\\pict\\pngblip " + Hex(png) + "}{\\*\\xrsound " + Hex(wav) + "}{\\*\\xrsound 4142}}");
    const auto& runs = doc.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].object->picture, png);
    EXPECT_EQ(runs[0].object->wav, wav);
    EXPECT_TRUE(runs[1].object->picture.empty());  // a sound without its picture stands alone
    EXPECT_EQ(runs[1].object->wav, "AB");
}

// Objects and fields of other word processors give their shown result only.
TEST(RtfReader, ObjectsAndFieldsGiveOnlyTheirResult) {
    std::string png = EncodePngRgb(std::string(3, '\x40'), 1, 1);
    std::string executable = "MZ\x90\0\3\0\0\0\4\0\0\0\xFF\xFF";
    Document doc = Read(
        "{\\rtf1 before {\\object\\objemb{\\*\\objclass Package}\\objw100\\objh100{\\*\\objdata 01050000" +
        Hex(executable) + "}{\\result{\\pict\\pngblip " + Hex(png) + "}}} middle "
        "{\\field{\\*\\fldinst {INCLUDEPICTURE \"http://example.invalid/x.png\" \\\\* MERGEFORMATINET}}"
        "{\\fldrslt {shown}}} {\\field{\\fldinst HYPERLINK \"file:///etc/passwd\"}{\\fldrslt link}} after}");
    // The two spaces after "before" are those on either side of the object, which adds no text.
    // The field instructions are left out whether or not they are marked with \*.
    EXPECT_EQ(PlainText(doc), "before  middle shown link after");
    int objects = 0;
    for (const auto& run : doc.paragraphs[0].runs)
        if (run.object) {
            ++objects;
            EXPECT_EQ(run.object->picture, png);
            // The bytes of \objdata are not taken over as a sound either; the object is just the
            // picture from \result.
            EXPECT_TRUE(run.object->wav.empty());
        }
    EXPECT_EQ(objects, 1);
}

TEST(RtfReader, DamagedFilesFailToLoad) {
    // A million groups that are opened and not closed: a reader that called itself for each group
    // could run out of stack here instead of returning an error.
    std::string deep = "{\\rtf1 ";
    for (int i = 0; i < 1000000; ++i) deep += '{';
    struct Case {
        // The texts are std::string because the binary case holds zero bytes and the nested one is
        // built at run time.
        std::string name, rtf;
    } cases[] = {
        {"empty", ""},
        {"plain text", "Заключение: без патологии"},
        {"binary", std::string("\x89PNG\r\n\x1A\n\0\0", 10)},
        {"cut off in the text", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 some text"},
        {"unbalanced", "{\\rtf1 {\\b bold}"},
        {"cut off in a hex escape", "{\\rtf1 abc\\'c"},
        {"cut off after a backslash", "{\\rtf1 abc\\"},
        {"binary data beyond the file", "{\\rtf1 {\\pict\\pngblip\\bin999999 abc}}"},
        {"hex picture beyond the file", "{\\rtf1 {\\pict\\pngblip 89504e470d0a1a0a0000"},
        {"a million nested groups", deep},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(ReadRtf(c.rtf, &why)) << c.name;
        // A refusal has to come with a reason, which callers can show.
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

// Damage inside a complete file costs the damaged part only.
TEST(RtfReader, DamagedPartsAreLeftOut) {
    std::string dibHeaderOnly(40, '\0');
    // Width and height are both 0x7FFF = 32767. At 24 bits a row takes 98304 bytes, so the picture
    // would need about 3.2 GB, more than a signed 32-bit size can hold, while no pixel follows the
    // header.
    dibHeaderOnly[0] = 40, dibHeaderOnly[4] = '\xFF', dibHeaderOnly[5] = '\x7F', dibHeaderOnly[8] = '\xFF',
    dibHeaderOnly[9] = '\x7F', dibHeaderOnly[12] = 1, dibHeaderOnly[14] = 24;
    struct Case {
        std::string body, text;
    } cases[] = {
        {"a{\\pict\\pngblip 0102zz}b", "ab"},                          // not a PNG
        {"a{\\pict\\dibitmap0 " + Hex(dibHeaderOnly) + "}b", "ab"},    // a huge DIB without its pixels
        {"a{\\pict\\jpegblip 0102}b", "ab"},                           // not a JPEG
        {"a\\'zzb", "ab"},                                             // not hex
        {"a\\u99999999999999999?b", "a\xEC\xA7\xBF" "b"},              // out of range: cut to 16 bits
        {"a{\\colortbl\\red999;}\\cf7 b", "ab"},                       // colour beyond its table
        {"a\\f99 b", "ab"},                                            // font beyond its table
        {"a}trailing garbage {", "a"},                                 // after the document's end
    };
    // The closing brace is added here, so the file as a whole is complete, unlike most of those in
    // the test above. A wrong colour or font number leaves the text itself in place.
    for (const auto& c : cases) EXPECT_EQ(TextOf("{\\rtf1 " + c.body + "}"), c.text) << c.body;
}

}  // namespace
