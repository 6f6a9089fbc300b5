// Groups of the main window's controls switched as a whole, with their labels' colours, and
// the full-screen layout.
#include <QPointer>
#include <map>
#include <vector>

#include "workstation/display/style_sheet.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/placeholder_links.h"

namespace shell {

namespace {

// An enabled group's labels are black (its two action labels red), a disabled one's grey.
const char* const kGreyText = "color: rgb(96, 96, 96);";
const char* const kBlackText = "color: black;";
using display::kRedText;

struct Group {
    const char* frame;  // nullptr: the frame itself is left as it is
    std::vector<const char*> controls;
    std::vector<const char*> labels;
    std::vector<const char*> redLabels;
};

const Group kServise{nullptr, {"Command_PrintPicture", "Command_ExportImage", "Command_CopyImage"},
                     {"Label_PrintFrame", "Label_ExportFrame", "Label_CopyImage"}, {}};
const Group kXRayMess{"Frame_XRayMess",
                      {"Option_OffXRayMess", "Command_UndoPalRent", "Option_MessDist", "Option_MessPlatz",
                       "Option_Binarization", "Option_MessAngle", "Option_MessColor", "Option_Hist"},
                      {"Label_MessDist", "Label_MessPlatz", "Label_Binarization", "Label_MessAngle",
                       "Label_MessColor", "Label_Hist"},
                      {"Label_OffXrayMes", "Label_RestorePalXRay"}};
const Group kOvLup{"Frame_OvLup", {"Check_Zoom", "Check_Zoom1", "Check_Contrast", "Check_HF", "Command_OvLup"}, {}, {}};
const Group kMonitor{"Frame_Monitor", {"Comd_2Image", "Comd_View2Monitor"}, {}, {}};

// The controls a group names that this window has (several come with tools not built yet).
struct Found {
    QPointer<QWidget> frame;
    std::vector<QPointer<QWidget>> controls, labels, redLabels;
    std::size_t count = 0;  // how many were found, the frame among them

    std::size_t Held() const {
        std::size_t n = frame ? 1 : 0;
        for (const auto* ws : {&controls, &labels, &redLabels})
            for (const QPointer<QWidget>& w : *ws) n += w ? 1 : 0;
        return n;
    }
};

// Visits the window's widgets in the order a search by name checks them (each level's
// children before their own children), so each name gets the widget that search finds.
// Returns false once `take` says every name is found.
template <typename Take>
bool Visit(const QObject& parent, Take& take) {
    const QObjectList& children = parent.children();
    for (QObject* o : children)
        if (auto* w = qobject_cast<QWidget*>(o); w && !take(*w)) return false;
    for (QObject* o : children)
        if (!Visit(*o, take)) return false;
    return true;
}

Found Find(QWidget& window, const Group& g) {
    Found f;
    f.controls.assign(g.controls.size(), nullptr);
    f.labels.assign(g.labels.size(), nullptr);
    f.redLabels.assign(g.redLabels.size(), nullptr);
    std::size_t left = (g.frame ? 1 : 0) + g.controls.size() + g.labels.size() + g.redLabels.size();
    auto into = [&](QWidget& w, const QString& name, const std::vector<const char*>& names,
                    std::vector<QPointer<QWidget>>& found) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (!found[i] && name == QLatin1String(names[i])) found[i] = &w, --left, ++f.count;
    };
    auto take = [&](QWidget& w) {
        const QString name = w.objectName();
        if (name.isEmpty()) return true;
        if (g.frame && !f.frame && name == QLatin1String(g.frame)) f.frame = &w, --left, ++f.count;
        into(w, name, g.controls, f.controls);
        into(w, name, g.labels, f.labels);
        into(w, name, g.redLabels, f.redLabels);
        return left > 0;
    };
    Visit(window, take);
    return f;
}

// Each group's controls in one window, found once and deleted with the window: every shown
// image switches the groups, and a search by name walks the whole window for each name it
// does not hold (the service group's three labels are in no window). A name not there stays
// absent; a control deleted since sends its group to be found again.
class FoundGroups : public QObject {
  public:
    explicit FoundGroups(QWidget& window) : QObject(&window) {}
    std::map<const Group*, Found> groups;
};

const Found& FoundIn(QWidget& window, const Group& g) {
    FoundGroups* kept = nullptr;
    for (QObject* o : window.children())
        if ((kept = dynamic_cast<FoundGroups*>(o))) break;
    if (!kept) kept = new FoundGroups(window);
    auto [at, made] = kept->groups.try_emplace(&g);
    if (made || at->second.Held() < at->second.count) at->second = Find(window, g);
    return at->second;
}

void Switch(QWidget& window, const Group& g, bool on) {
    // A copy: a control switched may react by sending its group to be found again.
    const Found f = FoundIn(window, g);
    if (f.frame) f.frame->setEnabled(on);
    for (QWidget* c : f.controls) {
        if (c) c->setEnabled(on && !IsPlaceholderControl(*c));
    }
    for (QWidget* l : f.labels) display::SetStyleSheetIfOther(l, on ? kBlackText : kGreyText);
    for (QWidget* l : f.redLabels) display::SetStyleSheetIfOther(l, on ? kRedText : kGreyText);
}

}  // namespace

void Form_Main::Frame_ServiseEnabled_True() { Switch(*this, kServise, true); }
void Form_Main::Frame_ServiseEnabled_False() { Switch(*this, kServise, false); }
void Form_Main::Frame_XRayMessEnabled_True() { Switch(*this, kXRayMess, true); }
void Form_Main::Frame_XRayMessEnabled_False() { Switch(*this, kXRayMess, false); }
void Form_Main::Frame_OvLupEnabled_True() { Switch(*this, kOvLup, true); }
void Form_Main::Frame_OvLupEnabled_False() { Switch(*this, kOvLup, false); }
void Form_Main::Frame_MonitorEnabled_True() { Switch(*this, kMonitor, true); }
void Form_Main::Frame_MonitorEnabled_False() { Switch(*this, kMonitor, false); }

void Form_Main::Check_Screen_Click() {
    if (Check_Screen->isChecked()) {
        ListView_Exam->resize(0, ListView_Exam->height());
        Picture_Request->hide();
        setStyleSheet("#Form_Main { background-color: black; }");
        Picture_НижнееПрикрытие->setGeometry(0, Picture_НижнееПрикрытие->y(), 1600, Picture_НижнееПрикрытие->height());
        Picture_БоковоеПрикрытие->setGeometry(Picture_БоковоеПрикрытие->x(), 0, Picture_БоковоеПрикрытие->width(), 1200);
        for (QLabel* cover : {Picture_НижнееПрикрытие, Picture_БоковоеПрикрытие}) {
            cover->show();
            cover->raise();
        }
        return;
    }
    // Back to the book's own width; the window stays black.
    ListView_Exam->resize(1054, ListView_Exam->height());
    Picture_Main->setFrameStyle(QFrame::Box | QFrame::Plain);
    Picture_НижнееПрикрытие->setGeometry(0, Picture_НижнееПрикрытие->y(), 2, Picture_НижнееПрикрытие->height());
    Picture_БоковоеПрикрытие->setGeometry(Picture_БоковоеПрикрытие->x(), 0, Picture_БоковоеПрикрытие->width(), 2);
    Picture_НижнееПрикрытие->hide();
    Picture_БоковоеПрикрытие->hide();
    if (ws_.settings.UserMode != 2) Picture_Request->show();
}

}  // namespace shell
