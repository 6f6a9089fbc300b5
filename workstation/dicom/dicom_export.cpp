/*
 * Exports the current examination as a DICOM file. CreateDICOMFile checks the settings file and
 * the selected examination, takes the 2048 by 2048 image with its display window and blinds, and
 * leads the DICOM library through a fixed order: open, descriptive modules, pixels, window,
 * exposure, pixel spacing, close. Element numbers start again in each module, so a put belongs to
 * the module created just before it and must not be moved past the next one. The full image and
 * the cut area are held in buffers of the object. The result is 1, or -1 after a warning box.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "core/transliteration.h"
#include "core/utf8_chars.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/codepage.h"
#include "workstation/dicom/dicom_files.h"
#include "workstation/dicom/dicom_texts.h"
#include "workstation/dicom/exam_data_set.h"
#include "workstation/dicom/exam_identity.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/english_captions.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/examstore/store_messages.h"

namespace dicom {

using namespace platform::dicom;

namespace {

constexpr std::int32_t kSide = 2048;
// From 2^23 to 2^24 neighbouring floats are 1 apart, so adding this to a sample rounds it to a
// whole number, and subtracting it gives that number back: 2.5 becomes 2 and 3.5 becomes 4. It
// relies on the default rounding mode and on the compiler not folding the two operations away.
constexpr float kRoundingBias = 12582912.0f;  // 1.5 × 2^23

// The export's area of the 2048 image between the blinds (pixels of the 1024 view), the
// column count rounded up to a multiple of 4. An empty area, or one outside the image,
// is the whole image.
struct Area {
    std::int32_t left = 0, top = 0, rows = kSide, columns = kSide;
};

Area BlindArea(const display::BlindPositions& b) {
    Area a;
    const bool inside = b.BlindLeftX >= 0 && b.BlindTopY >= 0 && b.BlindRightX <= 1024 && b.BlindBottomY <= 1024;
    if (!inside || b.BlindRightX <= b.BlindLeftX || b.BlindBottomY <= b.BlindTopY) return a;
    // View pixels are doubled into image pixels. Blinds at 100 and 201 give left 200 and a width
    // of 202, rounded up to 204 columns. At the right edge the rounding can pass the image: 1023
    // to 1024 gives left 2046 and 4 columns, where only 2 exist. The copy loop allows for that.
    a.left = 2 * b.BlindLeftX;
    a.top = 2 * b.BlindTopY;
    a.rows = 2 * (b.BlindBottomY - b.BlindTopY);
    a.columns = (2 * (b.BlindRightX - b.BlindLeftX) + 3) / 4 * 4;
    return a;
}

}  // namespace

DicomFiles::DicomFiles(DicomEnv env) : env_(std::move(env)) {}

std::string DicomFiles::SettingsPath() const { return env_.ctx.AppPath + "\\dicom.ini"; }

void DicomFiles::Warn(const std::string& text) const {
    examstore::ShowBox(env_.ctx, text, platform::ui::MsgIcon::Warning);
}

// Trims spaces, transliterates if a table is loaded, then converts to the station's code page. The
// cut comes last, so 255 counts the encoded bytes handed to the library and not those of the UTF-8
// text.
std::int32_t DicomFiles::PutDICOMString(std::int32_t index, std::string_view text) {
    std::string t(text);
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (env_.ctx.Transliteration.TranslitTableLoaded) t = core::TransliterateText(env_.ctx, t);
    std::string bytes = platform::ToAnsi(t, env_.ctx.codePage);
    if (bytes.size() > 255) bytes.resize(255);
    return library_.PutElement(index, bytes);
}

// Zero is the failure here, unlike OpenDICOM and CloseDICOM, where a result above zero is. The
// result is logged in both cases, and the warning is left to the caller.
bool DicomFiles::Module(DicomStepLog& log, std::int32_t module, const char* name) {
    const std::int32_t r = library_.CreateModule(module);
    log.Write(std::string("CreateModule(") + name + ")", r);
    if (r == 0) return false;
    return true;
}

// Starts a new log and gives the library its code page and character set before the file is
// opened. A null fileNameKey leaves the target out of the log, and tell decides whether a failure
// shows a box.
bool DicomFiles::Open(DicomStepLog& log, const std::string& target, const char* fileNameKey, bool tell) {
    log.Restart();
    if (fileNameKey) log.Write(fileNameKey, target);
    library_.codePage = env_.ctx.codePage;
    library_.characterSet = DeclaredCharacterSet(env_.ctx);
    const std::int32_t opened = library_.OpenDICOM(target, SettingsPath(), 0);
    log.Write("OpenDICOM", opened);
    if (opened <= 0) return true;
    if (tell) Warn("OpenDICOM error!");
    return false;
}

// Turns the library's result into the export's own: above zero becomes -1, anything else 1.
std::int32_t DicomFiles::Close(DicomStepLog& log, bool tell) {
    const std::int32_t closed = library_.CloseDICOM();
    log.Write("CloseDICOM", closed);
    if (closed <= 0) return 1;
    if (tell) Warn("CloseDICOM error!");
    return -1;
}

void DicomFiles::PutKvAndExposure(const examstore::ExamRecord& record, bool distances) {
    // A nonzero NoWriteDose leaves out the distances as well as the kV and the exposure. The
    // caller must have created the module these elements belong to.
    if (core::IniGetInt(env_.ctx, "DICOM", "NoWriteDose", 0) != 0) return;
    PutDICOMString(0, std::to_string(record.kv));
    // With masTenths set the value counts tenths: 125 is 12.5 and is written as 12, halves going
    // to the even number.
    PutDICOMString(6, std::to_string(record.masTenths != 0 ? RoundHalfEven(record.mas / 10.0) : record.mas));
    if (!distances) return;
    PutDICOMString(3, "110.00");
    PutDICOMString(2, "115.00");
}

// Creates the modules from Patient to GeneralImage in order and stops at the first that fails,
// after a warning. The record must be the store's current examination, because the configurable
// fields are looked up by CurExamIndex while the others come from the record.
bool DicomFiles::WriteExamModules(Kind kind, DicomStepLog& log, const examstore::ExamRecord& r,
                                  const std::string& patientId, const platform::LocalTime&) {
    core::AppContext& ctx = env_.ctx;
    examstore::ExamStore& store = env_.store;
    const bool reduced = kind == Kind::Reduced;
    const auto fail = [&](const char* name) {
        Warn(std::string("CreateModule(") + name + ") error!");
        return false;
    };
    // Joins a fixed text and the value of a numbered examination field, both open to change in the
    // settings. By default OtherPatientID is "History ID: " followed by field 1.
    const auto field = [&](const char* textKey, const char* textDefault, const char* fieldKey, int fieldDefault) {
        const std::string text = core::IniGetStr(ctx, "DICOM", textKey, textDefault);
        const int number = core::IniGetInt(ctx, "DICOM", fieldKey, fieldDefault);
        return text + examstore::ОтдатьСтрокуПоНомеруПоля(store, number, store.CurExamIndex);
    };
    const std::string physician = examstore::ListEntryText(r.physicianCode, store.PhysList, store.PhysCount);
    const std::string xrayDate = DateYmd(core::PaddedChars(r.xrayDate, 8));
    const std::string xrayTime = core::PaddedChars(r.xrayTime, 8);
    const std::string id = core::PaddedChars(r.ExamId, examstore::kExamIdLength);

    if (!Module(log, kModulePatient, "Patient")) return fail("Patient");
    std::string parts[3];
    PatientNameParts(ctx, r, parts);
    // A name of more than 64 characters is no DICOM name: it is cut as every data set cuts it.
    std::string name = parts[0] + "^" + parts[1] + "^" + parts[2];
    PutDICOMString(0, name.substr(0, std::min<std::size_t>(name.size(), 64)));
    PutDICOMString(1, patientId);
    PutDICOMString(2, core::TrimAtControl(r.birthYear) + core::TrimAtControl(r.birthMonth) +
                          core::TrimAtControl(r.birthDay));
    PutDICOMString(3, r.sex == 1 ? "F" : r.sex == 2 ? "M" : "O");
    PutDICOMString(6, field("OtherPatientID_Text", "History ID: ", "OtherPatientID_Field", 1));
    PutDICOMString(9, field("PatientCommentsP_Text", "Alerts: ", "PatientCommentsP_Field", 6));

    if (!Module(log, kModuleGeneralStudy, "GeneralStudy")) return fail("GeneralStudy");
    PutDICOMString(1, xrayDate);
    PutDICOMString(2, xrayTime.substr(0, 6));
    PutDICOMString(7, physician);
    // The reduced kind has the physician in the referring place too; the export takes the
    // referring entry from its own list.
    PutDICOMString(3, reduced ? physician
                              : examstore::ListEntryText(r.referringCode, store.DepInList, store.DepInCount));
    PutDICOMString(5, "");
    // -10 means that no field is configured. The study ID is then ten characters of the
    // examination ID, from the sixth on; padding the ID beforehand keeps substr within it.
    const std::int32_t studyField = core::IniGetInt(ctx, "DICOM", "StudyIDGS_Field", -10);
    PutDICOMString(4, studyField == -10 ? id.substr(5, 10)
                                        : examstore::ОтдатьСтрокуПоНомеруПоля(store, studyField, store.CurExamIndex));

    if (!Module(log, kModuleGeneralSeries, "GeneralSeries")) return fail("GeneralSeries");
    PutDICOMString(9, examstore::ListEntryText(r.radiographerCode, store.LabList, store.LabCount));
    PutDICOMString(2, "1");
    const std::int32_t exam = r.organNumber;
    // An organ number outside the catalogue gives an empty caption instead of an index out of
    // range. When no side comes out of the caption, the laterality element is not written.
    const std::string caption =
        exam >= 0 && exam < exposure::kExamSlots ? env_.catalogue.ExamCaptions[std::size_t(exam)] : std::string();
    if (const auto side = LateralityOfCaption(caption, true, reduced)) PutDICOMString(3, *side);
    PutDICOMString(6, physician);

    if (!Module(log, kModuleCRSeries, "CRSeries")) return fail("CRSeries");
    PutDICOMString(0, examstore::НайтиЗону(ctx, r.organNumber));
    PutDICOMString(1, examstore::НайтиПроекцию(ctx, r.projectionNumber));

    if (!Module(log, kModuleGeneralEquipment, "GeneralEquipment")) return fail("GeneralEquipment");
    PutDICOMString(0, ctx.LangCode == "Rus" ? "VESMAR" : "QUORVEL");
    PutDICOMString(1, core::IniGetStrSave(ctx, "DICOM", "InstitutionName", ""));
    PutDICOMString(3, core::IniGetStr(ctx, "DICOM", "StationName", reduced ? "Mox" : "Tarvix Cam"));
    PutDICOMString(5, core::IniGetStr(ctx, "DICOM", "ManufacturersModelName", reduced ? "Mox-001" : "Tarvix Cam model 5810"));
    PutDICOMString(7, "Tarvix v." + std::to_string(env_.versionMajor) + "." + std::to_string(env_.versionMinor));
    PutDICOMString(8, core::IniGetStr(ctx, "DICOM", "SpatialResolution", reduced ? "2.8" : "0.2"));

    if (!Module(log, kModuleGeneralImage, "GeneralImage")) return fail("GeneralImage");
    PutDICOMString(0, "1");
    PutDICOMString(1, "0");
    PutDICOMString(5, "1");
    PutDICOMString(6, xrayDate);
    PutDICOMString(7, xrayTime.substr(0, 6));
    return true;
}

std::int32_t DicomFiles::CreateDICOMFile(const std::string& target, std::int32_t) {
    core::AppContext& ctx = env_.ctx;
    examstore::ExamStore& store = env_.store;
    // Read once, so the log and the patient ID are given the same moment.
    const platform::LocalTime start = ctx.clock ? ctx.clock->Now() : platform::LocalTime{};
    if (core::FileSizeOrMissing(SettingsPath()) < 0) {
        Warn("File 'dicom.ini' is not found!");
        return -1;
    }
    // Has to come before the record is taken, since CurExamIndex is used directly as an index into
    // ExamList.
    if (store.CurExamIndex < 0 || store.CurExamIndex >= store.ExamCount) {
        Warn("'ixo' file is bad!");
        return -1;
    }
    examstore::ExamRecord& record = store.ExamList[std::size_t(store.CurExamIndex)];
    // 3. The image: the one shown with the display's window, else the selected row's file.
    display::DisplayWindow window;
    display::BlindPositions blinds;
    // With the image on screen no file is opened here, and the copy below takes the bits of the
    // image already open. Otherwise the row's file is opened and supplies the window, while the
    // blinds still come from the display. Each callback is tested first, because calling an empty
    // std::function throws.
    if (env_.imageOnScreen && env_.imageOnScreen()) {
        const DisplayValues d = env_.displayValues ? env_.displayValues() : DisplayValues{};
        window = d.window;
        blinds = d.blinds;
    } else {
        if (platform::IxoOpenFile(ImageFilePath(ctx, record.ExamId), 0) < 1) {
            Warn("'ixo' file is bad!");
            return -1;
        }
        platform::IxoGetGravaPrm(window.DisplayMin, window.DisplayMax, window.DisplayMid, window.ImageResolution);
        if (env_.displayValues) blinds = env_.displayValues().blinds;
    }
    std::vector<std::uint8_t>& whole = wholeImage_;
    whole.resize(std::size_t(kSide) * kSide * 2);
    // The result is kept for later, as the log does not exist yet and is restarted when the DICOM
    // file is opened.
    const std::int32_t copied = platform::IxoCopyIxoBits(whole, kSide, kSide);

    DicomStepLog log(ctx, start);
    if (!Open(log, target, "FileName", true)) return -1;
    const std::string patientId = EnsurePatientId(record, start);
    if (!WriteExamModules(Kind::Export, log, record, patientId, start)) return -1;

    // 7. The pixels of the area, remapped or as they are, with the scale marks.
    log.Write("IxoCopyIxoBits", copied);
    const Area a = BlindArea(blinds);
    std::vector<std::uint16_t>& out = area_;
    // Zeroed on every export, so columns added by the rounding beyond the image's edge are 0 and
    // not left from an earlier export.
    out.assign(std::size_t(a.rows) * std::size_t(a.columns), 0);
    const bool asStored = env_.DicomViewerMode != 0;
    std::int32_t W = 0, L = 0, high = 0, low = 0;
    float k = 1.0f, b = 0.0f;
    if (!asStored) {
        // Window and level give the output range. The defaults 15000 and 8500 make high 16000 and
        // low 1000.
        W = core::IniGetInt(ctx, "DICOM", "Window", 15000);
        L = core::IniGetInt(ctx, "DICOM", "Level", 8500);
        high = std::int32_t(RoundHalfEven((2.0 * L + W) / 2.0));
        low = std::int32_t(RoundHalfEven((2.0 * L - W) / 2.0));
        const std::int32_t dmin = window.DisplayMin, dmax = window.DisplayMax;
        // Unusable settings fall back to the full range, with DisplayMax mapped to 65534. Level
        // 60000 with window 15000 gives high 67500, which is too large; a DisplayMax of 32767 then
        // gives a factor of 2. W and L are replaced as well, because they are written to the file
        // below.
        if (W == 100000 || L == 100000 || high > 65534 || high < 0 || low > 65534 || high <= low) {
            W = 65534, L = 32767, high = 65534;
            k = 65534.0f / float(std::max(1, dmax));
            b = 0.0f;
        } else if (dmax <= dmin) {
            // An empty or reversed display range would make the divisor below zero or negative, so
            // the scale comes from DisplayMax alone, held to at least 1.
            k = 65534.0f / float(std::max(1, dmax));
            b = 0.0f;
        } else {
            // The line through (dmin, low) and (dmax, high). With the default settings and a
            // display range of 1000 to 4000, k is 5 and b is -4000, so 1000 stays 1000 and 4000
            // becomes 16000.
            k = float(high - low) / float(dmax - dmin);
            b = float(low) - k * float(dmin);
        }
    }
    for (std::int32_t y = 0; y < a.rows; ++y) {
        const std::int32_t sy = a.top + y;
        const std::uint8_t* row = whole.data() + std::size_t(sy) * kSide * 2;
        std::uint16_t* o = out.data() + std::size_t(y) * std::size_t(a.columns);
        // Stops at the image's last column; without it the rounded width would read on into the
        // next row, or past the buffer on the last one.
        const std::int32_t inside = std::min(a.columns, kSide - a.left);
        for (std::int32_t x = 0; x < inside; ++x) {
            const std::uint16_t v = std::uint16_t(row[2 * (a.left + x)] | (row[2 * (a.left + x) + 1] << 8));
            if (asStored) {
                o[x] = v;
            } else {
                // Limited first, then rounded to the nearest, halves to even, by the float
                // adder (exact below 2^22): the same as nearbyint, without a call per sample.
                const float m = std::clamp(float(v) * k + b, 0.0f, 65534.0f);
                // The clamp must stay ahead of this cast, as converting a float outside the range
                // of uint16_t is undefined.
                o[x] = std::uint16_t((m + kRoundingBias) - kRoundingBias);
            }
        }
    }
    // Drawn after the remapping, so the marks are not scaled with the samples. The function is
    // given the last column and row, not the counts.
    СделатьНасечки(out, a.columns - 1, a.rows - 1, 16, window.ImageResolution);
    const std::int32_t maximum = asStored ? window.DisplayMax : high;
    const std::string mode = asStored ? "CreateImage16-1" : "CreateImage16-0";
    log.Write(mode + "_beg", std::to_string(a.rows) + ", " + std::to_string(a.columns) + ", 16, 16, 15, " +
                                 std::to_string(maximum));
    // The samples in memory are already low byte first.
    static_assert(std::endian::native == std::endian::little);
    log.Write(mode, library_.CreateImage(a.rows, a.columns, 16, 16, 15, maximum,
                                         reinterpret_cast<const std::uint8_t*>(out.data())));

    if (!Module(log, kModuleVOILUT, "VOILUT")) return Warn("CreateModule(VOILUT) error!"), -1;
    // Element 2 takes the window's width and element 1 its centre. For stored samples they come
    // from the display range: 1000 to 4001 gives 3001 and 2500.5, the half added as text to keep
    // the sum in integers. Remapped samples take the W and L actually used, fallback included.
    if (asStored) {
        const std::int64_t sum = std::int64_t(window.DisplayMin) + window.DisplayMax;
        PutDICOMString(2, std::to_string(std::int64_t(window.DisplayMax) - window.DisplayMin));
        PutDICOMString(1, std::to_string(sum / 2) + (sum % 2 != 0 ? ".5" : ""));
    } else {
        PutDICOMString(2, std::to_string(W));
        PutDICOMString(1, std::to_string(L));
    }
    if (!Module(log, kModuleCRImage, "CRImage")) return Warn("CreateModule(CRImage) error!"), -1;
    PutKvAndExposure(record, true);
    // Without a positive resolution there is no spacing to state, so the whole module is left out.
    // The same spacing is written twice, for rows and columns, joined by the backslash with which
    // DICOM separates values.
    if (window.ImageResolution > 0) {
        if (!Module(log, kModuleCRM_ImagePlane, "CRM_ImagePlane"))
            return Warn("CreateModule(CRM_ImagePlane) error!"), -1;
        const std::string s = PixelSpacingText(window.ImageResolution);
        PutDICOMString(0, s + "\\" + s);
    }
    return Close(log, true);
}

}  // namespace dicom
