/*
 * Rebuilds the archive database from the index in a fixed order: role check, question, whole index
 * read, rebuild. Once the person has agreed, each outcome is passed to the archive history, and
 * the database is not touched before the index has read whole.
 */
#include "archivewriter/selection/archive_database_repair.h"

#include "archivewriter/selection/archive_database.h"
#include "archivewriter/common/writer_logs.h"
#include "archivewriter/selection/archive_index_file.h"

namespace selection {

using platform::ui::MsgButtons;
using platform::ui::MsgDefault;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

RepairEnd Cmnd_Reparire_Click(const RepairCall& call) {
    const core::AppContext& ctx = *call.ctx;
    if (call.userMode != 1) return RepairEnd::NotAllowed;
    // Without a message service nobody can agree, so that counts as declined. The second button,
    // No, is the default, so a stray Enter starts nothing.
    if (!ctx.messages || ctx.messages->ShowWithDefault(call.texts.question, "", MsgIcon::Question, MsgButtons::YesNo,
                                                       MsgDefault::Second) != MsgResult::Yes)
        return RepairEnd::Declined;
    const auto history = [&](const std::string& text) { archivewriter::LogArcHistory(ctx, *call.writer, text); };

    const ArchiveIndexPaths paths = ArchiveIndexPathsOf(ctx.BigExamsPath);
    ArchiveIndexRows rows;
    if (ReadArchiveIndex(paths.index, rows) != IndexRead::Ok) {
        ctx.messages->Show(call.texts.indexUnreadable, "", MsgIcon::Critical);
        history("Repair of bigexams.mdb refused: bigexams.dat does not read whole");
        return RepairEnd::IndexUnreadable;
    }
    ArchiveDatabaseCall db{paths.database, ctx.LangCode, ctx.codePage, ctx.messages, call.progress, {}};
    const DatabaseWrite written = RebuildArchiveDatabase(db, rows, rows.Count());
    if (written != DatabaseWrite::Ok) {
        // NoFile has already shown its own box inside the rebuild; only a refusal by the engine
        // still needs one, with the engine's message behind the text.
        if (written == DatabaseWrite::EngineFailed)
            ctx.messages->Show(call.texts.failed + " " + db.engineError, "", MsgIcon::Critical);
        history("Repair of bigexams.mdb failed: " + db.engineError);
        return RepairEnd::Failed;
    }
    history("bigexams.mdb rebuilt from bigexams.dat, " + std::to_string(rows.Count()) + " rows");
    return RepairEnd::Rebuilt;
}

}  // namespace selection
