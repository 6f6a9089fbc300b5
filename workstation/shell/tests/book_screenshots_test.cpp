// Not a test: pictures of the book's editing windows on an installed program folder for a
// person to look at, in Russian and English: the filter window, the filtered book, the
// find window over the book and the two questions of a deletion. Run by hand on a screen
// of 1600 × 1200 × 24 (e.g. under Xvfb with QT_QPA_PLATFORM=xcb) with
// --gtest_also_run_disabled_tests --gtest_filter='*BookScreens*'; the pictures go to
// $XR_SCREENSHOT_DIR (default /tmp) as <window>_<language>.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ui/qt_texts.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

void Shoot(const std::string& name, const std::string& lang) {
    QApplication::processEvents();
    const char* dir = std::getenv("XR_SCREENSHOT_DIR");
    const fs::path file = fs::path(dir ? dir : "/tmp") / (name + "_" + lang + ".png");
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(file.string())));
    std::printf("%s\n", file.c_str());
}

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QEventLoop loop;
        QTimer::singleShot(40, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// Runs `act` on the next modal window of type W once it is shown.
template <class W>
void WhenShown(std::function<void(W&)> act) {
    QTimer::singleShot(20, [act] {
        if (auto* w = dynamic_cast<W*>(QApplication::activeModalWidget()))
            act(*w);
        else
            WhenShown<W>(act);
    });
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
        shell::WireSubsystems(st.ws);
        shell::WireExamBookAndDisplay(st.ws);
        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        w.move(0, 0);
        w.show();
        if (w.Command_ShowListExam) w.Command_ShowListExam->click();  // the book view
        Settle();
        const std::string surname = w.ListView_Exam->Text(2, 2);

        WhenShown<exambook::Form_Filtr>([&](exambook::Form_Filtr& f) {
            f.Text_SurName->setText(QString::fromStdString(surname));
            f.Text_Year[0]->setText("1970");
            Settle();
            Shoot("book_filter_window", lang);
            f.Command_Find->click();
        });
        st.ws.bookCommands->Menu_Filtr_Click();
        Settle();
        Shoot("book_filtered", lang);
        st.ws.bookCommands->Menu_Restore_Click();

        st.ws.bookCommands->Menu_Find_Click();
        exambook::Form_Find* find = st.ws.bookCommands->FindWindow();
        ASSERT_NE(find, nullptr);
        find->move(900, 300);
        find->Text_SurName->setText(QString::fromStdString(surname));
        find->Command_FindErste->click();
        Settle();
        Shoot("book_find_window", lang);
        find->Command_FindNext->click();
        Settle();
        Shoot("book_find_not_found", lang);
        find->close();

        // The deletion's questions in real message boxes; the last one is answered No.
        platform::ui::QtMessageBoxes real;
        st.ws.ctx.messages = &real;
        typed->Answer(std::string("del"));
        WhenShown<QMessageBox>([&](QMessageBox& undo) {
            Settle();
            Shoot("book_delete_undo", lang);
            WhenShown<QMessageBox>([&](QMessageBox& last) {
                Settle();
                Shoot("book_delete_confirm", lang);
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

}  // namespace
}  // namespace shell_test
