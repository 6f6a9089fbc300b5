// The report panel of the main window: the toolbar and its popup menu, the clear question,
// the shortcut, the format controls that follow the selection, the tab step, printing on
// the configured printer and the hand-off to the word processor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <sys/stat.h>

#include "core/control_text.h"
#include "platform/sys/ini.h"
#include "platform/ui/printers.h"
#include "workstation/report/tests/report_station.h"
#include "workstation/shell/placeholder_links.h"

namespace report_test {
namespace {

using platform::ui::MsgResult;

// An input box answered with a fixed text, or cancelled.
struct FixedInput final : platform::ui::InputBoxes {
    // No value stands for a cancelled box; an empty string is a box confirmed with nothing in it.
    // TabStepQuestion tries both.
    std::optional<std::string> answer;
    std::optional<std::string> Ask(std::string_view, std::string_view, platform::ui::InputEcho,
                                   std::string_view) override {
        return answer;
    }
};

// Runs once per language on a new station, because the captions and tooltips are set up with the
// window.
TEST(ReportPanel, ToolbarHoldsItsEntriesInOrderWithPicturesAndEveryKeyConnected) {
    for (const std::string lang : {"Rus", "Eng"}) {
        SCOPED_TRACE(lang);
        ReportStation r(lang);
        ASSERT_TRUE(r.w) << r.st.Shown();
        std::vector<std::string> keys;
        for (QAction* a : r.w->Toolbar1->actions()) keys.push_back(a->objectName().toStdString());
        // Separators count as entries, so a moved or lost group line fails here as well as a moved
        // key.
        EXPECT_EQ(keys, (std::vector<std::string>{"Title", "PatData", "s1", "InsTemp", "ComboTemplates", "s2", "Norm",
                                                  "s3", "InsImage", "RecSound", "Clear", "s4", "Print", "Word"}));
        for (QAction* a : r.w->Toolbar1->actions()) {
            // Separators and the embedded template list show no picture of their own, so they are
            // left out of the icon and tooltip checks.
            if (a->isSeparator() || a->objectName() == "ComboTemplates") continue;
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
            EXPECT_FALSE(a->toolTip().isEmpty()) << a->objectName().toStdString();
        }
        for (const char* key : {"Title", "PatData", "InsTemp", "Norm", "InsImage", "RecSound", "Clear", "Print", "Word"}) {
            EXPECT_TRUE(r.ToolbarKey(key)->isEnabled()) << key;
            EXPECT_FALSE(shell::IsPlaceholderControl(*r.ToolbarKey(key))) << key;
        }
        EXPECT_FALSE(shell::IsPlaceholderControl(*r.w->Combo_Template));
        EXPECT_EQ(r.box().geometry().top(), 32);
        EXPECT_EQ(r.box().geometry().height(), 518);
        // Visibility can only be tested in a shown window with the report's tab in front: Qt
        // reports widgets on a hidden page as not visible. The events are processed so that the
        // layout is finished before sizes are read.
        r.w->show();
        r.w->SSTab2->setCurrentIndex(2);
        QApplication::processEvents();
        // The editor starts at 32 and is 518 high, so its parent needs at least 32 + 518 = 550.
        EXPECT_GE(r.box().parentWidget()->height(), 550) << "the editor is not cut off";
        for (QAction* a : r.w->Toolbar1->actions()) {
            // A key that does not fit goes to the toolbar's overflow and its widget is hidden,
            // which a check of the action alone would miss.
            const QWidget* shown = r.w->Toolbar1->widgetForAction(a);
            EXPECT_TRUE(shown && shown->isVisible()) << a->objectName().toStdString() << " is not in the overflow";
        }
        const std::vector<std::string> faults = r.st.Faults(*r.box().parentWidget(), "Form_Main");
        EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);
    }
}

TEST(ReportPanel, AssistantCannotChangeTheReportAndTheSwitchesFollowTheBookView) {
    // The role is set in the set-up function, before the window exists, since the test looks at
    // the state the window starts with.
    ReportStation assistant("Eng", [](InstalledStation& st) { st.ws.settings.UserMode = 3; });
    ASSERT_TRUE(assistant.w) << assistant.st.Shown();
    EXPECT_FALSE(assistant.w->Toolbar1->isEnabled());
    EXPECT_FALSE(assistant.box().isEnabled());
    EXPECT_FALSE(assistant.w->Command_MSWord->isEnabled());

    ReportStation r;
    ASSERT_TRUE(r.w) << r.st.Shown();
    report::ReportControls& c = r.editor().Controls();
    struct Case {
        bool filtered;
        int showForFiltered;
        bool templateText;
    };
    // Inserting template text stays possible only when the list is filtered and the setting is 1.
    // The other two rows switch off one condition each.
    for (const Case& k : {Case{false, 1, false}, Case{true, 0, false}, Case{true, 1, true}}) {
        r.st.ws.store.ExamListFiltered = k.filtered;
        // The setting is changed in the main ini file and not in memory, and the next call must
        // already follow it.
        platform::WriteProfileString(r.st.ws.ctx.MainIniPath, "VIEW", "ShowComboPat_forFiltered",
                                     std::to_string(k.showForFiltered), r.st.ws.ctx.codePage);
        r.editor().ЗапретитьВставкиИзображенияВПротокол();
        EXPECT_EQ(c.Command_InsertTemplateText->isEnabled(), k.templateText);
        // These seven go off in all three cases; the filter and the setting make no difference to
        // them.
        for (QWidget* off : std::initializer_list<QWidget*>{c.Command_Title, c.Command_InsertDataExam, c.Command_Paste,
                                                            c.Command_Sound, c.Ch_AddTextCont, c.Command_AddTemplate,
                                                            c.Command_RemoveTemplate})
            EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
        // Switching on again ends each round, so the next case starts from enabled controls and
        // its switched-off state is really its own.
        r.editor().РазрешитьВставкиИзображенияВПротокол();
        EXPECT_TRUE(c.Command_Title->isEnabled());
        EXPECT_TRUE(c.Command_InsertTemplateText->isEnabled());
    }

    // The text-block box moves the editor down and back.
    const QRect placed = r.box().geometry();
    c.Ch_AddTextCont->click();
    // Only the top edge moves, by 32; the bottom stays, so the editor becomes 32 lower in height
    // and does not run out of its parent.
    EXPECT_EQ(r.box().geometry(), placed.adjusted(0, 32, 0, 0));
    c.Ch_AddTextCont->click();
    EXPECT_EQ(r.box().geometry(), placed);
}

TEST(ReportPanel, ClearAsksInEveryLanguageAndTheToolbarMenuClearsToo) {
    for (const auto& [lang, question] : {std::pair{"Rus", "Вы действительно хотите очистить протокол?"},
                                         std::pair{"Eng", "Do you really want to clear the report?"}}) {
        SCOPED_TRACE(lang);
        ReportStation r(lang);
        ASSERT_TRUE(r.w) << r.st.Shown();
        r.box().setPlainText("Заключение");
        // An embedded object is added to the text because clearing has to remove both, and each is
        // checked separately below.
        r.box().InsertSound("RIFF....WAVE");
        r.st.boxes.Clear();
        // The answer is queued before the key is triggered: the question is asked inside
        // trigger(), which returns only after it is answered.
        r.st.boxes.Answer(MsgResult::No);
        r.ToolbarKey("Clear")->trigger();
        EXPECT_EQ(r.st.Shown(), question);
        EXPECT_EQ(r.st.boxes.shown().back().defaultButton, platform::ui::MsgDefault::Second) << "No preselected";
        EXPECT_EQ(r.box().ObjectCount(), 1);
        EXPECT_FALSE(r.box().Text().empty());

        // A right click on the toolbar opens the report menu; its last item clears.
        QMenu* menu = r.w->Menuc->Menu_ReportEdit;
        // The signal is emitted directly in place of a right click, which tests the connection to
        // the menu without depending on mouse positions.
        emit r.w->Toolbar1->customContextMenuRequested(QPoint(10, 10));
        EXPECT_TRUE(menu->isVisible());
        // The popup is closed before its item is triggered, so no open menu is left over when the
        // question appears.
        menu->hide();
        QAction* clear = r.w->Menuc->Item("Menu_ClearReport");
        ASSERT_TRUE(clear->isEnabled());
        EXPECT_EQ(clear->text().toStdString(), "Очистить протокол");
        r.st.boxes.Answer(MsgResult::Yes);
        clear->trigger();
        EXPECT_EQ(r.box().ObjectCount(), 0);
        EXPECT_TRUE(r.box().Text().empty());
    }
}

// Starting at row 0, the search has to pass row 1, whose result is 2, and stop at row 2, whose
// result is 0. Landing on row 1 would mean that it merely moves down by one.
TEST(ReportPanel, CtrlQSelectsTheNextExaminationWithoutADescription) {
    ReportStation r("Eng", [](InstalledStation& st) {
        // Row 1 is described; rows 0 and 2 are not.
        st.WriteExposedList(3, false, [](examstore::ExamRecord& rec, int i) { rec.analysisResult = i == 1 ? 2 : 0; });
    });
    ASSERT_TRUE(r.w) << r.st.Shown();
    r.Select(0);
    // The event carries control character 17, which is what Ctrl+Q produces as text. It is sent to
    // the editor itself, because the shortcut has to work while the caret is in the report.
    QKeyEvent ctrlQ(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, QString(QChar(17)));
    QApplication::sendEvent(&r.box(), &ctrlQ);
    EXPECT_EQ(r.w->ListView_Exam->CurrentRow(), 2);
    EXPECT_EQ(r.box().Text().find('q'), std::string::npos) << "the key types nothing";
}

TEST(ReportPanel, FormatControlsFollowTheSelectionAndSetIt) {
    ReportStation r;
    ASSERT_TRUE(r.w) << r.st.Shown();
    report::ReportControls& c = r.editor().Controls();
    EXPECT_EQ(c.Combo_FontSize->count(), 16);
    EXPECT_EQ(c.Combo_FontSize->itemText(0), "8");
    EXPECT_EQ(c.Combo_FontSize->itemText(15), "72");
    // A size outside the list is looked up too, so a list that simply counts upwards would be
    // noticed.
    EXPECT_EQ(c.Combo_FontSize->findText("13"), -1);
    EXPECT_GT(c.Combo_Font->count(), 0);
    EXPECT_FALSE(c.holder->isVisible());

    platform::ui::RichTextBox& box = r.box();
    box.ClearAll();
    // A face of the list: a face it does not hold ends the refresh before the styles.
    box.SetSelFontName(c.Combo_Font->itemText(0).toStdString());
    platform::ui::RichTextCaret caret = box.Caret();
    // Positions used below: "abc" is 0 to 2, the blank is 3, "def" is 4 to 6, and 7 is the end.
    caret.SetSelText("abc def");
    caret.SetSelStart(0);
    caret.SetSelLength(3);
    c.Ch_Font[0]->click();  // bold
    c.Check_Aligm[1]->click();  // centre
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelAlignment(), platform::rtf::Alignment::Centre);
    // The alignment boxes exclude each other: pressing centre has to release left.
    EXPECT_FALSE(c.Check_Aligm[0]->isChecked());
    // Position 5 lies in "def", which was not made bold. Alignment belongs to the whole paragraph,
    // so the centre box stays pressed there.
    caret.SetSelStart(5);
    EXPECT_FALSE(c.Ch_Font[0]->isChecked()) << "the refresh follows the caret";
    EXPECT_TRUE(c.Check_Aligm[1]->isChecked());
    // Back inside "abc" the bold box must come on again, with no click in between.
    caret.SetSelStart(1);
    EXPECT_TRUE(c.Ch_Font[0]->isChecked());

