// Groups of the main window's controls switched as a whole, with their labels' colours, and
// the full-screen layout.
#include <vector>

#include "workstation/shell/form_main.h"
#include "workstation/shell/placeholder_links.h"

namespace shell {

namespace {

// An enabled group's labels are black (its two action labels red), a disabled one's grey.
const char* const kGreyText = "color: rgb(96, 96, 96);";
const char* const kBlackText = "color: black;";
const char* const kRedText = "color: rgb(255, 0, 0);";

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
void Switch(QWidget& window, const Group& g, bool on) {
    auto find = [&](const char* name) { return window.findChild<QWidget*>(QString::fromUtf8(name)); };
    if (g.frame) {
        if (QWidget* f = find(g.frame)) f->setEnabled(on);
    }
    for (const char* name : g.controls) {
        if (QWidget* c = find(name)) c->setEnabled(on && !IsPlaceholderControl(*c));
    }
    // Every shown image switches the groups on again: a sheet set anew would restyle the
    // label for nothing.
    auto style = [](QWidget* l, const char* sheet) {
        if (l->styleSheet() != QLatin1String(sheet)) l->setStyleSheet(sheet);
    };
    for (const char* name : g.labels) {
        if (QWidget* l = find(name)) style(l, on ? kBlackText : kGreyText);
    }
    for (const char* name : g.redLabels) {
        if (QWidget* l = find(name)) style(l, on ? kRedText : kGreyText);
    }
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
