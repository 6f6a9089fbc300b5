/*
 * Checks that ApplyLanguage turns a language file into the captions, tool tips and fonts of a
 * window, and that a file made by WriteLanguageFile applies back with the same result. TestWindow
 * gives each control a known starting text, so a text that was set, blanked or left alone can be
 * told apart afterwards. The link between file and control is the Qt object name: its prefix picks
 * the section and the kind of text, and the whole name plus _C or _TTT forms the key.
 */
#include "core/apply_language.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "core/tests/program_folder_fixture.h"

namespace core::testing {
namespace {

// A window with one control of every kind the prefixes name, and some they do not.
struct TestWindow {
    // Must stay the first member: members are initialised in declaration order and every control
    // below takes &window as its parent. The parent also deletes the controls, so the raw pointers
    // need no delete.
    QWidget window;
    QPushButton* Command1 = new QPushButton("built-in", &window);
    QCheckBox* Check_Neg = new QCheckBox("built-in", &window);
    QComboBox* Combo_Sex = new QComboBox(&window);
    QLabel* Label_Name = new QLabel("built-in", &window);
    QRadioButton* Option_Mode = new QRadioButton("built-in", &window);
    QGroupBox* Frame_View = new QGroupBox("built-in", &window);
    QLabel* Image_Logo = new QLabel(&window);
    QLineEdit* Text_Name = new QLineEdit(&window);
    // From here on the names just miss a prefix: Ch_ is not Check, Lbl_ is not Label, ImageList1
    // starts with Image yet does not count, and the last differs in letter case alone. A handled
    // control without a key would turn empty, so "kept" proves that it was skipped.
    QCheckBox* Ch_Font = new QCheckBox("kept", &window);
    QLabel* Lbl_Filter = new QLabel("kept", &window);
    QLabel* ImageList1 = new QLabel("kept", &window);
    QPushButton* command_lower = new QPushButton("kept", &window);

    TestWindow() {
        window.setObjectName("Form_Test");
        window.setWindowTitle("built-in");
        // With a tip on every control, "built-in tip" later means untouched and an empty tip means
        // the language file had no such key.
        for (QWidget* w : window.findChildren<QWidget*>()) w->setToolTip("built-in tip");
        // The object names repeat the member names because a member's name does not exist at run
        // time; keys such as Command1_C are matched against these strings.
        Command1->setObjectName("Command1");
        Check_Neg->setObjectName("Check_Neg");
        Combo_Sex->setObjectName("Combo_Sex");
        Label_Name->setObjectName("Label_Name");
        Option_Mode->setObjectName("Option_Mode");
        Frame_View->setObjectName("Frame_View");
        Image_Logo->setObjectName("Image_Logo");
        Text_Name->setObjectName("Text_Name");
        Ch_Font->setObjectName("Ch_Font");
        Lbl_Filter->setObjectName("Lbl_Filter");
        ImageList1->setObjectName("ImageList1");
        command_lower->setObjectName("command_lower");
    }
};

class ApplyLanguageTest : public ProgramFolder {
  protected:
    // Qt ends the process when a QWidget is created without an application object, so it has to
    // exist before any test body builds a window.
    ApplyLanguageTest() { EnsureQApplication(); }
    // The base name equals the object name TestWindow gives its window; if one changes without the
    // other, ApplyLanguage finds no file and blanks the texts.
    fs::path File() const { return App() / "Lang" / "Form_Test.Rus"; }
};

// One key or more for every handled kind of control, plus the value "no" under three near-miss
// names, which must not show up anywhere.
TEST_F(ApplyLanguageTest, PrefixesDecideWhichTextsAreSet) {
    // The file is single-byte text; write it the way the programs do.
    for (auto [section, key, value] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"Form", "Title", "Окно"},
             {"Command", "Command1_C", "Снимок"},
             {"Command", "Command1_TTT", "Сделать снимок"},
             {"Checks", "Check_Neg_C", "Негатив"},
             {"ComboBoxes", "Combo_Sex_TTT", "Пол"},
             {"Labels", "Label_Name_C", "Фамилия"},
             {"Options", "Option_Mode_C", "Режим"},
             {"Frame", "Frame_View_C", "Вид"},
             {"Images", "Image_Logo_TTT", "Логотип"},
             {"Labels", "Lbl_Filter_C", "no"},
             {"Images", "ImageList1_TTT", "no"},
             {"Command", "command_lower_C", "no"},
         }) {
        WriteIni(File(), section, key, value);
    }
    // Set before the call, because ApplyLanguage hands the font to the controls in the same pass
    // as the texts.
    ctx.UserFont = "DejaVu Serif";
    TestWindow t;
    ASSERT_TRUE(ApplyLanguage(ctx, t.window));

