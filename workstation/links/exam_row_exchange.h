#pragma once
// The capture station sends the exposed examination's row to every physician's console;
// each physician's console takes up the rows addressed to it every 30 seconds and adds the
// examinations its list does not show yet.
#include <functional>
#include <string>
#include <unordered_set>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/links/exam_row_file.h"

namespace links {

// The copies of the row for consoles 02 … ConsoleNum, from console 1 only. The staging file
// <AppPath>\Temp\Add<ExamId>.tmp is written anew at each send, so that a console gets the
// row as it stands now; each copy appears under its name only once it is whole. The number
// of copies written; failures are not reported.
int ПослатьСообщениеВрачу(const core::AppContext& ctx, const core::StationSettings& s, const ExamListRow& row);

// The examination list of the receiving console, as the receiver needs it.
class ExamRowList {
  public:
    virtual ~ExamRowList() = default;
    // The ExamIds of the rows listed now (sub-item 11, cut and trimmed), once per tick.
    virtual std::unordered_set<std::string> ListedExamIds() = 0;
    // A new row: texts cut and trimmed, column 13 the last 16 characters of the ExamId.
    virtual void AddRow(const std::string& icon, const std::array<std::string, kCarriedColumns + 1>& text,
                        bool red) = 0;
    // The dictionaries and the list file read again, once after the files of a tick.
    virtual void ReloadAfterRows() = 0;
};

struct ReceiveTick {
    int taken = 0;     // row files read and deleted
    int added = 0;     // rows added to the list
    int damaged = 0;   // files put aside
    bool reloaded = false;
};

class ExamRowReceiver {
  public:
    static constexpr int kFilesPerTick = 1000;

    // Timer_ОжиданиеПослания: up to 1000 of this console's files. A tick that comes while
    // the earlier one still runs (a message box of the reload) returns at once.
    ReceiveTick Tick(const core::AppContext& ctx, const core::StationSettings& s, ExamRowList& list,
                     const std::string& notDescribedText);

  private:
    bool running_ = false;
};

}  // namespace links
