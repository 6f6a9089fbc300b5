// The result back to the ordering system: the 6310 record read by the tests' own parser in
// both forms, its file names, the hospital system's picture and text, and the patient
// numbers that may not become paths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <QApplication>
#include <QImage>

#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_render.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "request_station.h"
#include "workstation/links/result_preview.h"
#include "core/event_log.h"
#include "workstation/links/result_record.h"

namespace links_test {
namespace {

// Qt's own GIF reader reads the picture back; the other tests of this program need widgets.
void Gui() {
    // QApplication keeps references to argc and argv as long as it lives, hence the statics. It is
    // made once per process and never deleted, so more than one test may call this.
    static int argc = 1;
    static char name[] = "links_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

// The values carry things the send has to tidy up: a tab after the request id, blanks around the
// diagnosis, list numbers after a bar and captions in front of the X-ray date and time. The
// expected records below depend on them.
links::ResultCard Card() {
    links::ResultCard c;
    c.patientNumber = "000123";
    c.requestId = "ORD-9\t";
    c.examination = "Chest | 01";
    c.projection = "Lateral | 02";
    c.xrayDateLabel = "X-ray date: 07.05.2025";
    c.xrayTimeLabel = "Time: 14:03:00,25";
    c.idFrameLabel = "Frame 12 0012025050714030000";
    c.resultDigit = 5;
    c.resultCaption = "Pathology";
    c.finalDiagnosis = " Pneumonia ";
    c.diagnosisDay = "08";
    c.diagnosisMonth = "05";
    c.diagnosisYear = "2025";
    c.diagnosisHour = "09";
    c.diagnosisMinute = "30";
    c.physician = "Sidorov";
    c.resultFrameCaption = "Analysis result";
    c.finalDiagnosisCaption = "Final diagnosis:";
    c.diagnosisDateCaption = "Diagnosis date:";
    return c;
}

// Adds an English station and an images folder to the request station. The blanks around " Praxis
// " are deliberate: the record must carry it trimmed, in field 8315.
struct ResultBack : RequestStation {
    ResultBack() {
        ctx.LangCode = "Eng";
        ctx.codePage = platform::CodePage::Cp1252;
        platform::WriteProfileString(ctx.MainIniPath, "Network", "AnsButCaption", " Praxis ", ctx.codePage);
        s.ImagesRequestPath = (dir / "images").string();
        fs::create_directories(dir / "images");
    }
    links::ResultSend Send(bool imageTaken = true) {
        links::ResultSend send(ctx, s);
        send.imageTaken = imageTaken;
        send.examId = "0012025050714030000";
        // Stands in for the real preview: it counts its calls, leaves a few bytes at the path and
        // returns 1, the value CreatePreview gives on success. The lambda holds the fixture's
        // address, so the send must not outlive the test.
        send.createPreview = [this](const std::string& path) {
            ++previews;
            testkit::WriteBytes(platform::ResolvePath(path), "GIF89a");
            return 1;
        };
        return send;
    }
    std::vector<std::string> ImportFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Import())) names.push_back(e.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    int previews = 0;
};

TEST_F(ResultBack, TheRecordReadsBackLineByLineInBothForms) {
    links::Commn_SendToAPRIS(Send(), Card());
    const Parsed full = Parse(testkit::ReadBytes(Import() / "import.gdt"));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(full.faults.empty()) << full.faults.front();
    // Field 8100 is compared with the record's own content, so this list does not pin its value.
    // Examination and projection lose their numbers and are joined, "Chest | 01" and "Lateral |
    // 02" giving "Chest/Lateral", and the date label ends up as 07052025 in field 6200.
    const Lines want = {{"8000", "6310"},
                        {"8100", full.Content("8100")},
                        {"8315", "Praxis"},
                        {"8316", "Tarvix2"},
                        {"9218", "01.00"},
                        {"3000", "000123"},
                        {"6228", "5003X-Ray date & time: 07.05.2025 14:03:00,25"},
                        {"6228", "5000Organ:  Chest/Lateral"},
                        {"6228", "5010X-Ray ID: 0012025050714030000"},
                        {"6228", "50015Diagnosis type: Pathology"},
                        {"6228", "5004Diagnosis name:  Pneumonia"},
                        {"6228", "5005Diagnosis date & time:  08.05.2025    09:30"},
                        {"6228", "5002Diagnosis physician: Sidorov"},
                        {"6228", "8900Code:ORD-9"},
                        {"6200", "07052025"},
                        {"6325", "0012025050714030000"},
                        {"6327", "Pneumonia"}};
    EXPECT_EQ(full.lines, want);

    // A record left here would count as not yet taken, and the second send would go to another
    // file name.
    fs::remove(Import() / "import.gdt");
    platform::WriteProfileString(ctx.MainIniPath, "Network", "NoSendAddData", "1", ctx.codePage);
    s.UserMode = 3;
    links::Commn_SendToAPRIS(Send(), Card());
    const Parsed plain = Parse(testkit::ReadBytes(Import() / "import.gdt"));
    EXPECT_TRUE(plain.faults.empty()) << plain.faults.front();
    // The plain form has 15 lines against 17: it ends with 6200, without 6325 and 6327. Its 6228
    // lines also lose their leading numbers, and the request id stands without "Code:".
    ASSERT_EQ(plain.lines.size(), 15u);
    EXPECT_EQ(plain.Content("8316"), "Tarvix1");
    EXPECT_EQ(plain.lines[13], (std::pair<std::string, std::string>{"6228", "ORD-9"}));
    EXPECT_EQ(plain.lines[14].first, "6200");
    EXPECT_EQ(plain.Content("6228", 1), "Organ:  Chest/Lateral");
    EXPECT_EQ(boxes.shown().size(), 0u);
}

TEST_F(ResultBack, AWaitingRecordGetsAUniqueNameOrIsReplaced) {
    // The milliseconds matter: the unique name ends in the whole clock time, 20240315143005123 for
    // 14:30:05.123 on 15 March 2024.
    clock.Set({2024, 3, 15, 14, 30, 5, 123});
    testkit::WriteBytes(Import() / "import.gdt", "waiting");
    links::Commn_SendToAPRIS(Send(), Card());
    EXPECT_EQ(testkit::ReadBytes(Import() / "import.gdt"), "waiting") << "AnswerType 0 leaves it";
    EXPECT_EQ(ImportFiles(), (std::vector<std::string>{"import.gdt", "import0120240315143005123.gdt"}));

    platform::WriteProfileString(ctx.MainIniPath, "Network", "AnswerType", "1", ctx.codePage);
    links::Commn_SendToAPRIS(Send(), Card());
    EXPECT_EQ(Parse(testkit::ReadBytes(Import() / "import.gdt")).Content("8000"), "6310");
    // An empty record file is one the practice system has not taken yet either.
    platform::WriteProfileString(ctx.MainIniPath, "Network", "AnswerType", "0", ctx.codePage);
    testkit::WriteBytes(Import() / "import.gdt", "");
    // With the clock still standing, the next unique name would equal the first one and the folder
    // would not reach three files.
    clock.AdvanceMs(1000);
    links::Commn_SendToAPRIS(Send(), Card());
    EXPECT_EQ(testkit::ReadBytes(Import() / "import.gdt"), "");
    EXPECT_EQ(ImportFiles().size(), 3u);
}

// Types 2 and 3 send nothing and show nothing, while a missing image or folder is told in a box.
// The odd spelling "rUs" shows that the language code is compared without regard to case, and the
// folder message names a different server for type 0 than for type 1.
TEST_F(ResultBack, TheSendRefusesWhatItCannotDoAndSaysWhy) {
    struct Case {
        const char* what;
        int type;
        bool imageTaken;
        bool importFolder;
        const char* lang;
        const char* shown;
    } cases[] = {
        {"type 2", 2, true, true, "Eng", ""},
        {"type 3", 3, true, true, "Eng", ""},
        {"no image", 1, false, true, "Eng", "X-Ray is no maked!"},
        {"no folder", 1, true, false, "Eng", "GDT-BDT server is not found (Import)"},
        {"no folder, Russian", 1, true, false, "rUs", "GDT-BDT сервер не найден (Import)"},
        {"hospital, no folder", 0, true, false, "Eng", "APRIS server is not found (Import)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        // The folder is emptied or left out anew in each round, so a file from an earlier case
        // cannot hide a wrong send.
        fs::remove_all(Import());
        if (c.importFolder) fs::create_directories(Import());
        s.RequestType = c.type;
        ctx.LangCode = c.lang;
        links::Commn_SendToAPRIS(Send(c.imageTaken), Card());
        EXPECT_EQ(boxes.shown().empty() ? "" : boxes.shown().back().text, c.shown);
        if (c.importFolder) {
            EXPECT_TRUE(ImportFiles().empty());
        }
    }
}

TEST_F(ResultBack, TheHospitalDropTakesOnlyNumbersThatNameNoOtherPlace) {
    s.RequestType = 0;
    clock.Set({2025, 5, 8, 9, 31, 2});
    struct Case {
        // Leading zeros are dropped for the folder name, so "000123" gives "123". Refused are
        // numbers with a path separator, "000", of which nothing remains, and one of eleven
        // characters.
        const char* number;
        const char* folder;  // "" when refused
    } cases[] = {{"000123", "123"}, {"A-7_b", "A-7_b"}, {"..\\x", ""}, {"000", ""}, {"a/b", ""}, {"12345678901", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        boxes.Clear();
        fs::remove_all(Import());
        fs::create_directories(Import());
        links::ResultCard card = Card();
        card.patientNumber = c.number;
        // No image is reported as taken, and yet the drop goes out: the check that stops a type 1
        // send does not apply to type 0.
        links::Commn_SendToAPRIS(Send(false), card);
        if (*c.folder == 0) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_NE(boxes.shown()[0].text.find("Nothing was sent"), std::string::npos);
            EXPECT_TRUE(ImportFiles().empty());
            continue;
        }
        EXPECT_TRUE(fs::exists(dir / "images" / c.folder / "s0012025050714030000.gif"));
        // The text file's name keeps the full number, zeros included, followed by the clock as two
        // digits each for year, month, day, hour, minute and second: 250508093102.
        EXPECT_EQ(ImportFiles(), std::vector<std::string>{std::string(c.number) + "250508093102"});
        // The captions bring their own colon and the text adds another, hence the double ones.
        // Unlike in the 6310 record, the diagnosis keeps its blanks here.
        EXPECT_EQ(testkit::ReadBytes(Import() / ImportFiles()[0]),
                  "Analysis result: Pathology\r\nFinal diagnosis::  Pneumonia \r\n"
                  "Diagnosis date:: 08.05.2025    09:30\r\n");
    }
    // Nothing outside the two roots.
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".."), std::string::npos) << e.path();
}

TEST_F(ResultBack, AnExistingPictureIsRenewedOnlyWhenAsked) {
    s.RequestType = 0;
    fs::create_directories(dir / "images" / "123");
    // The old picture lies in "123", the number without its zeros, because that is where the send
    // looks for it.
    testkit::WriteBytes(dir / "images" / "123" / "s0012025050714030000.gif", "old");
    boxes.Answer(platform::ui::MsgResult::No);
    links::Commn_SendToAPRIS(Send(), Card());
    EXPECT_EQ(boxes.shown().back().text, "Image in APRIS is possible. Refresh?");
    EXPECT_EQ(boxes.shown().back().defaultButton, platform::ui::MsgDefault::Second);
    EXPECT_EQ(previews, 0);
    // A No stops the whole send: neither the picture is made nor the text written.
    EXPECT_TRUE(ImportFiles().empty());
    boxes.Answer(platform::ui::MsgResult::Yes);
    links::Commn_SendToAPRIS(Send(), Card());
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(ImportFiles().size(), 1u);

    // Without the pictures' folder the text still goes.
    fs::remove_all(dir / "images");
    // The import folder is emptied first, so that the one file counted at the end can only come
    // from this send.
    fs::remove_all(Import());
    fs::create_directories(Import());
    boxes.Clear();
    links::Commn_SendToAPRIS(Send(), Card());
    EXPECT_EQ(boxes.shown().at(0).text, "Directory 'Images' of APRIS server is not found");
    EXPECT_EQ(ImportFiles().size(), 1u);
}

// A result text that cannot be written (its name taken by a folder) is told to the person and
// logged, as any failed write of the station is, before the send returns.
TEST_F(ResultBack, AResultTextThatCannotBeWrittenIsToldAndLogged) {
    s.RequestType = 0;
    clock.Set({2025, 5, 8, 9, 31, 2});
    // The folder has exactly the name the text would get at this clock time. With an entry inside,
    // it can be neither opened as a file nor replaced by one.
    fs::create_directories(Import() / "000123250508093102" / "in the way");
    links::Commn_SendToAPRIS(Send(false), Card());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("could not be written"), std::string::npos);
    EXPECT_EQ(boxes.shown()[0].icon, platform::ui::MsgIcon::Critical);
    const std::string log = testkit::ReadBytes(dir / "Error" / std::string(core::kErrorLog));
    EXPECT_NE(log.find("hospital result text not written"), std::string::npos) << log;
    EXPECT_TRUE(fs::is_directory(Import() / "000123250508093102" / "in the way"));
}

