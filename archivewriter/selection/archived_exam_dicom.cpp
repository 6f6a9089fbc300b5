#include "archivewriter/selection/archived_exam_dicom.h"

#include <algorithm>
#include <array>

#include "archivewriter/common/dictionary_archival.h"
#include "archivewriter/common/save_if_missing.h"
#include "core/control_text.h"
#include "core/settings_access.h"
#include "core/transliteration.h"
#include "core/utf8_chars.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/codepage.h"
#include "workstation/dicom/dicom_texts.h"
#include "workstation/dicom/exam_data_set.h"
#include "workstation/dicom/exam_identity.h"
#include "workstation/dicom/worklist_item.h"

namespace selection {

using namespace platform::dicom;

namespace {

constexpr std::int32_t kSide = 2048;
constexpr std::int32_t kRescaledMaximum = 65000;

std::string DictionaryName(std::int32_t code, const examstore::DictionaryList& list, std::int32_t count) {
    std::int32_t status = 0;
    return core::TrimAtControl(archivewriter::ListEntryTextChecked(code, list, count, status));
}

// (high + low) / 2 with ".5" for an odd sum.
std::string HalfText(std::int64_t sum) {
    const std::int64_t whole = sum / 2;
    if (sum % 2 == 0) return std::to_string(whole);
    return (sum < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + ".5";
}

}  // namespace

ArchiveCrop ArchiveCropOf(std::int32_t blind1, std::int32_t blind2, std::int32_t blind3, std::int32_t blind4) {
    const auto limits = [](std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
        left = std::clamp(left, 10, 1013);
        top = std::clamp(top, 16, 1013);
        right = std::clamp(right, 0, 1013);
        bottom = std::clamp(bottom, 10, 1008);
        return std::array<std::int32_t, 4>{std::min(left, right), std::min(top, bottom), right, bottom};
    };
    auto b = limits(blind1 != 0 ? blind1 : 10, blind2 != 0 ? blind2 : 16, blind3 != 0 ? blind3 : 1013,
                    blind4 != 0 ? blind4 : 1008);
    // An area of no width or height would give a file without an image.
    if (b[0] == b[2] || b[1] == b[3]) b = limits(10, 16, 1013, 1008);
    ArchiveCrop c;
    c.left = 2 * b[0];
    c.top = 2 * b[1];
    c.rows = 2 * (b[3] - b[1]);
    c.columns = (2 * (b[2] - b[0]) + 3) / 4 * 4;
    return c;
}

void ArchivePixelBlock(const std::vector<std::uint8_t>& image, const ArchiveCrop& crop, bool asStored,
                       std::int32_t high, std::vector<std::uint8_t>& block) {
    block.resize(std::size_t(crop.rows) * std::size_t(crop.columns) * 2);
    // One division per possible value instead of one per pixel.
    static thread_local std::vector<std::uint16_t> lut;
    if (!asStored) {
        lut.resize(65536);
        const std::int64_t h = std::max<std::int32_t>(high, 1);
        for (std::int64_t v = 0; v < 65536; ++v) {
            const std::int64_t n = v * 32768;
            std::int64_t q = n / h;
            const std::int64_t r2 = 2 * (n % h);
            if (r2 > h || (r2 == h && (q & 1))) ++q;
            lut[std::size_t(v)] = std::uint16_t(std::min<std::int64_t>(q, kRescaledMaximum));
        }
    }
    for (std::int32_t y = 0; y < crop.rows; ++y) {
        const std::uint8_t* from = image.data() + (std::size_t(crop.top + y) * kSide + std::size_t(crop.left)) * 2;
        std::uint8_t* to = block.data() + std::size_t(y) * std::size_t(crop.columns) * 2;
        if (asStored) {
            std::copy_n(from, std::size_t(crop.columns) * 2, to);
            continue;
        }
        for (std::int32_t x = 0; x < crop.columns; ++x) {
            const std::uint16_t v = lut[std::size_t(from[2 * x] | (from[2 * x + 1] << 8))];
            to[2 * x] = std::uint8_t(v & 0xFF);
            to[2 * x + 1] = std::uint8_t(v >> 8);
        }
    }
}

std::string ОтдатьСтрокуПоНомеруПоля(const ArcDictionaries& d, std::int32_t field, const examstore::ExamRecord& r) {
    switch (field) {
        case 1: return core::TrimAtControl(r.historyNumber);
        case 2: return DictionaryName(r.referringCode, d.ArcDepInList, d.ArcDepInCount);
        case 3: return core::TrimAtControl(r.department);
        case 4: return core::TrimAtControl(r.ward);
        case 5: return core::TrimAtControl(r.additionalData);
        case 6: return core::TrimAtControl(r.medicalAlerts);
        case 7: return core::TrimAtControl(r.complaints);
        // The short anamnesis block runs on through the fields after it up to offset 863.
        case 8:
            return core::TrimAtControl(
                core::PaddedChars(r.anamnesis, 64) + core::PaddedChars(r.reserved672, 64) +
                core::PaddedChars(r.studyInstanceUid, 64) + core::PaddedChars(r.reserved800, 32) +
                core::PaddedChars(r.reserved832, 16) + core::PaddedChars(r.reserved848, 8) +
                core::PaddedChars(r.reserved856, 4) + core::PaddedChars(r.dicomState, 1) +
                core::PaddedChars(r.previousReportMark, 1) + core::PaddedChars(r.reserved862, 1) +
                core::PaddedChars(r.reserved863, 1));
        case 9: return DictionaryName(r.supposedDiagCode, d.ArcDiagList, d.ArcDiagCount);
        case 10: return DictionaryName(r.referredToCode, d.ArcDepOutList, d.ArcDepOutCount);
        case 11: return DictionaryName(r.finalDiagCode, d.ArcDiagList, d.ArcDiagCount);
        case 12:
            return core::TrimAtControl(core::PaddedChars(r.occupation, 64) +
                                       core::PaddedChars(r.reserved454, 16));
        case 13: return core::TrimAtControl(r.address);
        case 14: return core::TrimAtControl(r.telephone);
        default: return {};
    }
}

ArchivedExamDicom::ArchivedExamDicom(DiscBuildEnv& env) : env_(env) {}

void ArchivedExamDicom::PutDICOMString(std::int32_t index, std::string_view text) {
    std::string t = core::TrimAtControl(text);
    if (env_.ctx.Transliteration.TranslitTableLoaded) t = core::TransliterateText(env_.ctx, t);
    std::string bytes = platform::ToAnsi(t, env_.ctx.codePage);
    if (bytes.size() > 255) bytes.resize(255);
    library_.PutElement(index, bytes);
}

std::string ArchivedExamDicom::PatientIdOf(const examstore::ExamRecord& record) const {
    if (const auto received = dicom::WorklistPatientId(env_.ctx, record.studyInstanceUid)) return *received;
    examstore::ExamRecord copy = record;
    const platform::LocalTime now = env_.ctx.clock ? env_.ctx.clock->Now() : platform::LocalTime{};
    return dicom::EnsurePatientId(copy, now);
}

void ArchivedExamDicom::CreateDICOMFile(std::int32_t index, const std::string& outputPath, std::string* patientId) {
    if (index < 0 || std::size_t(index) >= env_.DiscExamList.size()) return;
    core::AppContext& ctx = env_.ctx;
    const examstore::ExamRecord& r = env_.DiscExamList[std::size_t(index)];
    const ArcDictionaries& d = env_.dictionaries;
    const auto setInt = [&](const char* key, std::int32_t def) {
        return archivewriter::IniGetIntSaveIfMissing(ctx, "DICOM", key, def);
    };
    const auto setStr = [&](const char* key, const char* def) {
        return archivewriter::IniGetStrSaveIfMissing(ctx, "DICOM", key, def);
    };
    const platform::LocalTime now = ctx.clock ? ctx.clock->Now() : platform::LocalTime{};

    library_.codePage = ctx.codePage;
    library_.characterSet = dicom::DeclaredCharacterSet(ctx);
    library_.OpenDICOM(outputPath, ctx.AppPath + "\\dicom.ini", 0);

    library_.CreateModule(kModulePatient);
    const std::string parts[3] = {core::TrimAtControl(r.surname), core::TrimAtControl(r.firstName),
                                  core::TrimAtControl(r.secondName)};
    std::string name;
    for (int k = 0; k < 3; ++k) {
        std::int32_t n = setInt(("SortField" + std::to_string(k + 1)).c_str(), k + 1);
        if (n < 1 || n > 3) n = k + 1;
        name += (k ? "^" : "") + parts[n - 1];
    }
    // A longer name is no DICOM name: it is cut as every other data set cuts it.
    PutDICOMString(0, name.substr(0, std::min<std::size_t>(name.size(), 64)));
    const std::string id = PatientIdOf(r);
    if (patientId) *patientId = id;
    PutDICOMString(1, id);
    PutDICOMString(2, core::TrimAtControl(r.birthYear) + core::TrimAtControl(r.birthMonth) +
                          core::TrimAtControl(r.birthDay));
    PutDICOMString(3, r.sex == 1 ? "F" : r.sex == 2 ? "M" : "O");
    const std::string otherText = setStr("OtherPatientID_Text", "History ID: ");
    PutDICOMString(6, otherText + ОтдатьСтрокуПоНомеруПоля(d, setInt("OtherPatientID_Field", 1), r));
    const std::string commentsText = setStr("PatientCommentsP_Text", "Alerts: ");
    PutDICOMString(9, commentsText + ОтдатьСтрокуПоНомеруПоля(d, setInt("PatientCommentsP_Field", 6), r));

    // The archived copy joins the study the workstation made or sent for this examination.
    examstore::ExamRecord withUid = r;
    const std::string studyUid = dicom::EnsureStudyUid(ctx, withUid, now);
    const std::string date = dicom::DateYmd(core::PaddedChars(r.xrayDate, 8));
    const std::string time = core::PaddedChars(r.xrayTime, 8);
    const std::string physician = DictionaryName(r.physicianCode, d.ArcPhysList, d.ArcPhysCount);
    library_.CreateModule(kModuleGeneralStudy);
    PutDICOMString(0, studyUid);
    PutDICOMString(1, date);
    PutDICOMString(2, time.substr(0, 2));
    PutDICOMString(7, physician);
    const std::int32_t studyField = core::IniGetInt(ctx, "DICOM", "StudyIDGS_Field", -10);
    PutDICOMString(4, studyField == -10 ? core::PaddedChars(r.ExamId, examstore::kExamIdLength).substr(0, 14)
                                        : ОтдатьСтрокуПоНомеруПоля(d, studyField, r));

    library_.CreateModule(kModuleGeneralSeries);
    PutDICOMString(1, dicom::SeriesUidOf(studyUid, core::TrimAtControl(r.ExamId)));
    PutDICOMString(9, DictionaryName(r.radiographerCode, d.ArcLabList, d.ArcLabCount));
    PutDICOMString(2, "1");
    PutDICOMString(11, env_.window.НайтиЗону(r.organNumber));
    PutDICOMString(6, physician);

    library_.CreateModule(kModuleCRSeries);
    PutDICOMString(1, env_.window.НайтиПроекцию(r.projectionNumber));

    library_.CreateModule(kModuleGeneralEquipment);
    PutDICOMString(0, platform::UpperText(ctx.LangCode) == "RUS" ? "VESMAR" : "QUORVEL");
    PutDICOMString(1, setStr("InstitutionName", ""));
    PutDICOMString(3, setStr("StationName", "Mox"));
    PutDICOMString(5, setStr("ManufacturersModelName", "Mox-001"));
    PutDICOMString(7, std::to_string(env_.versionMajor) + "." + std::to_string(env_.versionMinor));
    PutDICOMString(8, setStr("SpatialResolution", "2.8"));

    library_.CreateModule(kModuleGeneralImage);
    PutDICOMString(0, "1");
    PutDICOMString(5, "1");
    PutDICOMString(6, date);
    PutDICOMString(7, time.substr(0, 6));

    image_.resize(std::size_t(kSide) * kSide * 2);
    platform::IxoCopyIxoBits(image_, kSide, kSide);
    std::int32_t low = 0, high = 0, gamma = 0, resolution = 0;
    platform::IxoGetGravaPrm(low, high, gamma, resolution);
    if (high <= 10) high = 32768;
    std::int32_t blinds[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        std::int32_t v = 0;
        if (platform::IxoGetDword(env_.state.DicomImagePath, "Blinds", "Blind" + std::to_string(k + 1), v) > 0)
            blinds[k] = v;
    }
    crop_ = ArchiveCropOf(blinds[0], blinds[1], blinds[2], blinds[3]);
    const bool asStored = env_.settings.DICOMViewer != 0;
    ArchivePixelBlock(image_, crop_, asStored, high, block_);
    if (asStored) {
        library_.CreateImage(crop_.rows, crop_.columns, 16, 16, 15, high, block_.data());
        library_.CreateModule(kModuleVOILUT);
        PutDICOMString(2, std::to_string(std::int64_t(high) - low));
        PutDICOMString(1, HalfText(std::int64_t(high) + low));
    } else {
        // Values up to 65000 need all 16 bits: 15 stored bits would cut the upper half.
        library_.CreateImage(crop_.rows, crop_.columns, 16, 16, 15, kRescaledMaximum, block_.data());
        library_.CreateModule(kModuleVOILUT);
        PutDICOMString(2, "65000");
        PutDICOMString(1, "32500");
    }

    library_.CreateModule(kModuleCRImage);
    PutDICOMString(0, std::to_string(r.kv));
    // Exposure holds whole mAs; the exact value goes into Exposure in µAs.
    if (r.masTenths != 0) {
        PutDICOMString(6, std::to_string(dicom::RoundHalfEven(r.mas / 10.0)));
        PutDICOMString(7, std::to_string(std::int64_t(r.mas) * 100));
    } else {
        PutDICOMString(6, std::to_string(r.mas));
        PutDICOMString(7, std::to_string(std::int64_t(r.mas) * 1000));
    }
    library_.CloseDICOM();
}

}  // namespace selection
