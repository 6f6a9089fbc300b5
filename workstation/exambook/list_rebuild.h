#pragma once
// Restore Ext: a new list file exams_.dat built from the header blocks of the images in a
// catalogue's folder, beside them; the working book and the catalogue stay as they are.
// Nothing puts that file in place of a working list: the engineer does.
#include <functional>
#include <optional>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/ui/file_dialog.h"
#include "workstation/exambook/exam_book.h"

namespace exambook {

inline constexpr const char* kRestoreExtFilter = "Cataloque IXO|*.cat";

// The frame number after `previous` for the book's number size (3: "001 " … "999 ", then
// "001 "; 4: "0001" … "9999", then "0001"; other: "0001" … "9999", "0000", "0001" …); the
// first number when there is no previous one.
std::string NextRebuiltNumber(const std::optional<std::string>& previous, std::int32_t numberSize);

// <folder>\exams_.dat from the folder's images with blocks, in the listing's order; it is
// written beside them under a temporary name and renamed into place once complete. False,
// with nothing written, when more images have blocks than a book holds or the write fails.
bool RebuildListFile(const core::AppContext& ctx, const core::StationSettings& s, const std::string& folder);

struct RestoreExtHooks {
    std::function<bool()> holdMainPicture;  // true when it switched the hold on
    std::function<void()> releaseMainPicture;
};

class RestoreExt {
  public:
    RestoreExt(core::AppContext& ctx, core::StationSettings& settings, ExamBook& book,
               platform::ui::FileDialogs& dialogs, RestoreExtHooks hooks);

    // The catalogue chosen, the list of its [Restore] Path rebuilt.
    void Menu_RestoreDatFile_Click();

  private:
    core::AppContext& ctx_;
    core::StationSettings& s_;
    ExamBook& book_;
    platform::ui::FileDialogs& dialogs_;
    RestoreExtHooks hooks_;
};

}  // namespace exambook
