// A template's conclusion: into the examination record under the roles that keep the book,
// into the examination's result file under the physician's role.
#include <unistd.h>

#include <cstdio>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "workstation/examstore/analysis_result.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/report/report_additions.h"

namespace report {

using platform::ui::MsgButtons;
using platform::ui::MsgDefault;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

platform::LocalTime Now(const core::AppContext& ctx) {
    if (ctx.clock) return ctx.clock->Now();
    return platform::SystemClock().Now();
}

std::string Two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n % 100);
    return b;
}

std::string DateText(const platform::LocalTime& t) { return Two(t.day) + Two(t.month) + std::to_string(t.year); }
std::string TimeText(const platform::LocalTime& t) { return Two(t.hour) + Two(t.minute); }

void PutInt(std::string& b, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

void PutText(std::string& b, std::size_t at, std::size_t width, const std::string& text, platform::CodePage cp) {
    std::string ansi = platform::ToAnsi(text, cp);
    ansi.resize(width, ' ');
    b.replace(at, width, ansi);
}

std::string FileBytes(const std::string& path) {
    const int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return {};
    std::string out;
    char buffer[64];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && out.size() < 4096;) out.append(buffer, std::size_t(n));
    ::close(fd);
    return out;
}

}  // namespace

std::string ReportAdditions::ConclusionQuestion(const char* fallback) const {
    std::string q = core::LangText(ctx_, "Form_Main", "Messages", "String1070");
    if (core::TrimAtControl(q).empty()) {
        q = fallback;
        platform::WriteProfileString(ctx_.AppPath + "\\Lang\\Form_main." + ctx_.LangCode, "Messages", "String1070", q,
                                     ctx_.codePage);
    }
    return q;
}

std::string ReportAdditions::FullMarkFor(int conclusionType) const {
    const std::string key = "FullResConc" + std::to_string(conclusionType);
    return core::IniGetIntSave(ctx_, "Archive", key, 0) == 1 ? "Full" : "    ";
}

exambook::TemplateResult ReportAdditions::LastTemplateResult() const {
    exambook::TemplateResult r;
    r.TemplateResultApplied = TemplateConclusionTaken;
    r.conclusionType = AppliedTemplateSettings.ConclusionType;
    r.fullMark = AppliedTemplateSettings.FullMark == "Full" ? "Full" : "";
    // The practice system's record names the template's diagnosis and physician.
    r.finalDiagIndex = AppliedTemplateSettings.OutDiag;
    r.physicianIndex = AppliedTemplateSettings.PhysDiag;
    return r;
}

void ReportAdditions::ИзменитьРезультатыАнализаПоШаблону() {
    // An unchanged result is never sent on: every application starts without a conclusion.
    TemplateConclusionTaken = false;
    if (!ReportWritable()) return;
    if (s_.UserMode == 2) {
        ИзменитьРезультатыАнализаДляКонсолиВрача();
        if (l_.afterTemplateConclusion) l_.afterTemplateConclusion(LastTemplateResult());
        return;
    }
    ИзменитьСнимкиПоШаблону();
    if (l_.afterTemplateConclusion) l_.afterTemplateConclusion(LastTemplateResult());
    if (l_.saveExamList) l_.saveExamList();
}

void ReportAdditions::ИзменитьСнимкиПоШаблону() {
    const std::int32_t i = store_.CurExamIndex;
    if (i < 0 || i >= store_.ExamCount) return;
    examstore::ExamRecord& r = store_.ExamList[std::size_t(i)];
    const std::string question = ConclusionQuestion("Replace X-Ray conclusion?");
    TemplateSettingsRecord& t = AppliedTemplateSettings;
    if (t.AutoConclusion != 1) return;
    bool taken = r.analysisResult == 0;
    if (r.analysisResult != 0 && r.analysisResult != t.ConclusionType)
        taken = examstore::ShowBox(ctx_, question, MsgIcon::Question, MsgButtons::YesNo, MsgDefault::Second) ==
                MsgResult::Yes;
    if (!taken) return;
    // Date, time and the full-resolution mark go with a conclusion taken, never alone.
    const platform::LocalTime now = Now(ctx_);
    r.analysisResult = t.ConclusionType;
    r.referredToCode = t.OutInstit;
    r.finalDiagCode = t.OutDiag;
    r.physicianCode = t.PhysDiag;
    r.diagDate = DateText(now);
    r.diagTime = TimeText(now);
    r.fullMark = t.FullMark = FullMarkFor(t.ConclusionType);
    TemplateConclusionTaken = true;
}

void ReportAdditions::ИзменитьРезультатыАнализаДляКонсолиВрача() {
    const std::string question = ConclusionQuestion("To replace X-Ray conclusion?");
    if (store_.ArchiveMode) return;
    const examstore::ExamRecord* r = Selected();
    TemplateSettingsRecord& t = AppliedTemplateSettings;
    if (!r || t.AutoConclusion != 1) return;
    if (r->analysisResult != 0 &&
        examstore::ShowBox(ctx_, question, MsgIcon::Question, MsgButtons::YesNo, MsgDefault::Second) != MsgResult::Yes)
        return;
    const std::string examId = core::TrimAtControl(l_.selectedRowText(11));
    if (!ReportIdUsable(examId)) return;
    const std::string path = ctx_.WorkPath + "\\Physdat\\" + examId + ".psd";
    // The old file's extra text and last two bytes stay as the physician left them.
    std::string bytes(examstore::kAnalysisResultSize, '\0');
    const std::string old = FileBytes(path);
    if (old.size() == examstore::kAnalysisResultSize) bytes.replace(32, 6, old.substr(32, 6));
    const platform::LocalTime now = Now(ctx_);
    t.FullMark = FullMarkFor(t.ConclusionType);
    bytes[0] = static_cast<char>(t.ConclusionType);
    PutInt(bytes, 4, t.OutInstit);
    PutInt(bytes, 8, t.OutDiag);
    PutText(bytes, 12, 8, DateText(now), ctx_.codePage);
    PutText(bytes, 20, 4, TimeText(now), ctx_.codePage);
    PutInt(bytes, 24, t.PhysDiag);
    PutText(bytes, 28, 4, t.FullMark, ctx_.codePage);
    if (const auto attributes = platform::GetAttributes(path); attributes && (*attributes & platform::kAttrReadOnly))
        platform::SetAttributes(path, *attributes & ~std::uint32_t(platform::kAttrReadOnly));
    TemplateConclusionTaken = platform::WriteFileAtomic(path, bytes);
}

}  // namespace report
