/*
 * Asks the user which data the program works with and hands the answer back by value.
 * ShowForm_Archive constructs the dialog, stores the callback, runs Form_Load, shows the dialog
 * modally and copies out three public fields. The option and list handlers write those fields as
 * soon as something is clicked, so the OK button only closes. The combo is filled from the
 * settings through ArcDriveEntries, and its item numbers double as indexes into ArcDriveList.
 */
#include "workstation/exambook/form_archive.h"

#include "core/apply_language.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/volume.h"
#include "platform/ui/make_control.h"
#include "workstation/examstore/store_messages.h"

namespace exambook {

namespace {

// Twips of the designed window: 15 to a pixel.
QRect Twips(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

using platform::ui::Make;

std::string Label(const std::string& location) {
    std::string label;
    // The location is first queried as a volume root of its own; failing that, its first three
    // characters are tried, so "O:\Archive" falls back to "O:\".
    if (!platform::GetVolumeLabel(location + "\\", label)) {
        label.clear();
        if (!platform::GetVolumeLabel(location.substr(0, 3), label)) return "Not found";
    }
    return core::TrimAtControl(label);
}

}  // namespace

std::vector<ArcDriveEntry> ArcDriveEntries(const core::AppContext& ctx) {
    std::vector<ArcDriveEntry> out;
    std::string location = core::TrimAtControl(core::IniGetStr(ctx, "MAIN", "ArcDrive", "O:"));
    for (int k = 0; k < 100; ++k) {
        std::string label = Label(location);
        // This test comes after Label and replaces whatever it gave, so a label is shown only for
        // a location that has the exam file.
        if (core::FileExists(location + "\\Exams\\exams.dat") != 1) label = "Data is not found";
        out.push_back({location, location + " (" + label + ")"});
        // Stops before a key "ArcDrive100" could be asked for: k = 0 is the plain key and k = 1 to
        // 99 are the numbered ones.
        if (k == 99) break;
        std::string next = std::to_string(k + 1);
        // Numbered keys have two digits: after k = 0 comes "ArcDrive01", after k = 9 "ArcDrive10".
        if (next.size() < 2) next = "0" + next;
        location = core::TrimAtControl(core::IniGetStr(ctx, "MAIN", "ArcDrive" + next, ""));
        if (location.empty()) break;
    }
    return out;
}

ArchiveChoice ShowForm_Archive(const core::AppContext& ctx, const core::StationSettings& settings,
                               QWidget* parent, std::function<void()> unloadForm5) {
    Form_Archive f(ctx, settings, parent);
    // Must be set before Form_Load, which is where it is called. The result of exec is not needed,
    // because the fields hold the choice however the dialog was closed.
    f.unloadForm5 = std::move(unloadForm5);
    f.Form_Load();
    f.exec();
    return {f.ArchiveMode, f.TempArchiveMode, f.ArcDrive};
}

Form_Archive::Form_Archive(const core::AppContext& ctx, const core::StationSettings& settings,
                           QWidget* parent)
    : QDialog(parent), ctx_(ctx), s_(settings) {
    setObjectName("Form_Archive");
    setWindowTitle(QString::fromUtf8("Рабочие данные"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet("QDialog { background-color: #9D9D9F; }");
    // Integer division drops the fraction: 5400 gives 360 pixels, 3200 gives 213.
    setFixedSize(5400 / 15, 3200 / 15);
    Label_WorkData = Make<QLabel>(this, "Label_WorkData", Twips(120, 120, 5055, 375),
                                  "Укажите, с какими данными будет работа");
    Option_CurData = Make<QRadioButton>(this, "Option_CurData", Twips(120, 720, 2775, 255), "Текущие данные");
    Option_ArcData =
        Make<QRadioButton>(this, "Option_ArcData", Twips(120, 1080, 2655, 375), "Архивные данные");
    Combo_ArcData = Make<QComboBox>(this, "Combo_ArcData", Twips(120, 1440, 4935, 315));
    Combo_ArcData->setEditable(false);
    Combo_ArcData->setStyleSheet("background-color: #E0E0E0;");
    Option_DataTempArc = Make<QRadioButton>(this, "Option_DataTempArc", Twips(120, 2040, 4215, 375),
                                            "Данные временного хранения");
    Command_OK = Make<QPushButton>(this, "Command_OK", Twips(120, 2520, 1815, 495), "OK");
    Command_OK->setDefault(true);
    QFont bold("MS Sans Serif", 10);
    bold.setBold(true);
    Command_OK->setFont(bold);
    Command_C = Make<QPushButton>(this, "Command_C", Twips(3720, 240, 375, 375));
    Command_C->hide();
    Image_Icon = Make<QLabel>(this, "Image_Icon", Twips(4320, 120, 480, 480));
    Image_Icon->hide();
    Option_CurData->setChecked(true);

    connect(Option_CurData, &QRadioButton::clicked, this, [this] { Option_CurData_Click(); });
    connect(Option_ArcData, &QRadioButton::clicked, this, [this] { Option_ArcData_Click(); });
    connect(Option_DataTempArc, &QRadioButton::clicked, this, [this] { Option_DataTempArc_Click(); });
    // activated also fires when the user picks the item already current, and currentIndexChanged
    // also fires on changes made by code. Both can come for one pick; the handler only copies a
    // string, so running twice changes nothing.
    connect(Combo_ArcData, qOverload<int>(&QComboBox::activated), this,
            [this](int) { Combo_ArcData_Click(); });
    connect(Combo_ArcData, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { Combo_ArcData_Click(); });
    connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    connect(Command_C, &QPushButton::clicked, this, [this] { Command_C_Click(); });
    // Start value, returned when no list entry is ever chosen.
    ArcDrive = s_.ArcDrive;
}

void Form_Archive::Form_Load() {
    core::ApplyLanguage(ctx_, *this);
    ЗаполнитьCombo_ArcData();
    if (unloadForm5) unloadForm5();
    // The constructor gives Image_Icon no picture, so the null test keeps an empty icon from being
    // set.
    if (ctx_.LangCode != "Rus" && Image_Icon->pixmap().isNull() == false)
        setWindowIcon(QIcon(Image_Icon->pixmap()));
    Combo_ArcData->setEnabled(false);
    // Signals are on here, but the handler ignores index -1, so ArcDrive keeps the value from the
    // settings.
    Combo_ArcData->setCurrentIndex(-1);
    if (core::IniGetIntSave(ctx_, "MAIN", "ArcDriveEqualTempDrive", 0) == 1) Option_DataTempArc->hide();
    // Everything below applies only when the work path cannot be used: the archive becomes the
    // preselected choice.
    if (!s_.WorkPathUnavailable) return;
    Option_CurData->setEnabled(false);
    Option_DataTempArc->setEnabled(false);
    Option_ArcData->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to enable the list and
    // set the modes.
    Option_ArcData_Click();
    std::string tempDrive = core::TrimAtControl(core::IniGetStrSave(ctx_, "MAIN", "TempDrive", "F:"));
    std::string arcDrive = core::TrimAtControl(core::IniGetStr(ctx_, "MAIN", "ArcDrive", "O:"));
    // With both settings naming the same drive, the temporary data stays disabled and no message
    // is shown.
    if (tempDrive == arcDrive) return;
    if (core::FileExists(s_.TempDrive + "\\Dat\\depin.dat") == 1)
        Option_DataTempArc->setEnabled(true);
    else
        examstore::ShowBox(ctx_, "Tempary data is not found", platform::ui::MsgIcon::Warning);
}

void Form_Archive::ЗаполнитьCombo_ArcData() {
    // The first item added to an empty combo becomes current. Unblocked, that would put the first
    // archive into ArcDrive before the user chose one.
    Combo_ArcData->blockSignals(true);
    Combo_ArcData->clear();
    ArcDriveList.fill("");
    std::vector<ArcDriveEntry> entries = ArcDriveEntries(ctx_);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        Combo_ArcData->addItem(QString::fromStdString(entries[k].text));
        // Same index as the combo item; ArcDriveEntries gives at most 100 entries, which is the
        // size of the array.
        ArcDriveList[k] = entries[k].location;
    }
    Combo_ArcData->blockSignals(false);
}

void Form_Archive::Option_CurData_Click() {
    Combo_ArcData->setEnabled(false);
    Combo_ArcData->blockSignals(true);
    Combo_ArcData->setCurrentIndex(-1);
    Combo_ArcData->blockSignals(false);
    // ArcDrive is left as it was, so it may still name an archive picked earlier while both modes
    // are false.
    ArchiveMode = TempArchiveMode = false;
}

void Form_Archive::Option_ArcData_Click() {
    Combo_ArcData->setEnabled(true);
    if (Combo_ArcData->count() > 0) {
        Combo_ArcData->setCurrentIndex(0);
        // setCurrentIndex signals only a change, so when item 0 was already current this call is
        // what sets ArcDrive. Clicking the option again also returns the list to its first entry.
        Combo_ArcData_Click();
    }
    ArchiveMode = true;
    TempArchiveMode = false;
}

void Form_Archive::Option_DataTempArc_Click() {
    Combo_ArcData->setEnabled(false);
    Combo_ArcData->blockSignals(true);
    Combo_ArcData->setCurrentIndex(-1);
    Combo_ArcData->blockSignals(false);
    ArchiveMode = false;
    TempArchiveMode = true;
}

void Form_Archive::Combo_ArcData_Click() {
    int i = Combo_ArcData->currentIndex();
    if (i >= 0 && i < 100) ArcDrive = ArcDriveList[std::size_t(i)];
}

void Form_Archive::Command_OK_Click() { accept(); }

void Form_Archive::Command_C_Click() {
    core::WriteLanguageFile(ctx_, *this, ctx_.AppPath + "\\Form_Archive.rus");
}

void Form_Archive::ПроверитьДисторсию() { core::IniGetIntSave(ctx_, "Preprocessing", "MakeDistortion", 0); }

// OK, Escape and the title bar all end in done, so the closing work sits here; unloaded_ keeps it
// to one run.
void Form_Archive::done(int r) {
    // Closing by the title bar counts as OK: the choice is what the options last set.
    if (!unloaded_) {
        unloaded_ = true;
        ПроверитьДисторсию();
    }
    QDialog::done(r);
}

}  // namespace exambook