    // Raised: the caret goes behind, what follows is on the baseline; pressed again on the
    // raised characters, they go back.
    caret.SetSelStart(4);
    caret.SetSelLength(3);
    c.Command_UpSymbol->click();
    // The selection began at 4 and was 3 long, so the caret ends at 7 with nothing selected.
    // Otherwise the "!" typed next would replace the raised characters.
    EXPECT_EQ(caret.SelStart(), 7);
    EXPECT_EQ(caret.SelLength(), 0);
    caret.SetSelText("!");
    const platform::rtf::Document d = box.Document();
    // The four runs are the bold "abc", the plain blank, the raised "def" and the "!" on the
    // baseline.
    ASSERT_EQ(d.paragraphs[0].runs.size(), 4u);
    EXPECT_EQ(d.paragraphs[0].runs[2].text, "def");
    EXPECT_EQ(d.paragraphs[0].runs[2].format.raise, 6);
    EXPECT_EQ(d.paragraphs[0].runs[3].format.raise, 0);
    // The press has moved the caret behind the characters, so they must be selected again before
    // each further press or query.
    caret.SetSelStart(4);
    caret.SetSelLength(3);
    c.Command_UpSymbol->click();
    caret.SetSelStart(4);
    caret.SetSelLength(3);
    EXPECT_EQ(box.SelCharOffset(), 0);

