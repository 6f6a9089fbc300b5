#pragma once
// Restore database: the working book brought back in line with the images of the work
// folder. A dated safety copy of the list first; every image without a row gets its record
// back from its header block, a row whose image exists but shows no exposure time is marked
// taken; then the book is sorted by its first column and saved.
#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/exambook/exam_append.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/examstore/exam_store.h"

namespace exambook {

class BookRestore {
  public:
    BookRestore(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store, ExamBook& book,
                ExamAppend& append);

    void Menu_RestoreCurDatFile_Click();

  private:
    void SafetyCopy();
    // Every image of the work folder without a row brought back, every row of one without
    // an exposure time marked taken.
    void RestoreImages(ExamListView& list);
    void MarkTaken(int row, const std::string& examId);

    core::AppContext& ctx_;
    core::StationSettings& s_;
    examstore::ExamStore& store_;
    ExamBook& book_;
    ExamAppend& append_;
};

// <AppPath>\SaveConfig\exams<yyyyMMddHHmmss>.dat.
std::string DatedListCopyPath(const core::AppContext& ctx, const platform::LocalTime& t);

}  // namespace exambook
