// Insertions, templates and their conclusion, the norm sheet and the voice note, through the
// toolbar, the hidden buttons and the menus of the real main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <fstream>
#include <set>

#include "core/control_text.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/ui/wave_file.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/dictionary_reload.h"
#include "workstation/examstore/store_paths.h"
#include "workstation/report/form_newtemplate.h"
#include "workstation/report/form_record.h"
#include "workstation/report/form_template.h"
#include "workstation/report/tests/report_station.h"
#include "workstation/shell/placeholder_links.h"

namespace report_test {
namespace {

using platform::ui::MsgResult;
using shell_test::WhenShown;

// Builds the four bytes lowest first whatever the machine's own byte order; the cast to unsigned
// comes before the shift so that a negative value gives its two's complement bytes. 999 is 0x3E7
// and comes out as E7 03 00 00.
std::string Le32(std::int32_t v) {
    std::string b;
    for (int i = 0; i < 4; ++i) b.push_back(char((std::uint32_t(v) >> (8 * i)) & 0xFF));
    return b;
}

// A settings record as another writer would lay it out.
std::string Rid(int title, int data, int image, int physic, int autoConclusion, int type, std::int32_t inst,
                std::int32_t diag, std::int32_t phys, const std::string& text) {
    // Six flag bytes and two zeros fill offsets 0 to 7, the three numbers stand at 8, 12 and 16,
    // the text takes 60 bytes from 20, and four zeros close the record: 8 + 12 + 60 + 4 = 84
    // bytes. The tests below read back by these offsets, so rid[3] is physic and substr(20, 60)
    // the signature. A text over 60 bytes is cut.
    std::string b{char(title), char(data), char(image), char(physic), char(autoConclusion), char(type), 0, 0};
    b += Le32(inst) + Le32(diag) + Le32(phys);
    std::string t = text;
    t.resize(60, '\0');
    return b + t + std::string(4, '\0');
}

// Binary mode keeps zero bytes and line ends as they are on disk, which the offset checks depend
// on. A file that cannot be opened gives an empty string, not an error, so a comparison with
// expected bytes is what reveals it.
std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Adds the template folder and the insertion keys to the loaded station. The base constructor runs
// the before callback and only then loads the main window, so anything the window must find at
// start, such as the user's role or a menu switch, has to be set in before; changes made after
// construction reach a window that is already up.
struct TemplateStation : ReportStation {
    // The dictionaries made once, as a station has them, so that only this test's boxes count.
    explicit TemplateStation(const std::string& lang = "Eng", const std::function<void(InstalledStation&)>& before = {})
        : ReportStation(lang, before) {
        // The reload may raise boxes of its own, so the clearing has to follow it; the other way
        // round, the counts of shown boxes in the tests would start above zero.
        examstore::ЗагрузитьСпискиЗаново(st.ws.ctx, st.ws.store);
        st.boxes.Clear();
    }
    report::ReportAdditions& add() { return *st.ws.reportAdditions; }
    fs::path Templates() const { return st.App() / "Template"; }
    // Saves the text through a real rich text box, so the .rtf is what the program's own control
    // writes. With nullopt no .rid is created, which gives a template without settings. A failed
    // ASSERT leaves only this helper and the calling test runs on.
    void WriteTemplate(const std::string& name, const std::string& text, const std::optional<std::string>& rid) {
        platform::ui::RichTextBox writer;
        writer.Caret().SetSelText(text);
        ASSERT_TRUE(writer.SaveFile((Templates() / (name + ".rtf")).string()));
        if (rid) std::ofstream(Templates() / (name + ".rid"), std::ios::binary) << *rid;
    }
    // Needs a selected examination: a negative index would turn into a huge one in the cast. The
    // reference is to the record current at the time of the call and does not follow a later
    // selection.
    examstore::ExamRecord& Current() { return st.ws.store.ExamList[std::size_t(st.ws.store.CurExamIndex)]; }
    // The key is an action's objectName, not its caption. ToolbarKey gives nullptr for a name the
    // toolbar lacks, and the result is used unchecked, so the name must exist.
    void Key(const char* key) { ToolbarKey(key)->trigger(); }
};

TEST(ReportInsertions, DataBlockWritesTheExposureValuesAsStored) {
    TemplateStation r("Eng");
    ASSERT_TRUE(r.w) << r.st.Shown();
    struct Case {
        std::int32_t mas, tenths;
        std::string dose;
        const char* masLine;
        const char* doseLine;
    };
    // With tenths set the stored number counts tenths, so 125 reads 12.5 and 5 reads 0.5; without
    // it 7 stays 7. The tab in "\t7 mAs" keeps that row from matching the end of "0.7 mAs". A
    // numeric dose is printed with its padding: the six characters "12    " followed by " cGy"
    // give "12     cGy". For NAK and blanks only the Dose label is looked for.
    const Case cases[] = {
        {125, 1, "12    ", "12.5 mAs", "12     cGy"},
        {5, 1, "NAK   ", "0.5 mAs", "\tDose"},
        {120, 1, "      ", "12.0 mAs", "\tDose"},
        {7, 1, " 3.5  ", "0.7 mAs", " 3.5   cGy"},
        {7, 0, "0     ", "\t7 mAs", "0      cGy"},
    };
    for (const Case& c : cases) {
        examstore::ExamRecord& e = r.Current();
        e.mas = c.mas;
        e.masTenths = c.tenths;
        e.doseText = c.dose;
        e.kv = 72;
        // The editor is emptied in each round because the checks search the whole text; a block
        // left from the round before could satisfy them.
        r.editor().EmptyEditor();
        r.Key("PatData");
        const std::string text = r.box().Text();
        EXPECT_NE(text.find(c.masLine), std::string::npos) << c.mas << " " << c.tenths << "\n" << text;
        EXPECT_NE(text.find(c.doseLine), std::string::npos) << c.dose << "\n" << text;
        EXPECT_NE(text.find("\t72 kV"), std::string::npos);
        // Searching backwards from index 1 gives 0 only when the text opens with the line break; a
        // break found at index 1 would give 1 and fail.
        EXPECT_EQ(text.rfind("\r\n", 1), 0u) << "the block starts on a new line";
        EXPECT_NE(text.find("X-ray report"), std::string::npos);
    }
    // SelBold can come back without a value. Here that counts as bold, and in the compact line
    // test it counts as not bold, so in both places an undecided answer fails the check.
    EXPECT_FALSE(r.box().SelBold().value_or(true)) << "the report text after the block is not bold";
}

TEST(ReportInsertions, CompactLineAndRussianLabels) {
    TemplateStation r("Rus");
    ASSERT_TRUE(r.w) << r.st.Shown();
    examstore::ExamRecord& e = r.Current();
    e.surname = "Волкова";
    e.firstName = "Анна";
    e.secondName = "Петровна";
    e.birthDay = "07";
    e.birthMonth = "03";
    e.doseText = "12    ";
    e.historyNumber = "A-17      ";
    r.Key("PatData");
    std::string text = r.box().Text();
    EXPECT_NE(text.find("12     мкЗв"), std::string::npos) << text;
    // The history number keeps the blanks that pad it to ten characters; the program does not trim
    // it in this block.
    EXPECT_NE(text.find("№ иб: A-17      "), std::string::npos) << text;
    // The switch is written while the window is already open, so the key press itself has to read
    // it. The editor is emptied next because the compact line is compared as the whole text, line
    // breaks included.
    platform::WriteProfileString(r.st.ws.ctx.MainIniPath, "Report", "UseTrimData", "1", r.st.ws.ctx.codePage);
    r.editor().EmptyEditor();
    r.Key("PatData");
    text = r.box().Text();
    // Only the day and month of birth were set above; the year 1970 and the exposure date come
    // from the list the station was loaded with.
    EXPECT_EQ(text, "\r\nВолкова Анна Петровна 07.03.1970    X-Ray: 01.01.2025 ID: " + r.Current().ExamId + "\r\n");
    EXPECT_TRUE(r.box().SelBold().value_or(false)) << "bold stays on after the compact line";
}

TEST(ReportInsertions, TitleSizesFallbackAndRefusals) {
    TemplateStation r("Eng");
    ASSERT_TRUE(r.w) << r.st.Shown();
    QImage letterhead(40, 20, QImage::Format_RGB32);
    letterhead.fill(Qt::blue);
    const fs::path png = r.st.App() / "head.png";
    ASSERT_TRUE(letterhead.save(QString::fromStdString(png.string()), "PNG"));
    // Grows a copy of a file to an exact size with zero bytes. The size must not be below that of
    // the source, or the picture itself would be cut.
    auto padTo = [](const fs::path& from, const fs::path& to, std::size_t size) {
        std::string bytes = ReadAll(from);
        bytes.resize(size, '\0');  // a PNG reader stops at its end chunk
        std::ofstream(to, std::ios::binary) << bytes;
    };
    // Both files decode to the same picture, so size alone tells them apart: 500000 bytes is
    // refused and 499999 is still taken.
    padTo(png, r.st.App() / "big.png", 500000);
    padTo(png, r.st.App() / "fits.png", 499999);
    std::ofstream(r.st.App() / "head.txt") << "not a picture";
    const std::string ini = r.st.ws.ctx.MainIniPath;
    const auto cp = r.st.ws.ctx.codePage;
    struct Case {
        const char* report;
        const char* external;
        bool embedded;
    };
    // The Report entry names the title picture, and the External entry serves when Report is
    // empty, as the third row shows. The names are bare and are found in the program folder. An
    // oversized file, a file that is no picture, a missing file and no name at all end alike:
    // nothing embedded and one message box.
    const Case cases[] = {{"fits.png", "", true}, {"big.png", "", false}, {"", "head.png", true},
                          {"head.txt", "", false}, {"", "", false}, {"missing.png", "", false}};
    for (const Case& c : cases) {
        platform::WriteProfileString(ini, "Report", "FileTitle", c.report, cp);
        platform::WriteProfileString(ini, "External", "FileTitle", c.external, cp);
        r.editor().EmptyEditor();
        // The boxes of the previous case are dropped so that the count of 0 or 1 below belongs to
        // this case alone.
        r.st.boxes.Clear();
        r.Key("Title");
        EXPECT_EQ(r.box().ObjectCount(), c.embedded ? 1 : 0) << c.report << c.external;
        EXPECT_EQ(r.st.boxes.shown().size(), c.embedded ? 0u : 1u) << c.report << c.external;
    }
    // A selection is kept: the picture goes one character after its start.
    platform::WriteProfileString(ini, "Report", "FileTitle", "head.png", cp);
    r.editor().EmptyEditor();
    r.Type("abc");
    r.box().Caret().SetSelStart(0);
    r.box().Caret().SetSelLength(3);
    r.Key("Title");
    // Three letters, the picture's own character and one more make five. The new characters stand
    // between "a" and "bc", so the selected "abc" was neither replaced nor moved as a whole.
    EXPECT_EQ(r.box().toPlainText().size(), 3 + 1 + 1);
    EXPECT_TRUE(r.box().toPlainText().startsWith("a"));
    EXPECT_TRUE(r.box().toPlainText().endsWith("bc"));

    r.editor().EmptyEditor();
    // InsImage takes its picture from this file. A copy left from earlier would be pasted by the
    // first key press, so it is removed; a file that is not there is no error for fs::remove.
    fs::remove(r.st.App() / "Temp" / "tmpf2.bmp");
    r.Key("InsImage");
    EXPECT_EQ(r.box().ObjectCount(), 0) << "no copied picture, nothing pasted";
    ASSERT_TRUE(letterhead.save(QString::fromStdString((r.st.App() / "Temp" / "tmpf2.bmp").string()), "BMP"));
    r.Key("InsImage");
    EXPECT_EQ(r.box().ObjectCount(), 1);
}

TEST(ReportTemplates, ListShowsTheFolderAndSelectsTheCurrentName) {
    TemplateStation r("Eng");
    ASSERT_TRUE(r.w) << r.st.Shown();
    r.add().ВставитьСписокПользовательскихШаблонов();
    // An empty folder leaves the combo without entries and without a selection, which is the
    // starting point for the counts below.
    EXPECT_EQ(r.w->Combo_Template->count(), 0);
    EXPECT_EQ(r.w->Combo_Template->currentIndex(), -1);
    r.WriteTemplate("Knee", "k", std::nullopt);
    r.WriteTemplate("Norm", "n", std::nullopt);
    // A file whose whole name is the extension has no template name to show. It is not listed,
    // which is why the count below is 2 with three .rtf files in the folder.
    std::ofstream(r.Templates() / ".rtf") << "{\\rtf1 }";
    r.st.ws.values.CurTemplateName = "Norm";
    r.add().ВставитьСписокПользовательскихШаблонов();
    ASSERT_EQ(r.w->Combo_Template->count(), 2);
    EXPECT_EQ(r.w->Combo_Template->itemText(0).toStdString(), "Knee");
    EXPECT_EQ(r.w->Combo_Template->currentText().toStdString(), "Norm");
    // A current name with no file behind it must leave nothing selected; otherwise a later
    // insertion or deletion would act on a template the user did not choose.
    r.st.ws.values.CurTemplateName = "Gone";
    r.add().ВставитьСписокПользовательскихШаблонов();
    EXPECT_EQ(r.w->Combo_Template->currentIndex(), -1);

    // Delete asks with No preselected, and refuses without a chosen template.
    r.w->Menuc->Menu_DelTemplate->trigger();
    EXPECT_TRUE(r.st.boxes.shown().empty());
    r.w->Combo_Template->setCurrentIndex(0);
    // The answer has to be set before the trigger, because the question is raised and answered
    // while the trigger runs.
    r.st.boxes.Answer(MsgResult::No);
    r.w->Menuc->Menu_DelTemplate->trigger();
    EXPECT_TRUE(fs::exists(r.Templates() / "Knee.rtf"));
    ASSERT_EQ(r.st.boxes.shown().size(), 1u);
    EXPECT_EQ(r.st.boxes.shown()[0].defaultButton, platform::ui::MsgDefault::Second);
    r.st.boxes.Answer(MsgResult::Yes);
    r.w->Menuc->Menu_DelTemplate->trigger();
    EXPECT_FALSE(fs::exists(r.Templates() / "Knee.rtf"));
    // After the deletion the combo has been filled again without Knee, so only Norm is left.
    EXPECT_EQ(r.w->Combo_Template->count(), 1);
}

TEST(ReportTemplates, TemplateTextInsertsWithItsSettingsOrRefuses) {
    TemplateStation r("Eng");
    ASSERT_TRUE(r.w) << r.st.Shown();
    r.WriteTemplate("NoRid", "lonely", std::nullopt);
    // The signature flag is on and the physician code is 999, far past the end of the list, while
    // the signature text itself is valid.
    r.WriteTemplate("Chest", "Lungs clear.", Rid(0, 0, 0, 1, 0, 0, 0, 0, 999, "Dr. Volkova"));
    r.add().ВставитьСписокПользовательскихШаблонов();
    r.editor().EmptyEditor();
    // Three outcomes follow in turn: no choice is passed over silently, a template without its
    // .rid inserts nothing and says so, and a complete one is inserted.
    r.w->Combo_Template->setCurrentIndex(-1);
    r.Key("InsTemp");
    EXPECT_EQ(r.box().Text(), "") << "nothing chosen, nothing inserted";
    EXPECT_TRUE(r.st.boxes.shown().empty());
    r.w->Combo_Template->setCurrentText("NoRid");
    r.Key("InsTemp");
    EXPECT_EQ(r.box().Text(), "");
    EXPECT_TRUE(r.Said("The template or its settings file is missing.")) << r.st.Shown();
    r.w->Combo_Template->setCurrentText("Chest");
    r.Key("InsTemp");
    // A physician code beyond the list gives no name and no closing line break.
    EXPECT_EQ(r.box().Text(), "\r\nLungs clear.\r\nDr. Volkova" + std::string(24, ' ')) << r.box().Text();
}

// Role × AutoConclusion × old result × answer: what reaches the record, the list file and
// the physician's result file.
TEST(ReportTemplates, ConclusionLandsWhereTheRoleSays) {
    struct Case {
        int role, autoConclusion, oldResult;
        MsgResult answer;
        bool taken;
        bool asked;
    };
    // A result is taken only with autoConclusion on. An old result of 0 is filled in without
    // asking; an old 3 differs from the template's 5, so the user is asked and No keeps it; an old
    // 5 already equals the template's, so nothing is asked or taken. Roles 1 and 3 write to the
    // examination record, role 2 to the physician's result file.
    const Case cases[] = {
        {1, 1, 0, MsgResult::Yes, true, false}, {1, 1, 3, MsgResult::Yes, true, true},
        {1, 1, 3, MsgResult::No, false, true},  {1, 1, 5, MsgResult::Yes, false, false},
        {1, 0, 0, MsgResult::Yes, false, false}, {3, 1, 0, MsgResult::Yes, true, false},
        {2, 1, 0, MsgResult::Yes, true, false}, {2, 1, 3, MsgResult::No, false, true},
        {2, 1, 3, MsgResult::Yes, true, true},  {2, 0, 0, MsgResult::Yes, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "role " << c.role << " auto " << c.autoConclusion << " old " << c.oldResult
                                        << " answer " << int(c.answer));
        // The role is set in the callback so that the main window is loaded under it.
        TemplateStation r("Eng", [&](InstalledStation& st) { st.ws.settings.UserMode = c.role; });
        ASSERT_TRUE(r.w) << r.st.Shown();
        // Type 5, institution code 2, diagnosis code 3 and physician code 1 are all different, so
        // a value that lands in the wrong field shows up in the checks below.
        r.WriteTemplate("Norm", "Normal chest.", Rid(0, 0, 0, 0, c.autoConclusion, 5, 2, 3, 1, ""));
        examstore::ExamRecord& e = r.Current();
        // The date and the mark are blanked so that whatever they hold afterwards was written by
        // the template or was left alone.
        e.analysisResult = std::uint8_t(c.oldResult);
        e.diagDate = "        ";
        e.fullMark = "    ";
        const std::string id = e.ExamId;
        const fs::path psd = r.st.Work() / "Physdat" / (id + ".psd");
        std::string oldPsd;
        if (c.role == 2) {
            // The physician's earlier result with an extra text that must survive.
            oldPsd = std::string(1, char(c.oldResult)) + std::string(31, '\0') + "XTRA" + "zz";
            std::ofstream(psd, std::ios::binary) << oldPsd;
        }
        r.st.boxes.Answer(c.answer);
        r.Key("Norm");
        EXPECT_EQ(r.st.boxes.shown().size(), c.asked ? 1u : 0u) << r.st.Shown();
        EXPECT_NE(r.box().Text().find("\r\nNormal chest.\r\n"), std::string::npos);
        EXPECT_EQ(r.add().TemplateConclusionTaken, c.taken);
        // Read after the key press, since the row is refreshed by the insertion.
        const int row = r.w->ListView_Exam->CurrentRow();
        const std::string resultColumn = r.w->ListView_Exam->Text(row, 10);
        if (c.role != 2) {
            EXPECT_EQ(e.analysisResult, c.taken ? 5 : c.oldResult);
            // The date and time are exact digits, 08032025 and 1410, so the check depends on the
            // station running with a fixed clock.
            EXPECT_EQ(e.diagDate, c.taken ? "08032025" : "        ") << "date only with a conclusion";
            EXPECT_EQ(e.diagTime.substr(0, 4), c.taken ? "1410" : e.diagTime.substr(0, 4));
            EXPECT_EQ(e.fullMark, c.taken ? "Full" : "    ");
            EXPECT_EQ(e.referredToCode, c.taken ? 2 : 0);
            // The list file carries the record to the other stations.
            const std::string list = ReadAll(r.st.Work() / "Exams" / "exams.dat");
            // The result is a single byte 1060 bytes after the start of the examination's id,
            // searched from the end of the file. The conversion to int makes a failure print a
            // number instead of a control character.
            const auto at = list.rfind(id);
            ASSERT_NE(at, std::string::npos);
            EXPECT_EQ(int(list[at + 1060]), c.taken ? 5 : c.oldResult);
        } else {
            EXPECT_EQ(e.analysisResult, c.oldResult) << "the physician's station keeps the book";
            const std::string bytes = ReadAll(psd);
            if (!c.taken) {
                EXPECT_EQ(bytes, oldPsd);
            } else {
                // The head holds the result at 0, the codes at 4 and 8, date and time as twelve
                // digits from 12, the physician code at 24 and the mark at 28. The size is still 1
                // + 31 + 6 = 38, so the head was rewritten in place and the text after it neither
                // cut nor doubled.
                ASSERT_EQ(bytes.size(), 38u);
                EXPECT_EQ(bytes[0], 5);
                EXPECT_EQ(bytes.substr(4, 4), Le32(2));
                EXPECT_EQ(bytes.substr(8, 4), Le32(3));
                EXPECT_EQ(bytes.substr(12, 12), "080320251410");
                EXPECT_EQ(bytes.substr(24, 4), Le32(1));
                EXPECT_EQ(bytes.substr(28, 4), "Full");
                EXPECT_EQ(bytes.substr(32, 6), "XTRAzz") << "the physician's extra text stays";
            }
        }
        // This holds for role 2 as well: the list row shows the new result although the record
        // behind it is unchanged.
        if (c.taken) {
            EXPECT_NE(resultColumn, "") << "the row shows the template's result";
        }
    }
}

TEST(ReportTemplates, NormActionOnMissingFilesOpensTheEditorAndExamWithoutImageKeepsItsResult) {
    // The callback runs after the station has written its usual list and before the window loads,
    // so this second list replaces the first.
    TemplateStation r("Eng", [](InstalledStation& st) { st.WriteExposedList(3, true); });
    ASSERT_TRUE(r.w) << r.st.Shown();
    bool editorShown = false;
    // The handler must be registered before the key press, because the editor opens and is closed
    // again while the key is being handled. The flag proves that the handler ran; without it a
    // dialog that never appeared would go unnoticed here.
    WhenShown<report::Form_Template>([&](report::Form_Template& t) {
        editorShown = true;
        EXPECT_EQ(t.windowTitle().toStdString(), "Norm");
        t.RichTextBox_Template->Caret().SetSelText("Template text.");
        t.Command_OK->click();
    });
    r.Key("Norm");
    EXPECT_TRUE(editorShown);
    EXPECT_TRUE(r.Said("The norm template is missing: create it now.")) << r.st.Shown();
    // 84 bytes is the full settings record, the same size that Rid builds.
    EXPECT_EQ(platform::FileSize((r.Templates() / "Norm.rid").string()), 84);
    EXPECT_NE(r.box().Text().find("Template text."), std::string::npos) << "applied once it exists";
    EXPECT_TRUE(r.Said("No image taken yet!")) << r.st.Shown();
}

TEST(ReportTemplates, NewTemplateDialogRefusesBadNamesAndOpensTheEditor) {
    TemplateStation r("Eng");
    ASSERT_TRUE(r.w) << r.st.Shown();
    struct Case {
        const char* name;
        const char* message;
        int caret;
    };
    // The caret is expected just behind the first forbidden character: in "a.b" the dot is at
    // index 1, so the caret goes to 2, and in "x/y:z" the slash decides and not the later colon. A
    // caret of -1 means its position is not checked, as for the name made of blanks.
    const Case cases[] = {{"   ", "Enter the name of the template!", -1},
                          {"a.b", "The name of the template cannot hold", 2},
                          {"x/y:z", "The name of the template cannot hold", 2}};
    for (const Case& c : cases) {
        report::Form_NewTemplate d(r.st.ws.ctx);
        d.Text_NewTemplate->setText(c.name);
        r.st.boxes.Clear();
        d.Command_OK_Click();
        ASSERT_EQ(r.st.boxes.shown().size(), 1u) << c.name;
        EXPECT_NE(r.st.boxes.shown()[0].text.find(c.message), std::string::npos) << r.st.Shown();
        if (c.caret >= 0) {
            EXPECT_EQ(d.Text_NewTemplate->cursorPosition(), c.caret);
        }
    }
    // Two dialogs follow one another within the single trigger below, so both handlers are in
    // place first. The name " x " has blanks around a letter and is accepted.
    WhenShown<report::Form_NewTemplate>([](report::Form_NewTemplate& d) {
        d.Text_NewTemplate->setText(" x ");
        d.Command_OK->click();
    });
    WhenShown<report::Form_Template>([](report::Form_Template& t) {
        t.Check_Data->click();
        t.Command_OK->click();
    });
    r.w->Menuc->Menu_AddTemplate->trigger();
    // The blanks around the name are kept in the file name and, further down, in the combo.
    const std::string rid = ReadAll(r.Templates() / " x .rid");
    ASSERT_EQ(rid.size(), 84u);
    EXPECT_EQ(rid[1], 1);
    // An untouched signature is stored as zero bytes, unlike one that was entered, which is padded
    // with blanks.
    EXPECT_EQ(rid.substr(20, 60), std::string(60, '\0')) << "a signature never entered";
    EXPECT_EQ(r.w->Combo_Template->currentText().toStdString(), " x ");
}

// The text LibreOffice reads from an RTF file, converted headless with a profile of its own
// (a person's LibreOffice may be open), as UTF-8 without its byte order mark.
std::string LibreOfficeText(const fs::path& rtf) {
    // The folder holds both the profile and the converted text and goes away with this object, so
    // the text is read into memory before the return.
    const testkit::TempDir work;
    const testkit::ToolRun run = testkit::RunTool(
        {"soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + (work / "profile").string(),
         "--convert-to", "txt:Text (encoded):UTF8", "--outdir", work.path().string(),
         rtf.string()});
    const fs::path out = work / (rtf.stem().string() + ".txt");
    // A failed run returns its output as the text. The caller's comparison then fails and prints
    // the reason, and no separate error path is needed. The file is looked for as well as the exit
    // code.
    if (run.exitCode != 0 || !fs::exists(out)) return "soffice failed: " + run.output;
    std::string text = testkit::ReadBytes(out);
    if (text.starts_with("\xef\xbb\xbf")) text.erase(0, 3);
    return text;
}

TEST(ReportTemplates, ARussianTemplateSavedInEnglishReadsBackInOtherReaders) {
    // A Russian station whose texts were switched to English: the template keeps its
    // Cyrillic for pandoc, which takes the \\uN form, and for readers that take only the
    // bytes of the font's code page, which the station's code page gives.
    TemplateStation r("Rus");
    ASSERT_TRUE(r.w) << r.st.Shown();
    // Only the language of the texts changes; the code page chosen when the Russian station was
    // loaded stays, and the saved bytes must follow that.
    r.st.ws.ctx.LangCode = "Eng";
    const std::string typed = "Заключение: без патологии, ёж № 5";
    {
        // The form lives in its own block so that it has saved and is gone before the file is
        // read.
        report::Form_Template t(r.st.ws.ctx, r.st.ws.store, (r.Templates() / "Norm.rtf").string());
        t.RichTextBox_Template->Caret().SetSelText(typed);
        t.Command_OK_Click();
    }
    const fs::path file = r.Templates() / "Norm.rtf";
    const std::string bytes = ReadAll(file);
    EXPECT_NE(bytes.find("\\ansicpg1251"), std::string::npos) << bytes;
    // The typed text has no question mark, so one in the file could only stand for a character
    // that could not be encoded.
    EXPECT_EQ(bytes.find('?'), std::string::npos) << "a character lost: " << bytes;
    // The fallback bytes are those of code page 1251 ("З" 0xC7, "ё" 0xB8, "№" 0xB9).
    for (const char* b : {"\\'c7", "\\'b8", "\\'b9"}) EXPECT_NE(bytes.find(b), std::string::npos) << b;
    const testkit::ToolRun pandoc = testkit::RunTool({"pandoc", "-f", "rtf", "-t", "plain", "--wrap=none", file.string()});
    ASSERT_EQ(pandoc.exitCode, 0) << pandoc.output;
    EXPECT_EQ(pandoc.output, typed + "\n");
    EXPECT_EQ(LibreOfficeText(file), typed + "\n");
    platform::ui::RichTextBox back;
    // The code page is set before loading so that the fallback bytes in the file have a meaning
    // for the reader.
    back.SetCodePage(platform::CodePage::Cp1251);
    ASSERT_TRUE(back.LoadFile(file.string()));
    EXPECT_EQ(back.Text(), typed);
}

TEST(ReportTemplates, EditorShowsTheRecordAndKeepsWhatItHides) {
    TemplateStation r("Rus");
    ASSERT_TRUE(r.w) << r.st.Shown();
    r.WriteTemplate("T", "t", Rid(1, 0, 1, 1, 1, 3, 0, 0, 0, "\xcf\xee\xe4\xef\xe8\xf1\xfc"));
    // The setting is written before the form is made, because the form places its controls by it.
    platform::WriteProfileString(r.st.ws.ctx.MainIniPath, "VIEW", "HideAutoConclusion", "1", r.st.ws.ctx.codePage);
    report::Form_Template t(r.st.ws.ctx, r.st.ws.store, (r.Templates() / "T.rtf").string());
    EXPECT_EQ(t.Command_OK->text().toStdString(), "Сохранить");
    EXPECT_TRUE(t.Check_Title->isChecked());
    EXPECT_FALSE(t.Check_Data->isChecked());
    EXPECT_TRUE(t.Options[3]->isChecked());
    EXPECT_EQ(t.Text_Physic->text().toStdString(), "Подпись");
    // The control is hidden by its position, at or below the window's height, and not by its
    // visible flag. It therefore still holds its value, and the save below writes the signature,
    // automatic conclusion and type back unchanged.
    EXPECT_GE(t.Check_AutoPhysic->y(), t.height()) << "the signature lies outside the window";
    t.Command_OK_Click();
    const std::string rid = ReadAll(r.Templates() / "T.rid");
    ASSERT_EQ(rid.size(), 84u);
    EXPECT_EQ(rid[3], 1);
    EXPECT_EQ(rid[4], 1);
    EXPECT_EQ(rid[5], 3);
    EXPECT_EQ(rid.substr(20, 7), "\xcf\xee\xe4\xef\xe8\xf1\xfc");
}

// A signature the editor stored is padded with blanks to its field: the box shows the name
// from its first letter, and saving again keeps the padded field.
TEST(ReportTemplates, EditorShowsAStoredSignatureWithoutItsPadding) {
    for (const char* lang : {"Rus", "Eng"}) {
        TemplateStation r(lang);
        ASSERT_TRUE(r.w) << r.st.Shown();
        // 11 characters and 49 blanks fill the 60-byte field exactly, so Rid adds no zero bytes
        // and the saved field can be compared whole.
        const std::string padded = std::string("Dr. Volkova") + std::string(49, ' ');
        r.WriteTemplate("T", "t", Rid(0, 0, 0, 1, 0, 0, 0, 0, 0, padded));
        report::Form_Template t(r.st.ws.ctx, r.st.ws.store, (r.Templates() / "T.rtf").string());
        t.show();
        QApplication::processEvents();
        EXPECT_EQ(t.Text_Physic->text().toStdString(), "Dr. Volkova") << lang;
        EXPECT_EQ(t.Text_Physic->cursorPosition(), 0) << lang;
        t.Text_Physic->setFocus();
        t.Command_OK_Click();
        EXPECT_EQ(ReadAll(r.Templates() / "T.rid").substr(20, 60), padded) << lang;
    }
}

TEST(ReportNormSheet, CollectsTheBlocksOfTheBrowsedExaminations) {
    TemplateStation r("Eng", [](InstalledStation& st) {
        platform::WriteProfileString(st.ws.ctx.MainIniPath, "VIEW", "ShowNormPrintMenu", "1", st.ws.ctx.codePage);
    });
    ASSERT_TRUE(r.w) << r.st.Shown();
    examstore::ExamRecord& e = r.Current();
    const exambook::BookTexts& t = r.st.ws.book->texts;
    // All records get result 2, so the key built from ExamTypeTexts[2] fits whichever row is
    // browsed, as far as its organ matches.
    for (int i = 0; i < r.st.ws.store.ExamCount; ++i) r.st.ws.store.ExamList[std::size_t(i)].analysisResult = 2;
    // The text for the block is looked up under "organ caption/type text" in the Print section.
    // Both parts are cut at the first control character, so the key must be built the same way
    // here or the entry is not found.
    const std::string key = core::TrimAtControl(t.ExamCaptions[std::size_t(e.organNumber)]) + "/" +
                            core::TrimAtControl(t.ExamTypeTexts[2]);
    platform::WriteProfileString(r.st.ws.ctx.MainIniPath, "Print", key, "No pathology found.", r.st.ws.ctx.codePage);
    QAction* item = r.w->Menuc->Item("Menu_PrintNorm");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isVisible());
    EXPECT_FALSE(shell::IsPlaceholderControl(*item));
    item->trigger();
    ASSERT_TRUE(r.add().NormSheetOpen());
    const std::string block = r.add().NormSheet()->RichTextBox1->Text();
    std::vector<std::string> lines;
    // Collects only the pieces that end in a line break: "a\r\nb\r\nc" gives "a" and "b". Empty
    // lines are kept, so the indexes below count them too.
    for (std::size_t at = 0, next; (next = block.find("\r\n", at)) != std::string::npos; at = next + 2)
        lines.push_back(block.substr(at, next - at));
    ASSERT_GE(lines.size(), 10u) << block;
    EXPECT_EQ(lines[1], "Praxis");
    EXPECT_EQ(lines[3], "Result");
    EXPECT_EQ(lines[4], "");
    EXPECT_NE(lines[6].find(e.ExamId), std::string::npos);
    EXPECT_EQ(lines[7], "No pathology found.");
    EXPECT_EQ(lines[9], "Doctor:");
    EXPECT_EQ(lines[10], std::string(79, '_'));
    // The default is an empty string, so the check passes only if the title was really stored in
    // the settings.
    EXPECT_EQ(core::IniGetStr(r.st.ws.ctx, "Print", "Title1", ""), "Praxis") << "written back";
    item->trigger();
    EXPECT_EQ(r.add().NormSheet()->RichTextBox1->Text().size(), 2 * block.size()) << "twice";
    // Browsing the book while it is open adds each examination selected.
    r.w->Command_ShowListExam->click();
    ASSERT_TRUE(r.st.ws.book->BookViewShown());
    // The row must differ from the current one, or no new examination would be selected.
    const int other = r.w->ListView_Exam->CurrentRow() == 0 ? 1 : 0;
    r.Select(other);
    // Another examination's block may be shorter or longer, so the limit is two and a half blocks
    // and not exactly three.
    EXPECT_GT(r.add().NormSheet()->RichTextBox1->Text().size(), 2 * block.size() + block.size() / 2) << "one more block";
    r.add().NormSheet()->Command_Close_Click();
    // Lets the pending events of the closing run before the sheet's state is asked for.
    QApplication::processEvents();
    EXPECT_FALSE(r.add().NormSheetOpen());
    r.Select(other == 0 ? 1 : 0);
    EXPECT_FALSE(r.add().NormSheetOpen()) << "nothing collects after closing";
    item->trigger();
    EXPECT_EQ(r.add().NormSheet()->RichTextBox1->Text().size(), block.size()) << "a fresh sheet after closing";
}

TEST(ReportVoiceNote, SecondRecordingReplacesTheNoteAndAddsAnObject) {
    TemplateStation r("Eng");
    ASSERT_TRUE(r.w) << r.st.Shown();
    fs::create_directories(r.st.App() / "Sound");
    fs::create_directories(r.st.Work() / "WAV");
    std::vector<std::int16_t> tone(800, 1000);
    int take = 0;
    // The recording window is replaced by a function that writes the file a microphone would have
    // given. The first sample carries the take number, so the two recordings differ, and tone
    // always holds the latest one for the comparisons below.
    r.add().runRecordingWindow = [&](const std::string& recording, const std::string&) {
        ++take;
        tone[0] = std::int16_t(take);
        platform::WriteFileAtomic(recording, platform::ui::PcmWave(tone));
        return true;
    };
    const std::string id = r.Current().ExamId;
    const fs::path note = r.st.Work() / "WAV" / (id + ".wav");
    r.Key("RecSound");
    // After a note is stored the temporary file is put back to the empty template. That is how a
    // later window that records nothing is told from one that does.
    EXPECT_EQ(ReadAll(r.st.App() / "Temp" / "tmp.wav"), platform::ui::EmptyWaveTemplate());
    r.Key("RecSound");
    EXPECT_EQ(ReadAll(note), platform::ui::PcmWave(tone));
    EXPECT_EQ(r.box().ObjectCount(), 2);
    // The second speaker carries the second recording; opening it plays it.
    int found = 0;
    // Adds one for a position whose sound equals the second recording. Two objects are in the text
    // and the sum must be 1, so the first speaker still carries the first take and was not
    // overwritten.
    for (int p = 0; p <= r.box().Length(); ++p)
        if (auto wav = r.box().SoundAt(p)) found += *wav == platform::ui::PcmWave(tone);
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(r.box().onSoundActivated);
    // A recording window that leaves the empty template stores nothing.
    r.add().runRecordingWindow = [](const std::string&, const std::string&) { return true; };
    // The window reports success, yet the file still equals the empty template, so the content
    // decides: no third object and a message instead.
    r.Key("RecSound");
    EXPECT_EQ(r.box().ObjectCount(), 2);
    EXPECT_TRUE(r.Said("Sound is not recorded!")) << r.st.Shown();
}

TEST(ReportVoiceNote, RecordingWindowStopsAfterItsTicksAndCountsTheSeconds) {
    TemplateStation r("Eng");
    ASSERT_TRUE(r.w) << r.st.Shown();
    EXPECT_EQ(r.add().Limits().seconds, 20);
    report::Form_Record window(r.st.ws.ctx, (r.st.App() / "Sound" / "exam.wav").string(), "", 20);
    int saves = 0;
    // The two hooks stand in for the sound device, so the window runs without one and its saves
    // can be counted.
    window.startRecording = [] { return true; };
    window.saveRecording = [&] { ++saves; };
    window.show();
    window.MMControl1_Record();
    std::set<std::string> labels;
    int ticks = 0;
    // The timer is driven by hand instead of waiting 20 real seconds. The limit of 500 ends the
    // loop should the window never close.
    while (window.isVisible() && ticks < 500) {
        window.Timer1_Timer();
        labels.insert(window.Label_Sec->text().toStdString());
        ++ticks;
    }
    // The 20 second limit at ten ticks a second is 200, and the window closes one tick earlier. In
    // that time the label passes through exactly 20 values, from 1 to 20, and the recording is
    // saved once.
    EXPECT_EQ(ticks, 199);
    EXPECT_EQ(labels.size(), 20u);
    EXPECT_TRUE(labels.count("1") && labels.count("20"));
    EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace report_test

namespace report_test {
namespace {

TEST(ReportInsertions, PreviousReportIsSearchedUpTo32RowsBackForTheSamePatient) {
    struct Case {
        const char* name;
        int back;           // rows back of the earlier report
        bool rowBeforeSame;  // the row just before is the same patient
        bool found;
    };
    // The search reaches 32 rows back and no further. It also needs the row directly before to be
    // the same patient: in the last case a matching report lies two rows back and is still not
    // found.
    const Case cases[] = {{"32 rows back", 32, true, true},
                          {"33 rows back", 33, true, false},
                          {"the row before", 1, true, true},
                          {"another patient just before", 2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateStation r("Eng", [](InstalledStation& st) { st.WriteExposedList(40); });
        ASSERT_TRUE(r.w) << r.st.Shown();
        examstore::ExamStore& store = r.st.ws.store;
        const int cur = store.CurExamIndex;
        // The earlier report lies up to 33 rows back, so the current row must be far enough down
        // the list for that index to exist.
        ASSERT_GE(cur, 34);
        for (int i = 0; i < store.ExamCount; ++i) {
            examstore::ExamRecord& e = store.ExamList[std::size_t(i)];
            e.surname = "Volkova";
            e.historyNumber = i % 2 ? " 17       " : "17        ";  // trimmed alike
            e.sex = 2;
            // Rows strictly between the earlier report and the current one carry the mark "1", so
            // the search has to pass over them to the first row without it. For 32 back these are
            // the 31 rows from cur - 31 to cur - 1; for 1 back there are none.
            e.previousReportMark = i < cur && i > cur - c.back ? "1" : " ";
        }
        if (!c.rowBeforeSame) store.ExamList[std::size_t(cur - 1)].sex = 1;
        const std::string earlier = store.ExamList[std::size_t(cur - c.back)].ExamId;
        platform::ui::RichTextBox writer;
        writer.Caret().SetSelText("Earlier report.");
        ASSERT_TRUE(writer.SaveFile(r.Report(earlier).string()));
        // This text is only in the editor and not yet on disk, so it would be lost if the earlier
        // report were loaded without saving first.
        r.Type("Today's report.");
        auto* box = r.w->RichTextBox_Report->parentWidget()->findChild<QCheckBox*>("Chck_Previous");
        ASSERT_TRUE(box);
        box->setChecked(true);
        // When nothing is found the program takes the tick out again, so the box's state doubles
        // as the result of the search.
        EXPECT_EQ(box->isChecked(), c.found);
        EXPECT_EQ(store.ExamList[std::size_t(cur)].previousReportMark, c.found ? "1" : " ");
        EXPECT_EQ(r.box().Text().find("Earlier report.") != std::string::npos, c.found) << r.box().Text();
        // While the earlier report is shown the editor moves up to the top of its parent and is
        // disabled, so the old text cannot be edited as today's.
        EXPECT_EQ(r.box().geometry().top(), c.found ? 0 : 32);
        EXPECT_EQ(r.box().isEnabled(), !c.found);
        if (c.found) {
            EXPECT_NE(ReportStation::FileText(r.Report(store.ExamList[std::size_t(cur)].ExamId)).find("Today's report."),
                      std::string::npos)
                << "the current report was saved first";
            // Clearing the tick brings back today's text and the editor's usual height.
            box->setChecked(false);
            EXPECT_NE(r.box().Text().find("Today's report."), std::string::npos);
            EXPECT_EQ(r.box().geometry().height(), 518);
        }
    }
}

}  // namespace
}  // namespace report_test

namespace report_test {
namespace {

// A pick list as another station writes it: the count, then flag byte and 19 characters.
std::string PickList(const std::vector<std::pair<int, std::string>>& entries) {
    // Four bytes of count and 20 bytes per entry, so the three entries used below make 64 bytes. A
    // text over 19 characters is cut, a shorter one is filled with blanks.
    std::string b = Le32(std::int32_t(entries.size()));
    for (const auto& [flag, text] : entries) {
        std::string t = text;
        t.resize(19, ' ');
        b += char(flag) + t;
    }
    return b;
}

TEST(ReportTemplates, EditorShowsAnEntryNoLongerInUseAndOffersOnlyInstalledFonts) {
    TemplateStation r("Eng");
    ASSERT_TRUE(r.w) << r.st.Shown();
    // The list is written after the station has loaded its dictionaries, so the form must take it
    // up when it is made. The stream is a temporary and is closed at the end of this statement,
    // before that happens.
    std::ofstream(r.st.Work() / "Dat" / "phys.dat", std::ios::binary)
        << PickList({{1, "!?"}, {0, "Ivanov"}, {1, "Petrov"}});
    r.WriteTemplate("T", "t", Rid(0, 0, 0, 1, 0, 0, 0, 0, 1, "Dr."));
    report::Form_Template t(r.st.ws.ctx, r.st.ws.store, (r.Templates() / "T.rtf").string());
    // Codes count from zero, so code 1 is Ivanov, whose flag is 0. Dropping him from the box would
    // leave the template's code without an entry, and saving could then change it.
    EXPECT_EQ(t.Combo_PhysDiag->currentText().toStdString(), "Ivanov") << "the stored code's entry, though unused";
    t.Command_OK_Click();
    EXPECT_EQ(ReadAll(r.Templates() / "T.rid").substr(16, 4), Le32(1)) << "the code stays";

    const QStringList installed = QFontDatabase::families();
    // MS Sans Serif is offered even where the system lacks it; the other fonts are visible only if
    // installed.
    for (QAction* a : t.Menu_Font->actions())
        EXPECT_EQ(a->isVisible(), a->text() == "MS Sans Serif" || installed.contains(a->text()))
            << a->text().toStdString();
    // The whole text is selected so that the font commands act on existing characters and the
    // selection's values can be read back.
    t.RichTextBox_Template->selectAll();
    t.FontMenuItem_Click("Menu_FontMSSansSerif");
    EXPECT_EQ(t.RichTextBox_Template->SelFontName().value_or(""), "MS Sans Serif");
    t.FontMenuItem_Click("Menu_FontArialCyr");
    EXPECT_EQ(t.RichTextBox_Template->SelCharSet().value_or(-1), 204);
}

}  // namespace
}  // namespace report_test
