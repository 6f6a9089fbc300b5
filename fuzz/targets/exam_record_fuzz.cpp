// One examination record and the list header as bytes from a file, in both code pages;
// decoding what we encoded must give the same bytes again. The end-marker scan of a
// damaged list runs over the whole input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/examlist_load.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace examstore;
    const std::string_view in = fuzz::AsText(data, size);
    for (platform::CodePage cp : {platform::CodePage::Cp1251, platform::CodePage::Cp1252}) {
        std::string bytes(in.substr(0, kExamRecordSize));
        bytes.resize(kExamRecordSize, ' ');
        const std::string once = ExamRecordToBytes(ExamRecordFromBytes(bytes, cp), cp);
        const std::string twice = ExamRecordToBytes(ExamRecordFromBytes(once, cp), cp);
        if (once != twice) std::abort();

        std::string head(in.substr(0, kExamListHeaderSize));
        head.resize(kExamListHeaderSize, ' ');
        const std::string h1 = ExamListHeaderToBytes(ExamListHeaderFromBytes(head, cp), cp);
        if (ExamListHeaderToBytes(ExamListHeaderFromBytes(h1, cp), cp) != h1) std::abort();
    }
    std::vector<ExamRecord> found(4);
    bool more = false;
    ScanForRecords(in, platform::CodePage::Cp1251, found.data(), std::int32_t(found.size()), more);
    return 0;
}
