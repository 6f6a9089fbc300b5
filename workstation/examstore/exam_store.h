#pragma once
// The module-wide values of the exam store: the examination table with its count and
// current index, the edit buffer, the header last read or written, the dictionaries and
// the flags several operations share. One object per program; the main window owns it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "workstation/examstore/dictionary_record.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/examlist_baseline.h"

namespace examstore {

inline constexpr std::int32_t kExamListSlots = 10000;

struct ExamStore {
    ExamStore();

    std::vector<ExamRecord> ExamList;  // kExamListSlots slots; exams at 0 … ExamCount − 1
    std::int32_t ExamCount = 0;
    std::int32_t CurExamIndex = -1;
    ExamRecord CurrentExam;
    ExamListHeader ExamFileHeader;
    // The table as last read from or written to the list file; the save merges from it.
    ExamListBaseline SavedList;
    // Kept from one save to the next: at 9,999 examinations this station's list, the list
    // file read under the lock and the merged list are 11 MB each, and fresh buffers of
    // that size cost more than the merge itself.
    struct ListSaveBuffers {
        std::string ours;
        std::string file;
        std::string merged;
    } SaveBuffers;
    // Deletions of this station that the last save left in the list file, because another
    // station had changed those examinations meanwhile (ExamIds as in the file).
    std::vector<std::string> KeptChangedElsewhere;
    std::string LastExamNumber;

    // Archive data or temporary archive data are shown instead of the working data.
    bool ArchiveMode = false;
    bool TempArchiveMode = false;

    bool IdRepairPending = false;  // never cleared during a run
    bool ExamListChanged = false;
    bool ExamListFiltered = false;
    std::string ShownExamId;
    bool SkipPreviousExamSave = false;
    std::int32_t EditRowIndex = -1;
    std::int32_t OrigImageCount = 0;

    DictionaryList DiagList;
    std::int32_t DiagCount = 0;
    DictionaryList DepInList;
    std::int32_t DepInCount = 0;
    DictionaryList DepOutList;
    std::int32_t DepOutCount = 0;
    DictionaryList PhysList;
    std::int32_t PhysCount = 0;
    DictionaryList LabList;
    std::int32_t LabCount = 0;
};

}  // namespace examstore
