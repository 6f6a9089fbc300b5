// The template windows, the recording window and the norm sheet as a person sees them:
// nothing empty, clipped or overlapping, in Russian and English; and (by hand, under a
// virtual screen of 1600 × 1200 × 24 with QT_QPA_PLATFORM=xcb and
// --gtest_also_run_disabled_tests --gtest_filter='*ReportWindowScreens*') their pictures in
// $XR_SCREENSHOT_DIR, with a report holding the data block, a template, a title and a picture.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>

#include "platform/sys/ini.h"
#include "testkit/screen_shot.h"
#include "testkit/window_check.h"
#include "workstation/report/form_newtemplate.h"
#include "workstation/report/form_printnorm.h"
#include "workstation/report/form_record.h"
#include "workstation/report/form_template.h"
#include "workstation/report/tests/report_station.h"

namespace report_test {
namespace {

// Opens the four report windows over one station, with the station's main window as their parent.
// Three are members by value, so this struct must die before the ReportStation does; both tests
// declare it after the station, which gives that order. Otherwise the Qt parent would delete
// children that it did not allocate.
struct Windows {
    explicit Windows(ReportStation& r)
        : newTemplate(r.st.ws.ctx, r.w.get()),
          editor(r.st.ws.ctx, r.st.ws.store, (r.st.App() / "Template" / "Norm.rtf").string(), r.w.get()),
          record(r.st.ws.ctx, (r.st.App() / "Sound" / "exam.wav").string(), "", 20, r.w.get()),
          sheet(new report::Form_PrintNorm(r.st.ws.ctx, r.w.get())) {
        editor.setWindowTitle("Norm");
    }
    // The sheet goes while its parent is still alive, and a QObject being destroyed leaves its
    // parent's child list, so the parent does not delete it a second time.
    ~Windows() { delete sheet; }
    report::Form_NewTemplate newTemplate;
    report::Form_Template editor;
    report::Form_Record record;
    report::Form_PrintNorm* sheet;
};

TEST(ReportWindows, NoEmptyClippedOrOverlappingControlInEitherLanguage) {
    // Each language gets a station of its own, and the windows are built anew with it.
    for (const std::string lang : {"Rus", "Eng"}) {
        SCOPED_TRACE(lang);
        ReportStation r(lang);
        // A failed ASSERT leaves the whole test, so nothing below runs without a main window, and
        // the second language is not tried either.
        ASSERT_TRUE(r.w) << r.st.Shown();
        Windows all(r);
        const std::pair<QWidget*, const char*> windows[] = {
            {&all.newTemplate, "Form_NewTemplate"}, {&all.record, "Form_Record"}, {all.sheet, "Form_PrintNorm"}};
        for (const auto& [window, file] : windows) {
            // The check needs the window shown, because Qt settles a window's layout when it is
            // shown. It is hidden again before the next one is examined.
            window->show();
            const std::vector<std::string> faults = r.st.Faults(*window, file);
            EXPECT_TRUE(faults.empty()) << file << "\n" << testkit::Lines(faults);
            EXPECT_FALSE(window->windowTitle().isEmpty()) << file;
            window->hide();
        }
        // The editor takes the data card's captions, Russian ones over them: only the layout is checked.
        all.editor.show();
        const std::vector<std::string> faults =
            testkit::WindowFaults(all.editor, [](const std::string&, const std::string&) { return std::string(); });
        EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);
        // A button may carry whatever text the card gives it, but it must carry some; the object
        // name in the failure tells which one does not.
        for (QAbstractButton* b : all.editor.findChildren<QAbstractButton*>())
            EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
        // Here the exact caption is compared, so an editor that ignores the station's language
        // fails even though its button is not empty.
        EXPECT_EQ(all.editor.Command_OK->text().toStdString(), lang == "Rus" ? "Сохранить" : "OK");
        EXPECT_FALSE(all.record.Command_WAV->icon().isNull());
    }
}

// Google Test skips a name with the DISABLED_ prefix unless told otherwise. For each language the
// order is the report in the main window, the norm sheet, then the three other windows.
TEST(ReportWindowScreens, DISABLED_TemplateWindowsAndReport) {
    for (const std::string lang : {"Rus", "Eng"}) {
        ReportStation r(lang);
        ASSERT_TRUE(r.w) << r.st.Shown();
        r.w->move(0, 0);
        r.w->show();
        // Pages count from 0, so this is the third one; it must be in front before the first shot.
        r.w->SSTab2->setCurrentIndex(2);
        report::ReportAdditions& a = *r.st.ws.reportAdditions;
        QImage head(300, 40, QImage::Format_RGB32);
        head.fill(QColor(30, 60, 120));
        head.save(QString::fromStdString((r.st.App() / "head.png").string()), "PNG");
        // The ini entry holds the bare name of the picture just saved in the application folder.
        platform::WriteProfileString(r.st.ws.ctx.MainIniPath, "Report", "FileTitle", "head.png", r.st.ws.ctx.codePage);
        platform::ui::RichTextBox writer;
        writer.Caret().SetSelText(lang == "Rus" ? "Лёгочные поля без очаговых и инфильтративных теней."
                                                : "Lung fields clear, no focal or infiltrative shadows.");
        writer.SaveFile((r.st.App() / "Template" / "Norm.rtf").string());
        // The record is 84 bytes long. Offsets 0, 1 and 2 are InsertTitle, InsertData and
        // InsertImage, so setting these three turns on the title, the data block and the picture
        // and leaves the rest zero.
        std::string rid(84, '\0');
        rid[0] = rid[1] = rid[2] = 1;
        std::ofstream((r.st.App() / "Template" / "Norm.rid"), std::ios::binary) << rid;
        // A second template with the same text but no settings record. Both files have to be on
        // disk before the template list is filled below.
        writer.SaveFile((r.st.App() / "Template" / (lang == "Rus" ? "Колено.rtf" : "Knee.rtf")).string());
        // The editor is emptied first, so that the shot shows what the norm template puts in and
        // not an earlier text.
        r.editor().EmptyEditor();
        a.ВставитьСписокПользовательскихШаблонов();
        a.Command_TemplateNorm_Click();
        r.w->Combo_Template->setCurrentIndex(0);
        // With the caret at the start, the shot is taken from the top of the report.
        r.editor().CaretToStart();
        EXPECT_TRUE(testkit::ShootScreen("report_template", lang));
        // The norm sheet with the shown examination's block.
        examstore::ExamRecord& e = r.st.ws.store.ExamList[std::size_t(r.st.ws.store.CurExamIndex)];
        // The variable is a reference into the store's list, so this changes the stored
        // examination itself, which the norm sheet is opened for afterwards.
        e.analysisResult = 2;
        const exambook::BookTexts& t = r.st.ws.book->texts;
        // The key is the organ's caption, a slash and the type text. Its index 2 goes with the
        // analysisResult of 2 set above, so change the two together.
        platform::WriteProfileString(r.st.ws.ctx.MainIniPath, "Print",
                                     t.ExamCaptions[std::size_t(e.organNumber)] + "/" + t.ExamTypeTexts[2],
                                     lang == "Rus" ? "Патологии не выявлено." : "No pathology found.",
                                     r.st.ws.ctx.codePage);
        a.Menu_PrintNorm_Click();
        if (a.NormSheet()) {
            a.NormSheet()->move(420, 40);
            EXPECT_TRUE(testkit::ShootScreen("Form_PrintNorm", lang));
            // Closed through its own command before Windows builds another sheet below; that
            // second one is not photographed.
            a.NormSheet()->Command_Close_Click();
        }
        Windows all(r);
        // The list names QWidget* because the three pointers have different types, from which no
        // common element type could be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{&all.newTemplate, &all.editor, &all.record}) {
            w->move(420, 200);
            w->show();
            // The object name becomes the picture's name. Hiding the window afterwards keeps it
            // out of the next shot, which is taken at the same place.
            EXPECT_TRUE(testkit::ShootScreen(w->objectName().toStdString(), lang));
            w->hide();
        }
    }
}

}  // namespace
}  // namespace report_test
