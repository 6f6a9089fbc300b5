#pragma once
// The re-read of the list file after examinations from the capture station have arrived
// on a console: the table becomes the file's records, by the checks of the load. A file
// of the wrong size, a count the table cannot hold or a file another station keeps open
// for writing (after the load's waits) leave the table as it is until the next message.
#include "core/app_context.h"
#include "workstation/examstore/exam_store.h"

namespace examstore {

enum class ListReread {
    Read,       // the table and the header are the file's
    KeptTable,  // the file was not whole or not free: nothing changed
    Missing,    // there is no list file
};

ListReread ReReadExamList(const core::AppContext& ctx, ExamStore& store);

}  // namespace examstore
