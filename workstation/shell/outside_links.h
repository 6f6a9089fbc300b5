#pragma once
// What the main window asks of the outside-system links and of the station messages: the day
// change of the request exchanges and the handlers of their timers. Until each is built the
// shell connects it to its placeholder (placeholder_links.h).
namespace shell {

// The practice- and hospital-system requests.
class RequestLinks {
  public:
    virtual ~RequestLinks() = default;

    virtual void TestCurDate() = 0;
    virtual void TestCurDateApris() = 0;
    virtual void Timer_ОбновитьЗапросы_Timer() = 0;
    virtual void Timer_TurbomedRequest_Timer() = 0;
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
