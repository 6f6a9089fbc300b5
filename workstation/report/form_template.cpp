#include "workstation/report/form_template.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QFrame>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/rich_font.h"
#include "core/settings_access.h"
#include "platform/ui/make_control.h"
#include "workstation/examstore/combo_box_qt.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/dictionary_reload.h"
#include "workstation/examstore/store_messages.h"

namespace report {

using platform::ui::Make;

namespace {

constexpr int kTwips = 15;
QRect At(int x, int y, int w, int h) { return QRect(x / kTwips, y / kTwips, w / kTwips, h / kTwips); }
QString U(const char* s) { return QString::fromUtf8(s); }

// Design and Russian captions of the controls that keep or override the file's.
struct DesignCaption {
    const char* name;
    const char* design;
    const char* russian;
};
constexpr DesignCaption kCaptions[] = {
    {"Метка1", "Auto insert:", "Автовставка"},
    {"Check_Title", "Title", "Титл документа"},
    {"Check_Data", "Data", "Данные пациента"},
    {"Check_Image", "Image", "Снимок пациента"},
    {"Command_OK", "OK", "Сохранить"},
    {"Метка2", "Templated text:", "Вставляемый текст"},
    {"Check_AutoPhysic", "Auto physician:", "Автоподпись"},
    {"CheckBox_OnAutoData", "Auto conclusion:", "Автоописание"},
    {"Command_Cancel", "Cancel", "Отмена"},
};
constexpr const char* kOptionCaptions[6] = {"Не описан", "Протокол", "Норма", "Техконтроль", "КонтПатологии", "Патология"};

struct FontItem {
    const char* name;
    const char* caption;
    int charSet;  // −1: the face alone, for the whole selection
};
constexpr FontItem kFontItems[] = {
    {"Menu_FontArial", "Arial", 0},           {"Menu_FontArialGreek", "Arial Greek", 161},
    {"Menu_FontArialTur", "Arial Tur", 162},  {"Menu_FontArialBaltic", "Arial Baltic", 186},
    {"Menu_FontArialCE", "Arial CE", 255},    {"Menu_FontArialCyr", "Arial Cyr", 204},
    {"Menu_FontMSSansSerif", "MS Sans Serif", -1},
};

void SetCaption(QWidget* w, const QString& text) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
}

}  // namespace

