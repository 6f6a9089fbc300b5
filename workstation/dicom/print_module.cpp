/*
 * Reads the printer profiles, collects numbered images and sends them off as one film job. The
 * window asks for an image through GetImage, the workstation fills it with the tag and pixel
 * setters and reports ImageReady, and ReadyImages turns the reported ones into film samples.
 * PrintModule holds the images and outlives the window that shows them; the printing thread works
 * on copies and hands its result back through RunOnMainThread.
 */
#include "workstation/dicom/print_module.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <thread>

#include "core/event_log.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/paths.h"
#include "platform/ui/main_thread.h"
#include "workstation/dicom/network_messages.h"

namespace dicom {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// std::stod reads the leading number and ignores the rest, so a value such as "1200\\800" counts
// as 1200. It throws on blank text and on a number out of range, and both give `otherwise`, as do
// infinity and NaN.
double NumberOr(const std::string& text, double otherwise) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        return used > 0 && std::isfinite(v) ? v : otherwise;
    } catch (...) {
        return otherwise;
    }
}

}  // namespace

std::vector<PrintProfile> ReadPrintProfiles(const core::AppContext& ctx, const std::string& programPath) {
    std::vector<PrintProfile> out;
    for (const std::string& file : {programPath + "\\OvPrintModule.INI", programPath + "\\Print\\OvPrintModule.INI"}) {
        // At most 64 sections are read from each file, however large Count is; a count of 0 or
        // less reads none.
        const std::int32_t count = std::min(core::IniFileGetInt(ctx, "Profiles", "Count", 0, file), 64);
        for (std::int32_t i = 1; i <= count; ++i) {
            const std::string section = "Profile" + std::to_string(i);
            const auto text = [&](const char* key, const char* def) {
                return core::IniFileGetStr(ctx, section, key, def, file);
            };
            PrintProfile p;
            p.name = text("Name", "");
            p.printer.address = text("Address", "");
            // A section left out does not end the loop, so Count has to be the highest section
            // number in use, gaps included.
            if (p.name.empty() || p.printer.address.empty()) continue;
            p.printer.port = core::IniFileGetInt(ctx, section, "Port", 104, file);
            p.printer.calledAETitle = text("AETitle", "PRINTSCP");
            p.printer.callingAETitle = text("LocalAETitle", "Tarvix");
            p.printer.timeoutMs = core::IniFileGetInt(ctx, section, "Timeout", 60000, file);
            p.film.displayFormat = text("DisplayFormat", "STANDARD\\1,1");
            p.film.filmSize = text("FilmSize", "14INX17IN");
            p.film.orientation = text("Orientation", "PORTRAIT");
            p.film.medium = text("Medium", "BLUE FILM");
            p.film.destination = text("Destination", "MAGAZINE");
            // The same range as Spin_Copies, so the window can show the profile's number
            // unchanged.
            p.film.copies = std::clamp(core::IniFileGetInt(ctx, section, "Copies", 1, file), 1, 99);
            out.push_back(std::move(p));
        }
    }
    return out;
}

// A data set is made on first use, so the setters need no preparation. The reference holds only
// until NewImage replaces that image or Clear drops them all.
platform::dicom::DataSet& PrintModule::Image(std::int16_t number) {
    auto& slot = images_[number];
    if (!slot) slot = std::make_unique<platform::dicom::DataSet>();
    return *slot;
}

// The number also leaves the ready list, so an image being filled again is not printed until
// ImageReady is reported anew.
void PrintModule::NewImage(std::int16_t number) {
    images_[number] = std::make_unique<platform::dicom::DataSet>();
    ready_.erase(std::remove(ready_.begin(), ready_.end(), number), ready_.end());
}

std::int32_t PrintModule::ImageReady(std::int16_t number) {
    // A number is listed once, at the place of its first report; repeating the report does not put
    // the picture on the film twice.
    if (std::find(ready_.begin(), ready_.end(), number) == ready_.end()) ready_.push_back(number);
    return 0;
}

void PrintModule::Clear() {
    images_.clear();
    ready_.clear();
}

