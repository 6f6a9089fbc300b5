/*
 * Chooses the examinations for the next archive disc and splits the working list into those that
 * go and those that stay. The two ПодготовкаСпискаАрхивирования methods check rows until a limit
 * is met, the handlers follow the user's own checks, and СозданиеНовыхСписков1 builds the final
 * lists from the check marks. ArcVolume and ArcCheckedCount in the shared state are running totals
 * that must move with the check marks; the volume starts from the fixed part of a disc. A position
 * in ArcExamList and a row of the check list are different numbers, joined by RowOfExam and
 * ExamIndex.
 */
#include "archivewriter/selection/disc_selection.h"

#include <algorithm>
#include <cmath>

#include "archivewriter/common/save_if_missing.h"
#include "archivewriter/common/writer_messages.h"
#include "archivewriter/selection/data_volume.h"
#include "core/control_text.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "workstation/datacard/analysis_result_file.h"

namespace selection {

namespace {

using platform::ui::MsgIcon;

std::string Message(const core::AppContext& ctx, std::string_view key) {
    return core::LangTextNoFallback(ctx, "Form_Arh", "Messages", key);
}

}  // namespace

// Removes each zero, not just the leading ones: "00120" becomes "12". The result serves only to
// compare history numbers, not to show or store them.
std::string Trimv0(std::string_view text) {
    std::string out = core::TrimAtControl(text);
    out.erase(std::remove(out.begin(), out.end(), '0'), out.end());
    return out;
}

// A record needs a result other than 0, meaning it has been described, and an ExamId that can name
// a file.
bool Archivable(const examstore::ExamRecord& r) {
    return r.analysisResult != 0 && datacard::ExamIdNamesFile(core::TrimAtControl(r.ExamId));
}

bool SamePatient(const examstore::ExamRecord& a, const examstore::ExamRecord& b) {
    using core::TrimAtControl;
    return TrimAtControl(a.surname) == TrimAtControl(b.surname) &&
           TrimAtControl(a.firstName) == TrimAtControl(b.firstName) &&
           TrimAtControl(a.secondName) == TrimAtControl(b.secondName) &&
           Trimv0(a.historyNumber) == Trimv0(b.historyNumber) && a.birthDay == b.birthDay &&
           a.birthMonth == b.birthMonth && a.birthYear == b.birthYear && a.sex == b.sex;
}

CounterTexts CounterDisplay(const core::AppContext& ctx, const SelectionState& st) {
    const bool rus = core::IniGetInt(ctx, "Archive", "RusOperator", 0) != 0;
    // Megabytes of 1024 × 1024, a half to the even one.
    const auto mb = std::int64_t(std::nearbyint(double(st.ArcVolume) / 1024.0 / 1024.0));
    return {(rus ? "Кол-во: " : "Count: ") + std::to_string(st.ArcCheckedCount),
            (rus ? "Объем: " : "Common: ") + std::to_string(mb) + " Mb"};
}

DiscSelection::DiscSelection(const core::AppContext& ctx, const archivewriter::WriterSettings& s,
                             SelectionState& st, ExamCheckList& list)
    : ctx_(ctx), s_(s), st_(st), list_(list) {}

bool DiscSelection::ArchivableAt(int index) const {
    return index >= 0 && std::size_t(index) < st_.ArcExamList.size() && Archivable(st_.ArcExamList[std::size_t(index)]);
}

// An index outside the list has volume 0, so the check handler leaves ArcVolume as it is for such
// a row.
std::int32_t DiscSelection::VolumeOf(int index) const {
    if (index < 0 || std::size_t(index) >= st_.ArcExamList.size()) return 0;
    return ОбъемОписанногоСнимка(st_.ArcExamList[std::size_t(index)], s_.ClusterSize, ExamFileSizes(ctx_));
}

// Sets ArcVolume anew, so it has to run before volumes are added. A fixed part that already
// reaches MaxSize leaves no room for an examination and ends the program.
StepEnd DiscSelection::StartFromFixedPart() {
    st_.ArcVolume = FixedDiscPart(ctx_, s_.ClusterSize);
    if (st_.ArcVolume < s_.MaxSize) return StepEnd::Continue;
    archivewriter::ShowWriterMessage(ctx_, Message(ctx_, "String1029"), MsgIcon::Critical);
    return StepEnd::EndProgram;
}

// Fills the disc from the top of ArcExamList. ArcCheckedCount is not reset here, so counting goes
// on from the value found at the call.
StepEnd DiscSelection::ПодготовкаСпискаАрхивирования() {
    if (StartFromFixedPart() == StepEnd::EndProgram) return StepEnd::EndProgram;
    const int count = st_.ArcExamCount;
    const ExamFileSizes files(ctx_);
    st_.PassedOverNear.clear();
    int stop = count;
    for (int p = 0; p < count; ++p) {
        const examstore::ExamRecord& r = st_.ArcExamList[std::size_t(p)];
        if (!Archivable(r)) continue;
        int undescribed = -1;
        // The window is cut at both ends of the list. The record p cannot match itself, because
        // its own result is not 0.
        for (int q = std::max(0, p - kNeighbourWindow); q <= std::min(count - 1, p + kNeighbourWindow); ++q) {
            const examstore::ExamRecord& other = st_.ArcExamList[std::size_t(q)];
            if (other.analysisResult == 0 && SamePatient(other, r)) {
                undescribed = q;
                break;
            }
        }
        if (undescribed >= 0) {
            // An examination stays unchecked while an undescribed one of the same patient lies
            // within the window; the pair records both positions.
            st_.PassedOverNear.emplace_back(p, undescribed);
            continue;
        }
        const std::int32_t v = ОбъемОписанногоСнимка(r, s_.ClusterSize, files);
        // The first examination that does not fit ends the filling, even if a smaller one follows.
        // With MaxSize 700 and 690 in use, 10 more still fit and 11 do not. A CriticalCount of 0
        // or less means no limit on the number.
        if (st_.ArcVolume + v > s_.MaxSize || (s_.CriticalCount > 0 && st_.ArcCheckedCount >= s_.CriticalCount)) {
            stop = p;
            break;
        }
        st_.ArcVolume += v;
        list_.SetChecked(list_.RowOfExam(p), true);
        ++st_.ArcCheckedCount;
    }
    // stop is the first position not reached, so the row before it is selected; at 0 there is
    // none.
    if (stop > 0) list_.SelectRow(list_.RowOfExam(stop - 1));
    return StepEnd::Continue;
}

// Refills the disc from the last checked row downwards and works in row order, not in the order of
// ArcExamList. With no row checked it starts at row 0.
StepEnd DiscSelection::ПодготовкаСпискаАрхивированияNew() {
    st_.ArcCheckedCount = 0;
    if (StartFromFixedPart() == StepEnd::EndProgram) return StepEnd::EndProgram;
    const int rows = list_.RowCount();
    int last = -1;
    for (int r = 0; r < rows; ++r)
        if (list_.Checked(r)) last = r;
    const ExamFileSizes files(ctx_);
    const auto volume = [&](int index) {
        return ОбъемОписанногоСнимка(st_.ArcExamList[std::size_t(index)], s_.ClusterSize, files);
    };
    // The rows above the last checked one keep their checks, and they go onto the disc too.
    const int start = std::max(last, 0);
    for (int r = 0; r < start; ++r) {
        const int index = list_.ExamIndex(r);
        if (!list_.Checked(r) || !ArchivableAt(index)) continue;
        st_.ArcVolume += volume(index);
        ++st_.ArcCheckedCount;
    }
    int chosen = -1;
    for (int r = start; r < rows; ++r) {
        // Unchecked before the tests, so a row that is not archivable or no longer fits ends up
        // without its mark, the formerly last checked one included.
        list_.SetChecked(r, false);
        const int index = list_.ExamIndex(r);
        if (!ArchivableAt(index)) continue;
        const std::int32_t v = volume(index);
        if (st_.ArcVolume + v > s_.MaxSize || (s_.CriticalCount > 0 && st_.ArcCheckedCount >= s_.CriticalCount))
            break;
        st_.ArcVolume += v;
        list_.SetChecked(r, true);
        ++st_.ArcCheckedCount;
        chosen = r;
    }
    if (chosen >= 0) list_.SelectRow(chosen);
    return StepEnd::Continue;
}

// Recounts the volume from the check marks instead of relying on the running total. Gives 1 above
// MaxSize, -1 below MinSize and 0 between them, both bounds included.
std::int32_t DiscSelection::АнализСпискаАрхивирования() {
    st_.ArcVolume = FixedDiscPart(ctx_, s_.ClusterSize);
    const ExamFileSizes files(ctx_);
    for (int r = 0; r < list_.RowCount(); ++r) {
        const int index = list_.ExamIndex(r);
        if (list_.Checked(r) && index >= 0 && std::size_t(index) < st_.ArcExamList.size())
            st_.ArcVolume += ОбъемОписанногоСнимка(st_.ArcExamList[std::size_t(index)], s_.ClusterSize, files);
    }
    if (st_.ArcVolume > s_.MaxSize) return 1;
    if (st_.ArcVolume < s_.MinSize) return -1;
    return 0;
}

StepEnd DiscSelection::СозданиеНовыхСписков1() {
    st_.DiscExamList.clear();
    st_.StayExamList.clear();
    st_.DiscExamList.reserve(st_.ArcExamList.size());
    st_.StayExamList.reserve(st_.ArcExamList.size());
    const auto take = [&](int index, bool checked) {
        if (index < 0 || std::size_t(index) >= st_.ArcExamList.size()) return;
        (checked ? st_.DiscExamList : st_.StayExamList).push_back(st_.ArcExamList[std::size_t(index)]);
    };
    // With SortEnable 1 both lists keep the order of ArcExamList however the rows are sorted on
    // screen; otherwise they follow the rows as shown.
    if (archivewriter::IniGetIntSaveIfMissing(ctx_, "Archive", "SortEnable", 0) == 1) {
        for (int p = 0; p < st_.ArcExamCount; ++p) {
            const int row = list_.RowOfExam(p);
            // An examination without a row has no check mark to go by, so the run ends rather than
            // leave it out of both lists.
            if (row < 0) {
                archivewriter::ShowWriterMessage(ctx_, "Critical error 'ListView_Exam.FindItem'", MsgIcon::Critical);
                return StepEnd::EndProgram;
            }
            take(p, list_.Checked(row));
        }
    } else {
        for (int r = 0; r < list_.RowCount(); ++r) take(list_.ExamIndex(r), list_.Checked(r));
    }
    st_.DiscExamCount = std::int32_t(st_.DiscExamList.size());
    st_.StayExamCount = std::int32_t(st_.StayExamList.size());
    // A disc without examinations is not made.
    if (st_.DiscExamCount == 0) {
        archivewriter::ShowWriterMessage(ctx_, Message(ctx_, "String1029"), MsgIcon::Critical);
        return StepEnd::EndProgram;
    }
    return StepEnd::Continue;
}

void DiscSelection::Cmd_Minus_Click() {
    for (int r = 0; r < list_.RowCount(); ++r) list_.SetChecked(r, false);
    st_.ArcCheckedCount = 0;
    st_.ArcVolume = FixedDiscPart(ctx_, s_.ClusterSize);
}

// Expects to be called once per real change of a mark, since each call moves both totals.
void DiscSelection::ListView_Exam_ItemCheck(int row, bool checked) {
    const int index = list_.ExamIndex(row);
    // An examination no physician has described never leaves the working data.
    if (checked && !ArchivableAt(index)) {
        // Takes the mark back and leaves before the totals are touched.
        list_.SetChecked(row, false);
        return;
    }
    const std::int32_t v = VolumeOf(index);
    st_.ArcCheckedCount += checked ? 1 : -1;
    st_.ArcVolume += checked ? v : -v;
}

}  // namespace selection
