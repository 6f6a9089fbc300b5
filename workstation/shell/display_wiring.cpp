/*
 * Joins the main display to the code around it, in both directions. Two adapters carry calls from
 * the window's load and unload and from the examination book to the display; they look it up at
 * the time of the call, so they can be made before it exists. In return the display receives the
 * window's controls and a set of callbacks into the book, the organ settings and the frames. The
 * blinds belong to the display's state, and CopyDisplayBlinds mirrors them into the display
 * services.
 */
#include "workstation/shell/display_wiring.h"

#include "workstation/exposure/organ_image_params.h"
#include "workstation/exposure/organ_program_params.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/image_tools_wiring.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

class DisplayServicesImpl : public DisplayServices {
  public:
    explicit DisplayServicesImpl(Workstation& ws) : ws_(ws) {}

    void ПодготовитьПалитру() override { Run(&display::MainDisplay::ПодготовитьПалитру); }
    void ПодготовитьКонстантыШторок() override { Run(&display::MainDisplay::ПодготовитьКонстантыШторок); }
    void ПодготовитьКонстантыPreprocessing() override {
        Run(&display::MainDisplay::ПодготовитьКонстантыPreprocessing);
    }
    void УстановитьНачальныеДанныеВыводаКартинки() override {
        Run(&display::MainDisplay::УстановитьНачальныеДанныеВыводаКартинки);
    }
    void УстановитьШторкиИсходно() override {
        // CopyDisplayBlinds does nothing without a display, so the open position has to be set
        // here directly; otherwise the fields would keep their earlier values.
        if (!ws_.mainDisplay) {
            BlindLeftX = BlindTopY = 1;
            BlindRightX = BlindBottomY = 1023;
            return;
        }
        Run(&display::MainDisplay::УстановитьШторкиИсходно);
    }
    // Does by hand what Run does, because Run takes steps without arguments only.
    void SSTab1_Click(int previousTab) override {
        if (ws_.mainDisplay) ws_.mainDisplay->SSTab1_Click(previousTab);
        CopyDisplayBlinds(ws_);
    }
    void ПодсчитатьОтобразитьОбъемДанныхВесь() override {
        Run(&display::MainDisplay::ПодсчитатьОтобразитьОбъемДанныхВесь);
    }

  private:
    // The copy follows the step, since the step may move the blinds; copying first would leave the
    // mirror one call behind. Without a display both halves do nothing and the fields stay as they
    // were.
    void Run(void (display::MainDisplay::*step)()) {
        if (ws_.mainDisplay) (ws_.mainDisplay.get()->*step)();
        CopyDisplayBlinds(ws_);
    }

    Workstation& ws_;
};

// The book's view of the display. With no display the drawing calls are passed over and the
// queries answer with defaults, so the book need not test for one.
class BookDisplayImpl : public exambook::BookDisplay {
  public:
    explicit BookDisplayImpl(Workstation& ws) : ws_(ws) {}

    void УстановитьНачальныеДанныеВыводаКартинки() override {
        if (auto* d = D()) d->УстановитьНачальныеДанныеВыводаКартинки();
    }
    // The display takes the path and the lock verdict from the book itself.
    void ОткрытьРастр1024(const std::string& /*imagePath*/, bool /*readOnly*/) override {
        if (auto* d = D()) d->ОткрытьРастр1024();
        // Opening a picture can change the blinds, so the mirror is brought up to date before the
        // book goes on.
        CopyDisplayBlinds(ws_);
    }
    void УстановитьЛифтГамма() override {
        if (auto* d = D()) d->УстановитьЛифтГамма();
    }
    void УстановитьНегатив() override {
        if (auto* d = D()) d->УстановитьНегатив();
    }
    void УстановитьHF() override {
        if (auto* d = D()) d->УстановитьHF();
    }
    void ЗапретитьРедактированиеКартинки() override {
        if (auto* d = D()) d->ЗапретитьРедактированиеКартинки();
    }
    void РазрешитьРедактированиеКартинки() override {
        if (auto* d = D()) d->РазрешитьРедактированиеКартинки();
    }
    // The previews follow the window the picture is shown with; the library's adjustment
    // of it stays with the display.
    void RefreshPreview() override {
        // Stands in when there is no display. It is a named variable so that both branches of the
        // choice below are lvalues: the book then gets the display's own window and not a copy,
        // and its adjustment is kept.
        display::DisplayWindow unshown;
        if (ws_.book) ws_.book->RefreshPreview(D() ? D()->state().window : unshown);
    }
    void HoldPictures(bool held) override {
        if (auto* d = D()) d->HoldPictures(held);
    }
    bool PreviewMode() const override { return D() && D()->state().SmallPictureShown; }
    void ReleasePreview() override {
        if (auto* d = D()) {
            d->ReleaseSmallPicture();
            d->state().ToolViewReset = true;  // a line begun on the last exam is not completed on this one
        }
        // Outside the display test on purpose of order: the unkept measurement is dropped even
        // when no display exists.
        if (ws_.measurements) ws_.measurements->ClearUnkeptResult();
    }
    void SSTab1_Click(int previousTab) override {
        if (auto* d = D()) d->SSTab1_Click(previousTab);
    }
    void ПодсчитатьОтобразитьОбъемДанныхВесь() override {
        if (auto* d = D()) d->ПодсчитатьОтобразитьОбъемДанныхВесь();
    }
    exambook::Blinds CurrentBlinds() const override {
        // Without a display the blinds come back value-initialised, not as the open position 1 and
        // 1023.
        if (!D()) return {};
        const display::BlindPositions& b = D()->state().blinds;
        // Filled by position, so the order left, top, right, bottom has to match the fields of
        // exambook::Blinds.
        return {b.BlindLeftX, b.BlindTopY, b.BlindRightX, b.BlindBottomY};
    }
    // Answered from the organ settings, not from the picture on screen, so it works without a
    // display.
    bool ShownNegative(std::int32_t organ, std::int32_t projection) const override {
        return exposure::OrganNegativeDefault(ws_.ctx, organ, projection);
    }

