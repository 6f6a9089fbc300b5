#pragma once
// The records of a list file of the right size, read and decoded a piece at a time on a few
// threads. Shared by the list load and the read begun ahead of it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sys/codepage.h"
#include "workstation/examstore/exam_record.h"

namespace examstore {

// The identifier field as decoded or as its bytes: a byte above 127 fails either way.
bool IdNeedsRepair(std::uint8_t idRepaired, std::string_view idField);

// Reads the `count` records of the list file open as `fd` into `bytes` (room for `count`
// records) and decodes each into `records[i]`. The bytes end in the form their encoding
// gives (the baseline they become); `needsRepair[i]` and `idHashes[i]` are found on the
// way. False when the file ends first.
bool ReadListRecords(int fd, std::size_t count, platform::CodePage cp, char* bytes, ExamRecord* records,
                     std::uint8_t* needsRepair, std::uint64_t* idHashes);

}  // namespace examstore
