#include "workstation/dicom/exam_identity.h"

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/settings_access.h"
#include "core/utf8_chars.h"
#include "platform/dicom/uid.h"
#include "workstation/dicom/dicom_texts.h"
#include "workstation/examstore/store_messages.h"

namespace dicom {

namespace {

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number component without its leading zeros ("001" as "1", "000" as "0").
std::string WithoutLeadingZeros(std::string_view digits) {
    std::size_t k = 0;
    while (k + 1 < digits.size() && digits[k] == '0') ++k;
    return std::string(digits.substr(k));
}

// The station code as a UID component: its number, or for a code with other characters
// the character codes one after the other, so that two codes never meet.
std::string StationComponent(std::string_view code) {
    if (AllDigits(code)) return WithoutLeadingZeros(code);
    std::string out;
    for (unsigned char c : code) out += std::to_string(int(c));
    return out.empty() ? "0" : WithoutLeadingZeros(out);
}

// A root that cannot carry this station's UIDs is refused: said once, logged each time.
void RefuseRoot(const core::AppContext& ctx, const std::string& root, std::size_t longest) {
    const std::string text = "DICOM UIDRoot '" + root +
                             "' is refused: a UID root is digits and points, no component with a leading zero, "
                             "at most " + std::to_string(longest) +
                             " characters here. UIDs are made under 2.25 until it is corrected.";
    core::LogDicomStore(ctx, text);
    static std::string told;
    if (told == root) return;
    told = root;
    examstore::ShowBox(ctx, text, platform::ui::MsgIcon::Warning);
}

}  // namespace

std::string EnsurePatientId(examstore::ExamRecord& record, const platform::LocalTime& moment) {
    std::string id = core::TrimAtControl(record.historyNumber);
    if (!id.empty()) return id;
    id = "D_" + core::FixedWidthChars(record.imageNumber, 4) + core::ZeroPad(std::int16_t(moment.minute), 2) +
         core::ZeroPad(std::int16_t(moment.second), 2);
    record.historyNumber = id;
    return id;
}

std::string EnsureStudyUid(const core::AppContext& ctx, examstore::ExamRecord& record, const platform::LocalTime&) {
    const std::string stored = core::TrimAtControl(record.studyInstanceUid);
    if (!stored.empty() && IsUidText(stored)) return stored;
    const std::string root = core::TrimAtControl(core::IniGetStr(ctx, "DICOM", "UIDRoot", ""));
    const std::string examId = core::TrimAtControl(record.ExamId);
    const std::string id = core::PaddedChars(record.ExamId, examstore::kExamIdLength);
    // yyMMddHHmmss and hundredths: every digit that tells two examinations apart.
    const std::string moment = id.substr(5, 14);
    std::string uid = platform::dicom::UidFromName(examId);
    if (!root.empty() && AllDigits(moment)) {
        const std::string made =
            root + ".10." + StationComponent(core::TrimAtControl(id.substr(0, 3))) + "." + WithoutLeadingZeros(moment);
        // Room for the series UID, the study UID and ".0".
        const std::size_t longest = 64 - 2 - (made.size() - root.size());
        if (root.size() <= longest && platform::dicom::IsValidUid(root))
            uid = made;
        else
            RefuseRoot(ctx, root, longest);
    }
    record.studyInstanceUid = uid;
    return core::TrimAtControl(record.studyInstanceUid);
}

std::string SeriesUidOf(const std::string& studyUid, const std::string& examId) {
    const std::string series = studyUid + ".0";
    if (platform::dicom::IsValidUid(series)) return series;
    return platform::dicom::UidFromName("series:" + examId);
}

}  // namespace dicom
