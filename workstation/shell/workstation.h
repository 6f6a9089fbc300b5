#pragma once
// The workstation-wide values of one running Lumbra: the core context and settings, the
// exam store, the main window's values and the state objects of the other subsystems.
// Tests make one afresh on a temporary folder; two can live in one process.
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "core/app_context.h"
#include "core/housekeeping.h"
#include "core/request_path_check.h"
#include "core/station_settings.h"
#include "platform/joystick/joystick.h"
#include "platform/sys/instance_lock.h"
#include "platform/sys/process.h"
#include "workstation/acquisition/acquisition_state.h"
#include "workstation/acquisition/form_capture.h"
#include "workstation/acquisition/xray_links.h"
#include "workstation/acquisition/xray_state.h"
#include "workstation/display/loupe.h"
#include "workstation/dicom/dicom_files.h"
#include "workstation/dicom/med_disc.h"
#include "workstation/display/main_display.h"
#include "workstation/imagetools/form_addmonitor.h"
#include "workstation/imagetools/image_export.h"
#include "workstation/imagetools/image_tools.h"
#include "workstation/imagetools/measurements.h"
#include "workstation/report/report_additions.h"
#include "workstation/report/report_editor.h"
#include "workstation/printing/print_session.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input_box.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/exambook/book_commands.h"
#include "workstation/exambook/exam_append.h"
#include "workstation/exambook/outside_open.h"
#include "workstation/exambook/book_restore.h"
#include "workstation/exambook/list_rebuild.h"
#include "workstation/exambook/exam_delete.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/exposure/catalogue_state.h"
#include "workstation/exposure/exposure_devices.h"
#include "workstation/shell/acquisition_services.h"
#include "workstation/shell/dicom_objects.h"
#include "workstation/shell/display_services.h"
#include "workstation/shell/exam_list_services.h"
#include "workstation/shell/exposure_services.h"
#include "workstation/shell/initial_values.h"
#include "workstation/shell/legacy_store_services.h"
#include "workstation/shell/outside_links.h"
#include "workstation/shell/report_services.h"

namespace shell {

// The workstation program's version, as its files and data sets name it.
inline constexpr std::int32_t kProgramVersionMajor = 1;
inline constexpr std::int32_t kProgramVersionMinor = 0;

struct Workstation {
    Workstation() = default;
    // With an exam store made beforehand: its 10,000 empty slots take a while to make.
    explicit Workstation(examstore::ExamStore made) : store(std::move(made)) {}

    core::AppContext ctx;
    core::StationSettings settings;
    examstore::ExamStore store;
    MainWindowValues values;
    platform::InstanceLock instance;  // "LUMBRA.EXE", closed by the main window's unload

    // The subsystems' own values for the run.
    exposure::CatalogueState catalogue;
    exposure::ExposureDevices devices{ctx, settings, catalogue.tables};
    platform::joystick::JoystickService joystick;
    // The camera library works in the program folder, so it is made at its first use, once
    // the start-up has set AppPath.
    std::unique_ptr<acquisition::AcquisitionState> acquisitionState;
    acquisition::AcquisitionState& Acquisition();
    // The exposure road's values, its links to the window (xray_wiring.h) and the capture
    // window loaded with the main window, which owns it.
    acquisition::XRayState xrayState;
    acquisition::XRayLinks xrayLinks;
    QPointer<acquisition::Form_Capture> capture;
    // The examination book and the image display drive the main window's controls: its
    // load makes them (exam_book_wiring.h) and they go with the window.
    std::unique_ptr<exambook::ExamBook> book;
    std::unique_ptr<exambook::ExamDeletion> deletion;
    std::unique_ptr<exambook::ExamAppend> append;
    std::unique_ptr<exambook::OutsideOpen> outsideOpen;
    std::unique_ptr<exambook::BookRestore> restore;
    std::unique_ptr<exambook::RestoreExt> restoreExt;
    std::unique_ptr<exambook::BookCommands> bookCommands;
    // The prompts that ask a text (the deletion password); tests put a scripted one in.
    std::unique_ptr<platform::ui::InputBoxes> inputs = std::make_unique<platform::ui::QtInputBoxes>();
    std::unique_ptr<platform::ui::FileDialogs> fileDialogs = std::make_unique<platform::ui::QtFileDialogs>();
    display::DisplayControls displayControls;
    std::unique_ptr<display::MainDisplay> mainDisplay;
    std::unique_ptr<imagetools::ImageTools> imageTools;
    std::unique_ptr<display::Loupe> loupe;
    std::unique_ptr<imagetools::Measurements> measurements;
    // The export of the shown picture (image_output_wiring.h).
    std::unique_ptr<imagetools::ImageExport> imageExport;
    // The second-monitor view while it is loaded.
    QPointer<imagetools::Form_AddMonitor> addMonitor;
    // The DICOM files, made at their first use (dicom_wiring.cpp).
    std::unique_ptr<dicom::DicomFiles> dicomFiles;
    dicom::DicomFiles& DicomFiles();
    // The medical disc, with its directory writer kept to the end (med_disc_wiring.cpp).
    std::unique_ptr<dicom::MedicalDisc> medicalDisc;
    std::unique_ptr<report::ReportEditor> reportEditor;
    // Insertions, voice note, templates and the norm sheet, on the report editor.
    std::unique_ptr<report::ReportAdditions> reportAdditions;
    // The print values and windows (print_wiring.h).
    std::unique_ptr<printing::PrintSession> print;

    // The services of the other subsystems, each put in place by WireSubsystems (the
    // provider's adapter or its placeholder); the main window refuses to be made without one.
    std::unique_ptr<ExamListServices> examList;
    std::unique_ptr<ExposureServices> exposure;
    std::unique_ptr<AcquisitionServices> acquisition;
    std::unique_ptr<DisplayServices> display;
    std::unique_ptr<ReportServices> report;
    std::unique_ptr<DicomObjects> dicom;
    std::unique_ptr<RequestLinks> requestLinks;
    std::unique_ptr<StationMessageLinks> messageLinks;
    std::unique_ptr<LegacyStoreServices> legacyStore;
    core::RequestPathCheck requestPathCheck;

    // Ends the program once the current step returns; the application quits its loop.
    std::function<void()> endProgram;
    // Starts another program (argument vector, window state); the process id or -1.
    std::function<int(const std::vector<std::string>&, int)> startProgram = platform::StartProgramArgs;
    bool ended = false;

    core::DataMode Mode() const { return {store.ArchiveMode, store.TempArchiveMode}; }
    bool WorkingData() const { return !store.ArchiveMode && !store.TempArchiveMode; }
    void EndProgram();
};

}  // namespace shell
