#pragma once
// The coded pick lists on disk: loading (a missing list is created with "!?"), extending
// from a combo box's text, keeping the unknown entry, and the comparisons made before the
// authorized copies are put in force. Several stations change these files: every change is
// made under a lock file on the freshly read list and reaches the file in one rename.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "workstation/examstore/combo_box.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/examstore/exam_store.h"

namespace examstore {

enum class ListLoadEnd { GoOn, EndProgram };

// result: 1 the file existed, 0 it was missing and has been created, −1 it was missing and
// may not be created (archive data shown; list and count unchanged). An unreadable or bad
// file shows its critical message and asks for the end of the program.
ListLoadEnd ListFileLoad(const core::AppContext& ctx, const ExamStore& store, std::string_view path,
                         std::string_view prompt, DictionaryList& list, std::int32_t& count,
                         std::int32_t& result);

// A new text in the combo box (cut to 19 characters) is appended, or the equal entry that
// is not in use is taken into use again; the file is rewritten and the combo refilled.
void ListFileSave(const core::AppContext& ctx, const ExamStore& store, std::string_view path,
                  ComboBoxAccess& combo, DictionaryList& list, std::int32_t& count);

// The box lists the non-empty texts of the first `count` entries, with nothing chosen.
void FillComboWithList(ComboBoxAccess& combo, const DictionaryList& list, std::int32_t count);

// Selects the item equal to the combo box's text (none when there is none); writes nothing.
void SelectComboItemByText(std::string_view path, ComboBoxAccess& combo, const DictionaryList& list,
                           std::int32_t count);

void ShowListEntryInCombo(const core::AppContext& ctx, ComboBoxAccess& combo, const DictionaryList& list,
                          std::int32_t count, std::int32_t code);

// The code of the entry whose text equals the combo box's text (itemIndex −1) or that of
// item itemIndex; 0 when none does.
std::int32_t ComboListIndex(const ComboBoxAccess& combo, int itemIndex, const DictionaryList& list,
                            std::int32_t count);

// The text of entry `code`, cut at its first control character and right-trimmed; "" out
// of range.
std::string ListEntryText(std::int32_t code, const DictionaryList& list, std::int32_t count);

// Makes entry 0 "!?" in memory and in the file. Always 0.
std::int32_t EnsureListUnknownEntry(const core::AppContext& ctx, const ExamStore& store,
                                    std::string_view path, DictionaryList& list, std::int32_t& count);

// 1 when the working list (b) is the beginning of the authorized one (a), or a file is
// missing; −1 otherwise.
std::int32_t CompareAuthorizedList(const core::AppContext& ctx, std::string_view authorizedPath,
                                   std::string_view workingPath);

// −1 when file a is smaller than file b, else 1 (also when one is missing).
std::int32_t CompareFileSizes(std::string_view pathA, std::string_view pathB);

}  // namespace examstore