    EXPECT_EQ(t.window.windowTitle(), "Окно");
    EXPECT_EQ(t.Command1->text(), "Снимок");
    EXPECT_EQ(t.Command1->toolTip(), "Сделать снимок");
    EXPECT_EQ(t.Check_Neg->text(), "Негатив");
    EXPECT_EQ(t.Check_Neg->toolTip(), "");  // a missing key blanks the text
    EXPECT_EQ(t.Combo_Sex->toolTip(), "Пол");
    EXPECT_EQ(t.Label_Name->text(), "Фамилия");
    EXPECT_EQ(t.Option_Mode->text(), "Режим");
    EXPECT_EQ(t.Frame_View->title(), "Вид");
    EXPECT_EQ(t.Image_Logo->toolTip(), "Логотип");
    // Text_Name has no key in the file and still gets the font. The casts give the list a single
    // element type, which three different pointer types would not allow.
    for (QWidget* w : {static_cast<QWidget*>(t.Command1), static_cast<QWidget*>(t.Label_Name),
                       static_cast<QWidget*>(t.Text_Name)}) {
        EXPECT_EQ(w->font().family(), "DejaVu Serif") << w->objectName().toStdString();
    }
    // An Image control takes a tool tip from the file but no font, unlike the controls above.
    EXPECT_NE(t.Image_Logo->font().family(), "DejaVu Serif");

    EXPECT_EQ(t.Ch_Font->text(), "kept");
    EXPECT_EQ(t.Lbl_Filter->text(), "kept");
    EXPECT_EQ(t.ImageList1->toolTip(), "built-in tip");
    EXPECT_EQ(t.command_lower->text(), "kept");
    EXPECT_NE(t.Ch_Font->font().family(), "DejaVu Serif");
}

// A missing file is no failure: the call returns true and acts as if every key were missing, so
// the built-in texts are blanked instead of serving as a fallback.
TEST_F(ApplyLanguageTest, WithoutAFileEveryLocalizedTextIsEmpty) {
    TestWindow t;
    ASSERT_TRUE(ApplyLanguage(ctx, t.window));
    EXPECT_EQ(t.window.windowTitle(), "");
    EXPECT_EQ(t.Command1->text(), "");
    EXPECT_EQ(t.Frame_View->title(), "");
    EXPECT_EQ(t.Combo_Sex->toolTip(), "");
    EXPECT_EQ(t.Image_Logo->toolTip(), "");
    EXPECT_EQ(t.Lbl_Filter->text(), "kept");
}

TEST_F(ApplyLanguageTest, WrittenFileAppliesBackUnchanged) {
    TestWindow t;
    t.window.setWindowTitle("Исследование");
    t.Command1->setText("Снимок");
    // The one empty tip. On the way back it has to replace "built-in tip" in the other window,
    // while the remaining tips must have been written, since a missing key would blank them.
    t.Check_Neg->setToolTip("");
    t.Frame_View->setTitle("Вид");
    ASSERT_TRUE(WriteLanguageFile(ctx, t.window, File().string()));

    TestWindow other;  // built-in texts everywhere
    ASSERT_TRUE(ApplyLanguage(ctx, other.window));
    EXPECT_EQ(other.window.windowTitle(), "Исследование");
    for (auto [a, b] : {std::pair<QWidget*, QWidget*>{t.Command1, other.Command1},
                        {t.Check_Neg, other.Check_Neg},
                        {t.Combo_Sex, other.Combo_Sex},
                        {t.Label_Name, other.Label_Name},
                        {t.Option_Mode, other.Option_Mode},
                        {t.Image_Logo, other.Image_Logo}}) {
        EXPECT_EQ(a->toolTip(), b->toolTip()) << a->objectName().toStdString();
    }
    EXPECT_EQ(other.Command1->text(), "Снимок");
    EXPECT_EQ(other.Check_Neg->text(), "built-in");
    EXPECT_EQ(other.Frame_View->title(), "Вид");
    EXPECT_EQ(other.Label_Name->text(), "built-in");
    // Writing skips the near-miss names as well: the key is absent, not merely empty.
    EXPECT_EQ(ReadIni(File(), "Labels", "Lbl_Filter_C"), "<missing>");
}

// A combo box named like a label has no caption to set, so the walk ends there with false. With no
// language file, an empty text marks a control that was visited: the first button is blanked and
// stays so, the one created after the combo box is never reached.
TEST_F(ApplyLanguageTest, ControlWithoutTheCaptionItsNameCallsForStopsThere) {
    QWidget window;
    window.setObjectName("Form_Test");
    auto* first = new QPushButton("built-in", &window);
    first->setObjectName("Command_First");
    auto* wrong = new QComboBox(&window);
    wrong->setObjectName("Label_IsACombo");
    auto* after = new QPushButton("built-in", &window);
    after->setObjectName("Command_After");
    EXPECT_FALSE(ApplyLanguage(ctx, window));
    EXPECT_EQ(first->text(), "");
    EXPECT_EQ(after->text(), "built-in");
}

}  // namespace
}  // namespace core::testing