Form_Template::Form_Template(core::AppContext& ctx, examstore::ExamStore& store, std::string rtfPath, QWidget* parent)
    : QDialog(parent), ctx_(ctx), store_(store), rtfPath_(std::move(rtfPath)) {
    setObjectName("Form_Template");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(7785 / kTwips, 6765 / kTwips);
    Метка1 = Make<QLabel>(this, "Метка1", At(120, 120, 2400, 255), "Auto insert:");
    Check_Title = Make<QCheckBox>(this, "Check_Title", At(120, 480, 3000, 255), "Title");
    Check_Data = Make<QCheckBox>(this, "Check_Data", At(120, 720, 3000, 255), "Data");
    Check_Image = Make<QCheckBox>(this, "Check_Image", At(120, 960, 3000, 255), "Image");
    Command_OK = Make<QPushButton>(this, "Command_OK", At(5760, 120, 1905, 375), "OK");
    Метка2 = Make<QLabel>(this, "Метка2", At(120, 1320, 3000, 255), "Templated text:");
    RichTextBox_Template = Make<platform::ui::RichTextBox>(this, "RichTextBox_Template", At(120, 1560, 7575, 2295));
    RichTextBox_Template->SetCodePage(ctx_.codePage);
    Check_AutoPhysic = Make<QCheckBox>(this, "Check_AutoPhysic", At(120, 4080, 2200, 255), "Auto physician:");
    Text_Physic = Make<QLineEdit>(this, "Text_Physic", At(2400, 3960, 2760, 330));
    Combo_PhysDiag = Make<QComboBox>(this, "Combo_PhysDiag", At(5280, 3960, 2415, 330));
    Строка1 = Make<QFrame>(this, "Строка1", At(0, 4440, 7785, 30));
    Строка1->setFrameShape(QFrame::HLine);
    CheckBox_OnAutoData = Make<QCheckBox>(this, "CheckBox_OnAutoData", At(120, 4680, 2400, 255), "Auto conclusion:");
    CheckBox_OnAutoData->setChecked(true);
    auto* group = new QButtonGroup(this);
    for (int k = 0; k < 6; ++k) {
        Options[std::size_t(k)] =
            Make<QRadioButton>(this, kConclusionOptions[std::size_t(k)], At(120, 5040 + 240 * k, 2520, 255));
        group->addButton(Options[std::size_t(k)], k);
    }
    Label_OutInstit = Make<QLabel>(this, "Label_OutInstit", At(2760, 5040, 1500, 255), "Направлен в");
    Combo_OutInstit = Make<QComboBox>(this, "Combo_OutInstit", At(4320, 5040, 3375, 330));
    // Two lines high: the final diagnosis caption does not fit one beside its combo.
    Label_OutDiagn = Make<QLabel>(this, "Label_OutDiagn", At(2760, 5520, 2220, 510), "Окончательный диагноз");
    Label_OutDiagn->setWordWrap(true);
    Combo_OutDiag = Make<QComboBox>(this, "Combo_OutDiag", At(5040, 5520, 2655, 330));
    Command_Cancel = Make<QPushButton>(this, "Command_Cancel", At(5760, 6120, 1905, 375), "Cancel");
    Menu_Font = new QMenu(this);
    Menu_Font->setObjectName("Menu_Font");
    Menu_Font->setTitle("Font");
    for (const FontItem& f : kFontItems) {
        QAction* a = Menu_Font->addAction(U(f.caption));
        a->setObjectName(f.name);
        a->setVisible(f.charSet < 0);
        connect(a, &QAction::triggered, this, [this, name = std::string(f.name)] { FontMenuItem_Click(name); });
    }

    connect(Check_Title, &QCheckBox::clicked, this, [this](bool on) { record_.InsertTitle = on; });
    connect(Check_Data, &QCheckBox::clicked, this, [this](bool on) { record_.InsertData = on; });
    connect(Check_Image, &QCheckBox::clicked, this, [this](bool on) { record_.InsertImage = on; });
    connect(Check_AutoPhysic, &QCheckBox::clicked, this, [this] { Check_AutoPhysic_Click(); });
    connect(CheckBox_OnAutoData, &QCheckBox::clicked, this, [this] { CheckBox_OnAutoData_Click(); });
    connect(group, &QButtonGroup::idClicked, this, [this](int k) { record_.ConclusionType = std::uint8_t(k); });
    connect(Text_Physic, &QLineEdit::editingFinished, this, [this] { Text_Physic_LostFocus(); });
    connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    RichTextBox_Template->onRightButtonUp = [this] { Menu_Font->popup(QCursor::pos()); };

    // The load: an error ends it silently, the window still opens.
    try {
        ПостроитьКонтролы();
        examstore::ЗагрузитьСпискиЗаново(ctx_, store_);
        if (!ctx_.UserFont.empty()) {
            for (QWidget* w : {static_cast<QWidget*>(Text_Physic), static_cast<QWidget*>(RichTextBox_Template)}) {
                QFont f = w->font();
                f.setFamily(QString::fromStdString(ctx_.UserFont));
                w->setFont(f);
            }
        }
        const QStringList installed = QFontDatabase::families();
        for (QAction* a : Menu_Font->actions())
            if (installed.contains(a->text())) a->setVisible(true);
        // 4155 twips is the designed outer height: less its title bar, it ends below the text.
        if (core::IniGetInt(ctx_, "VIEW", "HideAutoConclusion", 0) == 1) setFixedHeight((4155 - 300) / kTwips);
        if (core::FileExists(rtfPath_) == 1) RichTextBox_Template->LoadFile(rtfPath_);
        ЗагрузитьКонфигурацию();
    } catch (const std::exception&) {
    }
}

void Form_Template::ПостроитьКонтролы() {
    const std::string file = core::LanguageFilePath(ctx_, "Form_DataExam");
    for (QWidget* w : findChildren<QWidget*>()) {
        const std::string name = w->objectName().toStdString();
        const char* section = name.starts_with("Comman") ? "Command"
                              : name.starts_with("Label") ? "Labels"
                              : name.starts_with("Option") ? "Options"
                                                           : nullptr;
        if (section) SetCaption(w, QString::fromStdString(core::ReadLanguageValue(ctx_, file, section, name + "_C")));
        if (!ctx_.UserFont.empty() && (section || name.starts_with("Text"))) {
            QFont f = w->font();
            f.setFamily(QString::fromStdString(ctx_.UserFont));
            w->setFont(f);
        }
    }
    if (platform::UpperText(ctx_.LangCode) != "RUS") return;
    for (const DesignCaption& c : kCaptions)
        if (QWidget* w = findChild<QWidget*>(U(c.name))) SetCaption(w, U(c.russian));
    for (int k = 0; k < 6; ++k) Options[std::size_t(k)]->setText(U(kOptionCaptions[k]));
}