  private:
    // Asked afresh in each method and not stored, so a display made or replaced later is picked
    // up. The pointer is not const even from a const method.
    display::MainDisplay* D() const { return ws_.mainDisplay.get(); }
    Workstation& ws_;
};

}  // namespace

// Collects pointers to the window's controls without taking ownership; they are valid only while
// the window lives. It also adds a label to the status bar, so a second call on the same window
// would add another.
display::DisplayControls DisplayControlsOf(Form_Main& w) {
    display::DisplayControls c;
    c.form = &w;
    c.ListView_Exam = w.ListView_Exam;
    c.Picture_Main = w.Picture_Main;
    c.Picture_Storka = w.Picture_Storka;
    c.Image_Storka1 = w.Image_Storka1;
    c.Image_Storka3 = w.Image_Storka3;
    c.Label_InfoFrame = w.Label_InfoFrame;
    c.Command_OpenSmoolImage = w.Command_OpenSmoolImage;
    c.Lbl_Pict_LM = w.Lbl_Pict_LM;
    c.Lbl_Pict_RM = w.Lbl_Pict_RM;
    c.Frame_Palette = w.Frame_Palette;
    c.Picture_Hist = w.Picture_Hist;
    c.Image_Min = w.Image_Min;
    c.Image_Max = w.Image_Max;
    c.Picture_WinLevel = w.Picture_WinLevel;
    c.Image_WinLevelMin = w.Image_WinLevelMin;
    c.Image_WinLevelMed = w.Image_WinLevelMed;
    c.Image_WinLevelMax = w.Image_WinLevelMax;
    // Fills slots 0 to 4 from the window's five panels, which leaves slot 5 for the label made
    // below.
    for (std::size_t i = 0; i < w.StatusPanels.size(); ++i) c.StatusPanel[i] = w.StatusPanels[i];
    // The window's status bar has five panels; the display writes a sixth.
    auto* panel6 = new QLabel(w.StatusBar1);
    panel6->setObjectName("StatusBar1_Panel6");
    w.StatusBar1->addWidget(panel6, 1);
    // The status bar is the label's parent and deletes it, so this pointer must not be deleted by
    // the display.
    c.StatusPanel[5] = panel6;
    c.FlatScrollBar_Gamma = w.FlatScrollBar_Gamma;
    c.FlatScrollBar_Zoom = w.FlatScrollBar_Zoom;
    c.Command_Gamma = w.Command_Gamma;
    c.Lbl_GammaValue = w.Lbl_GammaValue;
    c.Lbl_ZoomValue = w.Lbl_ZoomValue;
    c.Frame_View = w.Frame_View;
    c.Check_Negat = w.Check_Negat;
    c.Check_BigResolution = w.Check_BigResolution;
    c.Command_Rotate = w.Command_Rotate;
    c.Check_HFFrame = w.Check_HFFrame;
    c.SSTab1 = w.SSTab1;
    c.Command_MedicalDisc = w.Command_MedicalDisc;
    c.Command_Screen = w.Command_Screen;
    c.Command_PrintPictureSpec = w.Command_PrintPictureSpec;
    c.Command_ExportImageSpec = w.Command_ExportImageSpec;
    c.Command_ExportImage = w.Command_ExportImage;
    c.Command_ShowListExam = w.Command_ShowListExam;
    c.Command_XRay = w.Command_XRay;
    c.Command_AddString = w.Command_AddString;
    c.Command_Crop = w.Command_Crop;
    c.Command_ImageSendToServer = w.Command_ImageSendToServer;
    c.Comd_2Image = w.Comd_2Image;
    c.Command_Lbl_Pict_R = w.Command_Lbl_Pict_R;
    c.Command_Lbl_Pict_L = w.Command_Lbl_Pict_L;
    c.Check_Text = w.Check_Text;
    // These two are found by object name among the frame's children; a name that does not match
    // gives a null pointer, not an error.
    c.Option_Hist = w.Frame_XRayMess->findChild<QRadioButton*>("Option_Hist");
    c.Label_Hist = w.Frame_XRayMess->findChild<QLabel*>("Label_Hist");
    return c;
}