TEST_F(ResultBack, ThePreviewIsTheImageAt512AndLeavesTheImageAlone) {
    Gui();
    const fs::path image = dir / "0012025050714030000.ixo";
    platform::ixo::Error err;
    ASSERT_TRUE(platform::ixo::WriteIxoFile(image, platform::ixo::NewHeader(), platform::ixo::MakeChestPhantom(3).pixels,
                                            false, err));
    // Read-only on purpose: the preview must manage without write access, and the mode and the
    // write time are compared afterwards to show that it changed neither.
    fs::permissions(image, fs::perms::owner_read);
    const auto before = fs::last_write_time(image);
    const fs::path gif = dir / "s.gif";
    EXPECT_EQ(links::CreatePreview(image.string(), {1000, 16000, 0, 0}, gif.string()), 1);
    const QImage picture(QString::fromStdString(gif.string()), "GIF");
    EXPECT_EQ(picture.size(), QSize(512, 512));
    EXPECT_EQ(fs::status(image).permissions() & fs::perms::all, fs::perms::owner_read);
    EXPECT_EQ(fs::last_write_time(image), before);
    EXPECT_EQ(links::CreatePreview((dir / "missing.ixo").string(), {}, gif.string()), -1);
    // A name of 300 characters is longer than common file systems allow (255 bytes), so the
    // picture cannot be created although the image is good.
    EXPECT_EQ(links::CreatePreview(image.string(), {}, (dir / std::string(300, 'p')).string()), -1);
    // An image that cannot be opened gives no picture: the one at the path stays as it was,
    // with nothing beside it. All but the first are as long as a good image, so their pixels
    // are read before the header is found wrong.
    struct Bad {
        const char* what;
        std::size_t at;  // where the header is spoilt
        std::string bytes;
    };
    const std::string kept = testkit::ReadBytes(gif);
    // Empty bytes mean that the file is shortened instead of overwritten. The last two entries
    // give their length explicitly because they contain zero bytes: built from the bare literal, a
    // string would end at the first zero, and the last case would turn into a second "cut short".
    for (const Bad& b : {Bad{"cut short", 0, ""}, Bad{"not an image", 0, "PNG"},
                         Bad{"unknown size", 16, std::string("\xE8\x03\0\0", 4)},
                         Bad{"reduced size", 16, std::string("\0\x04\0\0\0\x04\0\0", 8)}}) {
        const fs::path bad = dir / "bad.ixo";
        fs::copy_file(image, bad, fs::copy_options::overwrite_existing);
        // The copy takes over the image's read-only mode, so it has to be made writable before it
        // can be spoilt.
        fs::permissions(bad, fs::perms::owner_all);
        if (b.bytes.empty()) {
            // A row of 2048 two-byte pixels takes 4096 bytes, so this removes 700 rows from the
            // end.
            fs::resize_file(bad, fs::file_size(bad) - 4096 * 700);
        } else {
            std::string bytes = testkit::ReadBytes(bad);
            bytes.replace(b.at, b.bytes.size(), b.bytes);
            testkit::WriteBytes(bad, bytes);
        }
        // Counted after bad.ixo is in place, so any difference later would be a file the failed
        // preview left behind.
        const auto entries = std::distance(fs::directory_iterator(dir.path()), {});
        EXPECT_EQ(links::CreatePreview(bad.string(), {1000, 16000, 0, 0}, gif.string()), -1) << b.what;
        EXPECT_EQ(testkit::ReadBytes(gif), kept) << b.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), entries) << b.what;
    }
}

