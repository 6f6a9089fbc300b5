/*
 * Builds the image tools, the loupe and the measurements, each from a set of widget pointers and a
 * set of callbacks through which they reach the main window and the book. MakeImageTools comes
 * first and needs the display; the loupe calls the tools through its links, and the measurements
 * take them in their constructor. The ConnectImageTools overloads go the other way and give the
 * display and the capture callbacks into these objects. The callbacks hold references to the
 * workstation and the window, so both must outlive whatever keeps them.
 */
#include "workstation/shell/image_tools_wiring.h"

#include "workstation/exposure/organ_image_params.h"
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
    // Found by object name: a renamed label or button gives null here, with no compile error.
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
    // The book is looked up at each call, so the tools may be made before it; until then the path
    // is empty.
    l.CurImagePath = [&ws] { return ws.book ? ws.book->CurImagePath : std::string(); };
    l.SelectedExamId = [&ws] {
        return ws.xrayLinks.selectedExamId ? ws.xrayLinks.selectedExamId() : std::string();
    };
    l.ExamLockedByOther = [&ws] { return ws.book && ws.book->ExamLockedElsewhere; };
    l.ArchiveData = [&ws] { return !ws.WorkingData(); };
    l.LoupeTipOff = [&ws] { return ws.values.OvLupTip0; };
    l.ShowModal = [&w](QDialog& d) { return w.ShowModal(d); };
    // The text window lives on the stack for one modal run, so its answer is read before it is
    // destroyed on return.
    l.OpenTextWindow = [&ws, &w] {
        Form_Text text(ws.ctx, w.Lbl_Text, w.Check_Text, &w);
        w.ShowModal(text);
        return text.Accepted();
    };
    auto tools = std::make_unique<imagetools::ImageTools>(ws.ctx, ws.settings, *ws.mainDisplay, c,
                                                          std::move(l), ws.values.SharpenParams);
    return tools;
}

std::unique_ptr<display::Loupe> MakeLoupe(Workstation& ws, Form_Main& w) {
    display::LoupeControls c;
    c.Image_Lupa = w.Image_Lupa;
    c.Label_ZoomType = w.Picture_Main->findChild<QLabel*>("Label_ZoomType");
    c.Line_LupaV = w.Picture_Main->findChild<QLabel*>("Line_LupaV");
    c.Line_LupaH = w.Picture_Main->findChild<QLabel*>("Line_LupaH");
    c.Image1 = w.Picture_Main->findChild<QLabel*>("Image1");
    c.Command_OvLup = w.Command_OvLup;
    c.Check_Zoom = w.Check_Zoom;
    c.Check_Zoom1 = w.Check_Zoom1;
    c.Check_Contrast = w.Check_Contrast;
    c.Check_HF = w.Check_HF;
    c.Option_OffXRayMess = w.findChild<QRadioButton*>("Option_OffXRayMess");
    c.RichTextBox_Report = w.RichTextBox_Report;

    display::LoupeLinks l;
    l.LoupeOnTip = [&ws] { return ws.values.OvLupTip0; };
    l.LoupeOffTip = [&ws] { return ws.values.OvLupTip1; };
    // This link and the others that reach ws.imageTools do not test it, so the loupe may call them
    // only while the tools exist.
    l.HoldMainPicture = [&ws] { return ws.imageTools->HoldMainPicture(); };
    // The return type is spelled out because a plain lambda would return a copy; the reference
    // lasts only as long as the tools' own picture.
    l.ViewPicture1024 = [&ws]() -> const std::vector<std::uint8_t>& {
        return ws.imageTools->Pictures().DisplayPicture();
    };
    l.ВыключитьЛупу = [&ws] { ws.imageTools->ВыключитьЛупу(); };
    l.СоздатьИконкуЛупы = [&ws](const std::string& icon) { return ws.imageTools->СоздатьИконкуЛупы(icon); };
    l.ПостроитьКартинкуЛупыСУвеличением = [&ws](const std::string& source, const std::string& target) {
        return ws.imageTools->ПостроитьКартинкуЛупыСУвеличением(source, target);
    };
    // The caller sets out.width and out.height first, as they size the grid the filter writes to;
    // the pixels are then moved out, not copied. Of the filter values only the radius, KoefS,
    // KoefHF and Shift are passed, by position.
    l.ВычислитьЧетко = [&ws](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                             std::int32_t radius, const display::LoupeFilterParams& f, display::BytePicture& out) {
        imagetools::ByteGrid grid(out.width, out.height);
        ws.imageTools->ВычислитьЧетко(x0, y0, x1, y1, {radius, f.KoefS, f.KoefHF, f.Shift}, grid);
        out.pixels = std::move(grid.pixels);
    };
    // Read at each call, so a change of the sharpening set reaches the next request.
    l.FilterParams = [&ws] {
        const imagetools::SharpenParameters& p = ws.values.SharpenParams;
        return display::LoupeFilterParams{p.Kind, p.Apert, p.KoefS, p.KoefHF, p.Shift};
    };
    // Without a current examination the mode is 0: in a list of 3, indexes 0 to 2 are looked up,
    // -1 and 3 are not. The record's organ and projection numbers choose the mode.
    l.OrganZoomMode = [&ws] {
        const examstore::ExamStore& st = ws.store;
        if (st.CurExamIndex < 0 || st.CurExamIndex >= std::int32_t(st.ExamList.size())) return 0;
        const examstore::ExamRecord& r = st.ExamList[std::size_t(st.CurExamIndex)];
        return exposure::OrganZoomMode(ws.ctx, r.organNumber, r.projectionNumber);
    };
    l.FrameXRayMessEnabled = [&w](bool on) {
        on ? w.Frame_XRayMessEnabled_True() : w.Frame_XRayMessEnabled_False();
    };
    return std::make_unique<display::Loupe>(ws.ctx, ws.settings, *ws.mainDisplay, c, std::move(l));
}