std::vector<platform::dicom::FilmImage> PrintModule::ReadyImages() const {
    std::vector<platform::dicom::FilmImage> out;
    for (const std::int16_t n : ready_) {
        const auto it = images_.find(n);
        platform::dicom::FilmImage image;
        std::vector<std::uint16_t> samples;
        // A number without a data set or without readable samples is passed over, so the result
        // can be shorter than Ready().
        if (it == images_.end() || !it->second->Samples(image.rows, image.columns, samples)) continue;
        // The film shows what the data set says the viewer sees: its window and polarity.
        const platform::dicom::DataSet& set = *it->second;
        // The window's bounds are the centre less and plus half the width: centre 2000 and width
        // 1000 give 1500 to 2500. A missing tag counts as 0.
        const double center = NumberOr(set.Value(0x00281050), 0), width = NumberOr(set.Value(0x00281051), 0);
        const bool inverted = set.Value(0x00280004) == "MONOCHROME1";
        image.samples = platform::dicom::FilmSamples(samples, center - width / 2, center + width / 2, inverted);
        out.push_back(std::move(image));
    }
    return out;
}

// exec() returns only when the window is closed, and the window is destroyed with this call; a
// film still on its way then finds its QPointer null.
std::int32_t PrintModule::ShowPrintDialog() {
    Form_PrintModule window(*this);
    window.exec();
    return 0;
}

Form_PrintModule::Form_PrintModule(PrintModule& module, QWidget* parent) : QDialog(parent), module_(module) {
    setObjectName("Form_PrintModule");
    setWindowTitle(Q(Text("Caption", "DICOM print")));
    setFixedSize(420, 350);
    const auto label = [&](const char* key, const char* def, int y) {
        // The labels, like the other controls, have the dialog as parent, which deletes them;
        // nothing here needs to free them.
        auto* l = new QLabel(Q(Text(key, def)), this);
        l->setObjectName(QString("Label_") + key);
        l->setGeometry(12, y, 120, 24);
    };
    label("Printer", "Printer", 12);
    label("Format", "Layout", 44);
    label("Copies", "Copies", 76);
    Combo_Printer = new QComboBox(this);
    Combo_Printer->setObjectName("Combo_Printer");
    Combo_Printer->setGeometry(136, 12, 272, 24);
    Combo_Format = new QComboBox(this);
    Combo_Format->setObjectName("Combo_Format");
    Combo_Format->setGeometry(136, 44, 140, 24);
    for (const char* f : {"STANDARD\\1,1", "STANDARD\\1,2", "STANDARD\\2,2"}) Combo_Format->addItem(f);
    Spin_Copies = new QSpinBox(this);
    Spin_Copies->setObjectName("Spin_Copies");
    Spin_Copies->setGeometry(136, 76, 70, 24);
    Spin_Copies->setRange(1, 99);
    List_Images = new QListWidget(this);
    List_Images->setObjectName("List_Images");
    List_Images->setGeometry(12, 110, 396, 120);
    Command_AddImage = new QPushButton(Q(Text("AddImage", "Add image")), this);
    Command_AddImage->setObjectName("Command_AddImage");
    Command_AddImage->setGeometry(12, 240, 128, 30);
    Command_Print = new QPushButton(Q(Text("Print", "Print")), this);
    Command_Print->setObjectName("Command_Print");
    Command_Print->setGeometry(146, 240, 128, 30);
    Command_Close = new QPushButton(Q(Text("Close", "Close")), this);
    Command_Close->setObjectName("Command_Close");
    Command_Close->setGeometry(280, 240, 128, 30);
    Label_State = new QLabel(this);
    Label_State->setObjectName("Label_State");
    Label_State->setGeometry(12, 278, 396, 64);
    Label_State->setWordWrap(true);

    profiles_ = ReadPrintProfiles(module_.ctx(), module_.ProgramPath);
    // The combo box lists the profiles in the order of profiles_, so its index is used directly as
    // the index of the profile.
    for (const PrintProfile& p : profiles_) Combo_Printer->addItem(Q(p.name));
    // The handler for a changed printer is connected only further down, after the list is filled,
    // so the first profile's layout and copies are set here by hand.
    if (!profiles_.empty()) {
        Combo_Format->setCurrentText(Q(profiles_[0].film.displayFormat));
        Spin_Copies->setValue(profiles_[0].film.copies);
    } else {
        Label_State->setText(Q(Text("NoPrinter", "No DICOM printer is set up in OvPrintModule.INI.")));
    }
    connect(Combo_Printer, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0 || std::size_t(i) >= profiles_.size()) return;
        Combo_Format->setCurrentText(Q(profiles_[std::size_t(i)].film.displayFormat));
        Spin_Copies->setValue(profiles_[std::size_t(i)].film.copies);
    });
    connect(Command_AddImage, &QPushButton::clicked, this, [this] { AddImage(); });
    connect(Command_Print, &QPushButton::clicked, this, [this] { Print(); });
    connect(Command_Close, &QPushButton::clicked, this, &QDialog::reject);
    // Each window begins with an empty job; ShowImages then leaves Print disabled until an image
    // is ready.
    module_.Clear();
    ShowImages();
}

