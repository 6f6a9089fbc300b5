#include "workstation/shell/image_tools_wiring.h"

#include "workstation/shell/form_main.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/small_dialogs.h"
#include "workstation/shell/workstation.h"

namespace shell {

std::unique_ptr<imagetools::ImageTools> MakeImageTools(Workstation& ws, Form_Main& w) {
    imagetools::ImageToolControls c;
    c.Lbl_Text = w.Lbl_Text;
    c.Image_Lupa = w.Image_Lupa;
    c.Command_CopyImage = w.Command_CopyImage;
    c.Command_OvLup = w.Command_OvLup;
    c.Check_HF = w.Check_HF;
    c.Check_Contrast = w.Check_Contrast;
    c.Check_Zoom = w.Check_Zoom;
    c.Check_Zoom1 = w.Check_Zoom1;
    c.Label_ZoomType = w.findChild<QLabel*>("Label_ZoomType");
    c.Option_OffXRayMess = w.findChild<QRadioButton*>("Option_OffXRayMess");

    imagetools::ImageToolLinks l;
    l.FrameOvLupEnabled = [&w](bool on) { on ? w.Frame_OvLupEnabled_True() : w.Frame_OvLupEnabled_False(); };
    l.FrameMonitorEnabled = [&w](bool on) {
        on ? w.Frame_MonitorEnabled_True() : w.Frame_MonitorEnabled_False();
    };
    l.FrameServiseEnabled = [&w](bool on) {
        on ? w.Frame_ServiseEnabled_True() : w.Frame_ServiseEnabled_False();
    };
    l.FrameXRayMessEnabled = [&w](bool on) {
        on ? w.Frame_XRayMessEnabled_True() : w.Frame_XRayMessEnabled_False();
    };
    l.CurImagePath = [&ws] { return ws.book ? ws.book->CurImagePath : std::string(); };
    l.SelectedExamId = [&ws] {
        return ws.xrayLinks.selectedExamId ? ws.xrayLinks.selectedExamId() : std::string();
    };
    l.ExamLockedByOther = [&ws] { return ws.book && ws.book->ExamLockedElsewhere; };
    l.ArchiveData = [&ws] { return !ws.WorkingData(); };
    l.LoupeTipOff = [&ws] { return ws.values.OvLupTip0; };
    l.ShowModal = [&w](QDialog& d) { return w.ShowModal(d); };
    l.OpenTextWindow = [&ws, &w] {
        Form_Text text(ws.ctx, w.Lbl_Text, w.Check_Text, &w);
        w.ShowModal(text);
        return text.Accepted();
    };
    auto tools = std::make_unique<imagetools::ImageTools>(ws.ctx, ws.settings, *ws.mainDisplay, c,
                                                          std::move(l), ws.values.SharpenParams);
    // The loupe itself is not built yet: its left click says so; the right click opens the
    // sharpening settings.
    QObject::connect(w.Command_OvLup, &QPushButton::clicked, &w,
                     [&ws] { NotAvailableYet(ws, "Form_Main::Command_OvLup_Click", true); });
    return tools;
}

void ConnectImageTools(Workstation& ws, display::DisplayNeighbours& n) {
    n.ВыключитьЛупу = [&ws] {
        if (ws.imageTools) ws.imageTools->ВыключитьЛупу();
    };
}

void ConnectImageTools(Workstation& ws, acquisition::XRayLinks& l) {
    l.holdMainPicture = [&ws] { return ws.imageTools && ws.imageTools->HoldMainPicture(); };
    l.releaseMainPicture = [&ws] {
        if (ws.imageTools) ws.imageTools->ReleaseMainPicture();
    };
}

}  // namespace shell
