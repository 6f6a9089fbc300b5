#pragma once
// What a slot's section says about the examination and the picture just made for it:
// patient and examination texts of the selected record, its exposure, the display window,
// the length of one centimetre on the page and, for each text drawn over the picture,
// black on a light part and light on a dark part.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "workstation/examstore/exam_record.h"
#include "workstation/printing/print_data_file.h"

namespace printing {

inline constexpr int kSlotPictureSide = 708;

// Everything the writer takes besides the record, as the main window holds it when the
// slot is filled.
struct SlotSource {
    std::string LangCode;
    std::string SexText1, SexText2, UnknownEntryText = "!?";
    std::vector<std::string> ExamCaptions;        // by examination number 0 … 99
    std::vector<std::string> ProjectionCaptions;  // by projection index 0 … 9
    std::string DistanceUnitNameLang = "sm", DistanceUnitNameEng = "sm";
    std::int32_t DisplayMin = 0, DisplayMax = 0;
    std::int32_t ImageResolution = 0;  // pixels per 1000 mm
    bool FullResolutionMode = false;
    double PrintScale = 1.0;                 // view pixels per picture pixel
    std::span<const std::uint8_t> picture;  // 708 × 708 grey, top row first
};

// Pixels of the page tile for one centimetre of the image, rounded half to even at each
// step. A scale of 0 or less gives 0.
std::int32_t UnitLength(std::int32_t imageResolution, bool fullResolution, PageLayout layout, double printScale);

// The colour of a text whose top left corner stands at (x, y) of the picture: black over a
// mean grey of 128 or more in the 31 × 21 block there, else the window colour. The block
// is kept inside the picture.
std::int32_t TextColourOver(std::span<const std::uint8_t> picture, int x, int y);

// The section of a slot of `layout` for the selected examination.
SlotRecord MakeSlotRecord(const examstore::ExamRecord& exam, const SlotSource& source, PageLayout layout);

}  // namespace printing
