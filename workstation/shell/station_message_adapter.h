#pragma once
// The messages between stations on the running workstation: the message and notes windows
// behind the main window's buttons and message timer, the examination rows from the
// capture station to the physicians' consoles, the filter warning's blink and the waiting
// list's pick and open.
#include <QPointer>
#include <memory>

#include "workstation/links/exam_row_exchange.h"
#include "workstation/links/form_fromviewer.h"
#include "workstation/links/form_message.h"
#include "workstation/shell/outside_links.h"

namespace shell {

struct Workstation;
class Form_Main;

class StationMessages final : public StationMessageLinks {
  public:
    explicit StationMessages(Workstation& ws) : ws_(ws) {}

    void Timer_Message_Timer() override;
    void Timer_ОжиданиеПослания_Timer() override;
    void Timer_DataIsFiltred_Timer() override;

    void Command_Message_Click();
    void Command_Syng_Click();
    // The selected row of the examination list to the physicians' consoles.
    void ПослатьСообщениеВрачу();

    // The waiting list.
    void ListView_Add_ColumnClick(int column);
    void ListView_Add_ItemClick(int row);
    void ListView_Add_DblClick();

    links::MessageSession session;
    // Tests reach the windows while they are open.
    QPointer<links::Form_Message> messageWindow;
    QPointer<links::Form_FromViewer> notesWindow;
    links::ReceiveTick lastReceive;

  private:
    Form_Main* Window() const;
    void ShowMessageWindow();
    Workstation& ws_;
    links::ExamRowReceiver receiver_;
    int blinkCounter_ = 0;
    bool waitingAscending_ = false;
};

std::unique_ptr<StationMessageLinks> MakeStationMessages(Workstation& ws);
// ws.messageLinks as StationMessages; none while a placeholder or a test's stands there.
StationMessages* StationMessagesOf(Workstation& ws);

// The window's message and notes buttons, the waiting list and its toolbar's "task_load",
// and the filter warning's look.
void ConnectStationMessages(Workstation& ws, Form_Main& w);

}  // namespace shell
