// Seeds of the examination list, its records, the pick lists and the result files.
#include <string>
#include <vector>

#include "fuzz/seeds/seed_writers.h"
#include "fuzz/targets/fuzz_station.h"
#include "workstation/datacard/analysis_result_file.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/examstore/examlist_save.h"

namespace fuzz_seeds {
namespace {

using examstore::ExamRecord;

ExamRecord Patient(int n) {
    ExamRecord r = examstore::BlankExamRecord();
    // 17 fixed characters and two digits make 19, so n has to stay below 100; n = 1 gives
    // "0012025030410203001". The middle repeats xrayDate, year first, and the first six digits of
    // xrayTime below, so change them together.
    r.ExamId = "00120250304102030" + std::string(n < 10 ? "0" : "") + std::to_string(n);
    // The remainder keeps the number at four characters; 0 and 10 would share "0000".
    r.imageNumber = "000" + std::to_string(n % 10);
    // Odd numbers get Cyrillic names and even ones Latin, so the list of three, made from 0, 1 and
    // 2, mixes both.
    r.surname = n % 2 ? "Петрова" : "Smith";
    r.firstName = n % 2 ? "Анна" : "John";
    r.birthDay = "07";
    r.birthMonth = "11";
    r.birthYear = "1961";
    r.organNumber = 1 + n;
    r.projectionNumber = 1;
    r.kv = 70 + n;
    r.mas = 200;
    r.exposureMs = 63;
    r.imageTaken = 1;
    r.xrayDate = "04032025";
    r.xrayTime = "10203040";
    return r;
}

// Lists as the quick save writes them, from tables of 0, 1 and 3 examinations.
void ListSeeds(Seeds& seeds) {
    // Station and store are made anew on each pass, so no row of a shorter list is left over in
    // the next.
    for (int count : {0, 1, 3}) {
        fuzz::FuzzStation st;
        examstore::ExamStore store;
        store.ExamFileHeader = examstore::NewExamListHeader();
        for (int i = 0; i < count; ++i) store.ExamList[std::size_t(i)] = Patient(i);
        // The table's count and the header's are set together, so the saved header agrees with the
        // rows behind it.
        store.ExamCount = store.ExamFileHeader.recordCount = count;
        // A failed save marks the run as failed and drops the remaining lists; the caller still
        // goes on to the records.
        if (examstore::СохранитьФайлСнимковБыстро(st.ctx, st.settings, store) != 0) {
            seeds.ok = false;
            seeds.problem = "the list save failed";
            return;
        }
        // Read back from the station's folder while `st` still exists; four targets then get the
        // same bytes.
        const std::string list = ReadAll(st.Work() / "Exams" / "exams.dat");
        seeds.Add("exam_list", "exams" + std::to_string(count) + ".dat", list);
        seeds.Add("disc_exam_list", "exams" + std::to_string(count) + ".dat", list);
        seeds.Add("archive_exam_list", "exams" + std::to_string(count) + ".dat", list);
        seeds.Add("viewer_exam_list", "exams" + std::to_string(count) + ".dat", list);
    }
}

}  // namespace

void WriteExamStoreSeeds(Seeds& seeds) {
    ListSeeds(seeds);
    // Patient 1 has a Cyrillic name, and code page 1252 has no Cyrillic letters, so the second
    // pass also covers text that the page cannot hold.
    for (platform::CodePage cp : {platform::CodePage::Cp1251, platform::CodePage::Cp1252}) {
        const std::string suffix = cp == platform::CodePage::Cp1251 ? "1251" : "1252";
        seeds.Add("exam_record", "record" + suffix, examstore::ExamRecordToBytes(Patient(1), cp));
        seeds.Add("exam_record", "header" + suffix,
                  examstore::ExamListHeaderToBytes(examstore::NewExamListHeader(), cp));

        // The count is passed apart from the list, so a new entry needs the 4 below changed too.
        examstore::DictionaryList list = {{1, "!?"}, {1, "Пневмония"}, {0, "Fracture"}, {1, "Norm"}};
        seeds.Add("dictionary", "diag" + suffix, examstore::DictionaryToBytes(list, 4, cp));

        examstore::AnalysisResult result;
        result.result = 2;
        result.referredToCode = 3;
        result.finalDiagCode = 1;
        result.diagDate = "05032025";
        result.diagTime = "0915";
        result.physicianCode = 2;
        result.fullMark = "Full";
        result.extraText = "Да";
        seeds.Add("analysis_result", "result" + suffix, datacard::AnalysisResultToBytes(result, cp));
    }
    // Outside the loop because "!?" is plain ASCII and has the same bytes in both code pages.
    seeds.Add("dictionary", "unknown-only",
              examstore::DictionaryToBytes({{1, "!?"}}, 1, platform::CodePage::Cp1251));
}

}  // namespace fuzz_seeds
