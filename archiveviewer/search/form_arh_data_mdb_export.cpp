// Export of the all-archives database to the office database program.
#include "archiveviewer/search/form_arh_data_mdb.h"

namespace archiveviewer::search {

void Form_ArhDataMDB::Menu_ShotcatExport_Click() {}

}  // namespace archiveviewer::search
