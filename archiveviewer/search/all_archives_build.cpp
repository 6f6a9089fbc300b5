/*
 * Builds the database of all archives from its index file and counts the rows of that database.
 * NewBaseFromDatFile clears leftovers, reads the whole index into memory, parses it and hands the
 * rows to the archive writer's build routine, turning the outcome into a message and a bool. Both
 * the build and the count take their parameters from CallFor, so they work on the same file with
 * the same language and code page. The paths come from AllArchivesFilesOf alone.
 */
#include "archiveviewer/search/all_archives_build.h"

#include <fstream>
#include <algorithm>

#include "archiveviewer/shell/viewer_helpers.h"
#include "archiveviewer/shell/viewer_messages.h"
#include "archivewriter/selection/archive_database.h"
#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"

namespace archiveviewer::search {

using platform::ui::MsgIcon;

AllArchivesFiles AllArchivesFilesOf(const Viewer& v) {
    const std::string bib = v.ctx.BigExamsPath + "\\BibExams\\";
    return {bib + "bigexams.dat", bib + "bigexams.mdb", AllArchivesWorkingCopy(v)};
}

void TraceCreateDb(const Viewer& v, std::string_view step) {
    // A tracing aid: with the setting at 0 the step is dropped silently, otherwise each step waits
    // for its box to be answered.
    if (v.settings.ViewerTestCreateDb != 0) ShowViewerMessage(v.ctx, step, MsgIcon::None);
}

namespace {

void Fail(const Viewer& v, std::string_view text) { ShowViewerMessage(v.ctx, text, MsgIcon::None); }

// The call borrows the message service of the context, so it must not outlive the Viewer.
selection::ArchiveDatabaseCall CallFor(Viewer& v) {
    selection::ArchiveDatabaseCall call;
    call.path = AllArchivesFilesOf(v).database;
    call.langCode = v.ctx.LangCode;
    call.codePage = v.ctx.codePage;
    call.messages = v.ctx.messages;
    return call;
}

}  // namespace

bool NewBaseFromDatFile(Viewer& v) {
    const AllArchivesFiles files = AllArchivesFilesOf(v);
    // What a build killed before it finished left beside the database.
    platform::RemoveLeftoverTemporaries(v.ctx.BigExamsPath + "\\BibExams");

    std::ifstream in(platform::ResolvePath(files.index), std::ios::binary);
    // The header's count, capped by the whole records after it: a short file never gives
    // rows past its end.
    std::optional<selection::ArchiveIndexRows> index;
    // A file that cannot be opened leaves index empty without a message here; the message follows
    // after the build.
    if (in) {
        in.seekg(0, std::ios::end);
        // tellg gives -1 on failure, which would turn into a huge size; the lower bound of 0 makes
        // it an empty string.
        std::string bytes(std::size_t(std::max<std::streamoff>(0, in.tellg())), '\0');
        in.seekg(0);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        // Drops the zero bytes left at the end when fewer bytes were read than the size promised,
        // so they are not parsed as records.
        bytes.resize(std::size_t(in.gcount()));
        index = selection::ParseArchiveIndexWholeRecords(std::move(bytes));
        if (!index) ShowViewerCritical(v.ctx, 100511);
    }
    // -1 stands for an index that is absent or could not be parsed, as distinct from a header that
    // counts 0.
    const std::int32_t count = index ? index->header.count : -1;
    // With 100 whole records under a header count of 120, the warning names both numbers and the
    // build goes on.
    if (index && index->Count() < count)
        ShowViewerMessage(v.ctx,
                          "The index of all archives holds " + std::to_string(index->Count()) +
                              " whole records, its header counts " + std::to_string(count) +
                              ". The database is built from the whole records.",
                          MsgIcon::Warning);

    selection::ArchiveDatabaseCall call = CallFor(v);
    TraceCreateDb(v, "Begin SetWorkspace");
    TraceCreateDb(v, "End SetWorkspace");
    TraceCreateDb(v, "Begin CreateDatabase");
    // An index without records still gets its empty table, as the archive writer makes it.
    const selection::ArchiveIndexRows none;
    // For a count of 0 or -1 the empty row set and a count of 0 are passed, so *index is not
    // touched when there is no index.
    const selection::DatabaseWrite built =
        selection::BuildArchiveDatabaseIfAbsent(call, count > 0 ? *index : none, count > 0 ? count : 0);
    TraceCreateDb(v, "End CreateDatabase");
    switch (built) {
        case selection::DatabaseWrite::Ok:
            // A successful write counts as success only with records: an index with count 0 leaves
            // an empty table behind, yet the user is told and the caller gets false.
            if (count > 0) return true;
            Fail(v, "Database is not created, DAT file is not found");
            return false;
        case selection::DatabaseWrite::NoFile:
        case selection::DatabaseWrite::NotOpened:
            Fail(v, "Database is not created");
            return false;
        case selection::DatabaseWrite::EngineFailed:
            Fail(v, "Database is not created, code error is 12345");
            return false;
    }
    // Reached only if the build returns a value without a case above.
    return false;
}

std::int64_t ПроверитьБазу(Viewer& v) {
    selection::ArchiveDatabaseCall call = CallFor(v);
    return selection::CountArchiveDatabase(call);
}

}  // namespace archiveviewer::search
