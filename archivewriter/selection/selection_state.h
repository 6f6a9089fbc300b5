#pragma once
// What the archive writer's intake, list and selection share during a run: the examination
// table as read from the working list, its pick lists, the warning flag, the running volume
// and count of the choice, and the disc's and the staying examinations after the split.
#include <cstdint>
#include <utility>
#include <vector>

#include "workstation/examstore/dictionary_record.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"

namespace selection {

// How a step of the run ends: on, or with the program ending (its message already shown).
enum class StepEnd { Continue, EndProgram };

struct PickList {
    examstore::DictionaryList list;
    std::int32_t count = 0;
};

struct SelectionState {
    std::vector<examstore::ExamRecord> ArcExamList;
    std::int16_t ArcExamCount = 0;
    examstore::ExamListHeader ArcExamListHeader;
    bool ArcExamListChanged = false;  // a result file was taken into the table

    PickList ArcDiagList, ArcDepInList, ArcDepOutList, ArcPhysList, ArcLabList;
    bool ArcWarningFlag = false;

    // The examinations the first choice passed over by the neighbour rule, each with the
    // undescribed examination of the same patient near it (positions in ArcExamList).
    std::vector<std::pair<int, int>> PassedOverNear;

    std::int64_t ArcVolume = 0;
    std::int32_t ArcCheckedCount = 0;

    std::vector<examstore::ExamRecord> DiscExamList, StayExamList;
    std::int32_t DiscExamCount = 0, StayExamCount = 0;
};

}  // namespace selection
