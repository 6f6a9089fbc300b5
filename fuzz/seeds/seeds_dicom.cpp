// Seeds of the DICOM value forms: the texts the workstation's data sets hand over, each
// after the byte that chooses its attribute (platform/dicom/value_kinds.h).
#include "fuzz/seeds/seed_writers.h"
#include "platform/dicom/value_kinds.h"
#include "platform/dicom/worklist_answer.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include "workstation/dicom/dicom_texts.h"

namespace fuzz_seeds {

void WriteDicomValueSeeds(Seeds& seeds) {
    using namespace platform::dicom;
    // Looks the pair up in kValueKinds and gives its index as the one byte in front of a seed, so
    // the seeds follow the table when its order changes. A pair that is not in the table gives 0,
    // the same byte as the first entry.
    const auto kind = [](DcmEVR vr, std::uint32_t tag) {
        for (std::size_t i = 0; i < kValueKinds.size(); ++i)
            if (kValueKinds[i].vr == vr && kValueKinds[i].tag == tag) return char(i);
        return char(0);
    };
    // The plain literals are wrapped in std::string because a char plus a literal would be pointer
    // arithmetic, not a byte put in front. Some texts do not fit their value representation and
    // should stay that way: DA takes eight digits but print_date has dots, and CS takes at most 16
    // upper-case characters while "Hand+wrist (left)" has 17 in mixed case.
    const std::pair<const char*, std::string> values[] = {
        {"birth_date", kind(EVR_DA, 0x00100030) + dicom::JoinDateSlash("03", "07", "1970")},
        {"print_date", kind(EVR_DA, 0x00100030) + std::string("07.03.1970")},
        {"study_time", kind(EVR_TM, 0x00080030) + std::string("14:10:00:000000")},
        {"dose", kind(EVR_DS, 0x0018115E) + dicom::GetLeadingDecimal("12,5 mGy")},
        {"spacing", kind(EVR_DS, 0x0018115E) + dicom::PixelSpacingText(5400) + "\\" + dicom::PixelSpacingText(5400)},
        {"exposure", kind(EVR_IS, 0x00181152) + std::string("12")},
        {"body_part", kind(EVR_CS, 0x00180015) + std::string("Hand+wrist (left)")},
        {"orientation", kind(EVR_CS, 0x00200020) + std::string("0")},
        {"uid", kind(EVR_UI, 0x0020000D) + std::string("1.2.826.0.1.3680043.10.1.10.1.250308141000.20250308100742")},
        {"name", kind(EVR_PN, 0x00100010) + std::string("Иванов^Иван^Ильич")},
        {"comment", kind(EVR_LT, 0x00204000) + std::string("Заключение:\r\nнорма")},
        {"rows", kind(EVR_US, 0x00280010) + std::string("2048")},
    };
    for (const auto& [name, bytes] : values) seeds.Add("dicom_value", std::string(name) + ".txt", bytes);
}

// Answers in the form of our own worklist query, its keys given values, in the character
// sets stations meet.
void WriteWorklistAnswerSeeds(Seeds& seeds) {
    // The bytes of a name have to match the set named under 0x00080005: \xfc is ü in ISO_IR 100,
    // and \xb8\xd2\xd0\xdd\xde\xd2 is Иванов in ISO_IR 144. The last answer names no set and keeps
    // to ASCII. In an edited name, a hex escape followed by a letter a to f needs the literal
    // split, or the escape swallows that letter.
    const std::pair<const char*, std::vector<std::pair<std::uint32_t, std::string>>> answers[] = {
        {"utf8", {{0x00080005, "ISO_IR 192"}, {0x00100010, "Иванова^Анна^Сергеевна"}, {0x00100020, "000123456789012345678"},
                  {0x00100030, "19840729"}, {0x00100040, "F"}, {0x00400002, "2026/12/17"}, {0x00400003, "101559.25"},
                  {0x00400009, "SPS-1"}, {0x0020000D, "1.2.826.0.1.3680043.2.1143.77.1"}}},
        {"latin1", {{0x00080005, "ISO_IR 100"}, {0x00100010, "M\xfcller^J\xfcrgen"}, {0x00100020, "ID-777"},
                    {0x00400002, "2026/12/16"}, {0x00400003, "0915"}}},
        {"cyrillic", {{0x00080005, "ISO_IR 144"}, {0x00100010, "\xb8\xd2\xd0\xdd\xde\xd2"}, {0x00321060, "Chest"}}},
        {"no_set", {{0x00100010, "Smith^John"}, {0x00080050, "ACC-2026-000123"}}},
    };
    for (const auto& [name, keys] : answers) {
        // The query builder makes the answer as well, from the pairs of tag and value. The data
        // set lives for one pass, long enough for AnswerBytes to turn it into the seed's bytes.
        const std::unique_ptr<DcmDataset> set = platform::dicom::WorklistQuery(keys);
        seeds.Add("worklist_answer", std::string(name) + ".dcm", platform::dicom::AnswerBytes(*set));
    }
}

}  // namespace fuzz_seeds
