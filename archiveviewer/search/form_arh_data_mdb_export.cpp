// Export of the all-archives database to the office database program: an owner-only copy
// of the archive writer's file (every row, whatever the grid shows) in the program's Temp
// folder, handed to the program as one argument.
#include "archiveviewer/search/all_archives_build.h"
#include "archiveviewer/search/all_archives_open.h"
#include "archiveviewer/search/form_arh_data_mdb.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "archiveviewer/shell/viewer_messages.h"
#include "platform/sys/paths.h"

namespace archiveviewer::search {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

void Form_ArhDataMDB::Menu_ShotcatExport_Click() {
    WaitWhileCaptureMarker(v_, this);
    const std::string copy = v_.ctx.AppPath + "\\Temp\\bigexams.mdb";
    const std::string& program = v_.settings.PathAccess;
    bool notOurs = false;
    std::string why;
    const bool copied = CopyArchiveDatabase(AllArchivesFilesOf(v_).database, copy, notOurs, why);
    if (!copied || program.empty() || PathExistsByFind(program) <= 0 || PathExistsByFind(copy) <= 0) {
        ShowViewerMessage(v_.ctx, "Database program or data is not found", MsgIcon::Critical);
        return;
    }
    if (ShowViewerMessage(v_.ctx, "Export  to database program?", MsgIcon::Question, MsgButtons::YesNo) !=
        MsgResult::Yes)
        return;
    if (startProgram) startProgram({platform::ResolvePath(program).string(), platform::ResolvePath(copy).string()});
}

}  // namespace archiveviewer::search