    // The user font: set at the insertion point when there is one, untouched without.
    r.st.ws.ctx.UserFont = "";
    // With nothing selected, a font applies to what is typed next. That is why the second half
    // types an "x" at the start and selects it to read the font back.
    caret.SetSelStart(0);
    const std::optional<std::string> before = box.SelFontName();
    r.st.ws.report->УстановитьFontRTReport();
    EXPECT_EQ(box.SelFontName(), before);
    r.st.ws.ctx.UserFont = "Liberation Serif";
    r.st.ws.report->УстановитьFontRTReport();
    caret.SetSelText("x");
    caret.SetSelStart(0);
    caret.SetSelLength(1);
    EXPECT_EQ(box.SelFontName(), "Liberation Serif");
}

// The colour button opens the real colour dialog: a chosen colour goes on the selection and is
// offered first next time; a cancel changes nothing.
TEST(ReportPanel, ColourDialogColoursTheSelectionAndACancelKeepsIt) {
    ReportStation r;
    ASSERT_TRUE(r.w) << r.st.Shown();
    report::ReportControls& c = r.editor().Controls();
    platform::ui::RichTextBox& box = r.box();
    box.ClearAll();
    platform::ui::RichTextCaret caret = box.Caret();
    caret.SetSelText("abc def");

    // Answers the dialog when it is up: a colour, or a cancel (nullopt); records what it offered.
    auto answer = [&](std::optional<QColor> colour, QColor& offered) {
        // The timer is started before the click, since the click does not return while the dialog
        // is open. The dialog's own event loop then runs the function. The offered colour is held
        // by reference, so the variable must outlive the click.
        QTimer::singleShot(0, [colour, &offered] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            // If no colour dialog is in front, nothing is recorded, and the later checks fail
            // instead of the test crashing on a null pointer.
            if (!dialog) return;
            offered = dialog->currentColor();
            if (colour) {
                dialog->setCurrentColor(*colour);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        c.Command_Color->click();
    };
    QColor offered;
    caret.SetSelStart(0);
    caret.SetSelLength(3);
    answer(QColor(0x12, 0x80, 0xEE), offered);
    // The value is read with red in the highest byte: 0x12, 0x80 and 0xEE are the 18, 128 and 238
    // of the colour table entry checked next.
    EXPECT_EQ(box.SelColor(), 0x1280EE);
    EXPECT_NE(box.Rtf().find("\\red18\\green128\\blue238;"), std::string::npos);

    caret.SetSelStart(4);
    caret.SetSelLength(3);
    // The colour of "def" is read before the dialog opens, so the cancel is compared with the real
    // earlier state and not with an assumed default.
    const std::optional<int> before = box.SelColor();
    answer(std::nullopt, offered);
    EXPECT_EQ(offered, QColor(0x12, 0x80, 0xEE)) << "the last colour is offered first";
    EXPECT_EQ(box.SelColor(), before);
}

// An accepted number is multiplied by 30, so 10 gives 300 and 2 gives 60. The number 11, a
// negative one, letters, an empty answer and a cancel all leave the step at 30 and show the
// refusal.
TEST(ReportPanel, TabStepQuestion) {
    struct Case {
        std::optional<std::string> answer;
        int step;       // the tab step after it
        bool refused;   // String1028 shown
    };
    const Case cases[] = {{"10", 300, false}, {"2", 60, false}, {"11", 30, true},  {"-1", 30, true},
                          {"abc", 30, true},  {"", 30, true},   {std::nullopt, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("<cancel>"));
        // Each case gets its own station, so a step accepted in one case cannot be mistaken for
        // the starting value of the next.
        ReportStation r("Eng", [&](InstalledStation& st) {
            auto input = std::make_unique<FixedInput>();
            input->answer = c.answer;
            st.ws.inputs = std::move(input);
        });
        ASSERT_TRUE(r.w) << r.st.Shown();
        r.box().setPlainText("line");
        r.editor().Command_IndentTab_RightDown();
        EXPECT_EQ(r.editor().TabStep(), c.step);
        const std::string refusal = core::LangText(r.st.ws.ctx, "Form_Main", "Messages", "String1028");
        // The refusal is looked up in the language file. If it were empty, the search for it among
        // the shown boxes would prove nothing.
        ASSERT_FALSE(refusal.empty());
        EXPECT_EQ(r.Said(refusal), c.refused);
        const platform::rtf::Paragraph p = r.box().Document().paragraphs[0];
        if (c.refused) {
            EXPECT_TRUE(p.format.tabs.empty());
        } else {
            // The paragraph stores the stop as 15 times the step: 300 becomes 4500 and 60 becomes
            // 900. An accepted answer also puts a tab character into the text.
            EXPECT_EQ(p.format.tabs, std::vector<int>{c.step * 15});
            EXPECT_NE(r.box().Text().find('\t'), std::string::npos);
        }
    }
}

// Printers as the program counts them: CUPS queues, then the PDF printers of printers.ini.
TEST(ReportPanel, PrintsOnTheConfiguredPrinterOrSaysWhichErrorIfNone) {
    // The printed page is checked by reading its text back with this tool, so the whole test is
    // skipped where it is missing.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    ReportStation r;
    ASSERT_TRUE(r.w) << r.st.Shown();
    const fs::path ini = r.st.App() / "printers.ini";
    fs::remove(ini);  // the shipped PDF printer: only the CUPS queues are counted here
    // The number of queues differs between machines. All indices below are counted from it, which
    // lets the test run with or without real printers.
    const std::size_t cups = platform::ui::InstalledPrinters(r.st.ws.ctx.AppPath, r.st.ws.ctx.codePage).size();
    auto setPrinter = [&](int index) {
        platform::WriteProfileString(r.st.ws.ctx.MainIniPath, "Report", "Printer", std::to_string(index),
                                     r.st.ws.ctx.codePage);
    };
    r.box().setPlainText("Заключение: норма");
    // The indents are set to a known 0 so that the last check can tell whether printing left its
    // page margins in the report.
    r.box().SetSelIndents(0, 0);

    for (int index : {-1, int(cups)}) {  // none configured: 0 is beyond the list
        SCOPED_TRACE(index);
        r.st.boxes.Clear();
        setPrinter(index);
        r.ToolbarKey("Print")->trigger();
        EXPECT_EQ(r.st.Shown(), "Printer error, Code 1001");
    }
    // The three PDF printers take the positions cups, cups + 1 and cups + 2, each with its own
    // output file, so the file that appears shows which one was used.
    testkit::WriteBytes(ini, "[PdfPrinters]\r\nName0=Report PDF\r\nFile0=" + (r.st.App() / "a.pdf").string() +
                                 "\r\nName1=Second\r\nFile1=" + (r.st.App() / "b.pdf").string() +
                                 "\r\nName2=Third\r\nFile2=" + (r.st.App() / "c.pdf").string() + "\r\n");
    r.st.boxes.Clear();
    // The last valid position is now cups + 2, so this index must be refused even though the list
    // is no longer empty.
    setPrinter(int(cups) + 7);  // 7 of 3
    r.ToolbarKey("Print")->trigger();
    EXPECT_EQ(r.st.Shown(), "Printer error, Code 1001");

    r.st.boxes.Clear();
    // Position cups + 1 is the entry "Second", so the page must land in b.pdf.
    setPrinter(int(cups) + 1);
    r.ToolbarKey("Print")->trigger();
    EXPECT_EQ(r.st.Shown(), "");
    ASSERT_TRUE(fs::exists(r.st.App() / "b.pdf"));
    QProcess p;
    // The "-" sends the text to standard output. Simplifying it removes the line ends and the form
    // feed that the tool adds after the page.
    p.start(pdftotext, {QString::fromStdString((r.st.App() / "b.pdf").string()), "-"});
    p.waitForFinished(30000);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).simplified().toStdString(), "Заключение: норма");
    EXPECT_EQ(r.box().textCursor().position(), r.box().Length()) << "caret at the end, nothing selected";
    EXPECT_FALSE(r.box().textCursor().hasSelection());
    EXPECT_EQ(r.box().Document().paragraphs[0].format.leftIndent, 0) << "the report keeps its own indents";

    // The screen-font file lists the printers in the same order, from Name0.
    r.editor().НапечататьЭкранныеШрифты();
    const std::string fonts = (r.st.App() / "Temp" / "scrfonts.txt").string();
    std::string name;
    // The same index that chose b.pdf must name "Second" here; otherwise a number looked up in
    // this file would configure the wrong printer.
    platform::GetProfileString(fonts, "Printers", "Name" + std::to_string(cups + 1), "", name, r.st.ws.ctx.codePage);
    EXPECT_EQ(name, "Second");
    platform::GetProfileString(fonts, "ScreenFonts", "Name0", "", name, r.st.ws.ctx.codePage);
    EXPECT_FALSE(name.empty());
}

