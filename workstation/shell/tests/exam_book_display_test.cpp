// The main window with its examination book and image display: the load shows the list
// and the last image, a click moves to another exam, the unload stores the shown one.
#include <gtest/gtest.h>

#include <QDialog>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/phantom.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/examstore/examlist_load.h"
#include "workstation/shell/exam_book_wiring.h"
#include "ws_station.h"

namespace shell_test {
namespace {

namespace ixo = platform::ixo;

// n examinations, each with a phantom image of its own; all exposed but the last when asked.
std::vector<std::string> WriteExposedExams(WsStation& st, int n, bool lastUnexposed = false) {
    examstore::ExamStore store;
    std::vector<std::string> ids;
    std::int64_t first = platform::LocalTimeToEpochMs({2025, 1, 1, 9, 0, 0, 0});
    for (int i = 0; i < n; ++i) {
        examstore::ExamRecord& r = store.ExamList[std::size_t(i)];
        r.ExamId =
            examstore::MakeExamId("001", platform::EpochMsToLocalTime(first + std::int64_t(i) * 60000));
        r.imageNumber = std::to_string(1000 + i);
        r.surname = "Patient" + std::to_string(i);
        r.imageTaken = lastUnexposed && i == n - 1 ? 0 : 1;
        r.xrayDate = "01012025";
        r.xrayTime = "09" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "0000";
        ids.push_back(r.ExamId);
        ixo::Error err;
        EXPECT_TRUE(ixo::WriteIxoFile(st.Work() / "IXO" / (r.ExamId + ".ixo"), ixo::NewHeader(),
                                      ixo::MakeChestPhantom(std::uint32_t(i + 1)).pixels, false, err))
            << err.text;
    }
    store.ExamCount = n;
    store.ExamFileHeader.recordCount = n;
    core::StationSettings s = st.ws.settings;
    s.UserMode = 1;
    examstore::СохранитьФайлСнимковБыстро(st.ws.ctx, s, store);
    return ids;
}

std::string ImagePath(WsStation& st, const std::string& id) {
    return (st.Work() / "IXO" / (id + ".ixo")).string();
}

std::string PatExam(WsStation& st, const std::string& id) {
    char buffer[256] = {};
    std::int32_t length = sizeof buffer;
    if (platform::IxoGetString(ImagePath(st, id), examstore::kPatExamSection, examstore::kPatExamKey, buffer,
                               length) <= 0)
        return "";
    return std::string(buffer, std::size_t(std::clamp<std::int32_t>(length, 0, 255)));
}

std::array<std::int32_t, 4> StoredBlinds(WsStation& st, const std::string& id) {
    std::array<std::int32_t, 4> b{-1, -1, -1, -1};
    for (int k = 0; k < 4; ++k)
        platform::IxoGetDword(ImagePath(st, id), "Blinds", "Blind" + std::to_string(k + 1),
                              b[std::size_t(k)]);
    return b;
}

// Grey levels of the picture on screen, blinds included; no image is one flat grey.
std::set<QRgb> Greys(const shell::Form_Main& w) {
    QImage shown = w.Picture_Main->grab().toImage();
    std::set<QRgb> levels;
    for (int y = 0; y < shown.height(); y += 16)
        for (int x = 0; x < shown.width(); x += 16) levels.insert(shown.pixel(x, y));
    return levels;
}

QImage Shown(const shell::Form_Main& w) { return w.Picture_Main->pixmap().toImage(); }

std::unique_ptr<shell::Form_Main> LoadWired(WsStation& st) {
    // The blinds' field as a settings file without [Blind] gives it.
    core::StationSettings& s = st.ws.settings;
    s.BlindMinLeft = 10;
    s.BlindMinTop = 16;
    s.BlindMaxRight = 1013;
    s.BlindMaxBottom = 1008;
    s.BlindFix = 1;
    st.ws.examList = shell::MakeExamListServices(st.ws);  // the operator's own data choice
    auto w = std::make_unique<shell::Form_Main>(st.ws);
    EXPECT_EQ(w->Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    return w;
}

// A click on the row as the operator makes it: the row becomes current, then the click.
void Click(shell::Form_Main& w, int row) {
    w.ListView_Exam->SelectRow(row);
    emit w.ListView_Exam->clicked(w.ListView_Exam->Model().index(row, 0));
}

TEST(ExamBookAndDisplay, LoadListsTheExamsAndShowsTheLastImage) {
    WsStation st;
    std::vector<std::string> ids = WriteExposedExams(st, 3);
    // The data choice is the book's window; the operator keeps the working data.
    bool choiceShown = false;
    QTimer::singleShot(0, [&choiceShown] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        choiceShown = d->objectName() == "Form_Archive";
        d->accept();
    });
    auto w = LoadWired(st);
    EXPECT_TRUE(choiceShown);
    EXPECT_EQ(st.Shown(), "");
    ASSERT_EQ(w->ListView_Exam->RowCount(), 3);
    EXPECT_EQ(w->ListView_Exam->CurrentRow(), 2);
    EXPECT_EQ(w->ListView_Exam->Text(0, 2), "Patient0");
    EXPECT_EQ(st.ws.store.CurExamIndex, 2);
    EXPECT_EQ(st.ws.store.ShownExamId, ids[2]);
    EXPECT_EQ(st.ws.values.CurImagePath, st.ws.ctx.WorkPath + "\\IXO\\" + ids[2] + ".ixo");
    EXPECT_FALSE(st.ws.store.ArchiveMode);
    // The phantom, rendered: many grey levels, not the flat grey of a missing image.
    EXPECT_EQ(Shown(*w).size(), QSize(1024, 1024));
    EXPECT_GT(Greys(*w).size(), 20u);
    // The missing display controls exist under their names, the sixth panel in the status bar.
    for (const char* name : {"FlatScrollBar_Contrast", "Line_MaxMed", "Picture_Frame", "Command_ExportImage"})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(st.ws.displayControls.StatusPanel[5]->parent(), w->StatusBar1);
}

TEST(ExamBookAndDisplay, ClickShowsTheOtherExamAndWritesTheLeftHeaderOnlyWhereAllowed) {
    struct Case {
        const char* name;
        int readOnly;
        bool otherConsoleHoldsIt;
        bool written;
    } cases[] = {
        {"own exam", 0, false, true},
        {"read-only station", 1, false, false},
        {"held by console 2", 0, true, false},
    };
    for (const Case& c : cases) {
        WsStation st;
        st.ws.settings.LoginFlag = '0';
        st.ws.settings.ConsoleNum = 2;
        st.ws.settings.ReadOnlyMode = c.readOnly;
        std::vector<std::string> ids = WriteExposedExams(st, 3);
        testkit::WriteBytes(st.Work() / (ids[0] + ".t01"), "");  // left by a run that ended badly
        if (c.otherConsoleHoldsIt) testkit::WriteBytes(st.Work() / (ids[2] + ".t02"), "");
        auto w = LoadWired(st);
        EXPECT_FALSE(fs::exists(st.Work() / (ids[0] + ".t01"))) << c.name;
        EXPECT_EQ(st.ws.values.ExamLockedElsewhere, c.otherConsoleHoldsIt) << c.name;
        QImage before = Shown(*w);

        Click(*w, 1);
        EXPECT_EQ(st.ws.store.ShownExamId, ids[1]) << c.name;
        EXPECT_EQ(st.ws.store.CurExamIndex, 1) << c.name;
        EXPECT_EQ(st.ws.values.CurImagePath, st.ws.ctx.WorkPath + "\\IXO\\" + ids[1] + ".ixo") << c.name;
        EXPECT_NE(Shown(*w), before) << c.name;
        EXPECT_GT(Greys(*w).size(), 20u) << c.name;
        std::string header = PatExam(st, ids[2]);
        EXPECT_EQ(header.find("Patient2") != std::string::npos, c.written) << c.name << ": " << header;
        EXPECT_EQ(PatExam(st, ids[1]), "") << c.name;  // the exam shown now is written when left
        // This console's lock follows the exam shown; another console's stays.
        EXPECT_FALSE(fs::exists(st.Work() / (ids[2] + ".t01"))) << c.name;
        EXPECT_EQ(fs::exists(st.Work() / (ids[2] + ".t02")), c.otherConsoleHoldsIt) << c.name;
    }
}

TEST(ExamBookAndDisplay, UnloadStoresTheBlindsOnScreenOfTheShownExam) {
    for (bool otherConsoleHoldsIt : {false, true}) {
        WsStation st;
        st.ws.settings.LoginFlag = '0';
        st.ws.settings.ConsoleNum = 2;
        st.ws.settings.SaveEditMaxMin = 0;  // the unload writes the header and the blinds
        std::vector<std::string> ids = WriteExposedExams(st, 2);
        for (int k = 0; k < 4; ++k)
            platform::IxoSetDword(ImagePath(st, ids[1]), "Blinds", "Blind" + std::to_string(k + 1),
                                  std::array{100, 120, 900, 880}[std::size_t(k)]);
        if (otherConsoleHoldsIt) testkit::WriteBytes(st.Work() / (ids[1] + ".t02"), "");
        auto w = LoadWired(st);
        EXPECT_EQ(st.ws.mainDisplay->state().blinds, (display::BlindPositions{100, 120, 900, 880}));
        // The operator opens the blinds fully, then ends the program.
        st.ws.mainDisplay->УстановитьШторкиВНоль();
        w->Form_Unload();
        EXPECT_EQ(st.ends, 1);
        if (otherConsoleHoldsIt) {
            EXPECT_EQ(StoredBlinds(st, ids[1]), (std::array<std::int32_t, 4>{100, 120, 900, 880}));
            EXPECT_EQ(PatExam(st, ids[1]), "");
        } else {
            EXPECT_EQ(StoredBlinds(st, ids[1]), (std::array<std::int32_t, 4>{1, 1, 1023, 1023}));
            EXPECT_NE(PatExam(st, ids[1]).find("Patient1"), std::string::npos);
        }
        EXPECT_FALSE(fs::exists(st.Work() / (ids[1] + ".t01")));
    }
}

TEST(ExamBookAndDisplay, DataCardOkChangesTheShownExamAndItsRow) {
    WsStation st;
    st.ws.settings.LoginFlag = '0';
    WriteExposedExams(st, 2, true);  // the patient's data stay open until the exposure
    auto w = LoadWired(st);
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* card = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!card) return;
        opened = card->objectName() == "Form_DataExam";
        if (auto* surname = card->findChild<QLineEdit*>("Text_SurName")) surname->setText("Renamed");
        if (auto* ok = card->findChild<QPushButton*>("Command_OK")) ok->click();
        // A card its checks keep open would hold the test; it is closed and the test fails.
        if (card->isVisible()) card->reject();
    });
    w->Command_DataExam->click();
    ASSERT_TRUE(opened);
    EXPECT_EQ(st.ws.store.ExamList[1].surname.substr(0, 7), "Renamed") << st.Shown();
    EXPECT_EQ(w->ListView_Exam->Text(1, 2), "Renamed") << st.Shown();
    EXPECT_EQ(w->ListView_Exam->Text(0, 2), "Patient0");
    // Saved at once: a fresh load of the list file finds the new name.
    examstore::ExamStore reread;
    examstore::ЗагрузитьСписокСнимков(st.ws.ctx, st.ws.settings, reread);
    EXPECT_EQ(reread.ExamList[1].surname.substr(0, 7), "Renamed");
}

