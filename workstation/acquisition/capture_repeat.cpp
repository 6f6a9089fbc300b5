#include "workstation/acquisition/capture_repeat.h"

#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "workstation/acquisition/xray_button.h"
#include "workstation/examstore/exam_id.h"

namespace acquisition {

void CaptureRepeat(XRayScope& x) {
    core::AppContext& ctx = x.ctx;
    const auto i = x.store.CurExamIndex;
    auto warn = [&](const char* text) {
        if (ctx.messages) ctx.messages->Show(text, "", platform::ui::MsgIcon::Warning);
    };
    if (i < 0 || i >= std::int32_t(x.store.ExamList.size()) ||
        x.store.ExamList[std::size_t(i)].ExamId.size() != examstore::kExamIdLength ||
        !examstore::CheckExamId(x.store.ExamList[std::size_t(i)].ExamId)) {
        warn("Orig file is not found!");
        return;
    }
    examstore::ExamRecord& record = x.store.ExamList[std::size_t(i)];
    const CapturePaths p = MakeCapturePaths(ctx, x.s, record, record.ExamId);
    if (core::FileSizeOrMissing(p.raw) <= 0) {
        warn("Orig file is not found!");
        return;
    }

    const std::string id = record.ExamId;
    const std::uint8_t flag = record.imageTaken;
    const std::string cell = x.links.selectedTimeColumn ? x.links.selectedTimeColumn() : std::string();
    x.st.RepeatSourcePath = p.raw;
    x.st.DemoMode = 1;
    x.st.CaptureRepeatFlag = true;
    record.imageTaken = 0;
    Call(x.links.setSelectedTimeColumn, std::string());

    Command_XRay_Click(x);

    x.st.RepeatSourcePath.clear();
    x.st.CaptureRepeatFlag = false;
    x.st.DemoMode = core::IniGetIntSave(ctx, "Demo", "Demo", 0) == 1 ? 1 : 0;
    // The camera library takes this file as the next frame wherever it lies.
    core::DeleteFileForce(p.demoFrame);
    // The press may have changed the table; the record is looked up again.
    if (i < std::int32_t(x.store.ExamList.size()) && x.store.ExamList[std::size_t(i)].ExamId == id &&
        x.store.ExamList[std::size_t(i)].imageTaken == 0) {
        x.store.ExamList[std::size_t(i)].imageTaken = flag;
        Call(x.links.setSelectedTimeColumn, cell);
    }
}

}  // namespace acquisition
