#pragma once
// Open... of the book's file menu: an image that is not in the book shown in the main
// picture. An Ixo file opens as it is; any other file is read as a DICOM or ACR-NEMA image
// into <AppPath>\dcm_ixo_tmp.ixo first. The book and its current record stay as they are.
#include <functional>
#include <string>

#include "core/app_context.h"
#include "platform/ui/file_dialog.h"
#include "workstation/exambook/exam_book.h"

namespace exambook {

inline constexpr const char* kOpenFileFilter = "File IXO|*.ixo|DICOM 3.0|*.dcm|DICOM Compatible|*.*";
inline constexpr const char* kOutsideImageName = "dcm_ixo_tmp.ixo";

struct OpenFileHooks {
    // Makes the main picture persistent under the dialog; true when it switched that on.
    std::function<bool()> holdMainPicture;
    std::function<void()> releaseMainPicture;
    // The current image shown: blinds read back from it, the view rendered with the display
    // window (a failed render reported with the library's error), the fine histogram, the paint.
    std::function<void()> showCurrentImage;
};

class OutsideOpen {
  public:
    OutsideOpen(core::AppContext& ctx, ExamBook& book, platform::ui::FileDialogs& dialogs, OpenFileHooks hooks);

    void Menu_OpenFile_Click();

  private:
    // The chosen file made the current image, or the temporary image made from it; false
    // to end the command.
    bool OpenIxoFile(const std::string& file);
    bool OpenOutsideFile(const std::string& chosen);
    void SetCurImagePath(const std::string& file);
    void Warn(const char* text);

    core::AppContext& ctx_;
    ExamBook& book_;
    platform::ui::FileDialogs& dialogs_;
    OpenFileHooks hooks_;
};

}  // namespace exambook
