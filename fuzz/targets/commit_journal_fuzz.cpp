// The archiving commit's journal as a killed run, a damaged disk or a person may leave it:
// the next start acts on what is read back, so it must be a journal of our own (a known
// step, as many examinations as it counts), written again it reads back the same, and its
// examinations name files below the work folder only.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "archivewriter/archiving/commit_journal.h"
#include "workstation/examstore/store_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto j = archivewriter::ParseCommitJournal(text);
    if (!j) return 0;
    if (int(j->step) < int(archivewriter::CommitStep::Begun) || int(j->step) > int(archivewriter::CommitStep::FilesDeleted))
        std::abort();
    const auto again = archivewriter::ParseCommitJournal(archivewriter::CommitJournalText(*j));
    if (!again || again->label != j->label || again->step != j->step || again->oldIndexCount != j->oldIndexCount ||
        again->oldListHash != j->oldListHash || again->newListHash != j->newListHash || again->examIds != j->examIds)
        std::abort();
    const std::string folder = "D:\\Work\\IXO";
    for (const std::string& id : j->examIds) {
        const std::string path = examstore::ExamFilePath(folder, id, "", ".ixo");
        if (path.empty()) continue;
        if (!path.starts_with(folder + "\\")) std::abort();
        // Below the folder: every component of the name has something besides dots.
        std::string_view rest = std::string_view(path).substr(folder.size() + 1);
        while (true) {
            const std::size_t cut = rest.find_first_of("/\\");
            const std::string_view part = rest.substr(0, cut);
            if (part.find_first_not_of('.') == std::string_view::npos) std::abort();
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
    }
    return 0;
}
