#include "workstation/exambook/outside_open.h"

#include "core/file_helpers.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/exambook/outside_image.h"

namespace exambook {

namespace {

bool EndsWith(const std::string& name, const char* ending) {
    const std::string e = ending;
    return name.size() >= e.size() && platform::UpperText(name.substr(name.size() - e.size())) == e;
}

std::string TrimBlanks(const std::string& s) {
    const auto from = s.find_first_not_of(' ');
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

bool ReadOnlyFile(const std::string& path) {
    const auto a = platform::GetAttributes(path);
    return a && (*a & platform::kAttrReadOnly);
}

}  // namespace

OutsideOpen::OutsideOpen(core::AppContext& ctx, ExamBook& book, platform::ui::FileDialogs& dialogs,
                         OpenFileHooks hooks)
    : ctx_(ctx), book_(book), dialogs_(dialogs), hooks_(std::move(hooks)) {}

void OutsideOpen::Warn(const char* text) {
    if (ctx_.messages)
        ctx_.messages->Show(text, "Lumbra", platform::ui::MsgIcon::Warning, platform::ui::MsgButtons::Ok);
}

std::string OutsideOpen::ImageToOpen(const std::string& chosen) {
    if (EndsWith(chosen, "IXO")) return chosen;
    if (core::FileExists(chosen) != 1) {
        Warn("File is not found");
        return "";
    }
    std::string image;
    switch (ReadOutsideImage(chosen, EndsWith(chosen, "ACR"), image)) {
        case OutsideRead::Ok: break;
        case OutsideRead::NotFound: Warn("File is not found"); return "";
        case OutsideRead::Bad: Warn("File is bad"); return "";
        case OutsideRead::TooLarge: return "";  // does not fit the area
    }
    const std::string target = ctx_.AppPath + "\\" + kOutsideImageName;
    if (!WriteOutsideImageFile(target, image)) {
        Warn("File is bad");
        return "";
    }
    return target;
}

void OutsideOpen::Menu_OpenFile_Click() {
    const bool held = hooks_.holdMainPicture && hooks_.holdMainPicture();
    struct Release {
        const OpenFileHooks& h;
        bool held;
        ~Release() {
            if (held && h.releaseMainPicture) h.releaseMainPicture();
        }
    } release{hooks_, held};
    const std::optional<std::string> chosen = dialogs_.OpenFile("", kOpenFileFilter);
    if (!chosen) return;
    const std::string file = ImageToOpen(TrimBlanks(*chosen));
    if (file.empty()) return;
    book_.CurImagePath = file;
    book_.CurImagePathBytes.assign(file.size() + 1, 0);
    core::TextToAnsiBytes(ctx_, file, book_.CurImagePathBytes);
    // The blinds on screen go with the picture; a file that may not be written keeps its own.
    const bool readOnly = ReadOnlyFile(file);
    if (!readOnly && book_.display) {
        const Blinds b = book_.display->CurrentBlinds();
        const std::pair<const char*, std::int32_t> blinds[] = {
            {"Blind1", b.Left}, {"Blind2", b.Top}, {"Blind3", b.Right}, {"Blind4", b.Bottom}};
        for (const auto& [key, value] : blinds) platform::IxoSetDword(file, "Blinds", key, value);
    }
    if (platform::IxoOpenFile(file, readOnly ? 0 : 1) < 1) return;
    if (hooks_.showCurrentImage) hooks_.showCurrentImage();
}

}  // namespace exambook
