#pragma once
// The examination record an image file's header block describes, for bringing images back
// into the book: every number checked against its range and dictionary, the tail fields
// read only when the image number's first three characters are a number.
#include <cstdint>
#include <string_view>

#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/exam_store.h"

namespace examstore {

// Append: a new examination from an outside file (a future birth year is refused).
// Restore: the work folder's own image brought back under its own name.
enum class BlockUse { Append, Restore };

struct BlockLimits {
    std::int32_t ExamCaptionCount = 0;
    std::int32_t ProjectionCount = 0;
    std::int32_t currentYear = 0;
};

// The record of the block's fields; ExamId, xrayDate, xrayTime and (for an append)
// imageNumber are the caller's. An empty block gives blank names and zero codes.
ExamRecord RecordFromExamHeaderBlock(std::string_view block, const ExamStore& store, const BlockLimits& limits,
                                     BlockUse use);

// A record of a list rebuilt from a folder's images: numbers and codes as the block gives
// them (kV, mAs, birth date and sex still by their ranges), image taken, and every field the
// block does not give empty (0 bytes in the file). ExamId, the date and time and imageNumber
// are the caller's.
ExamRecord RebuiltRecordFromExamHeaderBlock(std::string_view block);

// xrayDate (DDMMYYYY) and xrayTime (HHMMSScc) as an identifier's date and time give them.
void TakeDateAndTimeFromId(ExamRecord& r);

}  // namespace examstore
