// How a site lays out the card: optional fields hidden and shown again through their
// markers, field labels renamed and aligned, fields out of the tab order, the user font, the
// exposure warning and the mAs box without a generator link.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include "core/control_text.h"
#include "core/language.h"
#include "core/utf8_chars.h"
#include "platform/sys/ini.h"
#include "workstation/datacard/card_controls.h"
#include "workstation/datacard/field_checks.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/pictures/body_figure.h"

namespace datacard {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The label and its field are hidden and shown as one unit. viewKey names the entry in the VIEW
// section of the main ini: "1" for hidden, "0" for shown.
struct MarkerField {
    QLabel* label;
    QWidget* field;
    const char* viewKey;
};

// The pair of markers 0 … 11; marker 12 has no field.
std::optional<MarkerField> MarkerPair(const Form_DataExam& f, int index) {
    // The position in this table is the marker's number, so moving a row would make a marker act
    // on another field. The keys must match those in ApplyViewSwitches, or a field hidden through
    // its marker would not be hidden again there.
    const MarkerField all[12] = {
        {f.Label_Cont, f.Combo_Conting, "HideComboStatus"},
        {f.Label_PalDep, f.Text_Palat, "HideTextWard"},
        {f.Label_Depart, f.Combo_Departam, "HideTextDep"},
        {f.Label_MedAlerts, f.Text_MedAlerts, "HideTextAlerts"},
        {f.Label_JalPat, f.Text_JalPatient, "HideTextComplaints"},
        {f.Label_AddData, f.Combo_AddData, "HideComboAddData"},
        {f.Label_ReduceAnamnez, f.Text_ReduceHistory, "HideTextAnamnesis"},
        {f.Label_Telephone, f.Combo_TelephonePat, "HideTextTelephon"},
        {f.Label_OutInstit, f.Combo_OutInstit, "HideComboOutInstit"},
        {f.Label_OutDiagn, f.Combo_OutDiag, "HideComboOutDiagn"},
        {f.Label_Occupation, f.Combo_Occupation, "HideComboOccupation"},
        {f.Label_InDiagn, f.Combo_InDiag, "HideComboSuppDiag"},
    };
    if (index < 0 || index > 11) return std::nullopt;
    return all[index];
}

// Counted in characters, not bytes. The fallback text of String2042 repeats the number, so the two
// must change together.
constexpr int kMaxLabelName = 60;

}  // namespace

// The object names run from "L(0)" to "L(12)". A QLabel has no click signal, so the form installs
// itself as event filter to see the markers' mouse events.
void Form_DataExam::BuildMarkers() {
    const QPixmap star = QPixmap::fromImage(pictures::MarkerStar(9));
    for (int i = 0; i < 13; ++i) {
        auto* marker = Make<QLabel>(this, ("L(" + std::to_string(i) + ")").c_str());
        marker->setPixmap(star);
        marker->setFixedSize(9, 9);
        marker->installEventFilter(this);
        L[std::size_t(i)] = marker;
    }
}

