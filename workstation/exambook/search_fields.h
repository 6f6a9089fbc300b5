#pragma once
// The fields the filter and find windows share with the data card: they bear the card's
// control names, so the card's language file gives their texts. Sex boxes keep at most one
// box ticked; the seven result options give 6 (any) or 0 … 5.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "core/app_context.h"

namespace exambook {

QLineEdit* MakeSearchEdit(QWidget* parent, const char* name, int maxLength = 0);
QLabel* MakeSearchLabel(QWidget* parent, const char* name, const char* caption);
QComboBox* MakeSearchCombo(QWidget* parent, const char* name, bool editable, bool sorted = false);
QGroupBox* MakeSearchFrame(QWidget* parent, const char* name, const char* title);
QPushButton* MakeSearchButton(QWidget* parent, const char* name, const char* caption);

// The control's text cut at its first control character, trimmed and upper-cased.
std::string FieldKeyText(const QLineEdit* edit);
std::string FieldKeyText(const QComboBox* combo);

// A disabled field shows the light red of the card's locked fields.
void LockField(QWidget* field);

struct SexBoxes {
    std::array<QCheckBox*, 3> Check_Sex{};
    // Creates the three boxes in `parent` (captions "?", "Ж", "М" until the language file
    // gives theirs) and connects the one-box rule.
    void Make(QWidget* parent);
    void Check_Sex_Click(int index);
    // "0", "1" or "2": a later ticked box wins; none ticked means any.
    std::string Criterion() const;
};

struct ResultOptions {
    QRadioButton* Option_NoData = nullptr;
    QRadioButton* Option_FrameNoWrite = nullptr;
    QRadioButton* Option_FrameWrInReport = nullptr;
    QRadioButton* Option_Norm = nullptr;
    QRadioButton* Option_TechnicalControl = nullptr;
    QRadioButton* Option_PatologyControl = nullptr;
    QRadioButton* Option_Patology = nullptr;
    void Make(QWidget* parent);
    // The seven options two to a row of `grid`, in their order, from its first row.
    void LayOut(QGridLayout* grid) const;
    // 6 for Option_NoData (the default), else 0 … 5.
    std::uint8_t Criterion() const;
};

// ПостроитьКонтролы: the named window's language file applied to `window`'s controls, the
// sex boxes' pictures, then Option_NoData's caption by the language and the second name hidden with
// [VIEW] HideSecondName = 1.
void ApplySearchLanguage(const core::AppContext& ctx, QWidget& window, const char* windowName,
                         QRadioButton* Option_NoData, QWidget* Label_SecondName, QWidget* Text_SekondName);

}  // namespace exambook
