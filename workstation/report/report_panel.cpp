// The report panel: the editor, its hidden format controls and buttons, the visible
// toolbar with its popup menu, and the panel's preparation at start.
#include <QFontDatabase>
#include <QPixmap>

#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/paths.h"
#include "platform/ui/make_control.h"
#include "workstation/report/report_editor.h"

namespace report {

namespace {

using platform::ui::Make;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Face, size and character set the editors are designed with.
constexpr const char* kDesignFace = "MS Sans Serif";
constexpr double kDesignPoints = 12;
constexpr int kDesignCharSet = 204;

}  // namespace

// MakeHiddenControls has to run first: the loop and ConnectControls dereference controls that the
// caller may have left null and that are only created there.
ReportEditor::ReportEditor(core::AppContext& ctx, core::StationSettings& s, examstore::ExamStore& store,
                           ReportControls c, ReportLinks links, platform::ui::InputBoxes& inputs)
    : ctx_(ctx), s_(s), store_(store), c_(std::move(c)), l_(std::move(links)), inputs_(inputs) {
    MakeHiddenControls();
    for (platform::ui::RichTextBox* box : {c_.RichTextBox_Report, c_.RichTextBox_IsReport}) {
        box->SetCodePage(ctx_.codePage);
        box->SetDefaultFont(kDesignFace, kDesignPoints, kDesignCharSet);
    }
    ConnectControls();
}

// The report box can outlive this object, and its three callbacks capture this, so they are
// cleared here. The Qt signals need no such step: they were connected with connections_ as context
// object, and Qt drops them when that member is destroyed.
ReportEditor::~ReportEditor() {
    platform::ui::RichTextBox& box = *c_.RichTextBox_Report;
    box.onClick = box.onSelChange = nullptr;
    box.onKeyPress = nullptr;
}

// The controls the panel keeps out of sight: the format toolbar, the holder panel with
// the format boxes and the buttons the toolbar stands for, and the editor of initial reports.
void ReportEditor::MakeHiddenControls() {
    QWidget* panel = c_.Picture_Report;
    // This test is repeated for each control below: one supplied by the caller is kept with its
    // own place and look, and only a null pointer gets a new control.
    if (!c_.RichTextBox_IsReport) {
        c_.RichTextBox_IsReport = Make<platform::ui::RichTextBox>(panel, "RichTextBox_IsReport", 4, 32, 419, 518);
        c_.RichTextBox_IsReport->hide();
    }
    if (!c_.holder) {
        c_.holder = Make<QWidget>(panel, "Picture_ReportFormat", 0, 0, 419, 64);
        c_.holder->hide();
    }
    QWidget* h = c_.holder;
    if (!c_.Toolbar2) {
        c_.Toolbar2 = Make<QToolBar>(h, "Toolbar2", 0, 0, 419, 30);
        for (const char* key : {"ALeft", "ACent", "ARight", "s1", "FBold", "FItalic", "FUnder", "F2", "FColor"}) {
            // Two of the keys stand for separators, "s1" and "F2". The second character is tested
            // as well because "FBold" and the other format keys also begin with F.
            if (key[0] == 's' || (key[0] == 'F' && key[1] == '2'))
                c_.Toolbar2->addSeparator()->setObjectName(key);
            else
                c_.Toolbar2->addAction(key)->setObjectName(key);
        }
        c_.Toolbar2->hide();
    }
    if (!c_.Combo_Font) c_.Combo_Font = Make<QComboBox>(h, "Combo_Font", 0, 32, 160, 22);
    if (!c_.Combo_FontSize) c_.Combo_FontSize = Make<QComboBox>(h, "Combo_FontSize", 164, 32, 50, 22);
    const char* styles[3][2] = {{"B", "Жирный шрифт"}, {"I", "Курсивный шрифт"}, {"u", "Подчеркнутый шрифт"}};
    const char* aligns[3] = {"Выравнивание абзаца влево", "Выравнивание абзаца по центру", "Выравнивание абзаца вправо"};
    for (int i = 0; i < 3; ++i) {
        // A reference, so that the new check box is stored in c_ and not in a local copy of the
        // pointer.
        auto& style = c_.Ch_Font[std::size_t(i)];
        if (!style) {
            // The index becomes part of the object name, Ch_Font(0) to Ch_Font(2), and sets the
            // position: x is 220, 244 and 268. The temporary byte array behind constData() lives
            // until the whole call has ended.
            style = Make<QCheckBox>(h, QString("Ch_Font(%1)").arg(i).toUtf8().constData(), 220 + 24 * i, 32, 22, 22,
                                    styles[i][0]);
            style->setToolTip(QString::fromUtf8(styles[i][1]));
        }
        auto& align = c_.Check_Aligm[std::size_t(i)];
        if (!align) {
            align = Make<QCheckBox>(h, QString("Check_Aligm(%1)").arg(i).toUtf8().constData(), 300 + 24 * i, 32, 22, 22);
            align->setToolTip(QString::fromUtf8(aligns[i]));
        }
    }
    // The pointer comes in by reference, so the assignment fills the field of c_ named in the
    // call. All these buttons share one position and size.
    auto button = [h](QPushButton*& b, const char* name, const char* tip) {
        if (b) return;
        b = Make<QPushButton>(h, name, 0, 0, 22, 22);
        b->setToolTip(QString::fromUtf8(tip));
    };
    button(c_.Command_Color, "Command_Color", "Цвет шрифта");
    button(c_.Command_UpSymbol, "Command_UpSymbol", "Приподнять символы");
    button(c_.Command_IndentTab, "Command_IndentTab", "Табуляция строки, изменение значения - щелчок правой кнопкой");
    button(c_.Commd_DiagonalReport, "Commd_DiagonalReport", "");
    button(c_.Command_AddTemplate, "Command_AddTemplate", "Добавить шаблон, щелчок правой - редактирование текущего");
    button(c_.Command_RemoveTemplate, "Command_RemoveTemplate", "Удалить шаблон");
    if (!c_.Ch_AddTextCont) c_.Ch_AddTextCont = Make<QCheckBox>(h, "Ch_AddTextCont", 0, 0, 22, 22, "T");
}

// Wires the controls to their handlers. Apart from the box's own callbacks, every connection uses
// connections_ as its context, which ties its life to this editor. The buttons, combos and check
// boxes are dereferenced without a test and must exist by now.
void ReportEditor::ConnectControls() {
    platform::ui::RichTextBox& box = *c_.RichTextBox_Report;
    box.onClick = [this] { RichTextBox_Report_Click(); };
    box.onSelChange = [this] { RichTextBox_Report_Click(); };
    box.onKeyPress = [this](int code) { return RichTextBox_Report_KeyPress(code); };
    // Qt sends activated only when the user picks an entry, so filling the combo in code does not
    // start the font handler.
    QObject::connect(c_.Combo_Font, &QComboBox::activated, &connections_, [this] { Combo_Font_Click(); });
    QObject::connect(c_.Combo_FontSize, &QComboBox::activated, &connections_, [this] { Combo_FontSize_Click(); });
    for (int i = 0; i < 3; ++i) {
        QObject::connect(c_.Ch_Font[std::size_t(i)], &QCheckBox::clicked, &connections_, [this, i] {
            Ch_Font_Click(i);
            // The click has taken the focus to the check box; giving it back lets the user go on
            // typing in the report.
            c_.RichTextBox_Report->setFocus();
        });
        QObject::connect(c_.Check_Aligm[std::size_t(i)], &QCheckBox::clicked, &connections_, [this, i] {
            Check_Aligm_Click(i);
            c_.RichTextBox_Report->setFocus();
        });
    }
    QObject::connect(c_.Command_UpSymbol, &QPushButton::clicked, &connections_, [this] { Command_UpSymbol_Click(); });
    QObject::connect(c_.Command_Color, &QPushButton::clicked, &connections_, [this] { Command_Color_Click(); });
    QObject::connect(c_.Command_IndentTab, &QPushButton::clicked, &connections_, [this] { Command_IndentTab_Click(); });
    QObject::connect(c_.Ch_AddTextCont, &QCheckBox::clicked, &connections_, [this] { Ch_AddTextCont_Click(); });
    QObject::connect(c_.Command_PrintReport, &QPushButton::clicked, &connections_, [this] { Command_PrintReport_Click(); });
    QObject::connect(c_.Command_MSWord, &QPushButton::clicked, &connections_, [this] { Command_MSWord_Click(); });
    QObject::connect(c_.Toolbar1, &QToolBar::actionTriggered, &connections_,
                     [this](QAction* a) { Toolbar1_ButtonClick(a->objectName().toStdString()); });
    // Qt emits customContextMenuRequested only under this policy.
    c_.Toolbar1->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(c_.Toolbar1, &QWidget::customContextMenuRequested, &connections_, [this](const QPoint& at) {
        // The handler accepts button 2 only and expects twips, so the pixel position from Qt is
        // scaled up here and divided down again there.
        Toolbar1_MouseDown(2, at.x() * platform::ui::kTwipsPerPixel, at.y() * platform::ui::kTwipsPerPixel);
    });
}

// Prepares the panel in numbered steps whose order counts: the restrictions by UserMode in 6 and 7
// come before the word processor check, which sets Command_MSWord anew and therefore has to test
// the mode again.
void ReportEditor::ПодготовитьРедакторПротоколов() {
    // 1, 2.
    const bool russian = ctx_.LangCode == "Rus";
    c_.Combo_Font->clear();
    for (const QString& family : QFontDatabase::families()) {
        // In the Russian interface, families without Cyrillic letters are left out of the list.
        if (russian && !QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic)) continue;
        c_.Combo_Font->addItem(family);
    }
    c_.Combo_FontSize->clear();
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        c_.Combo_FontSize->addItem(QString::number(size));
    // 3, 4.
    tabStep_ = 30;
    // The user's font replaces only the face; size and character set stay those set in the
    // constructor. An empty setting keeps the design face.
    if (!ctx_.UserFont.empty()) {
        c_.RichTextBox_Report->SetDefaultFont(ctx_.UserFont, kDesignPoints, kDesignCharSet);
        c_.RichTextBox_IsReport->SetDefaultFont(ctx_.UserFont, kDesignPoints, kDesignCharSet);
    }
    c_.Command_Sound->setEnabled(true);
    // 5, and the toolbar's own pictures.
    const std::string normPicture = core::IniGetStrSave(ctx_, "Report", "Command_TemplateNormPicture", "");
    // A picture that is missing or cannot be decoded leaves the button as it was.
    if (!normPicture.empty() && core::FileExists(normPicture) == 1) {
        const QPixmap p(Q(platform::ResolvePath(normPicture).string()));
        if (!p.isNull()) c_.Command_TemplateNorm->setIcon(QIcon(p));
    }
    for (QAction* a : c_.Toolbar1->actions()) {
        if (a->isSeparator() || a->objectName().isEmpty()) continue;
        // The file name is built from the action's key: an action "Print" looks for
        // ReportPrint.bmp in the ICO folder.
        const std::string file = ctx_.AppPath + "\\ICO\\Report" + a->objectName().toStdString() + ".bmp";
        const QPixmap p(Q(platform::ResolvePath(file).string()));
        if (p.isNull()) continue;
        a->setIcon(QIcon(p));
        // A tool tip that merely repeats the key is replaced by the action's text; any other tip
        // is kept. Actions without a picture do not get this far.
        if (a->toolTip().isEmpty() || a->toolTip() == a->objectName()) a->setToolTip(a->text());
    }
    // 6.
    if (s_.UserMode == 3) {
        // The list type is spelled out because the elements are pointers to different widget
        // classes, from which the compiler could not deduce one common type.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 c_.RichTextBox_Report, c_.Toolbar1, c_.Combo_Template, c_.Command_InsertTemplateText,
                 c_.Command_InsertDataExam, c_.Command_Title, c_.Command_MSWord, c_.Command_Sound,
                 c_.Command_RemoveTemplate, c_.Command_AddTemplate, c_.Command_Paste, c_.Ch_AddTextCont,
                 c_.Commd_DiagonalReport})
            w->setEnabled(false);
    }
    // 7: the request panel's lists are filled by the load; the physician's stay disabled.
    if (s_.UserMode == 2)
        for (QWidget* w : c_.requestPanel) w->setEnabled(false);
    // 8.
    c_.Command_MSWord->setEnabled(false);
    const std::string defaultPath = ctx_.LangCode == "Deu" ? "C:\\Programme\\Microsoft Office\\Office\\WINWORD.EXE"
                                                           : "C:\\Program Files\\Microsoft Office\\Office\\WINWORD.EXE";
    // s_.PathWord goes in by reference and may come back changed: emptied when the setting refuses
    // a word processor or none is found, or replaced by a program found along PATH. A path that
    // can already be executed is kept.
    const std::int32_t found = НайтиExtFile("PathWord", "CancelWinWord", defaultPath, s_.PathWord, "WINWORD.EXE");
    const bool wordProcessor = !s_.PathWord.empty() && found > 0;
    // In mode 3 the button stays disabled even with a word processor present, as step 6 left it.
    c_.Command_MSWord->setEnabled(wordProcessor && s_.UserMode != 3);
    if (!wordProcessor) {
        const QString missing = Q(WordProcessorMissingText());
        c_.Command_MSWord->setToolTip(missing);
        // The toolbar action gets the same tip but is not disabled here; Command_MSWord_Click
        // shows this text itself when the path cannot be executed.
        for (QAction* a : c_.Toolbar1->actions())
            if (a->objectName() == "Word") a->setToolTip(missing);
    }
    // 9: the template list is the templates' own.
    c_.Command_AddTemplate->setEnabled(s_.UserMode != 3);
}

