#pragma once
// Deleting the examination of the selected book row: its record, its rows in the book and
// the waiting list, its files in the work, big-examinations and backup folders; then the
// list is saved and the next row shown. An exam with an image is guarded by the settings,
// the deletion password (asked at every such deletion, never kept) and two questions, and
// a described one is never deleted. Every deletion is logged with exam, station and role.
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/ui/input_box.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/examstore/exam_store.h"

namespace exambook {

// The sixteen files of an exam in the order they are deleted (the eight backup copies only
// with backups on); none for an identifier that is not 19 digits.
std::vector<std::string> ExamFiles(const core::AppContext& ctx, const core::StationSettings& s,
                                   const std::string& examId);

class ExamDeletion {
  public:
    ExamDeletion(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store,
                 ExamBook& book, platform::ui::InputBoxes& inputs);

    void DeleteExamRecord();

  private:
    bool Confirmed(const std::string& examId, int row, std::int32_t index);
    void RemoveRecord(std::int32_t index);
    void RemoveWaitingRow(int row);
    void SelectNext();
    void DeleteFilesOnceSaved(const std::string& examIdField);
    void Fatal(const char* code);
    platform::ui::MsgResult Show(const std::string& text, platform::ui::MsgIcon icon,
                                 platform::ui::MsgButtons buttons = platform::ui::MsgButtons::Ok);

    core::AppContext& ctx_;
    core::StationSettings& s_;
    examstore::ExamStore& store_;
    ExamBook& book_;
    platform::ui::InputBoxes& inputs_;
};

}  // namespace exambook
