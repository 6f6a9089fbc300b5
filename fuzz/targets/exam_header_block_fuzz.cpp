// An image header's examination block as another station or an outside file left it,
// read in both code pages into a record for either use; the record must always encode
// to a whole record, and the find key of any text must be built without a fault.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/targets/fuzz_station.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/exam_block_read.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/match_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace examstore;
    static ExamStore store = [] {
        ExamStore s;
        s.LabCount = s.DepInCount = s.DiagCount = s.DepOutCount = s.PhysCount = 5;
        return s;
    }();
    const std::string_view in = fuzz::AsText(data, size);
    const BlockLimits limits{99, 9, 2026};
    for (platform::CodePage cp : {platform::CodePage::Cp1251, platform::CodePage::Cp1252}) {
        const std::string block = platform::FromAnsi(in.substr(0, 256), cp);
        for (BlockUse use : {BlockUse::Append, BlockUse::Restore}) {
            ExamRecord r = RecordFromExamHeaderBlock(block, store, limits, use);
            if (ExamRecordToBytes(r, cp).size() != kExamRecordSize) std::abort();
            if (r.kv != 0 && (r.kv < 40 || r.kv > 150)) std::abort();
        }
        (void)UpperCutOrQuery(block);
    }
    return 0;
}
