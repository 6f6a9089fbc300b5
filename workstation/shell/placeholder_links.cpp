#include "workstation/shell/placeholder_links.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "core/event_log.h"
#include "core/language.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

constexpr PlaceholderLink kPlaceholders[] = {
    // Controls with no action by design.
    {"Form_Main::Command_Screen", "nothing (no action by design)"},
    {"Form_Menuc::Menu_ConvertToDICOM", "nothing (no action by design)"},
    {"Form_Menuc::Menu_CheckDisk", "nothing (no action by design)"},
};

// QObject keeps the count of a signal's listeners to itself; a member pointer named
// through a derived class reaches it.
struct SignalPeek : QObject {
    static int Receivers(const QObject& o, const char* signal) {
        int (QObject::*receivers)(const char*) const = &SignalPeek::receivers;
        return (o.*receivers)(signal);
    }
};

// Whether the program handles the item. Every menu that shows an item listens to it too,
// so those listeners do not count.
bool TriggerConnected(const QAction& a) {
    const QList<QObject*> shownIn = a.associatedObjects();
    const auto menus = std::count_if(shownIn.begin(), shownIn.end(), [](const QObject* o) { return qobject_cast<const QMenu*>(o); });
    return SignalPeek::Receivers(a, SIGNAL(triggered(bool))) > menus;
}

// Turns a widget's enabling back at once.
class KeepDisabled final : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::EnabledChange) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isEnabled()) w->setEnabled(false);
        }
        return false;
    }
};

// The property that marks a control as a placeholder; its value names the link.
constexpr const char* kPlaceholderProperty = "placeholder";

bool Listed(std::string_view link) {
    return std::any_of(std::begin(kPlaceholders), std::end(kPlaceholders),
                       [&](const PlaceholderLink& p) { return p.link == link; });
}

// A link connected here must be in the list, so that the list stays the whole story.
std::string_view Checked(std::string_view link) {
    if (!Listed(link)) throw std::logic_error("placeholder not listed: " + std::string(link));
    return link;
}

// A placeholder for a std::function link: logs, tells a person, answers with the neutral
// value (false, 0, empty).
template <class R, class... A>
void Connect(std::function<R(A...)>& f, Workstation& ws, std::string_view link, bool byPerson) {
    link = Checked(link);
    f = [&ws, link, byPerson](A...) {
        NotAvailableYet(ws, link, byPerson);
        if constexpr (!std::is_void_v<R>) return R{};
    };
}

class Placeholder {
  public:
    explicit Placeholder(Workstation& ws) : ws_(ws) {}

  protected:
    void Call(std::string_view link, bool byPerson = false) const {
        NotAvailableYet(ws_, link, byPerson);
    }
    Workstation& ws_;
};

// Plain objects that keep their settings; nothing that needs a peer or the DICOM writer
// reports success.
// Plain objects; the network objects, the worklist and the print module are the DICOM
// network's (dicom_network.h), the test file the DICOM files' (dicom_wiring.h).
class DicomPlaceholder final : public DicomObjects, Placeholder {
  public:
    using Placeholder::Placeholder;
    std::unique_ptr<WorklistObject> CreateWorklist() override { return nullptr; }
    std::unique_ptr<StorageObject> CreateStorage() override { return nullptr; }
    std::unique_ptr<PrintObject> CreatePrintModule() override { return std::make_unique<PrintObject>(); }
    std::int32_t CreateTestDICOMFile() override { return -1; }
    std::int32_t CreateWorklistDatabase() override { return -1; }
    void CleanWorklistTable() override {}
    void WklstStartLoopOrConSend() override {}
    void LoadWorklistGrid() override {}
    void Timer_DICOM_Timer() override {}
    void Timer_Wklst_Timer() override {}
};

}  // namespace

std::span<const PlaceholderLink> PlaceholderLinks() { return kPlaceholders; }

void NotAvailableYet(const Workstation& ws, std::string_view link, bool byPerson) {
    Checked(link);
    core::LogError(ws.ctx, "not available yet", link);
    if (!byPerson || !ws.ctx.messages) return;
    examstore::ShowBox(ws.ctx,
                       core::LangTextSave(ws.ctx, "Form_Main", "Messages", "NotAvailableYet",
                                          "This function is not available yet."),
                       platform::ui::MsgIcon::Information);
}

void ConnectPlaceholderServices(Workstation& ws) {
    ws.dicom = std::make_unique<DicomPlaceholder>(ws);
}

// Every link of these structures has its provider now.
void ConnectPlaceholders(Workstation&, acquisition::XRayLinks&) {}

void ConnectPlaceholders(Workstation&, datacard::DataCardEnv&) {}

void DisablePlaceholderControls(QWidget& window, std::string_view owner) {
    const std::string prefix = std::string(owner) + "::";
    for (const PlaceholderLink& p : kPlaceholders) {
        if (!p.link.starts_with(prefix)) continue;
        const std::string name(p.link.substr(prefix.size()));
        QObject* c = window.findChild<QObject*>(QString::fromStdString(name));
        if (!c) continue;
        auto* a = qobject_cast<QAction*>(c);
        // An item its subsystem has connected meanwhile is no placeholder any more. A tool
        // bar connects its own buttons to its key handler, which says nothing of the key.
        if (a && !qobject_cast<QToolBar*>(a->parent()) && TriggerConnected(*a)) continue;
        c->setProperty(kPlaceholderProperty, QString::fromUtf8(p.link.data(), int(p.link.size())));
        // Whoever enables it by role or state later, it stays disabled.
        if (auto* w = qobject_cast<QWidget*>(c)) {
            w->setEnabled(false);
            w->installEventFilter(new KeepDisabled(w));
        }
        if (a) {
            a->setEnabled(false);
            QObject::connect(a, &QAction::changed, a, [a] {
                if (a->isEnabled()) a->setEnabled(false);
            });
        }
    }
}

bool IsPlaceholderControl(const QObject& control) { return control.property(kPlaceholderProperty).isValid(); }

}  // namespace shell
