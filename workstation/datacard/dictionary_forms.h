#pragma once
// The forms in which the card offers dictionary entries: capitals for diagnoses and
// institutions, each word capitalised for physicians and radiographers.
#include <cstdint>
#include <string>
#include <string_view>

#include "workstation/examstore/dictionary_record.h"

namespace datacard {

std::string NormalForm(std::string_view text, bool capitals);

// Every offered entry (flag 1, not blank) of positions 1 … count − 1 in its normal form.
void NormaliseDictionary(examstore::DictionaryList& list, std::int32_t count, bool capitals);

}  // namespace datacard
