// Export of the all-archives database to the office database program: the shared export
// of the viewer's databases (save dialog in the program's Temp folder, owner-only copy,
// the program given the copy as one argument), made from the archive writer's file itself,
// so every row goes, whatever the grid shows.
#include "archiveviewer/search/all_archives_build.h"
#include "archiveviewer/search/all_archives_open.h"
#include "archiveviewer/search/database_export.h"
#include "archiveviewer/search/form_arh_data_mdb.h"
#include "archiveviewer/shell/small_boxes.h"

namespace archiveviewer::search {

void Form_ArhDataMDB::Menu_ShotcatExport_Click() {
    WaitWhileCaptureMarker(v_, this);
    ExportLinks links{dialogs, startProgram, {}};
    // The archive writer may add rows while the copy is made: the engine copies one whole state.
    links.copy = [](const std::string& from, const std::string& to) {
        bool notOurs = false;
        std::string why;
        return CopyArchiveDatabase(from, to, notOurs, why);
    };
    ExportDatabase(v_.ctx, {AllArchivesFilesOf(v_).database, "bigexams.mdb", v_.settings.PathAccess, true}, links);
}

}  // namespace archiveviewer::search
