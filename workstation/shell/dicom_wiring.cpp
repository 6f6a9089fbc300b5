/*
 * Puts one DICOM object in front of a network provider: the start-up test file goes to the DICOM
 * files, and the other calls pass straight to the provider. The DICOM files themselves are built
 * on first request and kept by the workstation. They reach the running window through callbacks
 * that read its state when called, so a display, book or report editor made or changed later is
 * still seen. Picture and report text come from the screen where the examination is shown there,
 * else from its files.
 */
#include "workstation/shell/dicom_wiring.h"

#include <QApplication>
#include <QLabel>
#include <fstream>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/sys/paths.h"
#include "platform/ui/rtf_reader.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

// The 512 preview of the shown examination, top row first: the display's while it shows
// the preview, else its bitmap file (both keep the bottom row first, as bitmaps do).
std::vector<std::uint8_t> SmallPictureTopFirst(const Workstation& ws) {
    std::vector<std::uint8_t> bottomFirst;
    // The size test keeps a display without a full 262144-byte preview from being used; the bitmap
    // file is tried instead.
    if (ws.mainDisplay && ws.mainDisplay->state().ViewBuffer512.size() == 512 * 512) {
        bottomFirst = ws.mainDisplay->state().ViewBuffer512;
    } else if (ws.store.CurExamIndex >= 0 && ws.store.CurExamIndex < ws.store.ExamCount) {
        const std::string id = core::TrimAtControl(ws.store.ExamList[std::size_t(ws.store.CurExamIndex)].ExamId);
        std::ifstream in(platform::ResolvePath(ws.ctx.WorkPath + "\\BMP\\m" + id + ".bmp"), std::ios::binary);
        std::vector<std::uint8_t> bytes(512 * 512);
        // A missing or short file fails one of these steps and leaves bottomFirst empty, so a
        // half-read picture is not passed on.
        if (in && in.seekg(1078) && in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
            bottomFirst = std::move(bytes);
    }
    if (bottomFirst.empty()) return {};
    std::vector<std::uint8_t> top(bottomFirst.size());
    // Rows swap ends: row 0 is copied from offset 511 × 512 = 261632, row 511 from offset 0.
    for (std::size_t row = 0; row < 512; ++row)
        std::copy_n(bottomFirst.begin() + std::ptrdiff_t((511 - row) * 512), 512, top.begin() + std::ptrdiff_t(row * 512));
    return top;
}

// The report as its file holds it.
std::string ReportFileText(const Workstation& ws, const examstore::ExamRecord& r) {
    const std::string path = ws.ctx.WorkPath + "\\RTF\\" + core::TrimAtControl(r.ExamId) + ".rtf";
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in) return {};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto doc = platform::rtf::ReadRtf(bytes);
    // A file that cannot be parsed gives the same empty text as one that cannot be opened.
    return doc ? platform::rtf::PlainText(*doc) : std::string();
}

// Owns the provider but only refers to the workstation, which must outlive it. The provider must
// not be null, since the forwarding calls use it unchecked.
class DicomObjectsImpl final : public DicomObjects {
  public:
    DicomObjectsImpl(Workstation& ws, std::unique_ptr<DicomObjects> network) : ws_(ws), network_(std::move(network)) {}
    std::unique_ptr<WorklistObject> CreateWorklist() override { return network_->CreateWorklist(); }
    std::unique_ptr<StorageObject> CreateStorage() override { return network_->CreateStorage(); }
    std::unique_ptr<PrintObject> CreatePrintModule() override { return network_->CreatePrintModule(); }
    // If the DICOM files are not built yet, this call builds them.
    std::int32_t CreateTestDICOMFile() override { return ws_.DicomFiles().CreateTestDICOMFile(); }
    std::int32_t CreateWorklistDatabase() override { return network_->CreateWorklistDatabase(); }
    void CleanWorklistTable() override { network_->CleanWorklistTable(); }
    void WklstStartLoopOrConSend() override { network_->WklstStartLoopOrConSend(); }
    void LoadWorklistGrid() override { network_->LoadWorklistGrid(); }
    void Timer_DICOM_Timer() override { network_->Timer_DICOM_Timer(); }
    void Timer_Wklst_Timer() override { network_->Timer_Wklst_Timer(); }
    void AttachWindow(Form_Main& w) override { network_->AttachWindow(w); }
    void Command_ImageSendToServer_Click() override { network_->Command_ImageSendToServer_Click(); }
    void DBGrid1_Click() override { network_->DBGrid1_Click(); }
    void DBGrid1_DblClick() override { network_->DBGrid1_DblClick(); }
    void DBGrid1_HeadClick(std::int16_t column) override { network_->DBGrid1_HeadClick(column); }
    std::int32_t WorklistGridRowCount() override { return network_->WorklistGridRowCount(); }
    void CancelWorklistGridRow() override { network_->CancelWorklistGridRow(); }

  private:
    Workstation& ws_;
    std::unique_ptr<DicomObjects> network_;
};

}  // namespace

std::unique_ptr<DicomObjects> MakeDicomObjects(Workstation& ws, std::unique_ptr<DicomObjects> network) {
    return std::make_unique<DicomObjectsImpl>(ws, std::move(network));
}

// Builds the object once; later calls return the same one. The callbacks hold this workstation by
// pointer, so it must stay at its address while they are in use.
dicom::DicomFiles& Workstation::DicomFiles() {
    if (dicomFiles) return *dicomFiles;
    dicom::DicomEnv env(ctx, store, catalogue.catalogue);
    env.DicomViewerMode = settings.DICOMViewer;
    env.versionMajor = kProgramVersionMajor;
    env.versionMinor = kProgramVersionMinor;
    env.imageOnScreen = [this] {
        const QLabel* info = displayControls.Label_InfoFrame;
        // A text in the info label counts as no image on screen; a missing label does not.
        return book && mainDisplay && !book->BookViewShown() && (!info || info->text().isEmpty());
    };
    env.displayValues = [this] {
        dicom::DisplayValues d;
        // Without a display the window, blinds and table keep their defaults, yet the small
        // picture may still come from the file.
        if (mainDisplay) {
            const display::DisplayState& s = mainDisplay->state();
            d.window = s.window;
            d.blinds = s.blinds;
            d.lut = s.DisplayLut;
        }
        d.smallPicture = SmallPictureTopFirst(*this);
        return d;
    };
    // The examination shown: the editor's text, with what is typed and not saved yet; any
    // other examination: its file, never the shown patient's report.
    env.reportText = [this](const examstore::ExamRecord& r) {
        // The index range is tested before the list is read, and both ids are trimmed alike so
        // that trailing control characters cannot hide a match.
        const bool shown = report && reportEditor && store.CurExamIndex >= 0 && store.CurExamIndex < store.ExamCount &&
                           core::TrimAtControl(store.ExamList[std::size_t(store.CurExamIndex)].ExamId) ==
                               core::TrimAtControl(r.ExamId);
        if (!shown) return ReportFileText(*this, r);
        std::string text;
        // Line ends become plain \n and trailing ones go: "A\r\nB\r\n\r\n" gives "A\nB".
        for (const char c : report->ReportText())
            if (c != '\r') text += c;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    };
    // Qt stacks override cursors and one restore removes just the top one, so the loop runs until
    // none is left.
    env.restoreCursors = [] {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    };
    dicomFiles = std::make_unique<dicom::DicomFiles>(std::move(env));
    return *dicomFiles;
}

}  // namespace shell
