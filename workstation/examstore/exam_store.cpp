/*
 * Allocates all 10000 table slots at once, while ExamCount, still 0, tells how many hold exams.
 */
#include "workstation/examstore/exam_store.h"

namespace examstore {

ExamStore::ExamStore()
    : ExamList(kExamListSlots), CurrentExam(BlankExamRecord()), ExamFileHeader(NewExamListHeader()) {}

}  // namespace examstore
