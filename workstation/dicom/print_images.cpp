/*
 * Turns the current examination into one numbered image of a print job. SupplyPrintImage takes
 * either the picture on screen, cut by PrintCropArea and CropPixels, or the whole one loaded from
 * its file, then adds the examination's tags and after them the annotation forms of
 * SetDICOM_TagPrint. Pixels and tags go to the same DataSetTarget under the same image number, and
 * imageReady is called at the very end, so the receiver hears only of images that are filled.
 */
#include "workstation/dicom/print_images.h"

#include <cmath>
#include <cstdio>

#include "core/control_text.h"
#include "core/settings_access.h"
#include "core/utf8_chars.h"
#include "platform/ixofile/ixo_calls.h"
#include "workstation/dicom/exam_data_set.h"
#include "workstation/dicom/worklist_item.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/store_messages.h"

namespace dicom {

namespace {

constexpr std::int32_t kSide = 2048;

std::int32_t Even(double v) { return std::int32_t(std::nearbyint(v)); }


}  // namespace

std::optional<CropArea> PrintCropArea(const PrintView& view) {
    const auto& b = view.blinds;
    CropArea a;
    if (view.fullResolution) {
        // At full resolution a view pixel is an image pixel, and the pan shifts the blinds: panX
        // 200 with the left blind at 50 gives x 250. The vertical pan runs the other way: with the
        // top blind at 100, panY 1024 gives y 100 and panY 0 gives y 1124.
        a.x = Even(view.panX + b.BlindLeftX);
        a.y = Even(1024 - view.panY + b.BlindTopY);
        a.width = Even(double(b.BlindRightX) - b.BlindLeftX);
        a.height = Even(double(b.BlindBottomY) - b.BlindTopY);
    } else {
        // The 1024 view shows the 2048 image at half size, so blinds at 100 and 600 become x 200
        // and width 1000.
        a.x = 2 * b.BlindLeftX;
        a.y = 2 * b.BlindTopY;
        a.width = 2 * (b.BlindRightX - b.BlindLeftX);
        a.height = 2 * (b.BlindBottomY - b.BlindTopY);
    }
    // Clipped to the whole image: the last row and column belong to it too.
    if (a.x < 0) a.width += a.x, a.x = 0;
    // Pulling a negative edge to 0 takes the part outside off the size first: x -40 with width 300
    // becomes x 0 with width 260.
    if (a.width <= 0) return std::nullopt;
    if (a.y < 0) a.height += a.y, a.y = 0;
    if (a.height <= 0) return std::nullopt;
    if (a.x + a.width > kSide) a.width = kSide - a.x;
    // An area wholly beyond the right edge ends here: x 2100 leaves a width of -52. CropPixels
    // relies on both sizes being positive.
    if (a.width <= 0) return std::nullopt;
    if (a.y + a.height > kSide) a.height = kSide - a.y;
    if (a.height <= 0) return std::nullopt;
    return a;
}

// Bounds are not checked here: the area must lie within the image, as a result of PrintCropArea
// does, and `image` must hold all 2048 × 2048 samples of two bytes. With x 200 and y 10 the first
// row is read from byte 41360.
std::vector<std::uint8_t> CropPixels(const std::vector<std::uint8_t>& image, const CropArea& a) {
    std::vector<std::uint8_t> out(std::size_t(a.width) * 2 * std::size_t(a.height));
    for (std::int32_t r = 0; r < a.height; ++r)
        std::copy_n(image.begin() + std::ptrdiff_t((std::size_t(a.y + r) * kSide + std::size_t(a.x)) * 2),
                    std::size_t(a.width) * 2, out.begin() + std::ptrdiff_t(std::size_t(r) * a.width * 2));
    return out;
}

// The month comes first in the arguments but second in the result: "02", "" and "1980" give
// "01.02.1980".
std::string JoinDateDot(const std::string& month, const std::string& day, const std::string& year) {
    if (core::TrimAtControl(year).empty()) return "";
    const auto part = [](const std::string& p) { return core::TrimAtControl(p).empty() ? std::string("01") : p; };
    return part(day) + "." + part(month) + "." + year;
}

void SetDICOM_TagPrint(DicomEnv& env, platform::dicom::DataSetTarget& object, std::int32_t index,
                       std::int16_t number) {
    core::AppContext& ctx = env.ctx;
    if (index < 0 || index >= std::int32_t(env.store.ExamList.size())) return;
    const examstore::ExamRecord& r = env.store.ExamList[std::size_t(index)];
    const auto set = [&](std::uint32_t tag, std::string_view label, const std::string& value) {
        DICOMObject_SetTagValue(ctx, object, value, tag, label, number);
    };
    std::string parts[3];
    PatientNameParts(ctx, r, parts);
    std::string name = parts[0] + " " + parts[1] + " " + parts[2];
    if (name.ends_with(" ")) name.pop_back();
    set(0x00100010, "TAG_PATIENT_NAME", name.substr(0, 64));
    set(0x00100030, "TAG_PATIENT_BIRTH_DATE", JoinDateDot(r.birthMonth, r.birthDay, r.birthYear));
    // Padding to the full length keeps the substr calls below from throwing on a short identifier.
    // Its characters from index 3 on are year, month, day, hour and minute: "202403051430" there
    // gives 05.03.2024 and 14:30:00.
    const std::string id = core::PaddedChars(r.ExamId, examstore::kExamIdLength);
    set(0x00080020, "TAG_STUDY_DATE", JoinDateDot(id.substr(7, 2), id.substr(9, 2), id.substr(3, 4)));
    set(0x00080030, "TAG_STUDY_TIME", id.substr(11, 2) + ":" + id.substr(13, 2) + ":00");
    // The stored date is day, month, year without separators, so "05032024" is read as 05.03.2024;
    // the blanks of a padded empty date make JoinDateDot return an empty string.
    const std::string diagDate = core::PaddedChars(r.diagDate, 8);
    const std::string diagTime = core::PaddedChars(r.diagTime, 4);
    set(0x00320034, "TAG_STUDY_READ_DATE", JoinDateDot(diagDate.substr(2, 2), diagDate.substr(0, 2), diagDate.substr(4, 4)));
    set(0x00320035, "TAG_STUDY_READ_TIME",
        core::TrimAtControl(diagTime).empty() ? std::string() : diagTime.substr(0, 2) + ":" + diagTime.substr(2, 2) + ":00");
    const std::string xDate = core::PaddedChars(r.xrayDate, 8), xTime = core::PaddedChars(r.xrayTime, 8);
    set(0x00080023, "TAG_CONTENT_DATE", JoinDateDot(xDate.substr(2, 2), xDate.substr(0, 2), xDate.substr(4, 4)));
    set(0x00080033, "TAG_CONTENT_TIME", xTime.substr(0, 2) + ":" + xTime.substr(2, 2) + ":" + xTime.substr(4, 2));
    // This return also ends the method, so a tag that does not depend on the dose setting belongs
    // above it.
    if (core::IniGetInt(ctx, "DICOM", "NoWriteDose", 0) != 0) return;
    // The exposure in mAs with its decimals, always with a point whatever the machine's locale.
    const double uas = r.masTenths != 0 ? double(r.mas) * 100 : double(r.mas) * 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", uas / 1000.0);
    std::string mas = text;
    while (mas.ends_with("0")) mas.pop_back();
    if (mas.ends_with(".")) mas.pop_back();
    set(0x00181152, "TAG_EXPOSURE", mas);
}

std::int32_t SupplyPrintImage(DicomEnv& env, DicomImageBuffer& buffer, platform::dicom::DataSetTarget& object,
                              std::int16_t number, const PrintView& view,
                              const std::function<void(std::int16_t)>& imageReady) {
    core::AppContext& ctx = env.ctx;
    examstore::ExamStore& store = env.store;
    if (env.imageOnScreen && env.imageOnScreen()) {
        const DisplayValues d = env.displayValues ? env.displayValues() : DisplayValues{};
        std::vector<std::uint8_t> image(std::size_t(kSide) * kSide * 2);
        platform::IxoCopyIxoBits(image, kSide, kSide);
        // The area is settled before anything is written to `object`, so a refused cut-out leaves
        // the data set as it was.
        const std::optional<CropArea> area = PrintCropArea(view);
        if (!area) {
            examstore::ShowBox(ctx, "Crop is not impossible! Change coordinates", platform::ui::MsgIcon::Warning);
            if (env.restoreCursors) env.restoreCursors();
            return -3;
        }
        // `cut` has to live until SetDICOM_CropImage returns, since only a pointer to its bytes is
        // passed, with the display window that belongs to the picture on screen.
        const std::vector<std::uint8_t> cut = CropPixels(image, *area);
        if (!SetDICOM_CropImage(env, object, number, cut.data(), area->width, area->height, d.window.DisplayMax,
                                d.window.DisplayMin, d.window.ImageResolution))
            return -3;
    } else {
        // `buffer` carries the picture from the load to SetDICOM_Image, so the two calls must keep
        // this order and share it.
        if (!LoadDicomImage(env, buffer, store.CurExamIndex)) return -2;
        if (!SetDICOM_Image(env, buffer, object, number)) return -3;
    }
    const examstore::ExamRecord& r = store.ExamList[std::size_t(store.CurExamIndex)];
    const std::optional<WorklistReceived> received = WorklistReceivedOf(ctx, r.studyInstanceUid);
    // The worklist data is found by the study UID; an examination without any passes a null
    // pointer.
    SetDICOM_Tag(env, object, store.CurExamIndex, number, received ? &*received : nullptr);
    SetDICOM_TagPrint(env, object, store.CurExamIndex, number);
    // Set after the image and the tags, so that this value is the last one written for the tag;
    // PrintModule::ReadyImages reads it to decide whether to invert the film.
    if (core::IniGetStr(ctx, "DICOM", "StorageCSUInverse", "") == "1") object.SetTagValue("MONOCHROME1", 0x00280004, number);
    if (env.restoreCursors) env.restoreCursors();
    if (imageReady) imageReady(number);
    return 1;
}

}  // namespace dicom
