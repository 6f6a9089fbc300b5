/*
 * Rebuilds a store's database from its man.dat and turns the builder's result into the messages a
 * person sees. The final and the temporary path come from the same program folder and store
 * number, the second being the first with ".tmp" added, and go to the builder in one request. The
 * outcome then decides between an error with false and success with true.
 */
#include "archiveviewer/search/legacy_base_build.h"

#include "archiveviewer/shell/viewer_messages.h"
#include "core/event_log.h"
#include "core/language.h"

namespace archiveviewer::search {

using platform::ui::MsgIcon;

std::string UxfBaseFile(const std::string& appPath, int store) {
    return appPath + "\\uxfbase" + std::to_string(store) + ".mdb";
}

std::string UxfBaseTempFile(const std::string& appPath, int store) { return UxfBaseFile(appPath, store) + ".tmp"; }

bool NewBaseFromDatFile(const core::AppContext& ctx, const std::string& storeFolder, int store,
                        archivedb::LegacyBuildResult* out) {
    using Outcome = archivedb::LegacyBuildResult::Outcome;
    const archivedb::LegacyBuildRequest request{storeFolder + "\\man.dat", UxfBaseFile(ctx.AppPath, store),
                                                UxfBaseTempFile(ctx.AppPath, store),
                                                std::string(archivedb::LegacyLocale(ctx.codePage))};
    const archivedb::LegacyBuildResult r = archivedb::BuildLegacyDatabase(request);
    // Copied before the outcome is looked at, so a caller that passed a result gets the details of
    // a failed build too.
    if (out) *out = r;
    if (r.outcome != Outcome::Built) {
        core::LogError(ctx, "uxfbase" + std::to_string(store) + ".mdb is not built", r.error);
        // An unreadable source shows two boxes: this critical one, then the general one below,
        // which follows every failure.
        if (r.outcome == Outcome::SourceUnreadable)
            archiveviewer::ShowViewerMessage(ctx, kManDatUnreadable, MsgIcon::Critical);
        archiveviewer::ShowViewerMessage(ctx, kBaseNotCreated, MsgIcon::None);
        return false;
    }
    // Skipped records don't fail the build: the person is warned with their number and the result
    // is still true.
    if (r.skipped > 0) {
        std::string text = core::LangTextNoFallback(ctx, "Form_ArhData", "Messages", "SkippedRecords");
        if (text.empty()) text = archivedb::kSkippedRecordsText;
        archiveviewer::ShowViewerMessage(ctx, text + " " + std::to_string(r.skipped), MsgIcon::Warning);
    }
    return true;
}

}  // namespace archiveviewer::search
