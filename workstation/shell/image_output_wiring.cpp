/*
 * Joins the main window's export and second-monitor buttons to the code behind them.
 * ConnectImageOutput builds the export object from links that look up the display, the dialogs and
 * the DICOM writers at the moment of use, then connects the buttons. The export's Render link and
 * the second monitor draw through one function, so they use the same display window. The
 * second-monitor form is made on first use and shared by its two buttons. DetachImageOutput ends
 * both objects.
 */
#include "workstation/shell/image_output_wiring.h"

#include "core/language.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/paths.h"
#include "workstation/imagetools/form_addmonitor.h"
#include "workstation/pictures/output_pictures.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

// The current image rendered again with the main view's window; what the library gives
// back of the window is the same image's and is not taken over.
bool RenderCurrent(Workstation& ws, std::span<std::uint8_t> pixels, std::int32_t reduction, std::int32_t& resolution) {
    if (!ws.mainDisplay) return false;
    display::DisplayWindow window = ws.mainDisplay->state().window;
    const bool done = platform::IxoMakeBmpBits(pixels, 2048, 2048, reduction, 1, window.DisplayMin, window.DisplayMax,
                                               window.DisplayMid, window.ImageResolution) >= 1;
    // Taken from the copy after the call, and set on failure too, so a caller must go by the
    // return value.
    resolution = window.ImageResolution;
    return done;
}

void SetPicture(const core::AppContext& ctx, QPushButton& button, const char* file, int side) {
    QImage img(QString::fromStdString(platform::ResolvePath(ctx.AppPath + "\\ICO\\" + file).string()));
    // A missing or unreadable icon file gives a null image; the built-in picture for that name
    // then takes its place.
    if (img.isNull()) img = pictures::OutputPicture(file);
    button.setIcon(QIcon(QPixmap::fromImage(img)));
    button.setIconSize(QSize(side, side));
}

// Returns the existing form or builds one. The links capture the workstation and the window by
// reference and ask for the display at each call, so a display made anew is picked up without
// rebuilding the form.
imagetools::Form_AddMonitor& AddMonitor(Workstation& ws, Form_Main& w) {
    if (ws.addMonitor) return *ws.addMonitor;
    imagetools::AddMonitorLinks l;
    l.Render = [&ws](std::span<std::uint8_t> pixels, std::int32_t reduction, std::int32_t& resolution) {
        return RenderCurrent(ws, pixels, reduction, resolution);
    };
    l.MainLut = [&ws] { return ws.mainDisplay ? ws.mainDisplay->state().DisplayLut : display::LutArray{}; };
    l.LogTable = [&ws] {
        display::LogTableArray log{};
        if (ws.mainDisplay) log = ws.mainDisplay->state().LogTable;
        else display::ПодготовитьПалитру(log);
        return log;
    };
    l.UserMode = [&ws] { return ws.settings.UserMode; };
    l.RichTextBox_Report = w.RichTextBox_Report;
    if (auto* image1 = w.Picture_Main->findChild<QLabel*>("Image1"); image1 && !image1->pixmap().isNull())
        l.PanPointer = QCursor(image1->pixmap());
    else
        l.PanPointer = QCursor(Qt::ClosedHandCursor);
    l.Unloaded = [&w] { w.Label_Comd_View2Monitor->setText("Show"); };
    auto* form = new imagetools::Form_AddMonitor(ws.ctx, std::move(l), &w);
    // Closing destroys the form, so a reference from AddMonitor must not be kept across a close.
    form->setAttribute(Qt::WA_DeleteOnClose);
    ws.addMonitor = form;
    return *form;
}

// The button is a picture; its caption, "Show" or "Hide", stands in the label beside it.
void Comd_View2Monitor_Click(Workstation& ws, Form_Main& w) {
    if (!ws.addMonitor || !ws.addMonitor->isVisible()) {
        AddMonitor(ws, w).show();
        w.Label_Comd_View2Monitor->setText("Hide");
    } else {
        ws.addMonitor->close();
        w.Label_Comd_View2Monitor->setText("Show");
    }
}

