#include "workstation/dicom/exam_identity.h"

#include "core/control_text.h"
#include "core/settings_access.h"
#include "platform/dicom/uid.h"
#include "workstation/dicom/dicom_texts.h"

namespace dicom {

namespace {

std::string Padded(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// Each dotted component without its leading zeros ("001" as "1", "0" stays).
std::string WithoutLeadingZeros(const std::string& uid) {
    std::string out, part;
    const auto flush = [&] {
        std::size_t k = 0;
        while (k + 1 < part.size() && part[k] == '0') ++k;
        out += part.substr(k);
        part.clear();
    };
    for (char c : uid) {
        if (c == '.') {
            flush();
            out += '.';
        } else {
            part.push_back(c);
        }
    }
    flush();
    return out;
}

}  // namespace

std::string EnsurePatientId(examstore::ExamRecord& record, const platform::LocalTime& moment) {
    std::string id = core::TrimAtControl(record.historyNumber);
    if (!id.empty()) return id;
    id = "D_" + Padded(record.imageNumber, 4).substr(0, 4) + core::ZeroPad(std::int16_t(moment.minute), 2) +
         core::ZeroPad(std::int16_t(moment.second), 2);
    record.historyNumber = id;
    return id;
}

std::string EnsureStudyUid(const core::AppContext& ctx, examstore::ExamRecord& record,
                           const platform::LocalTime& moment) {
    const std::string stored = core::TrimAtControl(record.studyInstanceUid);
    if (!stored.empty() && IsUidText(stored)) return stored;
    const std::string root = core::IniGetStr(ctx, "DICOM", "UIDRoot", "");
    const std::string id = Padded(record.ExamId, examstore::kExamIdLength);
    std::string uid;
    if (root.empty() || root.size() > 29 || !IsUidText(root)) {
        uid = platform::dicom::UidFromName(core::TrimAtControl(record.ExamId));
    } else {
        const auto z = [](int v, int w) { return core::ZeroPad(std::int16_t(v), w); };
        uid = root + ".10." + id.substr(0, 3) + "." + id.substr(5, 6) + id.substr(11, 6) + "." +
              z(moment.year, 4) + z(moment.month, 2) + z(moment.day, 2) + z(moment.hour, 2) + z(moment.minute, 2) +
              z(moment.second, 2);
        uid = WithoutLeadingZeros(uid);
        if (!platform::dicom::IsValidUid(uid)) uid = platform::dicom::UidFromName(core::TrimAtControl(record.ExamId));
    }
    if (uid.size() > 64) uid.resize(64);
    record.studyInstanceUid = uid;
    return core::TrimAtControl(record.studyInstanceUid);
}

std::string SeriesUidOf(const std::string& studyUid, const std::string& examId) {
    const std::string series = studyUid + ".0";
    if (platform::dicom::IsValidUid(series)) return series;
    return platform::dicom::UidFromName("series:" + examId);
}

}  // namespace dicom
