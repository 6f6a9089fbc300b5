#pragma once
// The viewer's program folder as installed, logged in, with dictionary files written where
// a test wants them.
#include <initializer_list>
#include <string>

#include "archiveviewer/shell/tests/viewer_station.h"
#include "workstation/examstore/dictionary_record.h"

namespace archiveviewer::testing {

class SearchStation : public ViewerStation {
  public:
    SearchStation() { Prepare("Eng"); }

    void Prepare(const char* lang) {
        Fresh();
        v->ctx.AppPath = App().string();
        v->ctx.WorkPath = "D:";
        v->ctx.LangCode = lang;
        v->ctx.codePage = platform::CodePageForLang(lang);
        v->ctx.MainIniPath = Ini();
        v->settings.ArcDrive = "E:";
    }
    // <drive>\Dat\<file> holding the entries, in file order.
    void Dictionary(std::string_view drive, const char* file, std::initializer_list<const char*> entries) {
        examstore::DictionaryList list;
        for (const char* e : entries) list.push_back({1, e});
        fs::create_directories(Drive(drive) / "Dat");
        testkit::WriteBytes(Drive(drive) / "Dat" / file,
                            examstore::DictionaryToBytes(list, std::int32_t(list.size()), v->ctx.codePage));
    }
};

}  // namespace archiveviewer::testing
