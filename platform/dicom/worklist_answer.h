#pragma once
// The worklist server's answers as rows of the local worklist table WORKLIST: its 23
// fields, and each answer's attributes in the table's text forms.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/table_def.h"
#include "platform/dicom/charset.h"

class DcmItem;
class DcmDataset;

namespace platform::dicom {

inline constexpr int kWorklistFieldCount = 23;

// The table in its field order; the index of a field is its grid column.
const platform::db::TableDef& WorklistTable();

// One answer as the table's texts (fields 2 … 21; 0, 1 and 22 are not texts), in UTF-8 from
// the answer's declared character set, cut to the field sizes. The Patient ID is whole. An
// answer that declares no set is read in `undeclared` (the station's configured set), except
// that text which is whole UTF-8 with characters beyond ASCII is taken as UTF-8: servers
// that send UTF-8 often leave the set out, and single-byte names are hardly ever whole UTF-8.
using WorklistRow = std::array<std::string, kWorklistFieldCount>;
WorklistRow WorklistRowFromAnswer(DcmItem& answer, CharacterSet undeclared = CharacterSet::Latin1);

// An answer's data set as the bytes of the wire (Explicit VR Little Endian, no meta
// header), and back (explicit or implicit VR); false when the bytes are no data set or
// declare a length beyond them.
std::string AnswerBytes(DcmDataset& answer);
bool AnswerFromBytes(std::string_view bytes, DcmDataset& answer, bool explicitVr = true);

// The worklist query: the return keys the client asks for, with the given values.
std::unique_ptr<DcmDataset> WorklistQuery(const std::vector<std::pair<std::uint32_t, std::string>>& keys);

}  // namespace platform::dicom
