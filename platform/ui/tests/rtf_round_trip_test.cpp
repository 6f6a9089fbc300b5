// Reports we write read back as they were, in our reader and in another one.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "platform/ui/rtf_pictures.h"
#include "platform/ui/rtf_reader.h"
#include "platform/ui/rtf_writer.h"
#include "platform/ui/tests/rtf_samples.h"
#include "testkit/temp_dir.h"

namespace {

using namespace platform::rtf;
using platform::CodePage;

// A report as the editor makes one: a bold title, Cyrillic and Latin text, raised and
// underlined characters, a tab stop, a picture and a sound.
Document SampleReport() {
    CharFormat title{.face = "Arial", .charset = 204, .halfPoints = 28, .bold = true};
    CharFormat body{.face = "Times New Roman", .charset = 204};
    CharFormat raised = body;
    raised.raise = 6;
    CharFormat underlined = body;
    underlined.underline = true;
    underlined.color = 0xC00000;
    CharFormat latin{.face = "Courier New", .charset = 0, .italic = true};

    Embedded sound = Picture(16, 16, '\x30');
    sound.wav = std::string("RIFF\x04\0\0\0WAVE", 12);
    Embedded picture = Picture(40, 30, '\x7F');
    picture.widthTwips = 600;
    picture.heightTwips = 450;

    ParagraphFormat centre, right;
    centre.alignment = Alignment::Centre;
    right.alignment = Alignment::Right;
    Document doc;
    doc.paragraphs.push_back({centre, {TextRun("Протокол 20240131123456789012", title)}});
    doc.paragraphs.push_back({{.leftIndent = 450, .firstIndent = -150, .tabs = {4200}},
                              {TextRun("Доза:\t12,5 мГр·см", body), TextRun("2", raised),
                               TextRun(" {без} \\патологии\\", underlined)}});
    doc.paragraphs.push_back({right,
                              {TextRun("Zürich – €5 ☺ 😀", latin), ObjectRun(picture), TextRun("x", latin), ObjectRun(sound)}});
    doc.paragraphs.push_back({{}, {TextRun(std::string("a") + kLineBreak + "b", body)}});
    doc.paragraphs.push_back({});
    return doc;
}

TEST(RtfRoundTrip, OurFilesReadBackToTheSameDocumentAndBytes) {
    for (CodePage station : {CodePage::Cp1251, CodePage::Cp1252}) {
        Document doc = SampleReport();
        std::string first = WriteRtf(doc, station);
        std::string why;
        auto back = ReadRtf(first, &why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(*back, doc);
        EXPECT_EQ(WriteRtf(*back, station), first);
    }
}

TEST(RtfRoundTrip, WrittenFilesAreSevenBitWithTheStationsCodePage) {
    std::string rtf = WriteRtf(SampleReport(), CodePage::Cp1251);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1251", 0), 0u);
    for (char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_NE(rtf.find("\\u1055\\'cf"), std::string::npos);  // "П" with its 1251 byte for older readers
    EXPECT_NE(rtf.find("\\u8364\\'80"), std::string::npos);  // "€" in the Latin font's 1252
    EXPECT_NE(rtf.find("{\\*\\xrsound"), std::string::npos);
    EXPECT_EQ(WriteRtf(SampleReport(), CodePage::Cp1252).rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
}

// A file from elsewhere, once read, is written in our form, and that form is stable.
TEST(RtfRoundTrip, ForeignFilesSettleAfterOneWrite) {
    const std::string foreign =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset238 Arial CE;}}"
        "{\\colortbl;\\red0\\green0\\blue255;}\\viewkind4\\uc1\\pard\\qc\\tx720\\b\\f0\\fs32 \\'c7\\'e0\\'ea\\'eb"
        "\\b0\\par\\pard\\f1\\fs20 \\'9a\\cf1\\up6 2\\up0\\cf0\\tab\\u1071?\\par}";
    auto doc = ReadRtf(foreign);
    ASSERT_TRUE(doc);
    std::string first = WriteRtf(*doc, CodePage::Cp1251);
    auto again = ReadRtf(first);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *doc);
    EXPECT_EQ(WriteRtf(*again, CodePage::Cp1251), first);
    EXPECT_EQ(PlainText(*doc), "Закл\nš2\tЯ\n");
}

TEST(RtfRoundTrip, PlainTextFilesUseCrLfAndTheStationsCodePage) {
    std::string text = WritePlainText(SampleReport(), CodePage::Cp1251);
    EXPECT_EQ(text.substr(0, 10), "\xcf\xf0\xee\xf2\xee\xea\xee\xeb 2");
    EXPECT_NE(text.find("a\r\nb\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\r\r"), std::string::npos);
    Document back = ReadPlainText(text, CodePage::Cp1251);
    EXPECT_EQ(PlainText(back), PlainText(ReadPlainText(WritePlainText(back, CodePage::Cp1251), CodePage::Cp1251)));
    EXPECT_EQ(back.paragraphs.size(), 6u);  // the line break became a line of its own
}

std::string RunPandoc(const std::filesystem::path& rtf, const QStringList& extra) {
    QProcess pandoc;
    pandoc.start("pandoc", QStringList{"-f", "rtf", QString::fromStdString(rtf.string())} + extra);
    EXPECT_TRUE(pandoc.waitForFinished(60000));
    EXPECT_EQ(pandoc.exitCode(), 0) << pandoc.readAllStandardError().toStdString();
    return pandoc.readAllStandardOutput().toStdString();
}

// Another reader sees the same text and our pictures.
TEST(RtfRoundTrip, PandocReadsOurTextAndPictures) {
    ASSERT_FALSE(QStandardPaths::findExecutable("pandoc").isEmpty()) << "pandoc comes with scripts/install-deps.sh";
    testkit::TempDir dir;
    Document doc = SampleReport();
    // pandoc reads a surrogate pair as two unknown characters; Word writes them so, and so do we.
    std::string& latin = doc.paragraphs[2].runs[0].text;
    latin.erase(latin.find(" \xF0\x9F\x98\x80"));
    testkit::WriteBytes(dir / "report.rtf", WriteRtf(doc, CodePage::Cp1251));

    std::string text = RunPandoc(dir / "report.rtf", {"-t", "plain", "--wrap=none"});
    // pandoc ends paragraphs with blank lines; compare the paragraphs' words.
    auto words = [](std::string s) {
        for (char& c : s)
            if (c == '\n' || c == '\t') c = ' ';
        std::string out;
        for (char c : s)
            if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    };
    // pandoc marks each picture in plain text, and shows the raised "2" as a superscript.
    for (std::size_t at; (at = text.find("[image]")) != std::string::npos;) text.erase(at, 7);
    text.replace(text.find("\xC2\xB2"), 2, "2");
    std::string expected = PlainText(doc);
    for (std::size_t at; (at = expected.find(kLineBreak)) != std::string::npos;) expected.replace(at, 3, "\n");
    EXPECT_EQ(words(text), words(expected));

    std::string html = RunPandoc(dir / "report.rtf", {"-t", "html", "--extract-media", QString::fromStdString((dir / "media").string())});
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / "media")) {
        QImage image(QString::fromStdString(entry.path().string()));
        ASSERT_FALSE(image.isNull()) << entry.path();
        EXPECT_TRUE(image.size() == QSize(40, 30) || image.size() == QSize(16, 16)) << entry.path();
        ++pictures;
    }
    EXPECT_EQ(pictures, 2);
}

}  // namespace
