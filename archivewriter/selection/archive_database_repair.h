#pragma once
// The repair behind the archive writer window's hidden "R" button: the whole archive
// database rebuilt from the index of all archives. It asks first, acts only for the role
// that may change the archive, and leaves the database as it is when the index does not
// read whole.
#include <cstdint>
#include <string>

#include "archivewriter/selection/archive_progress.h"
#include "archivewriter/common/writer_settings.h"
#include "core/app_context.h"

namespace selection {

struct RepairTexts {
    std::string question;        // asked with Yes and No before anything is done
    std::string indexUnreadable;  // the index is missing, unreadable or shorter than its count
    std::string failed;          // the engine refused; its own message follows
};

struct RepairCall {
    const core::AppContext* ctx = nullptr;  // BigExamsPath, LangCode, codePage, messages
    std::int32_t userMode = 0;              // 1 assistant and physician
    RepairTexts texts;
    const archivewriter::WriterSettings* writer = nullptr;  // for the history log
    ArchiveProgress* progress = nullptr;
};

enum class RepairEnd { NotAllowed, Declined, IndexUnreadable, Rebuilt, Failed };

RepairEnd Cmnd_Reparire_Click(const RepairCall& call);

}  // namespace selection