TEST_F(ResultBack, ThePreviewShowsTheImageThroughItsWindowReducedFourTimes) {
    Gui();
    const std::vector<std::uint16_t> full = platform::ixo::MakeChestPhantom(3).pixels;
    std::vector<std::uint16_t> small(std::size_t(1024) * 1024);
    // Takes every second pixel of every second row: the small image's pixel (1, 1) is full[2 *
    // 2048 + 2], index 4098.
    for (std::size_t y = 0; y < 1024; ++y)
        for (std::size_t x = 0; x < 1024; ++x) small[y * 1024 + x] = full[2 * y * 2048 + 2 * x];
    platform::ixo::Error err;
    ASSERT_TRUE(platform::ixo::WriteIxoFile(dir / "full.ixo", platform::ixo::NewHeader(), full, false, err));
    std::string smallHeader = platform::ixo::NewHeader();
    // The header's layout fields and the flag given to WriteIxoFile must agree, so both are true
    // here and the full image, with an unchanged new header, passes false.
    platform::ixo::SetLayoutFields(smallHeader, true);
    ASSERT_TRUE(platform::ixo::WriteIxoFile(dir / "small.ixo", smallHeader, small, true, err));
    struct Case {
        const char* image;
        links::PreviewWindow window;
    };
    // A window of the display, a narrow one, and none (the image's own lowest to highest).
    for (const Case c : {Case{"full.ixo", {1000, 16000, 0, 0}}, Case{"full.ixo", {9000, 9100, 0, 0}},
                         Case{"small.ixo", {1000, 16000, 0, 0}}, Case{"full.ixo", {}}}) {
        // The expected picture is worked out separately, by reading the image, building the
        // window's table and rendering at a quarter, and is then compared with what CreatePreview
        // wrote.
        platform::ixo::IxoImage read;
        ASSERT_TRUE(platform::ixo::ReadIxoFile(dir / c.image, true, read, err));
        platform::ixo::WindowLut lut;
        // A window counts only when high is above low. The empty one has 0 and 0, so its range
        // runs from the lowest to the highest pixel of the image.
        if (c.window.high > c.window.low) {
            lut.Build(c.window.low, c.window.high);
        } else {
            const auto [lo, hi] = std::minmax_element(read.pixels.begin(), read.pixels.end());
            lut.Build(*lo, *hi);
        }
        std::vector<std::uint8_t> view(512 * 512);
        platform::ixo::RenderView(read.pixels.data(), 4, lut, view.data());
        const fs::path gif = dir / "s.gif";
        ASSERT_EQ(links::CreatePreview((dir / c.image).string(), c.window, gif.string()), 1) << c.image;
        const QImage picture = QImage(QString::fromStdString(gif.string()), "GIF").convertToFormat(QImage::Format_Grayscale8);
        ASSERT_EQ(picture.size(), QSize(512, 512));
        // Differences are summed so that a wrong picture gives one failure and not up to 262144 of
        // them.
        int wrong = 0;
        // The picture's top left pixel, for instance, is compared with view[511 * 512], index
        // 261632.
        for (int y = 0; y < 512; ++y)  // the view is bottom row first
            for (int x = 0; x < 512; ++x) wrong += picture.constScanLine(y)[x] != view[std::size_t(511 - y) * 512 + x];
        EXPECT_EQ(wrong, 0) << c.image << " " << c.window.low << ".." << c.window.high;
        // The file the image-saving library makes of that view up to the compressed pixels:
        // the same header, palette, layout and code size. The pixels' codes may differ, a
        // picture compressed as the image is read being cut into runs (its pixels are the
        // same, above).
        const fs::path plain = dir / "plain.gif";
        ASSERT_EQ(platform::SaveImage(plain.string(), 512, 512, view, 0), 1);
        // These are the fixed parts of a GIF: signature, screen descriptor, palette of 256
        // colours, image descriptor and the byte with the code size, 792 bytes together.
        constexpr std::size_t kBeforeCodes = 6 + 7 + 256 * 3 + 10 + 1;
        const std::string made = testkit::ReadBytes(gif), saved = testkit::ReadBytes(plain);
        EXPECT_EQ(made.substr(0, kBeforeCodes), saved.substr(0, kBeforeCodes))
            << c.image << " " << c.window.low;
        EXPECT_EQ(made.back(), ';') << "trailer";
    }
    // Not while another program holds the image for writing.
    const int writing = platform::OpenFileFd((dir / "full.ixo").string(), platform::OpenMode::ReadWriteExisting);
    ASSERT_GE(writing, 0);
    EXPECT_EQ(links::CreatePreview((dir / "full.ixo").string(), {1000, 16000, 0, 0}, (dir / "t.gif").string()), -1);
    ::close(writing);
}

TEST(ResultHelpers, NumberAndComboTexts) {
    // The text is cut at the bar and trimmed; without a bar it stays whole, and with nothing
    // before the bar it is empty.
    EXPECT_EQ(links::DelNumber(" Chest | 01"), "Chest");
    EXPECT_EQ(links::DelNumber("| 01"), "");
    EXPECT_EQ(links::DelNumber("Chest"), "Chest");
    // Only zeros at the very front go, so a leading blank keeps " 0012" as it is. "000" becomes
    // empty, which is why the hospital send refuses that number.
    EXPECT_EQ(links::ReduceIDPac("000123"), "123");
    EXPECT_EQ(links::ReduceIDPac("000"), "");
    EXPECT_EQ(links::ReduceIDPac(" 0012"), " 0012");
}

}  // namespace
}  // namespace links_test
