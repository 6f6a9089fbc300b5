#pragma once
// The result sent back to the system that ordered the examination: for the practice system
// a GDT record of type 6310 in <RequestPath>\import, for the hospital system a 512 × 512
// preview in the patient's picture folder and a three-line result text.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "workstation/links/gdt_record.h"

namespace links {

// What the send reads of the examination's data card, as the card shows it.
struct ResultCard {
    std::string patientNumber;   // Text_HistoryNumber
    std::string requestId;       // Text_IDRequest
    std::string examination;     // Combo_ObjExam's text, "<caption> | NN"
    std::string projection;      // Combo_ViewDirect's text
    std::string xrayDateLabel;   // Label_XRayDate: a label text, a blank, dd.MM.yyyy
    std::string xrayTimeLabel;   // Label_XRayTime: ... hh:mm:ss,cc
    std::string idFrameLabel;    // Label_IDFrame: ... ExamId
    int resultDigit = 0;         // the chosen of the six result options, 0 … 5
    std::string resultCaption;   // that option's caption
    std::string finalDiagnosis;  // Combo_OutDiag
    std::string diagnosisDay, diagnosisMonth, diagnosisYear, diagnosisHour, diagnosisMinute;
    std::string physician;                // Combo_PhysDiag
    std::string resultFrameCaption;       // Frame_AnalusisResult
    std::string finalDiagnosisCaption;    // Label_OutDiagn
    std::string diagnosisDateCaption;     // Label_DiagnDate
};

// DelNumber: the text before its first "|", trimmed.
std::string DelNumber(std::string_view text);
// ReduceIDPac: the text from its first character that is not "0".
std::string ReduceIDPac(std::string_view text);
// A patient number that may name a folder or a file: 1 … 10 letters, digits, "-" or "_".
bool PatientNumberUsableAsName(std::string_view number);

// The 6310 record's lines: 17 in the long form, 15 in the short one ([Network] NoSendAddData).
std::vector<GdtLine> ResultRecordLines(const core::AppContext& ctx, const core::StationSettings& s,
                                       const ResultCard& card, bool shortForm);

// The hospital system's result text: three lines, each with CR LF.
std::string HospitalResultText(const ResultCard& card);
// <patient number><yyMMddhhmmss>
std::string HospitalResultName(std::string_view patientNumber, const platform::LocalTime& t);

// Commn_SendToAPRIS: the send as the request type chooses it (1 GDT record, 0 hospital
// drop, any other nothing). `imageTaken` and `examId` are the current examination's;
// `createPreview` renders the examination's picture to a path (1 done, -1 not).
struct ResultSend {
    ResultSend(const core::AppContext& c, const core::StationSettings& settings) : ctx(c), s(settings) {}
    const core::AppContext& ctx;
    const core::StationSettings& s;
    bool imageTaken = false;
    std::string examId;
    std::function<std::int32_t(const std::string& path)> createPreview;
};
void Commn_SendToAPRIS(const ResultSend& send, const ResultCard& card);

}  // namespace links