// A program that writes its arguments to a file beside it.
fs::path StubWordProcessor(const fs::path& dir, const std::string& name) {
    fs::create_directories(dir);
    const fs::path stub = dir / name;
    // The shell repeats the format for each argument, so the program's own path and every argument
    // get a line each. The file is made executable afterwards, as a search for programs passes
    // over one that is not.
    testkit::WriteBytes(stub, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$0.argv\"\n");
    ::chmod(stub.c_str(), 0755);
    return stub;
}

TEST(ReportPanel, HandOffToTheWordProcessor) {
    struct Case {
        const char* what;
        bool pathWordSet, onPath;
        const char* cancel;
        bool found;
    };
    // The last case has both a configured program and one on the PATH, yet finds none: a
    // CancelWinWord of 1 overrides both.
    const Case cases[] = {
        {"PathWord set", true, false, "0", true},
        {"one on the PATH", false, true, "0", true},
        {"none at all", false, false, "0", false},
        {"search given up", true, true, "1", false},
    };
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // once setenv has changed the variable.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::TempDir bin;
        // One stub lies in the folder that can become the PATH, the other in a folder that never
        // does, so the second can be reached only through the setting.
        const fs::path onPath = StubWordProcessor(bin.path() / "path", "libreoffice");
        const fs::path set = StubWordProcessor(bin.path() / "set", "writer");
        // Only the stub's folder, or a folder without any program.
        fs::create_directories(bin.path() / "empty");
        ::setenv("PATH", (bin.path() / (c.onPath ? "path" : "empty")).c_str(), 1);
        // The PATH is narrowed only while the station starts and is restored before the key is
        // pressed. The expected stub must therefore have been found at start and remembered.
        ReportStation r("Eng", [&](InstalledStation& st) {
            st.ws.settings.PathWord = c.pathWordSet ? set.string() : "";
            platform::WriteProfileString(st.ws.ctx.MainIniPath, "External", "PathWord", st.ws.settings.PathWord,
                                         st.ws.ctx.codePage);
            fs::create_directories(st.App() / "Report");
            platform::WriteProfileString(st.ws.ctx.MainIniPath, "External", "CancelWinWord", c.cancel, st.ws.ctx.codePage);
            st.WriteExposedList(3, false, [](examstore::ExamRecord& rec, int i) {
                // Row 2 gets a frame number with a slash and a trailing blank, neither of which
                // may reach the file name unchanged: "12/a " becomes "12_a".
                rec.imageNumber = i == 2 ? "12/a " : std::to_string(i);
            });
        });
        ::setenv("PATH", oldPath.c_str(), 1);
        ASSERT_TRUE(r.w) << r.st.Shown();
        EXPECT_EQ(r.w->Command_MSWord->isEnabled(), c.found);
        EXPECT_EQ(r.st.EmptyBoxes(), 0);
        EXPECT_FALSE(r.Said("Application") || r.Said("WINWORD") || r.Said("word processor"))
            << "no question at start: " << r.st.Shown();
        // A fixed time makes the file name predictable: 14:05:09 and 376 milliseconds give
        // 14050937, the milliseconds cut to hundredths.
        r.st.clock.Set({2025, 3, 8, 14, 5, 9, 376});
        r.Type("Hand-off");
        // Whatever the start of the station recorded is dropped, so the lists hold only what the
        // key itself causes.
        r.st.started.clear();
        r.st.boxes.Clear();
        r.ToolbarKey("Word")->trigger();

        // The copy is named by the trimmed frame number, other characters as "_", and the time.
        const fs::path copy = r.st.App() / "Report" / "R12_a_14050937.rtf";
        // The copy is expected in all four cases, including those where no program is there to
        // open it.
        ASSERT_TRUE(fs::exists(copy));
        EXPECT_NE(ReportStation::FileText(copy).find("Hand-off"), std::string::npos);
        if (c.found) {
            const fs::path program = c.pathWordSet ? set : onPath;
            EXPECT_EQ(r.st.started, (std::vector<std::string>{program.string(), copy.string()}));
            EXPECT_EQ(r.st.Shown(), "");
        } else {
            // Without a program nothing may be started, and the user is told why both in a box and
            // in the key's tooltip.
            EXPECT_TRUE(r.st.started.empty());
            EXPECT_EQ(r.st.Shown(), "The word processor is not available.");
            EXPECT_EQ(r.ToolbarKey("Word")->toolTip().toStdString(), "The word processor is not available.");
        }
    }
}

}  // namespace
}  // namespace report_test
