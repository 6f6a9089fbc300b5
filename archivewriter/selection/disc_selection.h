#pragma once
// Which examinations go onto the disc being prepared: the first choice in table order up to
// the disc's capacity (passing over an examination while an undescribed one of the same
// patient lies near it), the refill of "+", the clearing of "-", the operator's own check
// boxes, the analysis of the choice against the disc's limits and the split into the disc's
// and the staying examinations.
#include <cstdint>
#include <string>
#include <string_view>

#include "archivewriter/common/writer_settings.h"
#include "archivewriter/selection/selection_state.h"
#include "core/app_context.h"

namespace selection {

inline constexpr int kNeighbourWindow = 15;

// The examination list as the selection sees it: rows in list order (0 first), each showing
// the examination its index column names. Check boxes set here come from code, so the
// operator's check-box handler does not run for them.
class ExamCheckList {
  public:
    virtual ~ExamCheckList() = default;
    virtual int RowCount() const = 0;
    virtual bool Checked(int row) const = 0;
    virtual void SetChecked(int row, bool checked) = 0;
    // The position in the table the row shows, -1 when its index column names none.
    virtual int ExamIndex(int row) const = 0;
    // The row whose index column holds the position, -1 when none does.
    virtual int RowOfExam(int index) const = 0;
    // Selects the row and scrolls it into view.
    virtual void SelectRow(int row) = 0;
};

// The case-history number compared without blanks, control characters or any "0".
std::string Trimv0(std::string_view text);

// Described, with an identifier that can name its files: only such an examination is ever
// ticked for a disc.
bool Archivable(const examstore::ExamRecord& r);

// The neighbour rule's identity: names, case-history number, birth date and sex.
bool SamePatient(const examstore::ExamRecord& a, const examstore::ExamRecord& b);

// Label_Count and Label_Volume ("Count: " / "Кол-во: ", "Common: " / "Объем: " by
// [Archive] RusOperator, read each time).
struct CounterTexts {
    std::string count, volume;
};
CounterTexts CounterDisplay(const core::AppContext& ctx, const SelectionState& st);

class DiscSelection {
  public:
    DiscSelection(const core::AppContext& ctx, const archivewriter::WriterSettings& s, SelectionState& st,
                  ExamCheckList& list);

    StepEnd ПодготовкаСпискаАрхивирования();
    StepEnd ПодготовкаСпискаАрхивированияNew();
    // −1 below [Archive] MinSize, +1 above MaxSize, 0 within (either limit included).
    std::int32_t АнализСпискаАрхивирования();
    StepEnd СозданиеНовыхСписков1();
    // "-": every row unchecked from code; the choice is the fixed part alone.
    void Cmd_Minus_Click();
    // The operator changed a row's check box (never called for changes from code).
    void ListView_Exam_ItemCheck(int row, bool checked);

  private:
    std::int32_t VolumeOf(int index) const;
    bool ArchivableAt(int index) const;
    StepEnd StartFromFixedPart();

    const core::AppContext& ctx_;
    const archivewriter::WriterSettings& s_;
    SelectionState& st_;
    ExamCheckList& list_;
};

}  // namespace selection
