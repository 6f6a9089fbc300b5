#pragma once
// What the main window asks of the outside-system links and workstation messages: the day
// change of the request exchanges and the handlers of their timers. Until the links
// subsystem is built the shell connects it to its placeholder (placeholder_links.h).
namespace shell {

class OutsideLinks {
  public:
    virtual ~OutsideLinks() = default;

    virtual void TestCurDate() = 0;
    virtual void TestCurDateApris() = 0;
    virtual void Timer_Message_Timer() = 0;
    virtual void Timer_ОбновитьЗапросы_Timer() = 0;
    virtual void Timer_ОжиданиеПослания_Timer() = 0;
    virtual void Timer_TurbomedRequest_Timer() = 0;
    virtual void Timer_DataIsFiltred_Timer() = 0;
};

}  // namespace shell
