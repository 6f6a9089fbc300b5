/*
 * Writes two kinds of DICOM file through one library: a small 8-bit picture of the current
 * examination, and a test file of fixed values. Both look at the settings file, open the target,
 * write the modules with their values and then the image, add the VOILUT and CRImage modules, and
 * close. One start time is taken for each file and given to its step log. A module that cannot be
 * created ends the work with -1.
 */
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "workstation/dicom/dicom_files.h"
#include "workstation/dicom/dicom_texts.h"
#include "workstation/dicom/exam_data_set.h"
#include "workstation/dicom/exam_identity.h"

namespace dicom {

using namespace platform::dicom;

std::int32_t DicomFiles::CreateDICOMSpecFile(const std::string& target) {
    core::AppContext& ctx = env_.ctx;
    examstore::ExamStore& store = env_.store;
    const platform::LocalTime start = ctx.clock ? ctx.clock->Now() : platform::LocalTime{};
    if (core::FileSizeOrMissing(SettingsPath()) < 1) {
        Warn("File 'dicom.ini' is not found!");
        return -1;
    }
    // The index is held against ExamCount, the examinations in use, and not against the whole
    // table; without a current examination no file is opened.
    if (store.CurExamIndex < 0 || store.CurExamIndex >= store.ExamCount) return -1;
    examstore::ExamRecord& record = store.ExamList[std::size_t(store.CurExamIndex)];
    const DisplayValues d = env_.displayValues ? env_.displayValues() : DisplayValues{};

    DicomStepLog log(ctx, start);
    if (!Open(log, target, "FileName", true)) return -1;
    // The same start time goes to EnsurePatientId, the modules and the log, so one file does not
    // carry two different moments.
    if (!WriteExamModules(Kind::Reduced, log, record, EnsurePatientId(record, start), start)) return -1;

    // The small picture through the display's lookup table.
    std::vector<std::uint8_t> pixels(512 * 512, 0);
    // Without a small picture of exactly 512 × 512 bytes the pixels stay 0, and the file is still
    // written.
    if (d.smallPicture.size() == pixels.size())
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = d.lut[d.smallPicture[i]];
    log.Write("CreateImage8-0_beg", "512, 512, 8, 8, 7, 255");
    log.Write("CreateImage8-0", library_.CreateImage(512, 512, 8, 8, 7, 255, pixels.data()));

    if (!Module(log, kModuleVOILUT, "VOILUT")) return Warn("CreateModule(VOILUT) error!"), -1;
    // PutDICOMString names no module, so the values have to follow the Module call they belong to.
    // A window of width 255 around 127.5 spans 0 to 255, the whole 8-bit range, and keeps the
    // picture as the lookup table left it.
    PutDICOMString(2, "255");
    PutDICOMString(1, "127.5");
    // The comma expression shows the warning first and then returns -1.
    if (!Module(log, kModuleCRImage, "CRImage")) return Warn("CreateModule(CRImage) error!"), -1;
    PutKvAndExposure(record, false);
    return Close(log, true);
}

std::int32_t DicomFiles::CreateTestDICOMFile() {
    core::AppContext& ctx = env_.ctx;
    const platform::LocalTime start = ctx.clock ? ctx.clock->Now() : platform::LocalTime{};
    const std::string target = ctx.AppPath + "\\test.dcm";
    // The old file goes before any check, so after an early failure no earlier test.dcm can be
    // taken for a new one.
    core::DeleteFileForce(target);
    if (core::FileSizeOrMissing(SettingsPath()) < 0) return -1;
    DicomStepLog log(ctx, start);
    if (!Open(log, target, nullptr, false)) return -1;
    const std::string maker = ctx.LangCode == "Rus" ? "VESMAR" : "QUORVEL";
    struct Element {
        std::int32_t index;
        std::string value;
    };
    struct ModuleValues {
        std::int32_t module;
        const char* name;
        std::vector<Element> elements;
    };
    // Each row is a module with its element indexes and values, written from top to bottom; a new
    // fixed value needs only an entry here.
    const std::vector<ModuleValues> modules = {
        {kModulePatient, "Patient",
         {{0, "FIO"}, {1, "PatID"}, {2, "20000101"}, {3, "O"}, {6, "History ID: "}, {9, "Alerts: "}}},
        {kModuleGeneralStudy, "GeneralStudy", {{1, "20000101"}, {2, "12"}, {7, "No^data"}, {4, "111111"}}},
        {kModuleGeneralSeries, "GeneralSeries", {{9, "No^data"}, {2, "1"}, {11, "No^data"}, {6, "No^data"}}},
        {kModuleCRSeries, "CRSeries", {{1, "No^data"}}},
        {kModuleGeneralEquipment, "GeneralEquipment",
         {{0, maker},
          {1, maker},
          {3, "Mox"},
          {5, "Mox-001"},
          {7, std::to_string(env_.versionMajor) + "." + std::to_string(env_.versionMinor)},
          {8, "2.8"}}},
        {kModuleGeneralImage, "GeneralImage", {{0, "1"}, {5, "1"}, {6, "20000101"}, {7, "120000"}}},
    };
    for (const ModuleValues& m : modules) {
        if (!Module(log, m.module, m.name)) return -1;
        for (const Element& e : m.elements) PutDICOMString(e.index, e.value);
    }
    std::vector<std::uint16_t> samples(101 * 100, 0);
    СделатьНасечки(samples, 99, 100, 16, 1000);
    // CreateImage takes a byte pointer, so the 101 × 100 samples of 16 bits are handed over as
    // bytes, held in a variable that outlasts the call.
    const std::vector<std::uint8_t> bytes = LowByteFirst(samples);
    log.Write("CreateImage", library_.CreateImage(101, 100, 16, 16, 15, 100, bytes.data()));
    if (!Module(log, kModuleVOILUT, "VOILUT")) return -1;
    // Width 100 around 50 spans 0 to 100; the width equals the last number given to CreateImage,
    // as 255 does in CreateDICOMSpecFile.
    PutDICOMString(2, "100");
    PutDICOMString(1, "50");
    if (!Module(log, kModuleCRImage, "CRImage")) return -1;
    PutDICOMString(0, "40");
    PutDICOMString(6, "1");
    if (!Module(log, kModuleCRM_ImagePlane, "CRM_ImagePlane")) return -1;
    PutDICOMString(0, "1\\1");
    // Close gets the same flag as Open did, false here and true in CreateDICOMSpecFile.
    return Close(log, false);
}

}  // namespace dicom
