// The current list's context menu as a person uses it in the program: the main window's
// button opens the list through the program's own window maker, and each command on a row
// opens its window or says why not; Find narrows the list, Restore brings it back and
// Refresh shows what the workstation has added since.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "archiveviewer/app/program_windows.h"
#include "archiveviewer/search/form_data_exam.h"
#include "archiveviewer/search/form_find.h"
#include "archiveviewer/shell/form_message.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/tests/exam_list_station.h"
#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/form2.h"
#include "archiveviewer/viewers/form_quikview.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/phantom.h"
#include "testkit/screen_shot.h"
#include "testkit/window_check.h"

namespace archiveviewer::testing {
namespace {

// Drives the current list's menu through the real main window and window maker, against a list of
// four examinations written to drive D. The base fixture writes the files, starts the program and
// opens the list; its helpers pick a row by examination id, count the open MDI windows and answer
// modal boxes. The plain tests run in English and check commands, messages, Find, Restore and
// Refresh. A derived fixture repeats the window checks in two languages with the quick view
// setting on. SetUp must have opened the list before a helper is used, since they work through the
// shared list and main pointers.
std::string IdOf(int i) {
    std::string id = "0012004030510101010";
    // The character at index 10 is '5' in the pattern, so IdOf(0) is the pattern itself, IdOf(3)
    // has '8' there and IdOf(4) has '9'. Keep i within 0 to 4: a 5 would already give ':' instead
    // of a digit. Characters 3 to 8 stay 200403, the month folder used for text and preview files
    // below.
    id[10] = char('5' + i);
    return id;
}

// Owns the window maker and the main window of one test. The examinations stay in a member so that
// a test can add to them and write the list file again.
class ExamListCommands : public ExamListStation {
  public:
    // The files and settings are written before the program starts, and the window maker is
    // installed before the main window loads. The ASSERTs here are fatal, so gtest skips the test
    // body when the list does not open with four rows, but still calls TearDown.
    void SetUp() override {
        ExamListStation::SetUp();
        const char* names[] = {"IVANOVA", "PETROV", "SIDOROVA", "IVANOVA"};
        for (int i = 0; i < 4; ++i) exams.push_back(Exam(IdOf(i), names[i]));
        exams[2].imageTaken = 0;  // SIDOROVA: booked, no exposure yet
        exams[2].xrayDate = "        ";
        WriteList("D", exams);
        fs::create_directories(Drive("D") / "IXO");
        fs::create_directories(Drive("D") / "RTF");
        platform::ixo::Error err;
        // Only examinations 0 and 3 get an image file. Examination 1 has an exposure but no file,
        // which is the "Image is not found" case; examination 3 serves the Enter key check.
        for (int i : {0, 3})
            ASSERT_TRUE(platform::ixo::WriteIxoFile((Drive("D") / "IXO" / (IdOf(i) + ".ixo")).string(),
                                                    platform::ixo::NewHeader(), platform::ixo::MakeChestPhantom(3).pixels,
                                                    false, err));
        // Only examination 0 has a report, so asking for the report of examination 1 gives the
        // "Report not found" case.
        testkit::WriteBytes(Drive("D") / "RTF" / (IdOf(0) + ".rtf"), "{\\rtf1 Chest clear\\par}");

        // Language() and QuickViews() are virtual and are called here rather than in a
        // constructor, so the overrides of the derived fixture take effect.
        Set("Main", "Lang", Language());
        Set("MAIN", "MessFromViewer", "1");
        if (QuickViews()) Set("MAIN", "ExtendedArc", "1");
        ASSERT_EQ(Start(), ViewerStartResult::Running) << ::testing::PrintToString(Shown());
        program = std::make_unique<ProgramWindows>(*v, mainPtr);
        v->windows = program.get();
        LoadSettingsAfterLogin(*v, nullptr);
        v->settings.UserMode = 1;  // a role that may leave notes (the station logs in as 3)
        main = std::make_unique<MDIForm1>(*v);
        mainPtr = main.get();
        main->MDIForm_Load();
        main->resize(1600, 1200);  // the station's screen
        main->show();
        list = OpenCurrent(*main);
        ASSERT_NE(list, nullptr) << ::testing::PrintToString(Shown());
        ASSERT_EQ(list->RowCount(), 4);
    }
    virtual const char* Language() const { return "Eng"; }
    virtual bool QuickViews() const { return false; }
    // Main window first, because v->windows still points at the window maker while child windows
    // are being destroyed. Both must go before the base TearDown, which runs earlier than the
    // destructors of these members would. Resetting is harmless if SetUp stopped early and left
    // them null.
    void TearDown() override {
        main.reset();
        program.reset();
        ExamListStation::TearDown();
    }
    // Finds the row by the examination id in column 20, so tests do not depend on the order of the
    // rows. FAIL() leaves only this helper: the calling test goes on, with the earlier selection
    // unchanged.
    void Select(int exam) {
        for (int r = 0; r < list->RowCount(); ++r)
            if (list->SubItem(r, 20) == IdOf(exam)) return list->SelectRow(r);
        FAIL() << "no row of " << IdOf(exam);
    }
    template <class W>
    std::vector<W*> Windows() const {
        // Creation order makes back() the window opened last, whichever one is active. The cast
        // keeps only windows of type W.
        std::vector<W*> out;
        for (QMdiSubWindow* s : main->mdiArea->subWindowList(QMdiArea::CreationOrder))
            if (auto* w = dynamic_cast<W*>(s->widget())) out.push_back(w);
        return out;
    }
    // The list's own window is left out, so with no other window open the result is empty, and a
    // command that opens one window makes it longer by exactly one.
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (QMdiSubWindow* s : main->mdiArea->subWindowList(QMdiArea::CreationOrder))
            if (s->widget() != list) out.push_back(s->widget()->windowTitle().toStdString());
        return out;
    }
    // Runs a modal box's command, closing the box with `answer` once it is open.
    template <class Box>
    void WithBox(QAction* entry, std::function<void(Box&)> answer) {
        bool seen = false;
        // Queued before the trigger because trigger() does not return while a modal box is open;
        // the zero timer fires inside the box's event loop. The answer has to close the box, or
        // the trigger would never come back. A box of another type, or a hidden one, leaves seen
        // false and fails the expectation below.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = dynamic_cast<Box*>(w); b && b->isVisible()) {
                    seen = true;
                    answer(*b);
                }
        });
        entry->trigger();
        EXPECT_TRUE(seen);
    }
    // Reads the row count from the statistics box: "Number of strings: 4" gives 4, and a text with
    // nothing after the heading gives -1. The heading is English, so this helper suits only tests
    // that run with Language() "Eng".
    long long Statistics() {
        std::string text;
        WithBox<Form_Statistics>(list->Menu_Statistics, [&](Form_Statistics& b) {
            text = b.Label_String->text().toStdString();
            b.accept();
        });
        const std::string head = "Number of strings: ";
        EXPECT_EQ(text.substr(0, head.size()), head);
        return text.size() > head.size() ? std::stoll(text.substr(head.size())) : -1;
    }

    std::vector<examstore::ExamRecord> exams;
    std::unique_ptr<ProgramWindows> program;
    std::unique_ptr<MDIForm1> main;
    Form_ArhData* list = nullptr;
};

