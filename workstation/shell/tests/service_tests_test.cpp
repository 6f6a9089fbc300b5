// The engineer's service functions on the loaded main window: the monitor test pictures,
// the service button the settings choose and its test rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>

#include <algorithm>
#include <set>

#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/ini.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/shell/form_tfttest.h"
#include "workstation/shell/screen_test_patterns.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;
using shell::kViewBytes;

std::uint8_t At(const std::vector<std::uint8_t>& v, int x, int y) { return v[std::size_t(y) * 1024 + x]; }

TEST(ScreenTests, PatternsPixelForPixel) {
    std::vector<std::uint8_t> v(kViewBytes, 7);
    shell::FillGreyLevels120(v);
    EXPECT_EQ(At(v, 0, 0), 0);
    EXPECT_EQ(At(v, 330, 250), 0);
    EXPECT_EQ(At(v, 369, 289), 0);
    EXPECT_EQ(At(v, 370, 250), 2);             // column 1 of row 0
    EXPECT_EQ(At(v, 330, 290), 20);            // column 0 of row 1
    EXPECT_EQ(At(v, 729, 729), 238);           // the last square
    EXPECT_EQ(At(v, 730, 729), 0);
    std::set<int> levels(v.begin(), v.end());
    EXPECT_EQ(levels.size(), 120u);            // 0 … 238, even, each once (0 also as the field)

    shell::FillGamma(v);
    EXPECT_EQ(At(v, 0, 450), 0);
    EXPECT_EQ(At(v, 1, 450), 255);
    EXPECT_EQ(At(v, 0, 451), 255);
    EXPECT_EQ(At(v, 5, 490), 128);
    EXPECT_EQ(At(v, 5, 529), 128);
    EXPECT_EQ(At(v, 4, 530), 0);
    EXPECT_EQ(At(v, 4, 569), 255);
    EXPECT_EQ(At(v, 4, 570), 0);
    EXPECT_EQ(At(v, 4, 449), 0);

    shell::FillResolution(v);
    EXPECT_EQ(At(v, 301, 600), 255);  // one-pixel vertical lines
    EXPECT_EQ(At(v, 300, 600), 0);
    EXPECT_EQ(At(v, 600, 601), 255);  // one-pixel horizontal lines
    EXPECT_EQ(At(v, 600, 600), 0);
    EXPECT_EQ(At(v, 302, 400), 255);  // two-pixel vertical lines
    EXPECT_EQ(At(v, 301, 400), 0);
    EXPECT_EQ(At(v, 302, 500), 255);  // row 500 of the one-pixel lines taken by the two-pixel ones
    EXPECT_EQ(At(v, 303, 500), 255);
    EXPECT_EQ(At(v, 600, 303), 255);  // two-pixel horizontal lines
    EXPECT_EQ(At(v, 600, 301), 0);
    EXPECT_EQ(At(v, 700, 700), 0);    // outside every grating
}

TEST(ScreenTests, SpecialPatternIsTheFilesLastMegabyteRowsReversed) {
    testkit::TempDir dir;
    const fs::path file = dir.path() / "1KSMPTE.DCM";
    std::string bytes(128, 'h');  // a header before the pixels
    for (int r = 0; r < 1024; ++r) bytes += std::string(1024, char(r % 256));
    testkit::WriteBytes(file, bytes);
    auto view = shell::ReadSpecialPattern(file.string());
    ASSERT_TRUE(view);
    EXPECT_EQ(At(*view, 0, 1023), 0);     // file row 0 at the bottom
    EXPECT_EQ(At(*view, 10, 0), 1023 % 256);
    EXPECT_EQ(At(*view, 10, 1), 1022 % 256);

    testkit::WriteBytes(file, bytes.substr(128));  // exactly the pixels
    EXPECT_TRUE(shell::ReadSpecialPattern(file.string()));
    testkit::WriteBytes(file, bytes.substr(129));  // one byte short
    EXPECT_FALSE(shell::ReadSpecialPattern(file.string()));
}

