#pragma once
// What the main window asks of the outside-system links and of the station messages: the day
// change of the request exchanges and the handlers of their timers. Until each is built the
// shell connects it to its placeholder (placeholder_links.h).
namespace datacard {
class Form_DataExam;
}

namespace shell {

class Form_Main;

// The practice- and hospital-system requests.
class RequestLinks {
  public:
    virtual ~RequestLinks() = default;

    virtual void TestCurDate() = 0;
    virtual void TestCurDateApris() = 0;
    virtual void Timer_ОбновитьЗапросы_Timer() = 0;
    virtual void Timer_TurbomedRequest_Timer() = 0;

    // The request page of the window being built: its list, lamps and buttons.
    virtual void AttachWindow(Form_Main& window) = 0;
    // The list refreshed from its source (after an exposure, after the data card's OK).
    virtual void ОбновитьЗапросы() = 0;
    // The data card's send of the result to the system that ordered the examination.
    virtual void Commn_SendToAPRIS_Click(datacard::Form_DataExam& card) = 0;
};

// The messages between stations and the list's filter lamp.
class StationMessageLinks {
  public:
    virtual ~StationMessageLinks() = default;

    virtual void Timer_Message_Timer() = 0;
    virtual void Timer_ОжиданиеПослания_Timer() = 0;
    virtual void Timer_DataIsFiltred_Timer() = 0;
};

}  // namespace shell
