// Not a test: pictures of the book's editing windows on an installed program folder for a
// person to look at, in Russian and English: the filter window, the filtered book, the
// find window over the book and the two questions of a deletion. Run by hand on a screen
// of 1600 × 1200 × 24 (e.g. under Xvfb with QT_QPA_PLATFORM=xcb) with
// --gtest_also_run_disabled_tests --gtest_filter='*BookScreens*'; the pictures go to
// $XR_SCREENSHOT_DIR (default /tmp) as <window>_<language>.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ui/qt_texts.h"
#include "platform/sys/ini.h"
#include "testkit/screen_shot.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

// The main window wired and loaded as the program does it, at the screen's corner; none when
// the load did not show it.
std::unique_ptr<shell::Form_Main> ShownMainWindow(InstalledStation& st) {
    auto w = st.LoadMainWindow();
    if (!w) return nullptr;
    w->move(0, 0);
    w->show();
    return w;
}

TEST(BookScreens, DISABLED_Screenshots) {
    for (const std::string lang : {"Rus", "Eng"}) {
        platform::ixo::ResetIxoLibrary();
        InstalledStation st(lang);
        platform::ui::UseQtTexts(lang);  // as the program's start does once the language is read
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(6);
        auto inputs = std::make_unique<platform::ui::ScriptedInputBoxes>();
        platform::ui::ScriptedInputBoxes* typed = inputs.get();
        st.ws.inputs = std::move(inputs);
        auto shown = ShownMainWindow(st);
        ASSERT_TRUE(shown) << st.Shown();
        shell::Form_Main& w = *shown;
        if (w.Command_ShowListExam) w.Command_ShowListExam->click();  // the book view
        testkit::Settle();
        const std::string surname = w.ListView_Exam->Text(2, 2);

        WhenShown<exambook::Form_Filtr>([&](exambook::Form_Filtr& f) {
            f.Text_SurName->setText(QString::fromStdString(surname));
            f.Text_Year[0]->setText("1970");
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("book_filter_window", lang));
            f.Command_Find->click();
        });
        st.ws.bookCommands->Menu_Filtr_Click();
        testkit::Settle();
        EXPECT_TRUE(testkit::ShootScreen("book_filtered", lang));
        st.ws.bookCommands->Menu_Restore_Click();

        st.ws.bookCommands->Menu_Find_Click();
        exambook::Form_Find* find = st.ws.bookCommands->FindWindow();
        ASSERT_NE(find, nullptr);
        find->move(900, 300);
        find->Text_SurName->setText(QString::fromStdString(surname));
        find->Command_FindErste->click();
        testkit::Settle();
        EXPECT_TRUE(testkit::ShootScreen("book_find_window", lang));
        find->Command_FindNext->click();
        testkit::Settle();
        EXPECT_TRUE(testkit::ShootScreen("book_find_not_found", lang));
        find->close();

        // The deletion's questions in real message boxes; the last one is answered No.
        platform::ui::QtMessageBoxes real;
        st.ws.ctx.messages = &real;
        typed->Answer(std::string("del"));
        WhenShown<QMessageBox>([&](QMessageBox& undo) {
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("book_delete_undo", lang));
            WhenShown<QMessageBox>([&](QMessageBox& last) {
                testkit::Settle();
                EXPECT_TRUE(testkit::ShootScreen("book_delete_confirm", lang));
                const QString no = last.button(QMessageBox::No)->text().remove('&');
                EXPECT_EQ(no.toStdString(), lang == "Rus" ? "Нет" : "No");
                last.button(QMessageBox::No)->click();
            });
            undo.button(QMessageBox::No)->click();
        });
        w.ListView_Exam->SelectRow(1);
        st.ws.deletion->DeleteExamRecord();
        st.ws.ctx.messages = &st.boxes;
        EXPECT_EQ(w.ListView_Exam->RowCount(), 6);
        w.hide();
    }
}

// An outside DICOM image opened from the file menu, and the book after Restore database
// brought an image back, with Image_Frame showing the preview of a window changed by the
// maximum marker.
TEST(BookScreens, DISABLED_ImagesIntoTheBook) {
    for (const std::string lang : {"Rus", "Eng"}) {
        platform::ixo::ResetIxoLibrary();
        InstalledStation st(lang);
        platform::ui::UseQtTexts(lang);
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(4);
        platform::WriteProfileString(st.ws.ctx.MainIniPath, "TEST", "ShowFileMenu", "1", st.ws.ctx.codePage);
        auto dialogs = std::make_unique<platform::ui::ScriptedFileDialogs>();
        platform::ui::ScriptedFileDialogs* chosen = dialogs.get();
        st.ws.fileDialogs = std::move(dialogs);
        auto shown = ShownMainWindow(st);
        ASSERT_TRUE(shown) << st.Shown();
        shell::Form_Main& w = *shown;
        testkit::Settle();

        // A 1500 × 1200 gradient written by DCMTK.
        testkit::TempDir outside;
        std::string pixels;
        for (int r = 0; r < 1200; ++r)
            for (int c = 0; c < 1500; ++c) {
                const int v = 2000 + (r * 9 + c * 5) % 12000;
                pixels += char(v & 0xFF);
                pixels += char(v >> 8);
            }
        testkit::WriteBytes(outside.path() / "px.raw", pixels);
        testkit::WriteBytes(outside.path() / "d.txt",
                            "(0008,0016) UI =SecondaryCaptureImageStorage\n(0028,0010) US 1200\n"
                            "(0028,0011) US 1500\n(0028,0100) US 16\n(7fe0,0010) OW =" +
                                (outside.path() / "px.raw").string() + "\n");
        const fs::path dicom = outside.path() / "outside.dcm";
        ASSERT_EQ(std::system(("dump2dcm -q +te " + (outside.path() / "d.txt").string() + " " + dicom.string()).c_str()),
                  0);
        chosen->Answer(dicom.string());
        w.Menuc->Item("Menu_OpenFile")->trigger();
        testkit::Settle();
        EXPECT_TRUE(testkit::ShootScreen("book_opened_dicom", lang));

        const std::string id = st.ws.store.ExamList[0].ExamId;
        const fs::path lost = st.Work() / "IXO" / (id.substr(0, 15) + "9999.ixo");
        fs::copy_file(st.Work() / "IXO" / (id + ".ixo"), lost);
        examstore::WriteExamHeaderText(st.ws.ctx, lost.string(), examstore::BuildExamHeaderBlock(st.ws.store.ExamList[0]));
        w.Menuc->Item("Menu_RestoreCurDatFile")->trigger();
        QWidget* marker = st.ws.displayControls.Image_Max;
        const QPoint from = marker->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), marker->mapToGlobal(QPointF(from)), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(marker, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(60, 0)), marker->mapToGlobal(QPointF(from - QPoint(60, 0))),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(marker, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(from - QPoint(60, 0)),
                            marker->mapToGlobal(QPointF(from - QPoint(60, 0))), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(marker, &release);
        if (w.Command_ShowListExam) w.Command_ShowListExam->click();  // the book view, the restored row in it
        testkit::Settle();
        EXPECT_TRUE(testkit::ShootScreen("book_restored_rows", lang));
        w.hide();
    }
}

}  // namespace
}  // namespace shell_test
