#include "workstation/acquisition/emulated_exposure.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/acquisition/ring_buffer_slots.h"
#include "workstation/acquisition/xray_button.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/store_paths.h"

namespace acquisition {

namespace {

using platform::ui::MsgIcon;

void Box(const core::AppContext& ctx, const std::string& text, MsgIcon icon) {
    if (ctx.messages) ctx.messages->Show(text, "", icon);
}

std::string Trim(const std::string& t) {
    const auto b = t.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

// The list cell becomes file names in the data folders.
bool ValidExamId(const std::string& id) {
    if (id.size() != 19) return false;
    for (const unsigned char c : id)
        if (!std::isalnum(c)) return false;
    return true;
}

std::int32_t FindIndex(const examstore::ExamStore& store, const std::string& id) {
    for (std::int32_t i = 0; i < store.ExamCount && i < std::int32_t(store.ExamList.size()); ++i)
        if (store.ExamList[std::size_t(i)].ExamId == id) return i;
    return -1;
}

// The slot copied beside the target, checked to be a whole image of the slot's size, and
// renamed into place; false leaves no file behind.
bool CopyChecked(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    const fs::path target = platform::ResolvePath(to);
    const fs::path temp = target.parent_path() / ("." + target.filename().string() + ".part");
    std::error_code ec;
    fs::remove(temp, ec);
    bool ok = platform::CopyFileTo(from, temp.string(), false);
    if (ok) {
        platform::ixo::IxoImage image;
        platform::ixo::Error err;
        const auto size = platform::FileSize(from);
        ok = size && fs::file_size(temp, ec) == std::uintmax_t(*size) && !ec &&
             platform::ixo::ReadIxoFile(temp, false, image, err);
    }
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(temp, ec);
    return ok;
}

}  // namespace

void CommandXRayClickEmulate(XRayScope& x, const std::string& name) {
    core::AppContext& ctx = x.ctx;
    XRayLinks& L = x.links;
    const std::string id = core::TrimAtControl(L.selectedExamId ? L.selectedExamId() : std::string());
    if (!(L.hasSelectedRow && L.hasSelectedRow()) || !ValidExamId(id)) {
        core::LogError(ctx, "emulated exposure: no valid examination selected", id);
        Box(ctx,
            core::LangTextSave(ctx, "Form_Main", "Messages", "NoExamForImage",
                               "Select an examination without an image first."),
            MsgIcon::Warning);
        return;
    }
    const std::int32_t index = FindIndex(x.store, id);
    const std::string imagePath = examstore::ExamFilePath(ctx.WorkPath + "/IXO", id, "", ".ixo");
    const bool flagged = index >= 0 && x.store.ExamList[std::size_t(index)].imageTaken != 0;
    if (!Trim(L.selectedTimeColumn ? L.selectedTimeColumn() : std::string()).empty() || flagged ||
        platform::PathExists(imagePath)) {
        Box(ctx, core::LangText(ctx, "Form_Main", "Messages", "String1035"), MsgIcon::Warning);
        return;
    }
    if (!IsRingSlotName(name) || core::FileExists(RingSlotImagePath(ctx, name)) < 1) {
        Box(ctx, "Image is bad", MsgIcon::Warning);
        return;
    }

    try {
        const std::string previewPath = examstore::ExamFilePath(ctx.WorkPath + "/BMP", id, "m", ".bmp");
        if (!CopyChecked(RingSlotImagePath(ctx, name), imagePath))
            throw std::runtime_error("image not copied");
        platform::IxoOpenFile(imagePath, 1);
        std::vector<std::uint8_t> preview(512 * 512, 0);
        // An empty window renders with the one stored in the new image, which the display
        // values then hold.
        auto& w = x.view.window;
        w.DisplayMin = w.DisplayMax = 0;
        platform::IxoMakeBmpBits(preview, 2048, 2048, 4, 1, w.DisplayMin, w.DisplayMax, w.DisplayMid,
                                 w.ImageResolution);
        platform::SaveImage(previewPath, 512, 512, preview, 0);
        if (x.s.UseBackup == 1 && !x.store.TempArchiveMode) {
            platform::CopyFileTo(imagePath, examstore::ExamFilePath(x.s.BackupPath + "/IXO", id, "", ".ixo"),
                                 false);
            platform::CopyFileTo(previewPath,
                                 examstore::ExamFilePath(x.s.BackupPath + "/BMP", id, "m", ".bmp"), false);
        }

        Call(L.ИзменитьДанныеСнимковСнимокСделан, index);
        if (index >= 0 && index < x.store.ExamCount)
            Call(L.setSelectedTimeColumn,
                 ExposureTimeColumn(x.store.ExamList[std::size_t(index)], x.st.ListTimeFormat));
        if (x.s.UserMode == 1 || x.s.UserMode == 3) {
            const bool removed = L.removeWaitingRow && L.removeWaitingRow(id);
            if (!removed) Box(ctx, "Critical error: (Code 1063)", MsgIcon::Critical);
        }
        examstore::СохранитьФайлСнимковБыстро(ctx, x.s, x.store);
        Call(L.ПодсчитатьОтобразитьОбъемДанныхВесь);
        Call(L.УстановитьНачальныеДанныеВыводаКартинки);
        Call(L.ОткрытьРастр1024);
        if (x.acq.AutoWindowMode == 9) {
            Call(L.ОтсечьВоздухАвтоматически);
            Call(L.ПереоткрытьIXO);
            Call(L.НарисоватьТонкуюГистограмму);
        }
        Call(L.УстановитьЛифтГамма);
        Call(L.УстановитьНегатив);
        Call(L.УстановитьHF);
        // The small preview the strip and the book view show is made as after an X-ray,
        // whatever the automatic window did.
        Call(L.RefreshPreview);
        x.view.ToolViewReset = true;
        if (x.s.UserMode != 2 && x.s.ConsoleNum > 1) Call(L.ПослатьСообщениеВрачу);
    } catch (const std::exception& e) {
        core::LogError(ctx, "emulated exposure", e.what());
        Box(ctx, "Critical error (Code 10512). Reboot computer", MsgIcon::Critical);
    }
    Call(L.setPointer, MousePointer::Default);
}

}  // namespace acquisition