// Falls back to the built-in words when the language file has none for the key.
std::string Form_PrintModule::Text(const char* key, const char* def) const {
    const std::string t = core::LangText(module_.ctx(), "Form_PrintModule", "Captions", key);
    return t.empty() ? def : t;
}

void Form_PrintModule::AddImage() {
    // The number follows from the images reported ready: with two ready it asks for 3. A request
    // that brought no image leaves the count alone, so the next click asks for the same number
    // again.
    const auto number = std::int16_t(module_.Ready().size() + 1);
    if (module_.GetImage) module_.GetImage(number);
    ShowImages();
}

void Form_PrintModule::ShowImages() {
    List_Images->clear();
    const std::vector<platform::dicom::FilmImage> images = module_.ReadyImages();
    for (std::size_t i = 0; i < images.size(); ++i)
        List_Images->addItem(Q(Text("Image", "Image") + " " + std::to_string(i + 1) + ": " +
                               std::to_string(images[i].columns) + " × " + std::to_string(images[i].rows)));
    // The list and the film both come from ReadyImages, so Print is enabled only for images that
    // can be printed, with a printer to take them and no film under way.
    Command_Print->setEnabled(!images.empty() && !profiles_.empty() && !printing_);
}

void Form_PrintModule::Print() {
    const int i = Combo_Printer->currentIndex();
    if (i < 0 || std::size_t(i) >= profiles_.size() || printing_) return;
    PrintProfile p = profiles_[std::size_t(i)];
    // `p` is a copy: the layout and copies chosen in the window apply to this film and leave the
    // profile in profiles_ unchanged.
    p.film.displayFormat = Combo_Format->currentText().toStdString();
    p.film.copies = Spin_Copies->value();
    printing_ = true;
    Command_Print->setEnabled(false);
    Label_State->setText(Q(Text("Printing", "Printing…")));
    // The film goes on a thread of its own: a printer that does not answer never holds the
    // window; the result comes back while the window is still open, else it is dropped.
    QPointer<Form_PrintModule> self(this);
    // The images are gathered on the calling thread before the new one starts, so a later Clear or
    // NewImage cannot change the film being sent. The thread itself touches neither the module nor
    // the window's controls.
    std::thread([self, p, images = module_.ReadyImages()] {
        const std::int32_t code = platform::dicom::PrintFilm(p.printer, p.film, images);
        platform::ui::RunOnMainThread([self, code, p] {
            // Tested on the main thread, where the window is also destroyed, so it cannot go away
            // between this test and the lines below.
            if (!self) return;
            // Cleared before ShowImages runs, because ShowImages keeps Print disabled while it is
            // true.
            self->printing_ = false;
            // A failure names the printer and why, as the person needs it to call for help.
            self->Label_State->setText(
                code == 0 ? Q(self->Text("Printed", "The film was printed."))
                          : Q(self->Text("PrintFailed", "The film was not printed") + ": " + p.name + ", " +
                              PeerText(p.printer) + ", " + NetworkReasonText(self->module_.ctx(), code) + "."));
            if (code != 0)
                core::LogDicomStore(self->module_.ctx(), "PrintFilm: " + p.name + " " + PeerText(p.printer) +
                                                             " code " + std::to_string(code));
            self->ShowImages();
        });
    }).detach();
}

}  // namespace dicom