TEST_F(ExamListCommands, EachRowCommandOpensItsWindowOrSaysWhyNot) {
    struct Case {
        const char* what;
        int exam;
        // A pointer to member lets the table name a menu entry of the list's class; it is bound to
        // the open list only when the case runs.
        QAction* Form_ArhData::*entry;
        std::string caption;  // of the new window; "" when none opens
        std::string message;  // shown instead; "" when none
    };
    const std::string date = "05.03.2004";  // as the list shows the exposure date
    const Case cases[] = {
        {"image", 0, &Form_ArhData::Menu_Image, "|Image", ""},
        {"image file gone", 1, &Form_ArhData::Menu_Image, "", "Image is not found"},
        {"no exposure: nothing at all", 2, &Form_ArhData::Menu_Image, "", ""},
        {"report", 0, &Form_ArhData::Menu_Report, " IVANOVA " + IdOf(0) + " |Report", ""},
        {"no report", 1, &Form_ArhData::Menu_Report, "", "Report not found"},
        {"data card", 1, &Form_ArhData::Menu_Data, " PETROV " + IdOf(1) + " |Data", ""},
    };
    for (const Case& c : cases) {
        Select(c.exam);
        const std::size_t before = Captions().size();
        // Emptied for each case, so that Shown() below holds only what this one command said. The
        // case without an exposure expects neither a window nor a message.
        boxes.Clear();
        (list->*c.entry)->trigger();
        QApplication::processEvents();
        const auto captions = Captions();
        if (c.caption.empty()) {
            EXPECT_EQ(captions.size(), before) << c.what << ::testing::PrintToString(captions);
        } else {
            // Fatal, because the checks below use captions.back(), which would belong to an older
            // window if nothing had opened.
            ASSERT_EQ(captions.size(), before + 1) << c.what << ::testing::PrintToString(Shown());
            EXPECT_NE(captions.back().find(c.caption), std::string::npos) << c.what << " " << captions.back();
            EXPECT_NE(captions.back().find(IdOf(c.exam)), std::string::npos) << c.what << " " << captions.back();
            EXPECT_TRUE(testkit::WindowIsWhole(*main->mdiArea->subWindowList(QMdiArea::CreationOrder).back()->widget()))
                << c.what;
        }
        EXPECT_EQ(Shown(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
            << c.what;
    }
    // One window of each kind from the six cases: the three refused commands added none. The
    // windows stay open, which the count after the Enter key relies on.
    EXPECT_EQ(Windows<viewers::Form1>().size(), 1u);
    EXPECT_EQ(Windows<viewers::Form2>().size(), 1u);
    EXPECT_EQ(Windows<search::Form_DataExam>().size(), 1u);

    // Enter in the list opens the row's image too, a new window each time.
    Select(3);
    list->ListView1->setFocus();
    QTest::keyClick(list->ListView1, Qt::Key_Return);
    // The second Enter is pressed on the same row and still adds a window, so the count goes from
    // 1 to 3 instead of reusing the one already open for examination 3.
    QTest::keyClick(list->ListView1, Qt::Key_Return);
    EXPECT_EQ(Windows<viewers::Form1>().size(), 3u);
    EXPECT_NE(Windows<viewers::Form1>().back()->Caption().find(IdOf(3) + " |Image"), std::string::npos);
    EXPECT_EQ(Statistics(), 4);

    // The note to a console is about the selected row's examination.
    Select(1);
    ASSERT_TRUE(list->Menu_PhysicianMess->isEnabled());
    WithBox<Form_Message>(list->Menu_PhysicianMess, [](Form_Message& m) { m.Command_Close_Click(); });
    EXPECT_EQ(v->PendingViewerNote.examId, IdOf(1));
    // The surname is cut at its first control character before comparing, so whatever follows the
    // text in the field does not matter.
    EXPECT_EQ(core::TrimAtControl(v->PendingViewerNote.surname), "PETROV");
}

TEST_F(ExamListCommands, FindNarrowsTheListRestoreAndRefreshBringAllRows) {
    // Types a surname into the search dialog and presses its Find button; that click must also
    // close the dialog for WithBox to return.
    const auto find = [&](const char* surname) {
        WithBox<search::Form_Find>(list->Menu_Find, [&](search::Form_Find& d) {
            d.Text_SurName->setText(surname);
            d.Command_Find_Click();
        });
    };
    find("IVANOVA");
    EXPECT_TRUE(list->FindMode());
    // Examinations 0 and 3 share the surname, so two of the four rows remain.
    ASSERT_EQ(list->RowCount(), 2);
    // Only the first seven characters are compared, the length of the surname, because the cell
    // may hold more text after it.
    for (int r = 0; r < 2; ++r) EXPECT_EQ(list->SubItem(r, 4).substr(0, 7), "IVANOVA");
    // Find and Refresh are off until Restore. QAction::trigger() does nothing on a disabled entry,
    // so a test has to restore the list before it can refresh it.
    EXPECT_FALSE(list->Menu_Find->isEnabled());
    EXPECT_FALSE(list->Menu_Refresh->isEnabled());
    EXPECT_EQ(Statistics(), 2) << "the found rows";
    // A found row's commands reach its own examination.
    list->SelectRow(1);
    // Found row 1 is an IVANOVA, while exams[1] is PETROV. A command that took the row number as
    // an index into all examinations would open the wrong card, and the id check below would show
    // it.
    list->Menu_Data->trigger();
    ASSERT_EQ(Windows<search::Form_DataExam>().size(), 1u);
    EXPECT_NE(Captions().back().find(list->SubItem(1, 20)), std::string::npos);

    list->Menu_Restore->trigger();
    EXPECT_FALSE(list->FindMode());
    EXPECT_EQ(list->RowCount(), 4);
    EXPECT_TRUE(list->Menu_Find->isEnabled());

    // No match still counts as find mode, so Restore is the way back from the empty list too.
    find("NOBODY");
    EXPECT_TRUE(list->FindMode());
    EXPECT_EQ(list->RowCount(), 0) << "an empty list in find mode";
    list->Menu_Restore->trigger();
    EXPECT_EQ(list->RowCount(), 4);

    // The workstation has added an examination meanwhile.
    exams.push_back(Exam(IdOf(4), "KUZNETSOV"));
    // Writes the whole file again with five records; the open list shows the new one only after
    // Refresh.
    WriteList("D", exams);
    list->Menu_Refresh->trigger();
    ASSERT_EQ(list->RowCount(), 5);
    Select(4);
    EXPECT_EQ(list->SelectedSubItem(4).substr(0, 9), "KUZNETSOV");

    // A list that can no longer be read closes its window after its message.
    fs::remove(Drive("D") / "Exams" / "exams.dat");
    boxes.Clear();
    list->Menu_Refresh->trigger();
    // Lets the closing of the list window finish before it is checked. From here on the list
    // pointer must not be used.
    QApplication::processEvents();
    EXPECT_FALSE(Shown().empty());
    EXPECT_TRUE(Lists(*main).empty());
    EXPECT_FALSE(v->CurrentListOpen);
}

// The windows a row opens, in both languages: each frame opens whole at least at its design
// size, shows what it is for, and the data card closes with its frame whichever way.
class ExamListWindows : public ExamListCommands, public ::testing::WithParamInterface<const char*> {
  public:
    const char* Language() const override { return GetParam(); }
    bool QuickViews() const override { return true; }
    // Returns the new window, or nullptr unless exactly one frame was added. Callers cast the
    // result with dynamic_cast, which passes null through, so one ASSERT catches both a missing
    // window and one of the wrong type.
    QWidget* Opened(QAction* entry) {
        const auto before = main->mdiArea->subWindowList().size();
        entry->trigger();
        QApplication::processEvents();
        const auto frames = main->mdiArea->subWindowList(QMdiArea::CreationOrder);
        return frames.size() == before + 1 ? frames.back()->widget() : nullptr;
    }
};

TEST_P(ExamListWindows, ReportQuickViewAndCardOpenWhole) {
    const fs::path month = Drive("D") / "TXT" / "200403";
    fs::create_directories(month);
    testkit::WriteBytes(month / (IdOf(0) + ".txt"), "Quick text");
    fs::create_directories(Drive("D") / "BMPS" / "200403");
    QImage preview(256, 256, QImage::Format_Grayscale8);
    // An even grey of 40 that is read back from the middle of the shown picture, which proves that
    // the window displays this file and not a blank.
    preview.fill(40);
    ASSERT_TRUE(preview.save(QString::fromStdString((Drive("D") / "BMPS" / "200403" / ("s" + IdOf(0) + ".bmp")).string())));
    Select(0);

    auto* report = dynamic_cast<viewers::Form2*>(Opened(list->Menu_Report));
    ASSERT_NE(report, nullptr) << ::testing::PrintToString(Shown());
    // The sizes are in pixels after integer division: 586 x 670 here, 514 x 256 for the quick view
    // and 915 x 650 for the data card.
    EXPECT_TRUE(testkit::WindowIsWhole(*report, {}, {8790 / 15, 10050 / 15}));
    EXPECT_NE(report->RichTextBox_Report->Text().find("Chest clear"), std::string::npos);

    auto* quick = dynamic_cast<viewers::Form_QuikView*>(Opened(list->Menu_QuickView));
    ASSERT_NE(quick, nullptr) << ::testing::PrintToString(Shown());
    EXPECT_TRUE(testkit::WindowIsWhole(*quick, {}, {7710 / 15, 3840 / 15}));
    EXPECT_NE(quick->RText_TXT->Text().find("Quick text"), std::string::npos);
    ASSERT_FALSE(quick->Image_BMPS->pixmap().isNull());
    EXPECT_EQ(qGray(quick->Image_BMPS->pixmap().toImage().pixel(128, 128)), 40);

    auto* card = dynamic_cast<search::Form_DataExam*>(Opened(list->Menu_Data));
    ASSERT_NE(card, nullptr) << ::testing::PrintToString(Shown());
    EXPECT_TRUE(testkit::WindowIsWhole(*card, testkit::LanguageFileOf(v->ctx, "Form_DataExam"), {13725 / 15, 9750 / 15}));
    // The window check is followed by one on the button itself: its whole rectangle has to lie
    // inside the card, or a person could not reach it.
    EXPECT_TRUE(QRect(QPoint(0, 0), card->size()).contains(card->Command_Cancel->geometry()));
}

TEST_P(ExamListWindows, TheDataCardClosesWithItsFrameEveryWay) {
    const std::vector<std::pair<const char*, std::function<void(search::Form_DataExam&)>>> ways = {
        {"button", [](search::Form_DataExam& c) { c.Command_Cancel->click(); }},
        {"Esc", [](search::Form_DataExam& c) { QTest::keyClick(&c, Qt::Key_Escape); }},
        {"Enter", [](search::Form_DataExam& c) { QTest::keyClick(c.Command_Cancel, Qt::Key_Return); }},
        {"close box", [](search::Form_DataExam& c) { c.parentWidget()->close(); }},
    };
    Select(1);
    // The frames themselves are compared, not just their number, so each way must remove the
    // card's frame and leave the others as they were. It also means each way starts from the same
    // state.
    const auto before = main->mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (const auto& [way, close] : ways) {
        auto* card = dynamic_cast<search::Form_DataExam*>(Opened(list->Menu_Data));
        ASSERT_NE(card, nullptr) << way;
        close(*card);
        QApplication::processEvents();
        EXPECT_EQ(main->mdiArea->subWindowList(QMdiArea::CreationOrder), before) << way;
    }
}

// Pictures of the report, quick view, data card and zoomed image as the program opens them,
// each checked as shot: run by hand under Xvfb at 1600 x 1200 x 24 with QT_QPA_PLATFORM=xcb.
TEST_P(ExamListWindows, DISABLED_Screenshots) {
    // Text and preview lie directly in TXT and BMPS here, without the month folder used in the
    // test above.
    fs::create_directories(Drive("D") / "TXT");
    testkit::WriteBytes(Drive("D") / "TXT" / (IdOf(0) + ".txt"), "IVANOVA\r\nChest, PA\r\n05.03.2004\r\n");
    fs::create_directories(Drive("D") / "BMPS");
    QImage preview(256, 256, QImage::Format_Grayscale8);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) preview.setPixel(x, y, qRgb(x, x, x));
    ASSERT_TRUE(preview.save(QString::fromStdString((Drive("D") / "BMPS" / ("s" + IdOf(0) + ".bmp")).string())));
    main->ShowMaximized();
    Select(0);
    const std::pair<const char*, QAction*> windows[] = {{"vornak_report", list->Menu_Report},
                                                         {"vornak_quick_view", list->Menu_QuickView},
                                                         {"vornak_data_card", list->Menu_Data}};
    for (const auto& [name, entry] : windows) {
        QWidget* w = Opened(entry);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(testkit::ShootScreen(name, GetParam()));
        EXPECT_TRUE(testkit::WindowIsWhole(*w)) << name;
        // Closes the frame, so that the next picture does not show this window behind the new one.
        w->parentWidget()->close();
    }
    auto* image = dynamic_cast<viewers::Form1*>(Opened(list->Menu_Image));
    ASSERT_NE(image, nullptr);
    for (int i = 0; i < 4; ++i) image->Toolbar1_ButtonClick("ZoomIn");
    EXPECT_TRUE(testkit::ShootScreen("vornak_zoomed_image", GetParam()));
    EXPECT_TRUE(testkit::WindowIsWhole(*image));
}

// Runs each TEST_P of the fixture once per language. Because of the Rus pass, those tests look for
// the contents of the files and not for English messages.
INSTANTIATE_TEST_SUITE_P(Languages, ExamListWindows, ::testing::Values("Eng", "Rus"));

}  // namespace
}  // namespace archiveviewer::testing
