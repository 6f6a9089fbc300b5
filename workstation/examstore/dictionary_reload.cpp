/*
 * Reloads five pick lists through ListFileLoad straight into the store's own lists and counts,
 * stopping at the first that asks for the end of the program.
 */
#include "workstation/examstore/dictionary_reload.h"

#include <string>

#include "core/language.h"
#include "platform/sys/files.h"

namespace examstore {

ListLoadEnd ЗагрузитьСпискиЗаново(const core::AppContext& ctx, ExamStore& store) {
    // The references make each load change the store itself, so after an early stop the lists
    // further down keep their former contents.
    struct Row {
        const char* file;
        DictionaryList& list;
        std::int32_t& count;
        const char* promptKey;
    };
    Row rows[] = {
        {"diag.dat", store.DiagList, store.DiagCount, "String2017"},
        {"depin.dat", store.DepInList, store.DepInCount, "String2018"},
        {"depout.dat", store.DepOutList, store.DepOutCount, "String2019"},
        {"phys.dat", store.PhysList, store.PhysCount, "String2020"},
        {"lab.dat", store.LabList, store.LabCount, "String2021"},
    };
    for (Row& row : rows) {
        std::string prompt = core::LangText(ctx, "Form_DataExam", "Mesages", row.promptKey);
        std::string path = ctx.WorkPath + "/Dat/" + row.file;
        // Has to come before the load, which may need to write the file.
        platform::SetAttributes(path, platform::kAttrArchive);
        // Not examined afterwards: an existing, a created and a missing list all let the loop go
        // on.
        std::int32_t result = 0;
        if (ListFileLoad(ctx, store, path, prompt, row.list, row.count, result) == ListLoadEnd::EndProgram)
            return ListLoadEnd::EndProgram;
    }
    return ListLoadEnd::GoOn;
}

}  // namespace examstore
