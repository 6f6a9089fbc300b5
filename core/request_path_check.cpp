#include "core/request_path_check.h"

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"

namespace core {

namespace {

void ShowError(const AppContext& ctx, const std::string& text) {
    if (ctx.messages) ctx.messages->Show(text, "", platform::ui::MsgIcon::Critical);
}

}  // namespace

RgbColour RequestIndicatorColour(RequestIndicator state) {
    switch (state) {
        case RequestIndicator::Unreachable:
            return {169, 149, 149};
        case RequestIndicator::Reachable:
            return {149, 160, 149};
        case RequestIndicator::NoFolder:
            break;
    }
    return {149, 149, 149};
}

void RequestPathCheck::CheckRequestAndWorkPaths(const AppContext& ctx, const StationSettings& s,
                                                DataMode mode, const Indicator& colour) {
    if (running_) return;
    running_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};

    auto show = [&](RequestIndicator state) {
        if (colour) colour(state);
    };
    if (s.UseRegistrarRequest == 1 && s.RequestType != 2) {
        bool reachable = FolderWritable(s.RequestPath) > 0;
        bool blank = TrimAtControl(s.RequestPath).empty();
        if (!blank && !reachable) {
            if (!requestPathWarned_) {
                ShowError(ctx, LangTextSave(ctx, "Form_Main", "Messages", "String1084",
                                            "RequestPath is inaccessible!"));
            }
            show(RequestIndicator::Unreachable);
            requestPathWarned_ = true;
        } else if (!blank) {
            show(RequestIndicator::Reachable);
            requestPathWarned_ = false;
        } else {
            show(RequestIndicator::NoFolder);
        }
    }
    if (!mode.TempArchiveMode && !mode.ArchiveMode && FolderWritable(ctx.WorkPath) <= 0) {
        ShowError(ctx, LangTextSave(ctx, "Form_Main", "Messages", "String1085", "WorkPath is inaccessible!"));
    }
}

}  // namespace core
