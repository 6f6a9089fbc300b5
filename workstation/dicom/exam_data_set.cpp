/*
 * Translates one examination record into DICOM attributes and sets them one by one in the object
 * handed over. SetDICOM_Tag takes its values from the record, the dictionaries, the exposure
 * catalogue and the [DICOM] settings, and passes them through DICOMObject_SetTagValue, which logs
 * a refusal and lets the sequence continue. The record is not only read: a missing Patient ID or
 * Study Instance UID is made and stored in it, so a later data set of the same record finds the
 * same identity. The dose attributes come last because a setting can end the sequence before them.
 */
#include "workstation/dicom/exam_data_set.h"

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/settings_access.h"
#include "core/utf8_chars.h"
#include "platform/dicom/charset.h"
#include "workstation/dicom/dicom_texts.h"
#include "workstation/dicom/exam_identity.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/english_captions.h"

namespace dicom {

namespace {

// Group in the upper half, element in the lower: T(0x0010, 0x0020) is 0x00100020.
constexpr std::uint32_t T(std::uint32_t group, std::uint32_t element) { return group * 65536 + element; }

// Compares without regard to case; the cast to unsigned char is needed because toupper is
// undefined for negative values.
bool Russian(const core::AppContext& ctx) {
    std::string code = ctx.LangCode;
    for (char& c : code) c = char(std::toupper(static_cast<unsigned char>(c)));
    return code == "RUS";
}

using platform::dicom::FirstCharacters;

// A dictionary entry as a name; entry "!?" means none was chosen and is sent empty.
std::string ChosenEntry(std::int32_t code, const examstore::DictionaryList& list, std::int32_t count) {
    const std::string text = examstore::ListEntryText(code, list, count);
    // The comparison uses the trimmed text, but an entry that was chosen is returned untrimmed.
    return core::TrimAtControl(text) == examstore::UnknownEntryText ? std::string() : text;
}

}  // namespace

// Returns nothing, so a caller cannot tell that an attribute was refused; only the log shows it.
void DICOMObject_SetTagValue(const core::AppContext& ctx, platform::dicom::DataSetTarget& object,
                             std::string_view value, std::uint32_t tag, std::string_view label, std::int16_t number) {
    const std::int32_t r = object.SetTagValue(value, tag, number);
    if (r > 0)
        core::LogDicomStore(ctx, "SetDICOM_Tag Error: SetTagValue(" + std::string(label) + ")=" + std::to_string(r) +
                                     ", Attr length=" + std::to_string(platform::dicom::CharacterCount(value)));
}

std::string DeclaredCharacterSet(const core::AppContext& ctx) {
    const std::string set = core::TrimAtControl(core::IniGetStr(ctx, "DICOM", "StorageCSUCharacterSet", ""));
    // "ISO_IR 100" has exactly 10 characters and is accepted; "ISO_IR 6" has 8 and gives way to
    // the language's default.
    if (set.size() >= 10 && set.starts_with("ISO_IR")) return set;
    return Russian(ctx) ? "ISO_IR 144" : "ISO_IR 100";
}

// Fills `parts` for the caller as well as returning the joined name, which has both carets even
// when components are empty.
std::string PatientNameParts(const core::AppContext& ctx, const examstore::ExamRecord& r, std::string parts[3]) {
    const std::string names[3] = {core::TrimAtControl(r.surname), core::TrimAtControl(r.firstName),
                                  core::TrimAtControl(r.secondName)};
    for (int k = 0; k < 3; ++k) {
        // SortField1=2 puts the first name in front. A value outside 1 to 3 leaves the component
        // in its usual place.
        const std::int32_t f = core::IniGetInt(ctx, "DICOM", "SortField" + std::to_string(k + 1), k + 1);
        parts[k] = f >= 1 && f <= 3 ? names[f - 1] : names[k];
    }
    return parts[0] + "^" + parts[1] + "^" + parts[2];
}

void SetDICOM_Tag(DicomEnv& env, platform::dicom::DataSetTarget& object, std::int32_t index, std::int16_t number,
                  const WorklistReceived* received) {
    core::AppContext& ctx = env.ctx;
    examstore::ExamStore& store = env.store;
    // An index outside the list sets nothing and logs nothing.
    if (index < 0 || index >= std::int32_t(store.ExamList.size())) return;
    // A reference into the list and not a copy: the identity made below has to stay in the stored
    // record.
    examstore::ExamRecord& r = store.ExamList[std::size_t(index)];
    // Its minute and second become part of a Patient ID made here; without a clock a default time
    // is used.
    const platform::LocalTime moment = ctx.clock ? ctx.clock->Now() : platform::LocalTime{};
    const auto set = [&](std::uint32_t tag, std::string_view label, const std::string& value) {
        DICOMObject_SetTagValue(ctx, object, value, tag, label, number);
    };
    // Padded to full length because the parts below are cut out by position: station code at 0,
    // year at 3, month at 7, day at 9, hour at 11, minute at 13, and the last eight characters as
    // instance number. On a shorter text substr could throw.
    const std::string id = core::PaddedChars(r.ExamId, examstore::kExamIdLength);
    const bool russian = Russian(ctx);

    // 1. Character set.
    const std::string charset = DeclaredCharacterSet(ctx);
    // Declared ahead of the text attributes, since it tells readers how those are encoded.
    core::LogDicomStore(ctx, "SetDICOM_Tag TAG_SPECIFIC_CHARACTER_SET=" + charset);
    set(T(0x0008, 0x0005), "TAG_SPECIFIC_CHARACTER_SET", charset);

    // 2. Patient name.
    std::string parts[3];
    std::string name = PatientNameParts(ctx, r, parts);
    // A missing last component leaves a caret at the end, and one is removed: "A^B^" becomes
    // "A^B". This comes before the cut to 64 characters, so the caret does not use up one of them.
    if (name.ends_with("^")) name.pop_back();
    set(T(0x0010, 0x0010), "TAG_PATIENT_NAME", FirstCharacters(name, 64));
    // 3. Patient ID.
    const std::string patientId = received ? received->patientId : EnsurePatientId(r, moment);
    set(T(0x0010, 0x0020), "TAG_PATIENT_ID", patientId);
    set(T(0x0010, 0x0030), "TAG_PATIENT_BIRTH_DATE", JoinDateSlash(r.birthMonth, r.birthDay, r.birthYear));
    set(T(0x0010, 0x0040), "TAG_PATIENT_SEX", r.sex == 1 ? "F" : r.sex == 2 ? "M" : "O");
    set(T(0x0010, 0x4000), "TAG_PATIENT_COMMENTS", core::TrimAtControl(r.anamnesis));
    set(T(0x0010, 0x1040), "TAG_PATIENT_ADDRESS", FirstCharacters(core::TrimAtControl(r.address), 64));
    set(T(0x0020, 0x0010), "TAG_STUDY_ID", "0");
    set(T(0x0020, 0x000E), "TAG_SERIES_INSTANCE_UID", "0");
    // 10, 11. Study and series.
    const std::string study = EnsureStudyUid(ctx, r, moment);
    set(T(0x0020, 0x000D), "TAG_STUDY_INSTANCE_UID", study);
    set(T(0x0020, 0x000E), "TAG_SERIES_INSTANCE_UID", SeriesUidOf(study, core::TrimAtControl(r.ExamId)));
    set(T(0x0020, 0x0011), "TAG_SERIES_NUMBER", "0");
    set(T(0x0020, 0x0013), "TAG_INSTANCE_NUMBER", id.substr(id.size() - 8));
    set(T(0x0008, 0x0020), "TAG_STUDY_DATE", JoinDateSlash(id.substr(7, 2), id.substr(9, 2), id.substr(3, 4)));
    set(T(0x0008, 0x0030), "TAG_STUDY_TIME", id.substr(11, 2) + ":" + id.substr(13, 2) + ":00" + ":000000");
    set(T(0x0008, 0x1060), "TAG_NAME_OF_PHYSICIAN_READING_STUDY",
        ChosenEntry(r.physicianCode, store.PhysList, store.PhysCount));
    // Day, month and year stand at 0, 2 and 4, while JoinDateSlash wants the month first. Padding
    // makes these positions exist even for an empty field.
    const std::string diagDate = core::PaddedChars(r.diagDate, 8);
    // An empty time is tested for below and sent as an empty value; otherwise bare colons would go
    // out as a time.
    const std::string diagTime = core::PaddedChars(r.diagTime, 4);
    set(T(0x0032, 0x0034), "TAG_STUDY_READ_DATE",
        JoinDateSlash(diagDate.substr(2, 2), diagDate.substr(0, 2), diagDate.substr(4, 4)));
    set(T(0x0032, 0x0035), "TAG_STUDY_READ_TIME",
        core::TrimAtControl(diagTime).empty() ? std::string()
                                              : diagTime.substr(0, 2) + ":" + diagTime.substr(2, 2) + ":00" + ":000000");
    set(T(0x0008, 0x0090), "TAG_REFERRING_PHYSICIAN_NAME",
        ChosenEntry(r.referringCode, store.DepInList, store.DepInCount));
    // The received number is used only while it begins with what the record holds: "ABCDEF123456"
    // is completed to "ABCDEF1234567890". Once the record's number has been changed to something
    // else, or emptied, the record's own value goes out.
    const std::string accession = core::TrimAtControl(r.requestId);
    set(T(0x0008, 0x0050), "TAG_ACCESSION_NUMBER",
        received && !accession.empty() && received->accessionNumber.starts_with(accession) ? received->accessionNumber
                                                                                            : accession);
    set(T(0x0008, 0x1070), "TAG_OPERATORS_NAME", ChosenEntry(r.radiographerCode, store.LabList, store.LabCount));
    // 22. Laterality, only for a caption that names one side.
    const std::int32_t exam = r.organNumber;
    // The organ number is checked before it is used as an index; outside the catalogue the caption
    // is empty and no laterality is set.
    const std::string caption =
        exam >= 0 && exam < exposure::kExamSlots ? env.catalogue.ExamCaptions[std::size_t(exam)] : std::string();
    // With both switches false, a caption for both sides gives no value, so the element is left
    // out and not sent empty.
    if (const auto side = LateralityOfCaption(caption, false, false); side && !side->empty())
        set(T(0x0020, 0x0060), "TAG_LATERALITY", *side);
    set(T(0x0018, 0x0015), "TAG_BODY_PART_EXAMINED", examstore::НайтиЗону(ctx, r.organNumber));
    set(T(0x0018, 0x5101), "TAG_VIEW_POSITION", examstore::НайтиПроекцию(ctx, r.projectionNumber));
    std::string manufacturer = core::IniGetStr(ctx, "DICOM", "Manufacturer", "");
    // The fallback depends on the language, so this attribute has a value even when the setting is
    // empty.
    if (manufacturer.empty()) manufacturer = russian ? "VESMAR" : "QUORVEL";
    set(T(0x0008, 0x0070), "TAG_MANUFACTURER", manufacturer);
    set(T(0x0008, 0x0080), "TAG_INSTITUTION_NAME", core::IniGetStrSave(ctx, "DICOM", "InstitutionName", ""));
    set(T(0x0008, 0x0081), "TAG_INSTITUTION_ADDRESS", core::IniGetStrSave(ctx, "DICOM", "InstitutionAddress", ""));
    set(T(0x0008, 0x1010), "TAG_STATION_NAME", core::IniGetStr(ctx, "DICOM", "StationName", "Mox"));
    set(T(0x0008, 0x1090), "TAG_MANUFACTURER_MODEL_NAME",
        core::IniGetStr(ctx, "DICOM", "ManufacturersModelName", "Mox-001"));
    set(T(0x0018, 0x1000), "TAG_DEVICE_SERIAL_NUMBER", core::TrimAtControl(id.substr(0, 3)));
    set(T(0x0018, 0x1020), "TAG_SOFTWARE_VERSION",
        "Tarvix v." + std::to_string(env.versionMajor) + "." + std::to_string(env.versionMinor));
    set(T(0x0020, 0x0020), "TAG_PATIENT_ORIENTATION", "");
    // The date is stored day first. The time holds hours, minutes, seconds and hundredths, and
    // four zeros extend the hundredths to a six-digit fraction: "09073045" gives
    // "09:07:30:450000".
    const std::string xDate = core::PaddedChars(r.xrayDate, 8), xTime = core::PaddedChars(r.xrayTime, 8);
    set(T(0x0008, 0x0023), "TAG_CONTENT_DATE", JoinDateSlash(xDate.substr(2, 2), xDate.substr(0, 2), xDate.substr(4, 4)));
    set(T(0x0008, 0x0033), "TAG_CONTENT_TIME",
        xTime.substr(0, 2) + ":" + xTime.substr(2, 2) + ":" + xTime.substr(4, 2) + ":" + xTime.substr(6, 2) + "0000");
    // Ends the whole function, so kV, exposure and dose are all left out. An attribute that must
    // not depend on this setting has to be set above this line.
    if (core::IniGetInt(ctx, "DICOM", "NoWriteDose", 0) != 0) return;
    set(T(0x0018, 0x0060), "TAG_KVP", std::to_string(r.kv));
    // 36, 37. Exposure in whole mAs and in µAs.
    const std::int64_t mas = r.masTenths != 0 ? r.mas / 10 : r.mas;
    // A nonzero masTenths means that mas counts tenths: 125 is then 12 mAs, cut and not rounded,
    // and 12500 µAs. Otherwise 125 is 125 mAs and 125000 µAs. The widening comes before the
    // multiplication, so large values do not overflow 32 bits.
    const std::int64_t uas = r.masTenths != 0 ? std::int64_t(r.mas) * 100 : std::int64_t(r.mas) * 1000;
    set(T(0x0018, 0x1152), "TAG_EXPOSURE", std::to_string(mas));
    set(T(0x0018, 0x1153), "TAG_EXPOSURE_IN_UAS", std::to_string(uas));
    // The dose is free text, and only its leading number is sent: "12,5" gives "12" with
    // IntegerValue=1, the fraction being cut off, and "12.5" otherwise.
    const std::string dose = core::TrimAtControl(r.doseText);
    // No dose text means no element, not a dose of 0.
    if (dose.empty()) return;
    set(T(0x0018, 0x115E), "TAG_IMAGE_AREA_DOSE_PRODUCT",
        core::IniGetInt(ctx, "DICOM", "IntegerValue", 0) == 1 ? std::to_string(GetLeadingInteger(dose))
                                                             : GetLeadingDecimal(dose));
}

}  // namespace dicom