// The callbacks refer to the workstation and the window, so both must outlive the display that
// holds them. Those that need the book test for it at each call: without one the path is empty and
// the two flags are false.
display::DisplayNeighbours DisplayNeighboursOf(Workstation& ws, Form_Main& w) {
    display::DisplayNeighbours n;
    n.CurImagePath = [&ws] { return ws.book ? ws.book->CurImagePath : std::string(); };
    n.ExamLockedByOther = [&ws] { return ws.book && ws.book->ExamLockedElsewhere; };
    n.ExamBookShown = [&ws] { return ws.book && ws.book->BookViewShown(); };
    // Capturing this reference by reference binds to ws.ctx itself, not to the local name, so the
    // callbacks stay valid after the function returns.
    const core::AppContext& ctx = ws.ctx;
    n.ImageOrOrganRotation = [&ctx](const std::string& path, std::int32_t exam, std::int32_t projection) {
        return exposure::ImageOrOrganRotation(ctx, path, exam, projection);
    };
    n.OrganGammaDefault = [&ctx](std::int32_t exam, std::int32_t projection) {
        return exposure::OrganGammaDefault(ctx, exam, projection);
    };
    n.OrganNegativeDefault = [&ctx](std::int32_t exam, std::int32_t projection) {
        return exposure::OrganNegativeDefault(ctx, exam, projection);
    };
    n.OrganHfDefault = [&ctx](std::int32_t exam, std::int32_t projection) {
        return exposure::OrganHfDefault(ctx, exam, projection);
    };
    n.OrganConvolutionParams = [&ctx](std::int32_t exam, std::int32_t projection, std::int32_t& apert,
                                      std::int32_t& koefS, std::int32_t& koefHF, std::int32_t& shift) {
        exposure::OrganConvolutionParams(ctx, exam, projection, apert, koefS, koefHF, shift);
    };
    n.FrameOvLupEnabled = [&w](bool on) { on ? w.Frame_OvLupEnabled_True() : w.Frame_OvLupEnabled_False(); };
    n.FrameXRayMessEnabled = [&w](bool on) {
        on ? w.Frame_XRayMessEnabled_True() : w.Frame_XRayMessEnabled_False();
    };
    n.FrameServiseEnabled = [&w](bool on) { on ? w.Frame_ServiseEnabled_True() : w.Frame_ServiseEnabled_False(); };
    n.StorageReady = [&ws] { return ws.values.StorageReady; };
    n.RefreshPreview = [&ws] {
        // When the book's display is the adapter above, the request comes back to the book
        // together with the window the picture is currently shown with.
        if (ws.book && ws.book->display) ws.book->display->RefreshPreview();
    };
    ConnectImageTools(ws, n);
    return n;
}

std::unique_ptr<DisplayServices> MakeDisplayServices(Workstation& ws) {
    return std::make_unique<DisplayServicesImpl>(ws);
}

std::unique_ptr<exambook::BookDisplay> MakeBookDisplay(Workstation& ws) {
    return std::make_unique<BookDisplayImpl>(ws);
}

// Copies one way, from the display's state to the services, so a value written straight into the
// services is lost at the next copy. Code that moves the blinds by another path has to call this
// before the services' fields are read. If either object is absent, nothing changes.
void CopyDisplayBlinds(Workstation& ws) {
    if (!ws.mainDisplay || !ws.display) return;
    const display::BlindPositions& b = ws.mainDisplay->state().blinds;
    ws.display->BlindLeftX = b.BlindLeftX;
    ws.display->BlindTopY = b.BlindTopY;
    ws.display->BlindRightX = b.BlindRightX;
    ws.display->BlindBottomY = b.BlindBottomY;
}

}  // namespace shell
