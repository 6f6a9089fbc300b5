/*
 * Builds the input controls of the search windows, reads them back as search criteria and applies
 * the language to them. Each control gets an object name when it is made, and that name is the
 * link between the steps: ApplySearchLanguage finds the sex boxes again by the names
 * SexBoxes::Make gave them. The Make calls therefore have to come before the language is applied.
 */
#include "workstation/exambook/search_fields.h"

#include "core/apply_language.h"
#include "core/control_text.h"
#include "core/settings_access.h"
#include "workstation/examstore/match_keys.h"
#include "workstation/pictures/sex_box_faces.h"

namespace exambook {

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Hands back the pointer with its own type, so a control can be created, named and returned in one
// expression.
template <class W>
W* Named(W* w, const char* name) {
    w->setObjectName(U(name));
    return w;
}

}  // namespace

QLineEdit* MakeSearchEdit(QWidget* parent, const char* name, int maxLength) {
    auto* e = Named(new QLineEdit(parent), name);
    // With 0 or less the limit Qt sets by itself stays.
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QLabel* MakeSearchLabel(QWidget* parent, const char* name, const char* caption) {
    return Named(new QLabel(U(caption), parent), name);
}

QComboBox* MakeSearchCombo(QWidget* parent, const char* name, bool editable, bool sorted) {
    auto* c = Named(new QComboBox(parent), name);
    c->setEditable(editable);
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    // Set last on purpose: for a combo that is both editable and sorted this replaces NoInsert.
    if (sorted) c->setInsertPolicy(QComboBox::InsertAlphabetically);
    return c;
}

QGroupBox* MakeSearchFrame(QWidget* parent, const char* name, const char* title) {
    return Named(new QGroupBox(U(title), parent), name);
}

QPushButton* MakeSearchButton(QWidget* parent, const char* name, const char* caption) {
    return Named(new QPushButton(U(caption), parent), name);
}

// A null control gives an empty key, the same as an empty field.
std::string FieldKeyText(const QLineEdit* edit) {
    return edit ? examstore::UpperTrim(edit->text().toStdString()) : std::string();
}

std::string FieldKeyText(const QComboBox* combo) {
    return combo ? examstore::UpperTrim(combo->currentText().toStdString()) : std::string();
}

void LockField(QWidget* field) {
    field->setEnabled(false);
    // 0x8080FF in the platform's 0x00BBGGRR form.
    field->setStyleSheet("background-color: #FF8080;");
}

void SexBoxes::Make(QWidget* parent) {
    static const char* names[3] = {"Check_Sex(0)", "Check_Sex(1)", "Check_Sex(2)"};
    static const char* captions[3] = {"?", "Ж", "М"};
    for (int i = 0; i < 3; ++i) {
        Check_Sex[std::size_t(i)] = Named(new QCheckBox(U(captions[i]), parent), names[i]);
        // The lambda keeps `this`, so the struct must stay at its address as long as the boxes can
        // be clicked. Qt sends clicked for the user's action and not for setChecked, so clearing
        // the other boxes does not call the handler again.
        QObject::connect(Check_Sex[std::size_t(i)], &QCheckBox::clicked, parent, [this, i] { Check_Sex_Click(i); });
    }
}

void SexBoxes::Check_Sex_Click(int index) {
    // Unticking a box touches nothing else, which is how all three can end up empty.
    if (!Check_Sex[std::size_t(index)]->isChecked()) return;
    // The other two boxes counted round the circle: for index 2 they are 0 and 1.
    Check_Sex[std::size_t((index + 1) % 3)]->setChecked(false);
    Check_Sex[std::size_t((index + 2) % 3)]->setChecked(false);
}

std::string SexBoxes::Criterion() const {
    // The start value is also the answer of box 0, so ticking "?" and ticking nothing give the
    // same criterion.
    std::string sex = "0";
    for (int i = 0; i < 3; ++i)
        if (Check_Sex[std::size_t(i)] && Check_Sex[std::size_t(i)]->isChecked()) sex = std::to_string(i);
    return sex;
}

void ResultOptions::Make(QWidget* parent) {
    Option_NoData = Named(new QRadioButton(U("Не выбран"), parent), "Option_NoData");
    Option_FrameNoWrite = Named(new QRadioButton(U("Снимок не описан"), parent), "Option_FrameNoWrite");
    Option_FrameWrInReport = Named(new QRadioButton(U("Обращались к протоколу"), parent), "Option_FrameWrInReport");
    Option_Norm = Named(new QRadioButton(U("Норма"), parent), "Option_Norm");
    Option_TechnicalControl = Named(new QRadioButton(U("Технический контроль"), parent), "Option_TechnicalControl");
    Option_PatologyControl = Named(new QRadioButton(U("Контроль патологии"), parent), "Option_PatologyControl");
    Option_Patology = Named(new QRadioButton(U("Патология"), parent), "Option_Patology");
    // Radio buttons with the same parent exclude each other in Qt, so from here on choosing
    // another option clears this one.
    Option_NoData->setChecked(true);
}

void ResultOptions::LayOut(QGridLayout* grid) const {
    int n = 0;
    for (QRadioButton* o : {Option_NoData, Option_FrameNoWrite, Option_FrameWrInReport, Option_Norm,
                            Option_TechnicalControl, Option_PatologyControl, Option_Patology}) {
        // Row n / 2, column n % 2: the fourth option (n = 3) goes to row 1, column 1, and the
        // seventh (n = 6) stands alone in row 3.
        grid->addWidget(o, n / 2, n % 2);
        ++n;
    }
}

std::uint8_t ResultOptions::Criterion() const {
    // The place in this array is the value returned, so Option_Norm gives 2; changing the order
    // would change the criterion. Option_NoData is left out and falls through to 6, as do options
    // not yet made.
    const QRadioButton* results[] = {Option_FrameNoWrite, Option_FrameWrInReport, Option_Norm,
                                     Option_TechnicalControl, Option_PatologyControl, Option_Patology};
    for (std::uint8_t i = 0; i < 6; ++i)
        if (results[i] && results[i]->isChecked()) return i;
    return 6;
}

void ApplySearchLanguage(const core::AppContext& ctx, QWidget& window, const char* windowName,
                         QRadioButton* Option_NoData, QWidget* Label_SecondName, QWidget* Text_SekondName) {
    core::ApplyLanguageOf(ctx, window, windowName);
    std::array<QCheckBox*, 3> sexBoxes{};
    // The names must match those in SexBoxes::Make letter for letter; a box that is not found
    // stays null in the array.
    for (int i = 0; i < 3; ++i)
        sexBoxes[std::size_t(i)] = window.findChild<QCheckBox*>(U(("Check_Sex(" + std::to_string(i) + ")").c_str()));
    pictures::ShowSexBoxPictures(ctx.AppPath, sexBoxes);
    // Set after the language file, so this caption is the one that remains.
    if (Option_NoData) Option_NoData->setText(U(ctx.LangCode == "Rus" ? "НЕ ВЫБРАН" : "W/O DATA"));
    // Only the value 1 hides the field; a missing key reads as "0" and leaves it visible.
    std::string hide = core::TrimAtControl(core::IniGetStr(ctx, "VIEW", "HideSecondName", "0"));
    if (hide == "1") {
        if (Label_SecondName) Label_SecondName->hide();
        if (Text_SekondName) Text_SekondName->hide();
    }
}

}  // namespace exambook