// The scanned row turns black and its levels rise from row 50; each step is joined at its
// middle, halves rounded to the even one.
TEST(ScreenTests, ProfileCurveOfTheScannedRowAndTheLine) {
    std::vector<std::uint8_t> v(kViewBytes, 0);
    const int row = 600;
    for (int x = 0; x < 1024; ++x) v[std::size_t(row) * 1024 + x] = x < 100 ? 199 : x < 200 ? 0 : 1;
    shell::DrawTestProfile({v}, 1023 - row);
    EXPECT_EQ(At(v, 0, 0), 255);
    EXPECT_EQ(At(v, 0, row), 199);
    for (int x : {1, 150, 1023}) EXPECT_EQ(At(v, x, row), 0) << x;
    EXPECT_EQ(At(v, 50, 249), 255);
    struct Pixel {
        int x, y, value;
    };
    // 199 → 0 at x 100: middle 99.5 → 100; 0 → 1 at x 200: middle 0.5 → 0.
    for (const Pixel& p : std::initializer_list<Pixel>{{99, 150, 255}, {99, 249, 255}, {99, 149, 0}, {100, 50, 255},
                                                        {100, 150, 255}, {100, 151, 0}, {199, 50, 255}, {199, 51, 0},
                                                        {200, 50, 255}, {200, 51, 255}, {200, 52, 0}})
        EXPECT_EQ(At(v, p.x, p.y), p.value) << p.x << "," << p.y;

    // In the full resolution the shown view is the panned window of the large buffer.
    std::vector<std::uint8_t> big(2048 * 2048, 77);
    auto atBig = [&](int x, int y) { return big[std::size_t(y) * 2048 + x]; };
    const shell::ShownView shown{big, 2048, 100, 200};
    shell::DrawTestLine(shown, 5);
    EXPECT_EQ(atBig(105, 200), 0);
    EXPECT_EQ(atBig(105, 1222), 0);
    EXPECT_EQ(atBig(105, 1223), 77);
    EXPECT_EQ(atBig(104, 300), 77);
    shell::DrawTestProfile(shown, 1023);
    EXPECT_EQ(atBig(100, 200), 255);
    EXPECT_EQ(atBig(101, 200), 0);
    EXPECT_EQ(atBig(101, 200 + 77 + 50), 255);
}

