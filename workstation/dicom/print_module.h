#pragma once
// The DICOM print module: its own film print window (Form_PrintModule) over the print
// client. Its printers are profiles of OvPrintModule.INI in the program folder, then of
// Print\OvPrintModule.INI; it asks the workstation for image n (GetImage) and prints the
// images the workstation has made ready, on a thread of its own.
#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "platform/dicom/data_set.h"
#include "platform/dicom/print_client.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace dicom {

struct PrintProfile {
    std::string name;
    platform::dicom::Peer printer;
    platform::dicom::FilmSettings film;
};

// [Profiles] Count and [Profile<n>] Name, Address, Port, AETitle, LocalAETitle, Timeout,
// DisplayFormat, FilmSize, Orientation, Medium, Destination, Copies of both files; a profile
// without a name or address is left out.
std::vector<PrintProfile> ReadPrintProfiles(const core::AppContext& ctx, const std::string& programPath);

// The numbered images of the print job are filled like every data set.
class PrintModule final : public platform::dicom::DataSetTarget {
  public:
    explicit PrintModule(core::AppContext& ctx) : ctx_(ctx) {}
    std::int32_t SetTagValue(std::string_view text, std::uint32_t tag, std::int16_t number) override {
        return Image(number).SetTagValue(text, tag);
    }
    std::int32_t SetImageData(const std::uint8_t* pixels, std::int64_t bytes, std::int32_t, std::int32_t,
                              std::int16_t number) override {
        return Image(number).SetImageData(pixels, bytes);
    }
    // Image n begun again for a new request.
    void NewImage(std::int16_t number);
    std::string ProgramPath;
    // Raised when the window wants image n; answered with ImageReady(n).
    std::function<void(std::int16_t)> GetImage;

    // Image n's data set, made new for each request.
    platform::dicom::DataSet& Image(std::int16_t number);
    std::int32_t ImageReady(std::int16_t number);
    // The print window, modal; 0.
    std::int32_t ShowPrintDialog();
    // The ready images in their order, as the film takes them: each through the window and
    // the photometric interpretation its data set carries.
    std::vector<platform::dicom::FilmImage> ReadyImages() const;
    const std::vector<std::int16_t>& Ready() const { return ready_; }
    void Clear();

    core::AppContext& ctx() { return ctx_; }

  private:
    core::AppContext& ctx_;
    std::map<std::int16_t, std::unique_ptr<platform::dicom::DataSet>> images_;
    std::vector<std::int16_t> ready_;
};

class Form_PrintModule final : public QDialog {
  public:
    explicit Form_PrintModule(PrintModule& module, QWidget* parent = nullptr);

    QComboBox* Combo_Printer;
    QComboBox* Combo_Format;
    QSpinBox* Spin_Copies;
    QListWidget* List_Images;
    QPushButton* Command_AddImage;
    QPushButton* Command_Print;
    QPushButton* Command_Close;
    QLabel* Label_State;

    // True while a film is on its way to the printer.
    bool Printing() const { return printing_; }

  private:
    void AddImage();
    void Print();
    void ShowImages();
    std::string Text(const char* key, const char* def) const;

    PrintModule& module_;
    std::vector<PrintProfile> profiles_;
    bool printing_ = false;
};

}  // namespace dicom
