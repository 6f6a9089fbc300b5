#include "platform/ui/main_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace platform::ui {

namespace {

// Qt's event queue orders the hand-over before the run with the mutexes of a Qt built without
// the thread sanitizer, which it cannot see: the two marks tell it so, on the heap object that
// holds the work. Nothing in a normal build.
void HandOver(void* call) {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(call);
#else
    (void)call;
#endif
}

void TakeOver(void* call) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(call);
#else
    (void)call;
#endif
}

QEvent::Type CallType() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// Built whole on the handing thread before it is posted; run and deleted on the main thread.
class Call final : public QEvent {
  public:
    explicit Call(std::function<void()> work) : QEvent(CallType()), work_(std::move(work)) {}
    ~Call() override { TakeOver(this); }  // also when Qt drops it unrun at the end
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    void Run() {
        TakeOver(this);
        if (work_) work_();
    }

  private:
    std::function<void()> work_;
};

class Runner final : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() != CallType()) return QObject::event(e);
        static_cast<Call*>(e)->Run();
        return true;
    }
};

// Made by the first caller, on whichever thread, and given to the main thread; it lives as
// long as the process, as the main thread's event queue does.
QObject* MainThreadRunner() {
    static QObject* const runner = [] {
        auto* r = new Runner;
        r->moveToThread(QCoreApplication::instance()->thread());
        return r;
    }();
    return runner;
}

}  // namespace

void SeeHandOver(const QEvent* event) { TakeOver(const_cast<QEvent*>(event)); }

void RunOnMainThread(std::function<void()> work) {
    if (!QCoreApplication::instance()) return;
    auto* call = new Call(std::move(work));
    HandOver(call);
    QCoreApplication::postEvent(MainThreadRunner(), call);
}

}  // namespace platform::ui
