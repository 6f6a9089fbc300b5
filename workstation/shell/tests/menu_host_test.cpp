// The popup-menu host of the loaded main window: its ten menus in order, every item on its
// action or disabled as not built yet, and the items that act by themselves.
#include <gtest/gtest.h>


#include "installed_station.h"
#include "signal_peek.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/rich_text_caret.h"
#include "workstation/shell/menu_handlers.h"
#include "workstation/shell/placeholder_links.h"

namespace shell_test {
namespace {

// Members are destroyed in reverse order, so the window goes before the station whose workspace it
// was built on. Keep st declared ahead of w.
struct Loaded {
    explicit Loaded(const char* lang = "Eng", bool fileMenu = false) : st(lang) {
        // The image library is reset here and again in the destructor. The call names no object,
        // so its state is shared by the whole process and would otherwise carry over between
        // tests.
        platform::ixo::ResetIxoLibrary();
        if (fileMenu)
            platform::WriteProfileString(st.ws.ctx.MainIniPath, "TEST", "ShowFileMenu", "1", st.ws.ctx.codePage);
        // Everything the window reads while loading has to be in place first: the ini key for the
        // file menu, the login flag and the two exposed examinations. Only then is the form
        // created and loaded.
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(2);
        w = std::make_unique<shell::Form_Main>(st.ws);
        EXPECT_EQ(w->Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    }
    ~Loaded() { platform::ixo::ResetIxoLibrary(); }
    // Finds an action by its object name, not by its translated text, so callers work in either
    // language. Most callers use the result without a null check.
    QAction* Item(const char* name) const { return w->Menuc->Item(name); }
    InstalledStation st;
    std::unique_ptr<shell::Form_Main> w;
};

// Collects the texts in menu order, leaving out hidden items and separators, so the comparison is
// with what the user can read.
std::vector<std::string> Shown(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* a : menu.actions())
        if (a->isVisible() && !a->isSeparator()) texts.push_back(a->text().toStdString());
    return texts;
}

TEST(MenuHost, TenMenusInOrderAndEveryItemActsOrIsADisabledPlaceholder) {
    // The ini key is read while the window loads, so each value needs a station and window of its
    // own.
    for (bool fileMenu : {false, true}) {
        Loaded l("Eng", fileMenu);
        std::vector<std::string> names;
        for (const QMenu* m : l.w->Menuc->Menus()) names.push_back(m->objectName().toStdString());
        EXPECT_EQ(names, (std::vector<std::string>{"Menu_ScreenTest", "m1", "Menu_Shortcat", "Menu_Applications",
                                                   "Menu_File", "Menu_ReportEdit", "Menu_MedDisk", "Menu_Print",
                                                   "Menu_Thumhals", "Menu_Labels"}));
        // Offending items are gathered and reported together after the loop, so one failing run
        // names them all.
        std::vector<std::string> idle;
        for (const QMenu* m : l.w->Menuc->Menus()) {
            for (const QAction* a : m->actions()) {
                if (a->isSeparator() || !a->isVisible()) continue;
                EXPECT_FALSE(a->text().isEmpty()) << a->objectName().toStdString();
                // Looks only at whether a slot is connected and never triggers the item, so no
                // menu command runs here. An enabled item without a connection is reported, a
                // disabled one only if it is not a marked placeholder.
                const bool acts = SignalPeek::Connected(*a, "triggered(bool)");
                // Disabled by role or state it may act; disabled without acting it must be a placeholder.
                if (!acts && (a->isEnabled() || !shell::IsPlaceholderControl(*a)))
                    idle.push_back(a->objectName().toStdString() + (a->isEnabled() ? " acts on nothing" : " disabled, no placeholder"));
            }
        }
        EXPECT_TRUE(idle.empty()) << testkit::Lines(idle);
        // With the key set only the number of visible items is checked. Without it the five
        // remaining texts must match exactly and in order.
        const std::vector<std::string> file = Shown(*l.w->Menuc->Menu_File);
        if (fileMenu) {
            EXPECT_EQ(file.size(), 9u) << testkit::Lines(file);
        } else {
            EXPECT_EQ(file, (std::vector<std::string>{"Restore database", "Renumber records", "Repeat capture",
                                                      "TFT Test", "COM Test"}));
        }
    }
}

TEST(MenuHost, FieldLabelItemsInRussianForAnyCaseOfTheLanguageCode) {
    // The station is built in English both times and only LangCode is changed afterwards, so the
    // texts can depend on nothing but that code. Lower-case "rus" must select Russian just as
    // "RUS" does in the disc summary.
    for (const char* code : {"rus", "Eng"}) {
        InstalledStation st("Eng");
        st.ws.ctx.LangCode = code;
        shell::Form_Menuc menuc;
        menuc.Form_Load(st.ws.ctx);
        const bool rus = std::string(code) == "rus";
        EXPECT_EQ(menuc.Item("Menu_HideLabel")->text().toStdString(), rus ? "Скрыть поле" : "Hide") << code;
        EXPECT_EQ(menuc.Item("Menu_RenameLabel")->text().toStdString(), rus ? "Переименовать поле" : "Rename");
        EXPECT_EQ(menuc.Item("Menu_ShowLabel")->text().toStdString(), rus ? "Показать поле" : "Show");
    }
}

TEST(MenuHost, DefaultColumnWidthsSetAllFourteenColumns) {
    Loaded l;
    // A hidden column reports a width of 0 in Qt, so expecting 100 for column 3 also proves that
    // it was shown again. Column 12 stands for one that was merely dragged narrow.
    l.w->ListView_Exam->setColumnHidden(3, true);
    l.w->ListView_Exam->setColumnWidth(12, 2);
    l.Item("Menu_RestoreHeaderSize")->trigger();
    for (int c = 0; c < 14; ++c) EXPECT_EQ(l.w->ListView_Exam->columnWidth(c), 100) << c;
}

TEST(MenuHost, MedicalDiscSummary) {
    InstalledStation st("Eng");
    const fs::path index = st.dir.path() / "in.dat";
    // The size is the byte count divided by 1048576 and rounded with halves going to the even
    // number: 2621440 is 2.5 and gives 2, while 3670016 is 3.5 and gives 4. A fractional part such
    // as ".0000" is accepted, and a missing index gives zeros but still one DICOMDIR.
    struct Case {
        const char* lang;
        const char* content;  // nullptr: no file
        std::string text;
    } cases[] = {
        {"Eng", "[MD]\r\nTS=3145728.0000\r\nCnt=12\r\n",
         "On medical disc: DICOM files = 12, DICOMDIR files = 1, total size = 3 Mb"},
        {"Eng", "[MD]\r\nTS=2621440\r\nCnt=1\r\n", "On medical disc: DICOM files = 1, DICOMDIR files = 1, total size = 2 Mb"},
        {"RUS", "[MD]\r\nTS=3670016\r\nCnt=3\r\n",
         "На медицинском диске: DICOM файлов = 3, DICOMDIR файлов = 1, суммарный объем = 4 Мб"},
        {"Eng", nullptr, "On medical disc: DICOM files = 0, DICOMDIR files = 1, total size = 0 Mb"},
    };
    for (const Case& c : cases) {
        // Removes the file of the previous case, otherwise the case without content would read old
        // numbers.
        fs::remove(index);
        if (c.content) testkit::WriteBytes(index, c.content);
        st.ws.ctx.LangCode = c.lang;
        EXPECT_EQ(shell::MedicalDiscSummary(st.ws.ctx, index.string()), c.text);
    }
    // The item reads the disc index on C: and shows the summary plainly.
    Loaded l;
    // Drops messages raised while loading, so the count of one below belongs to the menu item
    // alone.
    l.st.boxes.Clear();
    l.Item("Menu_Info")->trigger();
    ASSERT_EQ(l.st.boxes.shown().size(), 1u);
    EXPECT_EQ(l.st.boxes.shown()[0].icon, platform::ui::MsgIcon::None);
    // Only the part that does not depend on the index is compared, because this path is not chosen
    // by the test.
    EXPECT_NE(l.st.boxes.shown()[0].text.find("DICOMDIR files = 1"), std::string::npos);
}

TEST(MenuHost, PrintProfilesRestoredWhereASavedCopyExists) {
    Loaded l;
    const fs::path app = l.st.App();
    fs::create_directories(app / "Print");
    // The profile beside the program has no saved "S" copy yet and must stay as it is. The one
    // under Print has such a copy and must take its content.
    testkit::WriteBytes(app / "OvPrintModule.INI", "own");
    testkit::WriteBytes(app / "Print" / "OvPrintModule.INI", "own");
    testkit::WriteBytes(app / "Print" / "OvPrintModuleS.INI", "saved");
    l.Item("Menu_RestorePrintProfiles")->trigger();
    EXPECT_EQ(testkit::ReadBytes(app / "OvPrintModule.INI"), "own");
    EXPECT_EQ(testkit::ReadBytes(app / "Print" / "OvPrintModule.INI"), "saved");
    testkit::WriteBytes(app / "OvPrintModuleS.INI", "");  // empty: not a saved profile
    l.Item("Menu_RestorePrintProfiles")->trigger();
    EXPECT_EQ(testkit::ReadBytes(app / "OvPrintModule.INI"), "own");
}

// A disc carrying the viewer is opened with the viewer installed here, never the disc's.
TEST(MenuHost, DiscCheckStartsTheInstalledViewerOnTheDiscFolder) {
    Loaded l;
    const fs::path drives = l.st.dir.path() / "drives";
    // Within this scope drive letters resolve to folders under "drives", so the folder "L" plays
    // the disc in drive L. The map is declared before the scope object that refers to it and so
    // outlives it.
    platform::DriveMap map(drives);
    platform::ScopedDriveMap scoped(map);
    const fs::path disc = drives / "L";
    fs::create_directories(disc);
    QAction* check = l.Item("Menu_CheckMedicalDisk");
    check->trigger();
    EXPECT_TRUE(l.st.started.empty());  // no viewer on the disc
    testkit::WriteBytes(disc / "Dovex.exe", "the disc's own copy");
    const fs::path installed = l.st.App() / "Dovex.exe";
    check->trigger();
    EXPECT_TRUE(l.st.started.empty());  // none installed here
    testkit::WriteBytes(installed, "#!/bin/sh\n");
    fs::permissions(installed, fs::perms::owner_all);
    check->trigger();
    // Program and argument are recorded as two entries. The size is asserted first because both
    // are indexed below.
    ASSERT_EQ(l.st.started.size(), 2u);
    EXPECT_EQ(fs::path(l.st.started[0]), installed);
    // Both sides are normalised, since the same folder may be spelled differently, for instance
    // through a symbolic link.
    EXPECT_EQ(fs::weakly_canonical(l.st.started[1]), fs::weakly_canonical(disc));
}

TEST(MenuHost, ThumbnailChoiceSelectsTheExamOfTheKey) {
    Loaded l;
    // The key is set directly instead of opening the popup over a thumbnail. It holds an
    // examination id, here that of the first examination, hence index 0.
    l.st.ws.book->ThumbnailKey = l.st.ws.store.ExamList[0].ExamId;
    l.Item("Menu_Выбрать")->trigger();
    EXPECT_EQ(l.st.ws.store.CurExamIndex, 0);
    // Compares pointers: the thumbnail panel must use the very menu object that the menu host
    // owns.
    EXPECT_EQ(l.st.ws.book->Panel().Menu_Thumhals, l.w->Menuc->Menu_Thumhals);
}

// The thumbnail menu's insertion puts the examination's preview into the report: after a
// selection's first character, with the selection gone and the caret behind the picture.
TEST(MenuHost, ThumbnailInsertionPutsThePreviewIntoTheReport) {
    Loaded l;
    QAction* insert = l.Item("Menu_ВставитьВПротокол");
    ASSERT_TRUE(insert && insert->isEnabled());
    auto& report = *l.w->RichTextBox_Report;
    const std::string id = l.st.ws.store.ExamList[1].ExamId;
    const fs::path preview = l.st.Work() / "BMP" / ("m" + id + ".bmp");
    // A preview may already exist, and the second pass of the loop below needs it to be absent.
    fs::remove(preview);
    report.setPlainText("Findings");
    platform::ui::RichTextCaret caret(report);
    // Selects "ndi" in "Findings". Insertion follows its first character, so the picture lands at
    // index 3 and the caret at 4.
    caret.SetSelStart(2);
    caret.SetSelLength(3);

    for (const std::string& key : {std::string("no such exam"), id}) {  // no row; no preview
        l.st.ws.book->ThumbnailKey = key;
        insert->trigger();
        EXPECT_EQ(report.ObjectCount(), 0) << key;
    }
    // QImage::save does not create folders, so the preview's folder has to exist first.
    fs::create_directories(preview.parent_path());
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    ASSERT_TRUE(picture.save(QString::fromStdString(preview.string()), "BMP"));
    insert->trigger();
    EXPECT_EQ(report.ObjectCount(), 1);
    // With the picture's placeholder character taken out the text is unchanged: the selection is
    // dropped, but its letters are not replaced.
    EXPECT_EQ(report.toPlainText().remove(QChar::ObjectReplacementCharacter), "Findings");
    EXPECT_EQ(report.toPlainText().indexOf(QChar::ObjectReplacementCharacter), 3);
    EXPECT_EQ(caret.SelLength(), 0);
    EXPECT_EQ(caret.SelStart(), 4);
}

}  // namespace
}  // namespace shell_test