// Three keys are handled by the editor itself, the rest go to the otherButton link if it is set.
// Keys with a small leading s, such as "s1", and the template combo are dropped. The empty key is
// tested before key[0] is read.
void ReportEditor::Toolbar1_ButtonClick(const std::string& key) {
    if (key == "Clear")
        ClearReport();
    else if (key == "Print")
        Command_PrintReport_Click();
    else if (key == "Word")
        Command_MSWord_Click();
    else if (l_.otherButton && !key.empty() && key[0] != 's' && key != "ComboTemplates")
        l_.otherButton(key);
}

// Opens the edit menu at the pointer. The offsets of the tab and the toolbar are added up, with 40
// pixels more downwards: with the tab at x 10, the toolbar at x 4 and 150 twips, x is 10 + 4 + 10
// = 24. The sum is mapped to the screen through Form_Main, or taken as a screen position when
// there is no main form.
void ReportEditor::Toolbar1_MouseDown(int button, int xTwips, int yTwips) {
    if (button != 2 || !c_.Menu_ReportEdit) return;
    const QPoint at(c_.SSTab2->x() + c_.Toolbar1->x() + xTwips / 15, c_.SSTab2->y() + c_.Toolbar1->y() + yTwips / 15 + 40);
    c_.Menu_ReportEdit->popup(c_.Form_Main ? c_.Form_Main->mapToGlobal(at) : at);
}

}  // namespace report
