/*
 * Loads the samples of one examination and hands them, with their description, to a DICOM data
 * set. LoadDicomImage fills the buffer with size, window, resolution and samples; SetDICOM_Image
 * unpacks it into SetDICOM_CropImage, which can also be given samples and a size of the caller's
 * own. The load has to succeed before its buffer is used. Only refused pixels make the setting
 * fail; a refused attribute is logged and the rest is still set.
 */
#include "workstation/dicom/dicom_image.h"

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/settings_access.h"
#include "platform/ixofile/ixo_calls.h"
#include "workstation/dicom/dicom_texts.h"
#include "workstation/examstore/store_messages.h"

namespace dicom {

namespace {

// Group in the upper 16 bits, element in the lower: T(0x0028, 0x0010) is 0x00280010.
constexpr std::uint32_t T(std::uint32_t group, std::uint32_t element) { return group * 65536 + element; }

// The window every picture of an image falls back to when it has none (high not above low).
constexpr std::int32_t kDefaultWindowLow = 1000, kDefaultWindowHigh = 16000;

}  // namespace

std::string ImageFilePath(const core::AppContext& ctx, const std::string& examId) {
    return ctx.WorkPath + "\\IXO\\" + core::TrimAtControl(examId) + ".ixo";
}

// The buffer is filled step by step, so after false it may hold a new size beside old samples and
// must not be used.
bool LoadDicomImage(DicomEnv& env, DicomImageBuffer& b, std::int32_t index) {
    const auto bad = [&] {
        examstore::ShowBox(env.ctx, "'ixo' file is bad!", platform::ui::MsgIcon::Warning);
        return false;
    };
    if (index < 0 || index >= env.store.ExamCount) return bad();
    const std::string& examId = env.store.ExamList[std::size_t(index)].ExamId;
    const std::string path = ImageFilePath(env.ctx, examId);
    if (platform::IxoGetDimFromFile(path, b.width, b.height, b.bits) < 1 || b.width <= 0 || b.height <= 0)
        return bad();
    // Filled whole by the library; kept between data sets, so no second 8 MB are cleared.
    b.pixels.resize(std::size_t(b.width) * std::size_t(b.height) * 2);
    if (platform::IxoLoadFileX(1, b.pixels, b.bits, path, 0) < 1) return bad();
    platform::IxoGetGravaPrmX(1, b.windowLow, b.windowHigh, b.gamma, b.resolution);
    // The window the user sees, but only for the examination shown.
    if (env.imageOnScreen && env.imageOnScreen() && index == env.store.CurExamIndex && env.displayValues) {
        const DisplayValues d = env.displayValues();
        // An equal or reversed display window is ignored, and the window read from the image file
        // stays.
        if (d.window.DisplayMax > d.window.DisplayMin) {
            b.windowLow = d.window.DisplayMin;
            b.windowHigh = d.window.DisplayMax;
        }
    }
    return true;
}

// `pixels` must hold height rows of 2 × width bytes, because the byte count is worked out from the
// two sizes and not checked against a buffer.
bool SetDICOM_CropImage(DicomEnv& env, platform::dicom::DataSetTarget& object, std::int16_t number,
                        const std::uint8_t* pixels, std::int32_t width, std::int32_t height, std::int32_t windowHigh,
                        std::int32_t windowLow, std::int32_t resolution) {
    core::AppContext& ctx = env.ctx;
    const auto set = [&](std::uint32_t tag, const char* label, const std::string& value) {
        // A result above 0 is a refusal; SetImageData below is read the same way.
        const std::int32_t r = object.SetTagValue(value, tag, number);
        if (r > 0)
            core::LogDicomStore(ctx, "SetDICOM_Image Error: SetTagValue(" + std::string(label) + ")=" + std::to_string(r));
    };
    set(T(0x0008, 0x0060), "TAG_MODALITY", "CR");
    set(T(0x0028, 0x0004), "TAG_PHOTOMETRIC_INTERPRETATION", "MONOCHROME2");
    set(T(0x0028, 0x0010), "TAG_ROWS", std::to_string(height));
    set(T(0x0028, 0x0011), "TAG_COLUMNS", std::to_string(width));
    set(T(0x0028, 0x0100), "TAG_BITS_ALLOCATED", "16");
    set(T(0x0028, 0x0101), "TAG_BITS_STORED", "16");
    set(T(0x0028, 0x0102), "TAG_HIGH_BIT", "15");
    // Widened before multiplying, so the product is formed in 64 bits; 512 × 512 samples give
    // 524288 bytes.
    const std::int64_t bytes = std::int64_t(width) * height * 2;
    const std::int32_t r = object.SetImageData(pixels, bytes, 0, 0, number);
    const std::string size = ", Height=" + std::to_string(height) + ", Width=" + std::to_string(width);
    if (r < 1) {
        core::LogDicomStore(ctx, "SetDICOM_Image_Success:" + std::to_string(r) + size);
    } else {
        core::LogDicomStore(ctx, "SetDICOM_Image_Error: SetImageData()=" + std::to_string(r) + size);
        examstore::ShowBox(ctx, "Error of DICOM File Set, SetImageData=" + std::to_string(r),
                           platform::ui::MsgIcon::Warning);
        return false;
    }
    // A width of 0 or less is not a window: readers would show nothing.
    if (windowHigh <= windowLow) {
        // Both ends are replaced together; the default goes out as width 15000 and centre 8500. A
        // centre that falls on a half goes to the even number: 1000 and 16001 give 8500.
        windowLow = kDefaultWindowLow;
        windowHigh = kDefaultWindowHigh;
    }
    set(T(0x0028, 0x1051), "TAG_WINDOW_WIDTH", std::to_string(std::int64_t(windowHigh) - windowLow));
    set(T(0x0028, 0x1050), "TAG_WINDOW_CENTER",
        std::to_string(RoundHalfEven((double(windowLow) + double(windowHigh)) / 2.0)));
    // Without a known resolution the three spacing elements are left out, so that no false scale
    // is declared.
    if (resolution > 0) {
        // The same text serves both directions, joined by the backslash that separates DICOM
        // values: 5400 gives "0.1852\0.1852".
        const std::string s = PixelSpacingText(resolution);
        set(T(0x0018, 0x1164), "TAG_IMAGER_PIXEL_SPACING", s + "\\" + s);
        set(T(0x0028, 0x0030), "TAG_PIXEL_SPACING", s + "\\" + s);
        set(T(0x0018, 0x1050), "TAG_SPATIAL_RESOLUTION", core::IniGetStr(ctx, "DICOM", "SpatialResolution", "0.1"));
    }
    set(T(0x0028, 0x0002), "TAG_SAMPLES_PER_PIXEL", "1");
    set(T(0x0028, 0x0103), "TAG_PIXEL_REPRESENTATION", "0");
    return true;
}

bool SetDICOM_Image(DicomEnv& env, const DicomImageBuffer& b, platform::dicom::DataSetTarget& object,
                    std::int16_t number) {
    // The window goes high first, then low. Swapping the two would still compile, but a valid
    // window would then look reversed and be replaced by the default.
    return SetDICOM_CropImage(env, object, number, b.pixels.data(), b.width, b.height, b.windowHigh, b.windowLow,
                              b.resolution);
}

}  // namespace dicom