void Comd_2Image_Click(Workstation& ws, Form_Main& w) {
    if (!ws.mainDisplay) return;
    const display::DisplayControls& c = ws.displayControls;
    const display::BlindPositions b = ws.mainDisplay->state().blinds;
    // A slider that is absent gives its fallback: 50 for gamma, 25 for contrast, 0 for brightness.
    const auto value = [](const QScrollBar* s, int fallback) { return s ? s->value() : fallback; };
    // The check boxes travel as numbers, -1 for checked and 0 for unchecked or absent.
    AddMonitor(ws, w).ОткрытьКартинку(value(c.FlatScrollBar_Gamma, 50), value(c.FlatScrollBar_Contrast, 25),
                                      value(c.FlatScrollBar_Brigh, 0),
                                      c.Check_Negat && c.Check_Negat->isChecked() ? -1 : 0,
                                      c.Check_BigResolution && c.Check_BigResolution->isChecked() ? -1 : 0,
                                      b.BlindLeftX, b.BlindTopY, b.BlindRightX, b.BlindBottomY);
}

}  // namespace

// Needs ws.imageTools to exist, as the export object is built on it. Each call adds another set of
// click connections, so a second call for one window would make one click act twice.
void ConnectImageOutput(Workstation& ws, Form_Main& w) {
    imagetools::ImageExportLinks links;
    links.SaveFileName = [&ws](const std::string& filter, std::int32_t& index) {
        return ws.fileDialogs->SaveFile("", filter, index);
    };
    links.CreateDICOM_File = [&ws](const std::string& target) {
        return ws.DicomFiles().CreateDICOM_File(target, ws.store.CurExamIndex);
    };
    links.CreateDICOMSpecFile = [&ws](const std::string& target) { return ws.DicomFiles().CreateDICOMSpecFile(target); };
    links.Render = [&ws](std::int32_t reduction) {
        // The buffer has one byte for each pixel of the reduced picture: reduction 2 gives 1024 ×
        // 1024, or 1,048,576 bytes. Reduction must be at least 1, as it is the divisor. A failed
        // render returns an empty vector.
        std::vector<std::uint8_t> pixels(std::size_t(2048 / reduction) * std::size_t(2048 / reduction));
        std::int32_t resolution = 0;
        if (!RenderCurrent(ws, pixels, reduction, resolution)) return std::vector<std::uint8_t>{};
        return pixels;
    };
    ws.imageExport = std::make_unique<imagetools::ImageExport>(ws.ctx, *ws.imageTools, std::move(links));
    // The test matters after DetachImageOutput: the connection lives as long as the window, the
    // export object does not.
    QObject::connect(w.Command_ExportImage, &QPushButton::clicked, &w, [&ws] {
        if (ws.imageExport) ws.imageExport->Command_ExportImage_Click();
    });
    QObject::connect(w.Command_ExportImageSpec, &QPushButton::clicked, &w, [&ws, &w] {
        if (ws.imageExport) ws.imageExport->Command_ExportImageSpec_Click();
        w.Command_ExportImageSpec->hide();
    });
    SetPicture(ws.ctx, *w.Command_PrintPicture, pictures::kPrintPicture, 18);
    SetPicture(ws.ctx, *w.Command_ExportImage, pictures::kExportPicture, 18);
    SetPicture(ws.ctx, *w.Comd_View2Monitor, pictures::kMonitorShowPicture, 20);
    w.Comd_View2Monitor->setToolTip(QString::fromStdString(core::LangText(ws.ctx, "Form_Main", "Command", "Comd_View2Monitor_TTT")));
    w.Comd_2Image->setToolTip(QString::fromStdString(core::LangText(ws.ctx, "Form_Main", "Command", "Comd_2Image_TTT")));
    QObject::connect(w.Comd_View2Monitor, &QPushButton::clicked, &w, [&ws, &w] { Comd_View2Monitor_Click(ws, w); });
    QObject::connect(w.Comd_2Image, &QPushButton::clicked, &w, [&ws, &w] { Comd_2Image_Click(ws, w); });
}

void DetachImageOutput(Workstation& ws) {
    delete ws.addMonitor.data();
    ws.imageExport.reset();
}

}  // namespace shell
