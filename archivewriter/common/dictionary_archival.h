#pragma once
// The coded pick lists (diag.dat, depin.dat, …) as the archive writer loads them.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/dictionary_record.h"

namespace archivewriter {

// Loads the list file into list[0 … count-1]; found = 1 when the file was there. A missing
// file is created with one entry " !?" (found = 0), after `prompt` (warning icon) when
// WorkPath\IXO holds images. EndProgram after a critical message: 4002 when the file cannot
// be created; 4001 for a count below 1, a file shorter than its count says (after
// "<path> is bad!") or a read that fails.
examstore::ListLoadEnd ListFileLoadArchival(const core::AppContext& ctx, std::string_view path,
                                            std::string_view prompt, examstore::DictionaryList& list,
                                            std::int32_t& count, std::int32_t& found);

// Entry `index`'s 19 characters without trailing blanks (leading blanks and control
// characters kept), status 1; "" and status -1 outside 0 … count-1.
std::string ListEntryTextChecked(std::int32_t index, const examstore::DictionaryList& list, std::int32_t count,
                                 std::int32_t& status);

}  // namespace archivewriter
