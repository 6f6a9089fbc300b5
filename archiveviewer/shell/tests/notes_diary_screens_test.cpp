// The note window and the diary as a person sees them, in both languages: nothing cut off,
// overlapping or empty; and, run by hand under a virtual screen, their pictures.
#include <gtest/gtest.h>

#include "archiveviewer/shell/form_calendar.h"
#include "archiveviewer/shell/form_message.h"
#include "archiveviewer/shell/tests/viewer_station.h"
#include "archiveviewer/shell/viewer_note.h"
#include "core/layout_font.h"
#include "testkit/screen_shot.h"
#include "testkit/window_check.h"

namespace archiveviewer::testing {
namespace {

// Starts the viewer in one language, puts a pending note about one patient into it and builds the
// note window and the diary on that viewer. One test measures the windows for layout faults, the
// other fills them and takes pictures. Load has to run before a window is built, because the
// windows are constructed from *v and the language is read from the settings written there. The
// windows live inside the loop body, so they are gone before Load starts the viewer for the next
// language.
class NotesAndDiary : public ViewerStation {
  public:
    // Returns void because ASSERT_EQ can only be used in a void function. The settings are written
    // before Start so that the viewer starts with them.
    void Load(const char* lang) {
        core::SubstituteLayoutFont();
        Set("Main", "Lang", lang);
        Set("UserName", "Number", "3");
        Set("UserName", "Console02", lang == std::string("Rus") ? "Рентген" : "X-ray room");
        ASSERT_EQ(Start(), ViewerStartResult::Running);
        v->PendingViewerNote = PendingNoteFromRow({"CHT", "Chest", "Frontal", "Иванова", "Мария", "Петровна",
                                                   "1970/05/12", "F", "ABC2007030314000001"});
    }
    static std::string NoText(const std::string&, const std::string&) { return ""; }
};

TEST_F(NotesAndDiary, NothingCutOverlappingOrEmptyInEitherLanguage) {
    for (const char* lang : {"Rus", "Eng"}) {
        SCOPED_TRACE(lang);
        Load(lang);
        Form_Message note(*v);
        note.Form_Load();
        note.Text1->setPlainText("Please repeat the lateral view");
        note.show();
        auto faults = testkit::WindowFaults(note, NoText);
        EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);
        // The same window is measured a second time at another size, so a control that fits only
        // at the initial size is caught too.
        note.resize(700, 400);
        faults = testkit::WindowFaults(note, NoText);
        EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);

        Form_Calendar diary(*v);
        diary.Form_Load();
        diary.show();
        faults = testkit::WindowFaults(diary, NoText);
        EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);
        diary.close();
    }
}

// The DISABLED_ prefix makes GoogleTest skip this test unless disabled tests are asked for, since
// the pictures need a screen.
TEST_F(NotesAndDiary, DISABLED_NoteWindowAndDiary) {
    for (const char* lang : {"Rus", "Eng"}) {
        Load(lang);
        Form_Message note(*v);
        note.Form_Load();
        note.Combo_Console->setCurrentIndex(1);
        note.Text1->setPlainText(lang == std::string("Rus") ? "Повторить боковую проекцию, плохо видны корни лёгких."
                                                            : "Please repeat the lateral view: the hila are hidden.");
        note.show();
        EXPECT_TRUE(testkit::ShootScreen("vornak_note", lang));
        note.close();

        Form_Calendar diary(*v);
        diary.Form_Load();
        diary.Text_Hour->setText("9");
        diary.Text_Minute->setText("30");
        diary.Text_New->setText(lang == std::string("Rus") ? "Разбор снимков с ординаторами" : "Review films with residents");
        diary.Command_Add_Click();
        diary.Text_Hour->setText("14");
        diary.Text_Minute->setText("00");
        diary.Text_New->setText(lang == std::string("Rus") ? "Консилиум" : "Case conference");
        diary.Command_Add_Click();
        diary.RichTextBox1->setPlainText(lang == std::string("Rus") ? "Заказать плёнку." : "Order film.");
        diary.show();
        EXPECT_TRUE(testkit::ShootScreen("vornak_diary", lang));
        // Both the appointments and the free text are emptied before close(), so the diary closes
        // with nothing left in it for the next language.
        diary.ListView1->clear();
        diary.RichTextBox1->ClearAll();
        diary.close();
    }
}

}  // namespace
}  // namespace archiveviewer::testing