// Our test pattern written as a DICOM file by DCMTK's own writer, the pixels last, as the
// special test finds 1KSMPTE.DCM: read exactly, and refused one byte short.
TEST(ScreenTests, SpecialPatternFromADicomFileWrittenByDcmtk) {
    testkit::TempDir dir;
    std::vector<std::uint8_t> pattern(kViewBytes);
    shell::FillResolution(pattern);
    for (std::size_t i = 0; i < pattern.size(); i += 1024) pattern[i] = std::uint8_t(i / 1024);  // rows told apart
    testkit::WriteBytes(dir / "pixels.raw", std::string(pattern.begin(), pattern.end()));
    testkit::WriteBytes(dir / "pattern.dump",
                        "(0008,0016) UI =SecondaryCaptureImageStorage\n"
                        "(0008,0060) CS [OT]\n"
                        "(0028,0002) US 1\n"
                        "(0028,0004) CS [MONOCHROME2]\n"
                        "(0028,0010) US 1024\n"
                        "(0028,0011) US 1024\n"
                        "(0028,0100) US 8\n"
                        "(0028,0101) US 8\n"
                        "(0028,0102) US 7\n"
                        "(0028,0103) US 0\n"
                        "(7fe0,0010) OB =" + (dir / "pixels.raw").string() + "\n");
    const fs::path dcm = dir / "1KSMPTE.DCM";
    auto run = [](std::vector<std::string> args) {
        QProcess p;
        const QString program = QString::fromStdString(args.front());
        QStringList rest;
        for (std::size_t i = 1; i < args.size(); ++i) rest << QString::fromStdString(args[i]);
        p.start(program, rest);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    ASSERT_TRUE(run({"dump2dcm", "-q", "+Ug", (dir / "pattern.dump").string(), dcm.string()}));
    ASSERT_TRUE(run({"dcmdump", "-q", dcm.string()}));
    const std::string bytes = testkit::ReadBytes(dcm);
    ASSERT_GT(bytes.size(), kViewBytes);
    ASSERT_EQ(bytes.substr(bytes.size() - kViewBytes), std::string(pattern.begin(), pattern.end()));

    auto view = shell::ReadSpecialPattern(dcm.string());
    ASSERT_TRUE(view);
    for (int r = 0; r < 1024; r += 97)
        EXPECT_TRUE(std::equal(view->begin() + std::ptrdiff_t(1023 - r) * 1024, view->begin() + std::ptrdiff_t(1024 - r) * 1024,
                               pattern.begin() + std::ptrdiff_t(r) * 1024))
            << r;
    testkit::WriteBytes(dcm, bytes.substr(bytes.size() - kViewBytes));  // exactly the pixels
    EXPECT_EQ(shell::ReadSpecialPattern(dcm.string()), std::optional<std::vector<std::uint8_t>>(*view));
    testkit::WriteBytes(dcm, bytes.substr(bytes.size() - kViewBytes + 1));  // one byte short
    EXPECT_FALSE(shell::ReadSpecialPattern(dcm.string()));
}

struct Loaded {
    Loaded() : st("Eng") {
        platform::ixo::ResetIxoLibrary();
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(2);
    }
    ~Loaded() { platform::ixo::ResetIxoLibrary(); }
    void Load() {
        w = std::make_unique<shell::Form_Main>(st.ws);
        ASSERT_EQ(w->Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    }
    void Test(const char* key, const char* value) {
        platform::WriteProfileString(st.ws.ctx.MainIniPath, "TEST", key, value, st.ws.ctx.codePage);
    }
    InstalledStation st;
    std::unique_ptr<shell::Form_Main> w;
};

TEST(ScreenTests, MenuItemsDrawThroughThePaletteAndTheSpecialOneNeedsItsFile) {
    Loaded l;
    l.Load();
    display::MainDisplay& d = *l.st.ws.mainDisplay;
    l.w->Menuc->Item("Menu_Screen120")->trigger();
    EXPECT_EQ(d.state().ViewBuffer1024[std::size_t(729) * 1024 + 729], 238);
    EXPECT_FALSE(l.st.ws.displayControls.Check_BigResolution->isEnabled());
    EXPECT_TRUE(l.st.ws.displayControls.Label_InfoFrame->isHidden());
    const QImage shown = d.state().picture.copy();
    l.w->Menuc->Item("Menu_ScreenGamma")->trigger();
    EXPECT_NE(d.state().picture, shown);

    // The installed pattern: a DICOM file DCMTK reads, its last megabyte shown upside down.
    l.st.boxes.Clear();
    const fs::path dcm = l.st.App() / "1KSMPTE.DCM";
    QProcess dump;
    dump.start("dcmdump", {"-q", QString::fromStdString(dcm.string())});
    ASSERT_TRUE(dump.waitForFinished(30000) && dump.exitCode() == 0) << dump.readAllStandardError().toStdString();
    const std::string bytes = testkit::ReadBytes(dcm);
    ASSERT_GE(bytes.size(), kViewBytes);
    const std::vector<std::uint8_t> pixels(bytes.end() - std::ptrdiff_t(kViewBytes), bytes.end());
    l.w->Menuc->Item("Menu_ScreenSpecial")->trigger();
    EXPECT_EQ(l.st.Shown(), "");
    const std::vector<std::uint8_t>& view = d.state().ViewBuffer1024;
    for (int r = 0; r < 1024; r += 31)
        ASSERT_TRUE(std::equal(view.begin() + std::ptrdiff_t(1023 - r) * 1024, view.begin() + std::ptrdiff_t(1024 - r) * 1024,
                               pixels.begin() + std::ptrdiff_t(r) * 1024))
            << r;
    EXPECT_GE(std::set<std::uint8_t>(view.begin(), view.end()).size(), 11u) << "grey steps";
    EXPECT_EQ(d.state().blinds, display::kBlindsOpen);

    fs::remove(dcm);
    l.w->Menuc->Item("Menu_ScreenSpecial")->trigger();
    EXPECT_EQ(l.st.Shown(), "File 1KSMPTE.DCM is bad");
}

// The stored screen-test bitmap: its pixels after the header and palette, as they lie.
TEST(ScreenTests, ScreenTestImageShowsTheBitmapsPixelsAndLocksTheTabs) {
    Loaded l;
    l.Load();
    display::MainDisplay& d = *l.st.ws.mainDisplay;
    const std::vector<std::uint8_t> before = d.state().ViewBuffer1024;
    l.w->ShowScreenTestImage();  // no file: the view stays
    EXPECT_EQ(d.state().ViewBuffer1024, before);
    std::string bmp(1078, 'p');
    for (int r = 0; r < 1024; ++r) bmp += std::string(1024, char(r % 251));
    testkit::WriteBytes(l.st.App() / "Temp" / "ScrTest.bmp", bmp.substr(0, bmp.size() - 1));
    l.w->ShowScreenTestImage();  // one byte short: the view stays
    EXPECT_EQ(d.state().ViewBuffer1024, before);
    testkit::WriteBytes(l.st.App() / "Temp" / "ScrTest.bmp", bmp);
    l.w->ShowScreenTestImage();
    EXPECT_EQ(At(d.state().ViewBuffer1024, 5, 0), 0);
    EXPECT_EQ(At(d.state().ViewBuffer1024, 5, 300), 300 % 251);
    EXPECT_FALSE(l.w->SSTab1->isEnabled());
    for (QWidget* off : {static_cast<QWidget*>(l.w->Check_BigResolution), static_cast<QWidget*>(l.w->Command_Rotate),
                         static_cast<QWidget*>(l.w->Check_HFFrame)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(l.w->Label_InfoFrame->isHidden());
}

// With [TEST] ProfileTest a press on the picture draws: the left button the profile of the
// row under it, the right one a line; nothing outside the view, in the preview or with shift.
TEST(ScreenTests, PressesOnThePictureDrawTheProfileAndTheLine) {
    Loaded l;
    l.Load();
    display::MainDisplay& d = *l.st.ws.mainDisplay;
    std::vector<std::uint8_t>& view = d.state().ViewBuffer1024;
    auto press = [&](int x, int y, Qt::MouseButton b, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), l.w->Picture_Main->mapToGlobal(QPointF(x, y)), b, b, mods);
        QApplication::sendEvent(l.w->Picture_Main, &e);
    };
    const std::vector<std::uint8_t> image = view;
    press(300, 400, Qt::LeftButton);  // the key is off
    EXPECT_EQ(view, image);
    l.st.ws.settings.ProfileTest = 1;
    press(300, 400, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(view, image);
    l.w->НарисоватьТестПрофиль(1024);
    EXPECT_EQ(view, image);
    d.state().SmallPictureShown = true;
    press(300, 400, Qt::LeftButton);
    press(700, 10, Qt::RightButton);
    EXPECT_EQ(view, image);
    d.state().SmallPictureShown = false;

    const QImage shown = d.state().picture.copy();
    press(300, 400, Qt::LeftButton);
    EXPECT_EQ(At(view, 500, 623), 0);
    EXPECT_EQ(At(view, 0, 0), 255);
    EXPECT_NE(d.state().picture, shown);
    press(700, 10, Qt::RightButton);
    EXPECT_EQ(At(view, 700, 0), 0);
    EXPECT_EQ(At(view, 700, 1022), 0);
    // Without the sum key each profile starts from the image rendered anew.
    press(300, 100, Qt::LeftButton);
    EXPECT_EQ(At(view, 700, 0), image[700]);
    EXPECT_EQ(At(view, 500, 923), 0);
    EXPECT_NE(At(view, 500, 623), 0);
}

TEST(ServiceButton, ShownByAnyOfItsKeysAndOnlyCaptureRepeatDoesNothing) {
    Loaded l;
    l.Load();
    EXPECT_TRUE(l.w->Command_Univers->isHidden());
    Loaded r;
    r.Test("CaptureRepeat", "1");
    r.Load();
    EXPECT_FALSE(r.w->Command_Univers->isHidden());
    EXPECT_FALSE(r.w->Command_Univers->text().isEmpty());
    r.w->Command_Univers->click();
    EXPECT_EQ(r.st.ws.store.ExamCount, 2);
}

TEST(ServiceButton, But500stringTwoAddsThreeTestRows) {
    Loaded l;
    l.Test("But500string", "2");
    l.Load();
    const std::int64_t before = l.st.clock.MonotonicMs();
    l.w->Command_Univers->click();
    ASSERT_EQ(l.st.ws.store.ExamCount, 5) << l.st.Shown();
    EXPECT_EQ(l.w->ListView_Exam->RowCount(), 5);
    EXPECT_GE(l.st.clock.MonotonicMs() - before, 3 * 55);
    std::vector<std::string> ids, numbers;
    for (int i = 2; i < 5; ++i) {
        const examstore::ExamRecord& r = l.st.ws.store.ExamList[std::size_t(i)];
        ids.push_back(r.ExamId);
        numbers.push_back(r.imageNumber);
        EXPECT_EQ(r.ExamId.substr(0, 3), "000");
        EXPECT_EQ(r.imageTaken, 1);
        EXPECT_EQ(r.analysisResult, 2);
        EXPECT_TRUE(fs::exists(l.st.Work() / "IXO" / (r.ExamId + ".ixo")));
    }
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end()) == ids.end());
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(l.st.ws.store.ExamList[2].historyNumber, "0000000");
    // The list file holds them.
    EXPECT_GT(fs::file_size(l.st.Work() / "Exams" / "exams.dat"), 0u);
}

TEST(ServiceButton, TestRowsStopAtTheNumberLimit) {
    Loaded l;
    l.Test("But500string", "5");
    l.st.ws.settings.ExamNumberSize = 3;
    l.Load();
    l.st.ws.store.LastExamNumber = "997 ";
    l.st.boxes.Clear();
    l.w->Command_Univers->click();
    ASSERT_EQ(l.st.ws.store.ExamCount, 3);
    EXPECT_EQ(l.st.ws.store.ExamList[2].imageNumber, "998 ");
    EXPECT_EQ(l.st.Shown(), examstore::MainWindowMessage(l.st.ws.ctx, "String1060"));
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

// The monitor test closes itself at its 62nd tick, also when opened a second time after
// its close button.
TEST(MonitorTest, ClosesAtTheSixtySecondTickEachTime) {
    InstalledStation st("Rus");
    shell::Form_TFTTest test(st.ws.ctx);
    for (int round = 0; round < 2; ++round) {
        test.show();
        ASSERT_TRUE(test.Timer1->isActive());
        for (int tick = 1; tick <= 61; ++tick) test.Timer1_Timer();
        EXPECT_TRUE(test.isVisible()) << "round " << round;
        test.Timer1_Timer();
        EXPECT_FALSE(test.isVisible()) << "round " << round;
        test.show();
        test.Command1->click();  // closed at once
        EXPECT_FALSE(test.isVisible());
    }
    EXPECT_EQ(test.Command1->text().toStdString(), "Закрыть");
    EXPECT_EQ(test.geometry(), QRect(0, 0, 1600, 1200));
}

}  // namespace
}  // namespace shell_test
