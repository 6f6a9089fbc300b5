#pragma once
// The archive writer's program-wide state: one object per program, so tests can start one
// afresh on a temporary folder (and two in one process).
#include <functional>

#include "archivewriter/common/blind_tags.h"
#include "archivewriter/common/writer_settings.h"
#include "core/app_context.h"
#include "platform/sys/instance_lock.h"

namespace archivewriter {

struct ArchiveWriter {
    ArchiveWriter() { ctx.LangCode = "Eng"; }

    core::AppContext ctx;
    WriterSettings settings;
    BlindTagNames blindTags;
    platform::InstanceLock instance;  // "STELMO.EXE": one archive writer per program folder

    // Ends the program at once (the real program leaves its event loop); set by the program.
    std::function<void()> endProgram;
    bool ended = false;
    void EndProgram() {
        ended = true;
        instance.Release();
        if (endProgram) endProgram();
    }
};

}  // namespace archivewriter
