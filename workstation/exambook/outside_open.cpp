/*
 * Takes the file picked in the open dialog and makes it the current image. The click handler
 * chooses the path by the name's ending: an IXO file is opened in place, while any other is turned
 * into one temporary file whose name does not change. Either path records its result through
 * SetCurImagePath, and the picture is shown again only when that path returned true.
 */
#include "workstation/exambook/outside_open.h"

#include <array>
#include <utility>

#include "core/file_helpers.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_tags.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/exambook/outside_image.h"

namespace exambook {

namespace {

// Only the name is upper-cased, so `ending` must be given in capitals: "scan.ixo" matches "IXO". A
// name shorter than the ending is refused before substr could start out of range.
bool EndsWith(const std::string& name, const char* ending) {
    const std::string e = ending;
    return name.size() >= e.size() && platform::UpperText(name.substr(name.size() - e.size())) == e;
}

// Cuts spaces only: "  a b " has its first other character at 2 and its last at 4, so 3 characters
// are kept. Text of blanks alone gives "".
std::string TrimBlanks(const std::string& s) {
    const auto from = s.find_first_not_of(' ');
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

constexpr const char* kBlindsSection = "Blinds";

// Both open paths take their keys from this table, so the numbering 1 to 4 always means left, top,
// right, bottom.
std::array<std::pair<const char*, std::int32_t>, 4> BlindValues(const Blinds& b) {
    return {{{"Blind1", b.Left}, {"Blind2", b.Top}, {"Blind3", b.Right}, {"Blind4", b.Bottom}}};
}

// A file whose attributes can't be read counts as writable here.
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

void OutsideOpen::SetCurImagePath(const std::string& file) {
    book_.CurImagePath = file;
    // One byte more than the text, all zero, so nothing of a longer earlier path stays behind the
    // new one.
    book_.CurImagePathBytes.assign(file.size() + 1, 0);
    core::TextToAnsiBytes(ctx_, file, book_.CurImagePathBytes);
}

bool OutsideOpen::OpenIxoFile(const std::string& file) {
    SetCurImagePath(file);
    // The blinds on screen go with the picture; a file that may not be written keeps its own.
    const bool readOnly = ReadOnlyFile(file);
    if (!readOnly && book_.display)
        for (const auto& [key, value] : BlindValues(book_.display->CurrentBlinds()))
            platform::IxoSetDword(file, kBlindsSection, key, value);
    // Any result below 1 counts as a failed open and ends the command without a repaint.
    return platform::IxoOpenFile(file, readOnly ? 0 : 1) >= 1;
}

bool OutsideOpen::OpenOutsideFile(const std::string& chosen) {
    if (core::FileExists(chosen) != 1) {
        Warn("File is not found");
        return false;
    }
    // The new file is writable, so it gets the blinds on screen: they are set in its header
    // before it is written, the values and bytes that setting them in the file would give.
    std::string header = OutsideImageHeader();
    // If the header does not parse, or there is no display, it is used just as OutsideImageHeader
    // gave it.
    if (auto store = platform::ixo::TagStore::Parse(header); store && book_.display) {
        for (const auto& [key, value] : BlindValues(book_.display->CurrentBlinds()))
            store->SetNumber(kBlindsSection, key, value);
        header = store->WriteInto(header);
    }
    const std::string target = ctx_.AppPath + "\\" + kOutsideImageName;
    switch (OpenOutsideImage(chosen, EndsWith(chosen, "ACR"), target, header, 1)) {
        case OutsideRead::Ok: break;
        case OutsideRead::NotFound: Warn("File is not found"); return false;
        case OutsideRead::Bad:
        case OutsideRead::NotWritten: Warn("File is bad"); return false;
        case OutsideRead::TooLarge: return false;  // does not fit the area
    }
    // Reached only after Ok; every other result has returned above, leaving the previous current
    // image path in place.
    SetCurImagePath(target);
    return true;
}

void OutsideOpen::Menu_OpenFile_Click() {
    const bool held = hooks_.holdMainPicture && hooks_.holdMainPicture();
    // Undoes the hold on every way out: a cancelled dialog, a failed open or the normal end. It
    // acts only if this call switched the hold on, and it runs after showCurrentImage.
    struct Release {
        const OpenFileHooks& h;
        bool held;
        ~Release() {
            if (held && h.releaseMainPicture) h.releaseMainPicture();
        }
    } release{hooks_, held};
    const std::optional<std::string> chosen = dialogs_.OpenFile("", kOpenFileFilter);
    if (!chosen) return;
    const std::string file = TrimBlanks(*chosen);
    if (!(EndsWith(file, "IXO") ? OpenIxoFile(file) : OpenOutsideFile(file))) return;
    if (hooks_.showCurrentImage) hooks_.showCurrentImage();
}

}  // namespace exambook
