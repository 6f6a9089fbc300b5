/*
 * Fills the workstation's service slots in one pass, then gives the exposure devices callbacks
 * that reach the grabber, the collimator state, the display and the examination book. The
 * callbacks and the start-up hooks hold the workstation by reference and look up the subsystem at
 * the moment of the call, so the workstation must outlive them.
 */
#include "workstation/shell/subsystem_wiring.h"

#include "workstation/acquisition/grabber_startup.h"
#include "workstation/exposure/organ_program_file.h"
#include "workstation/shell/acquisition_services_impl.h"
#include "workstation/shell/archive_db_wiring.h"
#include "workstation/shell/dicom_network.h"
#include "workstation/shell/dicom_wiring.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/exposure_services_impl.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/report_wiring.h"
#include "workstation/shell/station_message_adapter.h"
#include "workstation/shell/request_links_adapter.h"

namespace shell {

void WireSubsystems(Workstation& ws) {
    ws.exposure = std::make_unique<ExposureServicesImpl>(ws);
    ws.acquisition = std::make_unique<AcquisitionServicesImpl>(ws);
    WireExamBookAndDisplay(ws);
    ConnectPlaceholderServices(ws);
    ws.messageLinks = MakeStationMessages(ws);
    ws.legacyStore = MakeLegacyStoreServices(ws);
    ws.requestLinks = MakeRequestLinks(ws);
    // The object now in ws.dicom is moved into MakeDicomNetwork, and the final result takes its
    // slot. Anything else that sets ws.dicom has to run before this line, or it would replace that
    // result.
    ws.dicom = MakeDicomObjects(ws, MakeDicomNetwork(ws, std::move(ws.dicom)));
    ws.report = MakeReportServices(ws);

    ws.devices.GrabSetDAC = [&ws](std::int32_t first, std::int32_t second) {
        return ws.Acquisition().grava.GrabSetDAC(first, second);
    };
    // One collimator library: the one the start-up's preparation opened sets the field.
    ws.devices.CollimatorReady = [&ws] { return ws.acquisitionState && ws.acquisitionState->CollimatorPrepared; };
    // The display looks like the field the collimator was set to.
    ws.devices.onBlindsMoved = [&ws](const exposure::BlindPositions& b) {
        // The order is left, top, right, bottom. Without a display the move is ignored.
        if (ws.mainDisplay) ws.mainDisplay->ApplyBlinds({b.BlindLeftX, b.BlindTopY, b.BlindRightX, b.BlindBottomY});
    };
    ws.devices.onDoseShown = [&ws](const std::string& examId, const std::string& doseText) {
        // The row is found by examination id, not by the current selection; with no book, no list
        // or a negative row the text is dropped.
        if (!ws.book) return;
        exambook::ExamListView* list = ws.book->Panel().ListView_Exam;
        const int row = ws.book->FindRowById(examId);
        if (list && row >= 0) list->SetText(row, 9, doseText);
    };
}

void SetSubsystemStartupHooks(Workstation& ws, core::StartupHooks& hooks) {
    hooks.createOrganTemplate = [&ws] { exposure::CreateOrganTemplate(ws.ctx); };
    hooks.startGrabber = [&ws] { acquisition::StartGrabber(ws.ctx, ws.settings, ws.Acquisition()); };
}

}  // namespace shell
