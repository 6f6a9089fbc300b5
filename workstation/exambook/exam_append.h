#pragma once
// Bringing image files into the book from the examination block in their headers: an
// outside file (or every image of a catalogue's folder) becomes a new examination with a
// new identifier and number; a work-folder image without a row gets its own record back.
#include <cstdint>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/ui/file_dialog.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/examstore/exam_block_read.h"
#include "workstation/examstore/exam_store.h"

namespace exambook {

struct AppendHooks {
    // Makes the main picture persistent under the dialog; true when it switched that on.
    std::function<bool()> holdMainPicture;
    std::function<void()> releaseMainPicture;
    std::function<void(const std::string& examId)> СоздатьНачальныйПротокол;
    // The examination and projection counts of the catalogue (the current year is the clock's).
    std::function<examstore::BlockLimits()> captionCounts;
};

inline constexpr const char* kAppendFilter = "File IXO|*.ixo|Cataloque IXO|*.cat";

class ExamAppend {
  public:
    ExamAppend(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store, ExamBook& book,
               platform::ui::FileDialogs& dialogs, AppendHooks hooks);

    // The chosen image file, or every image of a catalogue's [Append] Path, as new examinations.
    void Menu_AppendFile_Click();
    // The record of <WorkPath>\IXO\<name> (19 digits and ".ixo") back at the end of the book,
    // its row blue and current.
    void AppendRestoreIxoFile(const std::string& sNameFileOC);

  private:
    // Puts an image's block (its header text) at the end of the table as a record; false
    // when the table is full.
    bool AddRecord(const std::string& block, examstore::BlockUse use, const std::string& examId);
    void AppendOne(const std::string& file);
    void ShowRow(int row);
    void Warn(const std::string& text);

    core::AppContext& ctx_;
    core::StationSettings& s_;
    examstore::ExamStore& store_;
    ExamBook& book_;
    platform::ui::FileDialogs& dialogs_;
    AppendHooks hooks_;
};

// A work-folder image of the book: 19 digits (its identifier) and ".ixo".
bool IsBookImageName(const std::string& name);

// The image files a catalogue names: its folder's *.ixo in the platform's order; none for
// a missing or empty [Append] Path (written back empty then).
std::vector<std::string> CatalogueImageFiles(const core::AppContext& ctx, const std::string& catalogueFile);

}  // namespace exambook
