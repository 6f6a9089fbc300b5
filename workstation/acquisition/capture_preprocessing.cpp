#include "workstation/acquisition/capture_preprocessing.h"

#include <algorithm>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/grabber/frame_synthesis.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"
#include "workstation/acquisition/filter_params.h"

namespace acquisition {

namespace {

using namespace platform::grabber;

constexpr std::string_view kSection = "Preprocessing";
constexpr std::int32_t kDefaultResolution = 5400;
constexpr std::int32_t kSaveThreshold = 500;
constexpr std::int32_t kAutoAirCut = 9;

std::string Two(std::int32_t n) { return core::ZeroPad(static_cast<std::int16_t>(n), 2); }
std::string Pair(std::int32_t exam, std::int32_t projection) { return Two(exam) + "_" + Two(projection); }

std::string OrganFile(const core::AppContext& ctx, std::string_view name) {
    return ctx.AppPath + "/Organ/" + std::string(name);
}

std::string Caption(std::span<const std::string> table, std::int32_t index) {
    return index >= 0 && std::size_t(index) < table.size() ? table[std::size_t(index)] : std::string();
}

std::int32_t Bit(std::int32_t value, std::int32_t bit) { return value >= 1 ? bit : 0; }

// Histogram mode 2 and above asks for the automatic air cut-off after the save.
void SetHistogramMode(std::int32_t calcHistMode, std::int32_t& histMode, std::int32_t& autoWindowMode) {
    if (calcHistMode > 1) {
        histMode = 1;
        autoWindowMode = kAutoAirCut;
    } else {
        histMode = calcHistMode;
        autoWindowMode = 0;
    }
}

// The main settings file's filter code without an organ program.
std::int32_t MainFilterCode(CaptureScope& sc, std::int32_t exam, std::int32_t projection) {
    const std::string pair = Pair(exam, projection);
    if (!core::IniGetStr(sc.ctx, kSection, "ModeFilt" + pair, "").empty())
        return ParseExamFilterMode(sc, exam, projection);
    const std::int32_t direct = core::IniGetInt(sc.ctx, kSection, "ModeNoiseSupp" + pair, -1);
    if (direct != -1) return direct;
    if (!core::IniGetStr(sc.ctx, kSection, "ModeFilt0", "").empty()) return ParseDefaultFilterMode(sc);
    const std::int32_t fallback = core::IniGetInt(sc.ctx, kSection, "ModeNoiseSupp0", -1);
    return fallback == -1 ? 0 : fallback;
}

}  // namespace

CaptureOrganProgram FindCaptureOrganProgram(const core::AppContext& ctx, std::int32_t exam,
                                            std::int32_t projection) {
    const std::string own = OrganFile(ctx, "OrganAuto" + Pair(exam, projection) + ".ini");
    if (core::FileExists(own) == 1) return {CaptureOrganKind::Own, own};
    const std::string first = OrganFile(ctx, "OrganAuto" + Pair(exam, 1) + ".ini");
    if (core::FileExists(first) == 1) return {CaptureOrganKind::Projection1, first};
    const std::string other = OrganFile(ctx, "OrganAutoOther.ini");
    if (core::FileExists(other) == 1) return {CaptureOrganKind::Other, other};
    return {};
}

std::int32_t ReadCaptureResolution(CaptureScope& sc) {
    std::int32_t r = core::IniGetInt(sc.ctx, "Measurement", "ResolutionPicselPer1000mm", -1);
    if (r < 2000 || r > 320000) {
        platform::WriteProfileString(sc.ctx.MainIniPath, "Measurement", "ResolutionPicselPer1000mm",
                                     std::to_string(kDefaultResolution), sc.ctx.codePage);
        r = kDefaultResolution;
    }
    sc.st.CaptureResolution = r;
    return r;
}

void ReadOrganPreprocessing(CaptureScope& sc, const std::string& organPath, OrganPreprocessing& out) {
    auto get = [&](std::string_view key, std::int32_t def) {
        return core::IniFileGetIntSave(sc.ctx, kSection, key, def, organPath);
    };
    get("TreshDeArt", 100);  // kept in the file for the record; the save takes 500
    const std::int32_t calcHistMode = get("CalcHistMode", 0);
    out.histThreshold = get("HistTreshold", 1000);
    out.histEmission = get("HistEmission", 20);
    out.square = get("Square", 45);
    out.mask |= Bit(get("OffShad", 0), kMaskOffShad);

    std::int32_t type = core::IniFileGetInt(sc.ctx, kSection, "TypeDistortion", -1, organPath);
    if (type < 0) type = std::max(0, core::IniGetIntSave(sc.ctx, kSection, "MakeDistortion", 0));
    type = std::min(type, 2);
    const std::int32_t bit = type == 1 ? kMaskDistortion1 : type == 2 ? kMaskDistortion2 : 0;
    out.mask |= bit;
    if (core::IniFileGetInt(sc.ctx, kSection, "OffDistortion", 0, organPath) == 1) out.mask &= ~bit;

    const std::string mode = core::IniFileGetStrSave(sc.ctx, kSection, "ModeFilt", "00", organPath);
    out.filterCode = ParseOrganFilterMode(sc, mode, organPath);

    SetHistogramMode(calcHistMode, out.histMode, out.autoWindowMode);
    out.threshold = kSaveThreshold;
}

void ReadCapturePreprocessing(CaptureScope& sc, const core::CaptionCatalogue& captions, std::int32_t exam,
                              std::int32_t projection, std::int32_t& square, std::int32_t& threshold,
                              std::int32_t& histMode, std::int32_t& autoWindowMode,
                              std::int32_t& histThreshold, std::int32_t& histEmission, std::int32_t& mask,
                              std::int32_t& filterCode, GrabRect& field, std::int32_t& resolution) {
    const core::AppContext& ctx = sc.ctx;
    std::int32_t bits = 0;
    const std::pair<const char*, std::int32_t> flags[] = {{"Rotate", kMaskRotate},
                                                          {"Rotate90", kMaskRotate90},
                                                          {"Rotate270", kMaskRotate270},
                                                          {"FlipHor", kMaskFlipHor},
                                                          {"ClustersElimination", kMaskClusters}};
    for (const auto& [key, bit] : flags) bits |= Bit(core::IniGetIntSave(ctx, kSection, key, 0), bit);
    bits |= Bit(core::IniGetInt(ctx, "TEST", "AllPreprocOff", -1), kMaskAllOff);

    const std::int32_t maxSize = sc.s.MeasureMaxSizeMm;
    GrabRect f{core::IniGetIntSave(ctx, kSection, "SourceLeft", 0),
               core::IniGetIntSave(ctx, kSection, "SourceTop", 0), maxSize, maxSize};
    std::int32_t res = ReadCaptureResolution(sc);

    const CaptureOrganProgram organ = FindCaptureOrganProgram(ctx, exam, projection);
    if (organ.kind == CaptureOrganKind::Own || organ.kind == CaptureOrganKind::Projection1)
        platform::WriteProfileString(organ.path, "MAIN", "OrganName", Caption(captions.ExamCaptions, exam),
                                     ctx.codePage);
    if (organ.kind == CaptureOrganKind::Own)
        platform::WriteProfileString(organ.path, "MAIN", "ProjectionName",
                                     Caption(captions.ProjectionCaptions, projection), ctx.codePage);

    OrganPreprocessing o;
    o.mask = bits;
    if (organ.kind != CaptureOrganKind::None) {
        ReadOrganPreprocessing(sc, organ.path, o);
        auto get = [&](std::string_view key, std::int32_t def) {
            return core::IniFileGetIntSave(ctx, kSection, key, def, organ.path);
        };
        if (get("ChangeFild", 0) == 1) {
            f.left += get("SourceLeftFild", 0);
            f.top += get("SourceTopFild", 0);
            f.width = get("SourceWidthFild", maxSize);
            f.height = get("SourceHeightFild", maxSize);
            res = FieldResolution(sc, exam, projection);
            sc.st.CaptureResolution = res;
        }
    } else {
        const std::string pair = Pair(exam, projection);
        auto coded = [&](std::string_view key, std::int32_t missing, std::int32_t def0) {
            const std::int32_t v = core::IniGetInt(ctx, kSection, std::string(key) + pair, missing);
            return v != missing ? v : core::IniGetInt(ctx, kSection, std::string(key) + "0", def0);
        };
        const std::int32_t calcHistMode = coded("CalcHistMode", -1, 1);
        o.histThreshold = coded("HistTreshold", -1, 1000);
        o.histEmission = coded("HistEmission", -99, 50);
        o.square = coded("Square", -1, 30);
        o.mask |= Bit(coded("OffShad", -1, 0), kMaskOffShad);
        o.filterCode = MainFilterCode(sc, exam, projection);
        SetHistogramMode(calcHistMode, o.histMode, o.autoWindowMode);
        o.threshold = kSaveThreshold;
    }

    square = o.square;
    threshold = o.threshold;
    histMode = o.histMode;
    histThreshold = o.histThreshold;
    histEmission = o.histEmission;
    mask = o.mask;
    field = f;
    autoWindowMode = o.autoWindowMode;
    filterCode = o.filterCode;
    resolution = res;
    sc.st.AutoWindowMode = o.autoWindowMode;
    sc.st.PostGrabFilterCode = o.filterCode;
    sc.st.CaptureResolution = res;
}

std::int32_t FieldResolution(CaptureScope& sc, std::int32_t exam, std::int32_t projection) {
    const std::int32_t res = ReadCaptureResolution(sc);
    const CaptureOrganProgram organ = FindCaptureOrganProgram(sc.ctx, exam, projection);
    if (organ.kind == CaptureOrganKind::None) return res;
    if (core::IniFileGetInt(sc.ctx, kSection, "ChangeFild", 0, organ.path) != 1) return res;
    const std::int32_t own = core::IniFileGetInt(sc.ctx, kSection, "Resolution", -100, organ.path);
    if (own > 5000) return own;
    const std::int32_t maxSize = sc.s.MeasureMaxSizeMm;
    const std::int32_t width =
        core::IniFileGetIntSave(sc.ctx, kSection, "SourceWidthFild", maxSize, organ.path);
    const std::int32_t height =
        core::IniFileGetIntSave(sc.ctx, kSection, "SourceHeightFild", maxSize, organ.path);
    const std::int32_t side = std::max(width, height);
    if (side <= 0) {
        // A field without size cannot scale the resolution: the station's own is used.
        core::LogError(sc.ctx,
                       "FieldResolution: field " + std::to_string(width) + " x " + std::to_string(height),
                       organ.path);
        return res;
    }
    const double v = platform::RoundHalfEven(double(maxSize) * double(res) / double(side));
    return static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

std::int32_t OrganBinning(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    const CaptureOrganProgram organ = FindCaptureOrganProgram(ctx, exam, projection);
    if (organ.kind == CaptureOrganKind::None) return 1;
    return std::clamp(core::IniFileGetIntSave(ctx, kSection, "Binning", 1, organ.path), 1, 4);
}

std::int32_t OrganReadFrequency(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    const CaptureOrganProgram organ = FindCaptureOrganProgram(ctx, exam, projection);
    if (organ.kind == CaptureOrganKind::None) return 4;
    const std::int32_t f = core::IniFileGetIntSave(ctx, kSection, "ReadFrequency", 4, organ.path);
    if (f < 1) return 1;
    if (f >= 3 && f <= 7) return 4;
    return std::min(f, 8);
}

}  // namespace acquisition
