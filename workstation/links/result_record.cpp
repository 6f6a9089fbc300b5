#include "workstation/links/result_record.h"

#include <cstdio>
#include <optional>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "core/transliteration.h"
#include "platform/sys/files.h"
#include "platform/sys/temp_files.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/links/gdt_files.h"
#include "workstation/links/gdt_result_lines.h"

namespace links {

namespace {

using platform::ui::MsgIcon;

std::string Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// The last n characters of a caption, trimmed.
std::string Tail(std::string_view s, std::size_t n) {
    std::size_t chars = 0, at = s.size();
    while (at > 0 && chars < n) {
        --at;
        if ((static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) ++chars;
    }
    return Trim(s.substr(at));
}

std::string DiagnosisStamp(const ResultCard& c) {
    return c.diagnosisDay + "." + c.diagnosisMonth + "." + c.diagnosisYear + "    " + c.diagnosisHour + ":" +
           c.diagnosisMinute;
}

void Box(const core::AppContext& ctx, std::string_view text, MsgIcon icon) { examstore::ShowBox(ctx, text, icon); }

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return s;
}

void SendGdt(const ResultSend& send, const ResultCard& card) {
    const core::AppContext& ctx = send.ctx;
    const platform::LocalTime stamp = ctx.clock->Now();
    if (core::FolderWritable(GdtImportFolder(send.s)) != 1) {
        Box(ctx, Upper(ctx.LangCode) == "RUS" ? "GDT-BDT сервер не найден (Import)" : "GDT-BDT server is not found (Import)",
            MsgIcon::Critical);
        return;
    }
    if (!send.imageTaken) {
        Box(ctx, "X-Ray is no maked!", MsgIcon::Warning);
        return;
    }
    const bool shortForm = core::IniGetInt(ctx, "Network", "NoSendAddData", 0) != 0;
    const std::string bytes = GdtRecordText(ResultRecordLines(ctx, send.s, card, shortForm), ctx.codePage);
    WriteGdtImportFile(ctx, send.s, bytes, stamp, "GDT has error!");
}

void SendHospital(const ResultSend& send, const ResultCard& card) {
    const core::AppContext& ctx = send.ctx;
    const core::StationSettings& s = send.s;
    bool picture = true;
    if (core::FolderWritable(s.ImagesRequestPath) != 1) {
        Box(ctx, "Directory 'Images' of APRIS server is not found", MsgIcon::Warning);
        picture = false;
    }
    const std::string importFolder = GdtImportFolder(s);
    if (core::FolderWritable(importFolder) != 1) {
        Box(ctx, "APRIS server is not found (Import)", MsgIcon::Critical);
        return;
    }
    // The number names a folder and a file: nothing else may come of it.
    const std::string number = core::TrimAtControl(card.patientNumber);
    const std::string folderName = ReduceIDPac(number);
    if (!PatientNumberUsableAsName(number) || !PatientNumberUsableAsName(folderName)) {
        Box(ctx,
            core::LangTextSave(ctx, "Form_Main", "Messages", "ResultPatientNumberBad",
                               "The patient number cannot name a folder of the hospital system (1 to 10 letters, digits, \"-\" or "
                               "\"_\"). Nothing was sent."),
            MsgIcon::Warning);
        return;
    }
    // The picture's new name reaches the disk before the text is published. The batch opens
    // after the question, so other writes made while it is asked are not held back.
    std::optional<platform::FolderSyncBatch> pictureNamed;
    if (picture) {
        const std::string folder = s.ImagesRequestPath + "\\" + folderName;
        core::CreateFolder(ctx, folder, false);
        const std::string path = folder + "\\s" + send.examId + ".gif";
        if (core::FileExists(path) == 1 &&
            examstore::ShowBox(ctx, "Image in APRIS is possible. Refresh?", MsgIcon::Information,
                               platform::ui::MsgButtons::YesNo,
                               platform::ui::MsgDefault::Second) != platform::ui::MsgResult::Yes)
            return;
        pictureNamed.emplace();
        if (send.createPreview) send.createPreview(path);
    }
    const std::string name = importFolder + "\\" + HospitalResultName(number, ctx.clock->Now());
    core::DeleteFileForce(name);
    pictureNamed.reset();
    if (!platform::WriteFileNew(name, platform::ToAnsi(HospitalResultText(card), ctx.codePage))) {
        core::LogError(ctx, "hospital result text not written", name);
        Box(ctx,
            core::LangTextSave(ctx, "Form_Main", "Messages", "ResultTextNotWritten",
                               "The result text could not be written to the hospital system's folder; please send it "
                               "again."),
            MsgIcon::Critical);
    }
}

}  // namespace

std::string DelNumber(std::string_view text) {
    const std::string t = core::TrimAtControl(text);
    const auto bar = t.find('|');
    return bar == std::string::npos ? Trim(t) : Trim(std::string_view(t).substr(0, bar));
}

std::string ReduceIDPac(std::string_view text) {
    const auto first = text.find_first_not_of('0');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

bool PatientNumberUsableAsName(std::string_view number) {
    if (number.empty() || number.size() > 10) return false;
    for (char c : number)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_'))
            return false;
    return true;
}

std::vector<GdtLine> ResultRecordLines(const core::AppContext& ctx, const core::StationSettings& s,
                                       const ResultCard& c, bool shortForm) {
    auto T = [&](std::string_view text) { return core::TransliterateIfEnabled(ctx, text); };
    const GdtLayout layout = shortForm ? GdtLayout::Plain : GdtLayout::Coded;
    const std::string date = Tail(c.xrayDateLabel, 10);
    const std::string time = Tail(c.xrayTimeLabel, 11);
    const std::string examId = Tail(c.idFrameLabel, 19);
    const std::string receiver = Trim(core::IniGetStr(ctx, "Network", "AnsButCaption", ""));
    std::vector<GdtLine> lines = {
        {"8000", "6310"},
        {"8100", ""},
        {"8315", T(receiver)},
        {"8316", s.UserMode == 3 ? "Tarvix1" : "Tarvix2"},
        {"9218", "01.00"},
        {"3000", T(c.patientNumber)},
        ResultText(layout, "5003", "X-Ray date & time: " + date + " " + time),
        ResultText(layout, "5000", T("Organ:  " + DelNumber(c.examination) + "/" + DelNumber(c.projection))),
        ResultText(layout, "5010", "X-Ray ID: " + examId),
        ResultText(layout, "5001" + std::to_string(c.resultDigit), T("Diagnosis type: " + c.resultCaption)),
        ResultText(layout, "5004", T("Diagnosis name: " + c.finalDiagnosis)),
        ResultText(layout, "5005", T("Diagnosis date & time:  " + DiagnosisStamp(c))),
        ResultText(layout, "5002", T("Diagnosis physician: " + c.physician)),
    };
    const std::string request = core::TrimAtControl(c.requestId);
    lines.push_back(shortForm ? GdtLine{"6228", T(request)} : GdtLine{"6228", "8900Code:" + request});
    auto mid = [&](std::size_t from, std::size_t n) { return from < date.size() ? date.substr(from, n) : std::string(); };
    lines.push_back({"6200", T(mid(0, 2) + mid(3, 2) + mid(6, 4))});
    if (!shortForm) {
        lines.push_back({"6325", T(examId)});
        lines.push_back({"6327", T(Trim(c.finalDiagnosis))});
    }
    return lines;
}

std::string HospitalResultText(const ResultCard& c) {
    return c.resultFrameCaption + ": " + c.resultCaption + "\r\n" + c.finalDiagnosisCaption + ": " +
           c.finalDiagnosis + "\r\n" + c.diagnosisDateCaption + ": " + DiagnosisStamp(c) + "\r\n";
}

std::string HospitalResultName(std::string_view patientNumber, const platform::LocalTime& t) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d%02d%02d", t.year % 100, t.month % 100, t.day % 100,
                  t.hour % 100, t.minute % 100, t.second % 100);
    return std::string(patientNumber) + stamp;
}

void Commn_SendToAPRIS(const ResultSend& send, const ResultCard& card) {
    if (send.s.RequestType == 1) SendGdt(send, card);
    if (send.s.RequestType == 0) SendHospital(send, card);
}

}  // namespace links
