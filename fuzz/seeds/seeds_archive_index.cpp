// The index of all archives as the archive writer writes it: a new empty index, and an
// index of three records, one of them Cyrillic with an organ caption longer than its field,
// and the same cut short.
#include <string>

#include "archivewriter/selection/archive_index_record.h"
#include "fuzz/seeds/seed_writers.h"
#include "workstation/examstore/dictionary_record.h"

namespace fuzz_seeds {

void WriteArchiveIndexSeeds(Seeds& seeds) {
    using namespace selection;
    seeds.Add("archive_index", "empty.dat", ArchiveIndexHeaderToBytes(ArchiveIndexHeader{}));
    ArchiveIndexRecord r;
    r.iconCode = "C05";
    r.frameNumber = "012a";
    r.organName = "Шейный отдел позвоночника";
    r.projectionName = "Прямая";
    r.imageTaken = 1;
    r.xrayDate = "12052003";
    r.surname = "Иванов";
    r.firstName = "Пётр";
    r.birthDay = "07";
    r.birthMonth = "11";
    r.birthYear = "1950";
    r.sex = 2;
    r.analysisResult = 5;
    r.diagnosisDate = "        ";
    r.discLabel = "20261215090";
    r.ExamId = "0012003051210300000";
    ArchiveIndexHeader h;
    h.count = 3;
    std::string bytes = ArchiveIndexHeaderToBytes(h);
    bytes += ArchiveIndexRecordToBytes(r, platform::CodePage::Cp1251);
    r.surname = "Smith";
    r.sex = 7;
    r.analysisResult = 9;
    bytes += ArchiveIndexRecordToBytes(r, platform::CodePage::Cp1252);
    bytes += ArchiveIndexRecordToBytes(ArchiveIndexRecord{}, platform::CodePage::Cp1251);
    seeds.Add("archive_index", "three.dat", bytes);
    // Cut inside its third record, as a copy stopped halfway leaves it.
    seeds.Add("archive_index", "three_cut.dat", bytes.substr(0, bytes.size() - 100));

    // The viewer reads the same bytes both as a coded list and as the index's header.
    seeds.Add("viewer_lists", "index_three.dat", bytes);
    seeds.Add("viewer_lists", "index_header_only.dat", ArchiveIndexHeaderToBytes(h));
    examstore::DictionaryList list = {{1, examstore::UnknownEntryText.data()}, {1, "Терапия"}, {0, "Хирургия"}};
    seeds.Add("viewer_lists", "list_three.dat", examstore::DictionaryToBytes(list, 3, platform::CodePage::Cp1251));
    seeds.Add("viewer_lists", "list_empty.dat", examstore::DictionaryToBytes({}, 0, platform::CodePage::Cp1251));
}

}  // namespace fuzz_seeds
