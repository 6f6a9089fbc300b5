#pragma once
// What the main window asks of the outside-system links and workstation messages: the day
// change of the request exchanges and the handlers of their timers. The links subsystem
// puts its own implementation in place; this one exchanges nothing.
namespace shell {

class OutsideLinks {
  public:
    virtual ~OutsideLinks() = default;

    virtual void TestCurDate() {}
    virtual void TestCurDateApris() {}
    virtual void Timer_Message_Timer() {}
    virtual void Timer_ОбновитьЗапросы_Timer() {}
    virtual void Timer_ОжиданиеПослания_Timer() {}
    virtual void Timer_TurbomedRequest_Timer() {}
    virtual void Timer_DataIsFiltred_Timer() {}
};

}  // namespace shell