// This pass can hide a field but has no branch that shows one; bringing a field back on an open
// card is the work of ПоказатьОбъект.
void Form_DataExam::ApplyViewSwitches() {
    const core::AppContext& ctx = env_.ctx;
    auto view = [&](const char* key) {
        std::string v;
        platform::GetProfileString(ctx.MainIniPath, "VIEW", key, "0", v, ctx.codePage);
        return core::TrimAtControl(v);
    };
    Lbl1->setText(Q(core::LangTextSave(ctx, "Form_DataExam", "Mesages", "String2039", "X-Ray Setting!!!")));
    Lbl1->adjustSize();
    // width() follows the text only after adjustSize. At least 161 pixels (2415 / 15) are kept and
    // a longer translation gets its full width; the height is 29 (375 / 15 + 4).
    Lbl1->resize(std::max(Lbl1->width(), 2415 / 15), 375 / 15 + 4);
    // Without the generator link the mAs box takes over the left edge and width of the kV box and
    // keeps its own row and height.
    if (!env_.settings.GeneratorLinkOn) {
        Combo_mAsXRay->setGeometry(Combo_kVXray->x(), Combo_mAsXRay->y(), Combo_kVXray->width(),
                                   Combo_mAsXRay->height());
        Shape1->hide();
    }
    const std::string align = view("DataLabelAlign");
    if (align == "1" || align == "2") {
        // setAlignment replaces the vertical flag too, so the vertical centring has to be given
        // again. Values other than "1" and "2" leave the labels as they were.
        const Qt::Alignment a = (align == "1" ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter;
        for (QLabel* l : {Label_SurName, Label_Name, Label_SecondName, Label_BirstDate, Label9, Label_Cont,
                          Label_Occupation, Label_Address, Label_Telephone, Label_HistoryNumber, Label_Depart,
                          Label_MedAlerts, Label_ReduceAnamnez, Label_InInstit, Label_PalDep, Label_JalPat,
                          Label_AddData, Label_InDiagn, Label_OutInstit, Label_OutDiagn, Label_DiagnDate,
                          Label_DiagnPhysc})
            l->setAlignment(a);
    }
    const std::pair<const char*, std::pair<QWidget*, QWidget*>> hides[16] = {
        {"HideTextHistNum", {Label_HistoryNumber, Text_HistoryNumber}},
        {"HideComboSentBy", {Label_InInstit, Combo_InInstit}},
        {"HideTextDep", {Label_Depart, Combo_Departam}},
        {"HideTextWard", {Label_PalDep, Text_Palat}},
        {"HideComboAddData", {Label_AddData, Combo_AddData}},
        {"HideComboOutInstit", {Label_OutInstit, Combo_OutInstit}},
        {"HideComboOutDiagn", {Label_OutDiagn, Combo_OutDiag}},
        {"HideTextAlerts", {Label_MedAlerts, Text_MedAlerts}},
        {"HideTextComplaints", {Label_JalPat, Text_JalPatient}},
        {"HideTextAnamnesis", {Label_ReduceAnamnez, Text_ReduceHistory}},
        {"HideComboSuppDiag", {Label_InDiagn, Combo_InDiag}},
        {"HideComboStatus", {Label_Cont, Combo_Conting}},
        {"HideComboOccupation", {Label_Occupation, Combo_Occupation}},
        {"HideTextAddresse", {Label_Address, Combo_Adress}},
        {"HideTextTelephon", {Label_Telephone, Combo_TelephonePat}},
        {"HideSecondName", {Label_SecondName, Text_SekondName}},
    };
    for (const auto& [key, pair] : hides) {
        if (view(key) != "1") continue;
        pair.first->hide();
        pair.second->hide();
    }
    // ClickFocus takes a control out of the Tab order while a mouse click still reaches it. The
    // date boxes with index 1 belong to the analysis result and keep their tab stop.
    if (view("OffSexTab") == "1")
        for (QCheckBox* b : Check_Sex) b->setFocusPolicy(Qt::ClickFocus);
    if (view("OffBirthDayTab") == "1") Text_Day[0]->setFocusPolicy(Qt::ClickFocus);
    if (view("OffBirthMonthTab") == "1") Text_Month[0]->setFocusPolicy(Qt::ClickFocus);
}

// Hiding, showing and renaming ask this before they touch a control or write a file, so a
// read-only station or an open archive keeps its layout.
bool Form_DataExam::CanChangeLayout() const {
    return env_.settings.ReadOnlyMode != 1 && !env_.store.ArchiveMode && !env_.store.TempArchiveMode;
}

void Form_DataExam::L_MouseDown(int index, Qt::MouseButton button) {
    if (button != Qt::RightButton) return;
    // Stored before the menu opens, because the menu call passes only the form and a screen
    // position, not the marker. The index must be 0 to 12, since L is read with it unchecked.
    env_.state.LabelMenuIndex = std::int16_t(index);
    if (!env_.PopupMenu_Labels) return;
    QLabel* marker = L[std::size_t(index)];
    env_.PopupMenu_Labels(*this, marker->mapToGlobal(QPoint(marker->width(), marker->height())));
}

void Form_DataExam::СкрытьОбъект(int index) {
    const std::optional<MarkerField> m = MarkerPair(*this, index);
    if (!m || !CanChangeLayout()) return;
    m->label->hide();
    m->field->hide();
    platform::WriteProfileString(env_.ctx.MainIniPath, "VIEW", m->viewKey, "1", env_.ctx.codePage);
}

void Form_DataExam::ПоказатьОбъект(int index) {
    const std::optional<MarkerField> m = MarkerPair(*this, index);
    if (!m || !CanChangeLayout()) return;
    m->label->show();
    m->field->show();
    // "0" is written instead of removing the key; ApplyViewSwitches hides on "1" alone.
    platform::WriteProfileString(env_.ctx.MainIniPath, "VIEW", m->viewKey, "0", env_.ctx.codePage);
}

std::string Form_DataExam::ПоказатьИмяМетки(int index) const {
    const std::optional<MarkerField> m = MarkerPair(*this, index);
    return m ? m->label->text().toStdString() : std::string();
}

// An empty name is ignored silently, while a name that is too long or holds control characters
// brings a warning. In both cases the old name stays on the label and in the file.
void Form_DataExam::ПереименоватьМетку(int index, const std::string& text) {
    const std::optional<MarkerField> m = MarkerPair(*this, index);
    if (!m || !CanChangeLayout() || text.empty()) return;
    // The name becomes a line of the language file: one line, short enough for the label.
    const bool control = std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 32; });
    if (control || core::SplitUtf8Chars(text).size() > std::size_t(kMaxLabelName)) {
        examstore::ShowBox(env_.ctx,
                           core::LangTextSave(env_.ctx, "Form_DataExam", "Mesages", "String2042",
                                              "A field name has at most 60 characters and no control characters."),
                           platform::ui::MsgIcon::Warning);
        return;
    }
    m->label->setText(Q(text));
    // The name goes into the language file, so it belongs to that language, while the hide
    // switches are kept in the main ini.
    platform::WriteProfileString(core::LanguageFilePath(env_.ctx, "Form_DataExam"), "Labels",
                                 m->label->objectName().toStdString() + "_C", text, env_.ctx.codePage);
}

