#pragma once
// Reloading the five dictionaries of the work folder into the exam store.
#include "core/app_context.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/exam_store.h"

namespace examstore {

// diag, depin, depout, phys and lab in this order; each loses a read-only mark first. A
// missing file is reported with the data card's prompt ([Mesages] String2017 … 2021).
// EndProgram when a file was bad (its message has been shown).
ListLoadEnd ЗагрузитьСпискиЗаново(const core::AppContext& ctx, ExamStore& store);

}  // namespace examstore