std::unique_ptr<imagetools::Measurements> MakeMeasurements(Workstation& ws, Form_Main& w) {
    imagetools::MeasurementWidgets c;
    c.RichTextBox_Report = w.RichTextBox_Report;
    c.Command_OvLup = w.Command_OvLup;
    c.Command_CloseBin = w.Command_CloseBin;
    c.Frame_XRayMess = w.Frame_XRayMess;
    c.ResultPanel = new QLabel(w.StatusBar1);
    c.ResultPanel->setObjectName("StatusBar1_Panel7");
    w.StatusBar1->addWidget(c.ResultPanel, 1);
    imagetools::MeasurementLinks l;
    l.ShownReportSaved = [&ws] { return ws.book && ws.book->ShownReportSaved(); };
    l.FrameOvLupEnabled = [&w](bool on) { on ? w.Frame_OvLupEnabled_True() : w.Frame_OvLupEnabled_False(); };
    l.FrameXRayMessEnabled = [&w](bool on) {
        on ? w.Frame_XRayMessEnabled_True() : w.Frame_XRayMessEnabled_False();
    };
    l.LoupeTipOff = [&ws] { return ws.values.OvLupTip0; };
    l.НарисоватьТестПрофиль = [&w](std::int32_t y) { w.НарисоватьТестПрофиль(y); };
    l.НарисоватьТестВертЛинию = [&w](std::int32_t x) { w.НарисоватьТестВертЛинию(x); };
    l.НайтиСледующегоНеОписанного = [&ws] {
        if (ws.book) ws.book->НайтиСледующегоНеОписанного();
    };
    return std::make_unique<imagetools::Measurements>(ws.ctx, ws.settings, *ws.mainDisplay, *ws.imageTools, c,
                                                      std::move(l));
}

// Each link tests the pointer when it is called, not when it is connected, so it may be set before
// the objects exist and finds them once they are made.
void ConnectImageTools(Workstation& ws, display::DisplayNeighbours& n) {
    n.ВыключитьЛупу = [&ws] {
        if (ws.imageTools) ws.imageTools->ВыключитьЛупу();
    };
    // This name and the next differ by a few letters and take the same arguments, so a mix-up
    // would compile; each link must call the method of its own name.
    n.ГруппуРентгенометрияДеАктивировать = [&ws] {
        if (ws.measurements) ws.measurements->ГруппуРентгенометрияДеАктивировать();
    };
    n.ГруппыРентгенометрииДеАктивировать = [&ws] {
        if (ws.measurements) ws.measurements->ГруппыРентгенометрииДеАктивировать();
    };
    n.ГруппуРентгенометрияВИсходноеСостояние = [&ws] {
        if (ws.measurements) ws.measurements->ГруппуРентгенометрияВИсходноеСостояние();
    };
}

void ConnectImageTools(Workstation& ws, acquisition::XRayLinks& l) {
    // Without the tools the hold answers false.
    l.holdMainPicture = [&ws] { return ws.imageTools && ws.imageTools->HoldMainPicture(); };
    l.releaseMainPicture = [&ws] {
        if (ws.imageTools) ws.imageTools->ReleaseMainPicture();
    };
}

}  // namespace shell