void Form_DataExam::УстановитьFont() {
    if (env_.ctx.UserFont.empty()) return;
    const QString family = Q(env_.ctx.UserFont);
    for (QWidget* w : std::initializer_list<QWidget*>{
             Text_SurName, Text_Name, Text_SekondName, Combo_Adress, Combo_TelephonePat, Text_HistoryNumber,
             Combo_Departam, Text_Palat, Text_MedAlerts, Text_JalPatient, Text_IDRequest, Text_ReduceHistory,
             Combo_Conting, Combo_Occupation, Combo_InInstit, Combo_AddData, Combo_InDiag, Combo_ObjExam,
             Combo_ViewDirect, Combo_LaborPhys, Combo_OutInstit, Combo_OutDiag, Combo_PhysDiag}) {
        // Starting from the control's own font keeps its size and weight; the family alone is
        // replaced.
        QFont f = w->font();
        f.setFamily(family);
        w->setFont(f);
    }
}

// The parity of WarningBlinkCount is the blink state: even means hide next, odd means show next.
// Starting from 0, the first tick hides the label and the second shows it if kV or mAs is empty.
void Form_DataExam::Timer_Morgalka_Timer() {
    if (env_.store.CurrentExam.imageTaken == 1) {
        Lbl1->hide();
        Lbl1->repaint();
        return;
    }
    if (WarningBlinkCount % 2 != 0) {
        if (Combo_kVXray->currentText().trimmed().isEmpty() || Combo_mAsXRay->currentText().trimmed().isEmpty()) {
            Lbl1->show();
            Lbl1->repaint();
            ++WarningBlinkCount;
        }
        // With both values filled in, the count stays odd and the label stays hidden. Emptying
        // either box later starts the blinking again at the next tick.
        return;
    }
    ++WarningBlinkCount;
    Lbl1->hide();
    Lbl1->repaint();
}

}  // namespace datacard
