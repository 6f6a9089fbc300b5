/*
 * Brings dictionary entries into one spelling by case, rewriting the offered ones in place so that
 * the list keeps its length and order.
 */
#include "workstation/datacard/dictionary_forms.h"

#include "core/control_text.h"
#include "core/text_helpers.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/text_field.h"

namespace datacard {

std::string NormalForm(std::string_view text, bool capitals) {
    std::string t = core::TrimAtControl(text);
    return capitals ? platform::UpperText(t) : core::CapitalizeWords(t);
}

void NormaliseDictionary(examstore::DictionaryList& list, std::int32_t count, bool capitals) {
    // Position 0 is passed over, and the list's own size also bounds the loop, since count may
    // exceed it.
    for (std::int32_t i = 1; i < count && i < std::int32_t(list.size()); ++i) {
        examstore::DictionaryRecord& e = list[std::size_t(i)];
        if (core::TrimAtControl(e.text).empty() || e.flag != 1) continue;
        e.text = examstore::FitText(NormalForm(e.text, capitals), examstore::kDictionaryTextLength);
    }
}

}  // namespace datacard