// Not a test: the loaded main window with a phantom image shown, for a person to look at.
// Run by hand under a 1600 × 1200 screen with --gtest_also_run_disabled_tests; the picture
// goes to $XR_SCREENSHOT_DIR (default /tmp), and the window stays up $XR_SCREENSHOT_HOLD_MS.
TEST(ExamBookAndDisplay, DISABLED_ScreenshotWithImage) {
    const char* dirEnv = std::getenv("XR_SCREENSHOT_DIR");
    fs::path out = dirEnv ? dirEnv : "/tmp";
    fs::path lang = fs::path(XR_TEST_DATA).parent_path().parent_path().parent_path() / "app" / "Lang";
    WsStation st;
    for (const auto& e : fs::directory_iterator(lang))
        fs::copy_file(e.path(), st.App() / "Lang" / e.path().filename(),
                      fs::copy_options::overwrite_existing);
    st.ws.settings.LoginFlag = '0';
    WriteExposedExams(st, 12);
    auto w = LoadWired(st);
    w->move(0, 0);
    QApplication::processEvents();
    fs::path file = out / "form_main_image.png";
    EXPECT_TRUE(w->grab().save(QString::fromStdString(file.string())));
    std::printf("%s\n", file.c_str());
    if (const char* hold = std::getenv("XR_SCREENSHOT_HOLD_MS")) {
        QEventLoop loop;
        QTimer::singleShot(std::atoi(hold), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

}  // namespace
}  // namespace shell_test
