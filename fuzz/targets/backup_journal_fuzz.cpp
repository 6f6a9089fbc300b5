// The backup journal as a killed run, a damaged disk or a person may leave it: what is
// read back is a journal of our own (known phase, one to three roots, aside names that
// stay inside their root), and writing it again reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/backup_swap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto j = core::ParseSwapJournal(text);
    if (!j) return 0;
    if (j->roots.empty() || j->roots.size() > 3) std::abort();
    for (const core::SwapRoot& r : j->roots)
        if (r.root.empty() || r.aside.empty() || r.aside.find_first_of("/\\") != std::string::npos ||
            r.aside == "..")
            std::abort();
    auto again = core::ParseSwapJournal(core::SwapJournalText(*j));
    if (!again || again->phase != j->phase || again->roots.size() != j->roots.size()) std::abort();
    for (std::size_t i = 0; i < j->roots.size(); ++i)
        if (again->roots[i].aside != j->roots[i].aside) std::abort();
    return 0;
}