void Form_Template::ЗагрузитьКонфигурацию() {
    ReadTemplateSettings(SettingsPathOf(rtfPath_), ctx_.codePage, record_);
    examstore::QtComboBox diag(*Combo_OutDiag), inst(*Combo_OutInstit), phys(*Combo_PhysDiag);
    examstore::FillComboWithList(diag, store_.DiagList, store_.DiagCount);
    examstore::FillComboWithList(inst, store_.DepOutList, store_.DepOutCount);
    examstore::FillComboWithList(phys, store_.PhysList, store_.PhysCount);
    Check_Title->setChecked(record_.InsertTitle == 1);
    Check_Data->setChecked(record_.InsertData == 1);
    Check_Image->setChecked(record_.InsertImage == 1);
    ShowSignature(record_.AutoPhysic == 1);
    Check_AutoPhysic->setChecked(record_.AutoPhysic == 1);
    ShowConclusion(record_.AutoConclusion == 1);
    CheckBox_OnAutoData->setChecked(record_.AutoConclusion == 1);
}

void Form_Template::ShowSignature(bool on) {
    Text_Physic->setEnabled(on);
    Combo_PhysDiag->setEnabled(on);
    if (on) {
        // The record keeps the signature padded to its field; the box shows it without the
        // padding, else the caret at the end scrolls the name out of sight.
        Text_Physic->setText(QString::fromStdString(core::CutAtControl(record_.PhysicText)));
        Text_Physic->setCursorPosition(0);
        examstore::QtComboBox phys(*Combo_PhysDiag);
        examstore::ShowListEntryInCombo(ctx_, phys, store_.PhysList, store_.PhysCount, record_.PhysDiag);
    } else {
        Text_Physic->clear();
        Combo_PhysDiag->setCurrentIndex(-1);
    }
}

void Form_Template::ShowConclusion(bool on) {
    for (int k = 0; k < 6; ++k) {
        QRadioButton* o = Options[std::size_t(k)];
        o->setEnabled(on);
        o->setAutoExclusive(false);
        o->setChecked(on && k == record_.ConclusionType);
        o->setAutoExclusive(true);
    }
    for (QWidget* w : {static_cast<QWidget*>(Combo_OutInstit), static_cast<QWidget*>(Combo_OutDiag),
                       static_cast<QWidget*>(Label_OutInstit), static_cast<QWidget*>(Label_OutDiagn)})
        w->setEnabled(on);
    if (on) {
        examstore::QtComboBox inst(*Combo_OutInstit), diag(*Combo_OutDiag);
        examstore::ShowListEntryInCombo(ctx_, inst, store_.DepOutList, store_.DepOutCount, record_.OutInstit);
        examstore::ShowListEntryInCombo(ctx_, diag, store_.DiagList, store_.DiagCount, record_.OutDiag);
    } else {
        Combo_OutInstit->setCurrentIndex(-1);
        Combo_OutDiag->setCurrentIndex(-1);
    }
}

void Form_Template::Check_AutoPhysic_Click() {
    const bool on = Check_AutoPhysic->isChecked();
    ShowSignature(on);
    record_.AutoPhysic = on;
}

void Form_Template::CheckBox_OnAutoData_Click() {
    const bool on = CheckBox_OnAutoData->isChecked();
    ShowConclusion(on);
    record_.AutoConclusion = on;
}

void Form_Template::Text_Physic_LostFocus() {
    QString text = Text_Physic->text().left(int(kPhysicTextLength));
    text = text.leftJustified(int(kPhysicTextLength), ' ');
    record_.PhysicText = text.toStdString();
}

void Form_Template::TakeCodes() {
    examstore::QtComboBox inst(*Combo_OutInstit), diag(*Combo_OutDiag), phys(*Combo_PhysDiag);
    record_.OutInstit = examstore::ComboListIndex(inst, inst.ListIndex(), store_.DepOutList, store_.DepOutCount);
    record_.PhysDiag = examstore::ComboListIndex(phys, phys.ListIndex(), store_.PhysList, store_.PhysCount);
    record_.OutDiag = examstore::ComboListIndex(diag, diag.ListIndex(), store_.DiagList, store_.DiagCount);
}

void Form_Template::Command_OK_Click() {
    // Leaving the signature's box for the button ends its editing.
    if (Text_Physic->hasFocus()) Text_Physic_LostFocus();
    TakeCodes();
    // Both files are replaced whole or not at all: the old ones stay until the new ones are written.
    const bool saved = RichTextBox_Template->SaveFile(rtfPath_) &&
                       WriteTemplateSettings(SettingsPathOf(rtfPath_), record_, ctx_.codePage);
    if (!saved)
        examstore::ShowBox(ctx_, "Error save template (6001). Reboot computer", platform::ui::MsgIcon::Critical);
    accept();
}

void Form_Template::FontMenuItem_Click(const std::string& item) {
    for (const FontItem& f : kFontItems) {
        if (item != f.name) continue;
        if (f.charSet < 0)
            RichTextBox_Template->SetSelFontName(f.caption);
        else
            core::RichSetFontEachChar(*RichTextBox_Template, std::uint8_t(f.charSet));
    }
}

}  // namespace report
