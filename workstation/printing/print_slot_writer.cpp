/*
 * Turns an examination record and the main window's state into a slot section in which nearly
 * every value is text, numbers and colours included. Texts are cut at control characters or looked
 * up by number, and exposure and window values are written as decimals. For each overlay item the
 * layout's geometry gives a place, which is scaled to picture pixels and sampled for brightness to
 * choose the text colour.
 */
#include "workstation/printing/print_slot_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/control_text.h"
#include "platform/sys/numtext.h"
#include "workstation/printing/print_overlay_geometry.h"

namespace printing {

namespace {

std::int32_t RoundEven(double v) { return static_cast<std::int32_t>(platform::RoundHalfEven(v)); }

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The remainder is made non-negative before indexing, because % keeps the sign: with modulo 100,
// number 100 reads entry 0 and -1 reads entry 99. An index past the end of a shorter table gives
// an empty caption. The result refers into the table, so the table must outlive its use.
const std::string& Caption(const std::vector<std::string>& table, std::int32_t number, int modulo) {
    static const std::string none;
    const std::int32_t at = ((number % modulo) + modulo) % modulo;
    return static_cast<std::size_t>(at) < table.size() ? table[static_cast<std::size_t>(at)] : none;
}

// The record's DDMMYYYY as DD.MM.YYYY; a short or blank date keeps its blanks.
std::string DottedDate(std::string date) {
    date.resize(8, ' ');
    return date.substr(0, 2) + "." + date.substr(2, 2) + "." + date.substr(4, 4);
}

// The sample point of a label: its place in the tile's pixels times the layout's factor
// (the 4-up tile shows the picture at half size).
struct Point {
    int x, y;
};
Point SampleAt(int leftTwips, int topTwips, PageLayout layout) {
    const double factor = layout == PageLayout::Four ? 2.0 : 1.0;
    return {RoundEven(leftTwips / double(kTwipsPerPixel) * factor), RoundEven(topTwips / double(kTwipsPerPixel) * factor)};
}

}  // namespace

// With resolution 5400, no full resolution and the 4-up layout, p is 54 and 54 / 4 = 13.5 rounds
// to 14; at scale 0.5 the length is 28. Other layouts divide by 2 and give 27, then 54.
std::int32_t UnitLength(std::int32_t imageResolution, bool fullResolution, PageLayout layout, double printScale) {
    // Written as a negated comparison so that a NaN scale also ends here.
    if (!(printScale > 0)) return 0;
    const std::int32_t r = imageResolution >= 1000 ? imageResolution : 5400;
    std::int32_t p = RoundEven(r / 100.0);
    if (fullResolution) p *= 2;
    const std::int32_t q = RoundEven(p / double(layout == PageLayout::Four ? 4 : 2));
    const double len = static_cast<float>(q) / printScale;
    // A tiny scale can push the quotient past 32 bits; it becomes 0 before the narrowing cast.
    return len < 2147483647.0 ? RoundEven(len) : 0;
}

std::int32_t TextColourOver(std::span<const std::uint8_t> picture, int x, int y) {
    constexpr int kSide = kSlotPictureSide, kWide = 31, kHigh = 21;
    if (picture.size() < std::size_t(kSide) * kSide) return kColourBlack;
    // The block's corner may go no further than 677 across and 687 down, so the loops stay within
    // the 708 x 708 pixels.
    x = std::clamp(x, 0, kSide - kWide);
    y = std::clamp(y, 0, kSide - kHigh);
    float sum = 0;
    for (int r = y; r < y + kHigh; ++r)
        for (int c = x; c < x + kWide; ++c) sum += picture[std::size_t(r) * kSide + c];
    // The integer division drops the fraction: a sum of 83327 over 651 pixels gives 127 and the
    // window colour, 83328 gives 128 and black.
    const std::int32_t mean = std::clamp(RoundEven(sum) / (kWide * kHigh), 0, 255);
    return mean >= 128 ? kColourBlack : kColourWindow;
}

SlotRecord MakeSlotRecord(const examstore::ExamRecord& exam, const SlotSource& s, PageLayout layout) {
    SlotRecord r;
    r.SurName = core::TrimAtControl(exam.surname);
    r.Name = core::TrimAtControl(exam.firstName);
    if (Upper(s.LangCode) == "RUS") r.Name += " " + core::TrimAtControl(exam.secondName);
    const std::string& sex = exam.sex == 1 ? s.SexText1 : exam.sex == 2 ? s.SexText2 : s.UnknownEntryText;
    r.SexBirstDate = exam.birthDay + "." + exam.birthMonth + "." + exam.birthYear + ", " + sex;
    r.Organ = Caption(s.ExamCaptions, exam.organNumber, 100);
    r.Projection = Caption(s.ProjectionCaptions, exam.projectionNumber, 10);
    r.XRayDate = DottedDate(exam.xrayDate);

    const OverlayGeometry& g = OverlayOf(layout);
    auto colour = [&](const TwipRect& at) {
        const Point p = SampleAt(at.left, at.top, layout);
        return std::to_string(TextColourOver(s.picture, p.x, p.y));
    };
    r.lkV = std::to_string(exam.kv);
    r.lkV_C = colour(g.kV);
    r.lmAs = std::to_string(exam.mas);
    r.lmAs_C = colour(g.mAs);
    // The mAs number is stored undivided; this value tells the tile overlay whether to show it in
    // tenths.
    r.ldiv = std::to_string(exam.masTenths);
    // Widened to 64 bits so that extreme display limits can't overflow the subtraction.
    r.lW = std::to_string(std::int64_t(s.DisplayMax) - s.DisplayMin);
    r.lW_C = colour(g.W);
    // The centre is summed as double for the same reason, and halves go to even: limits 0 and 5
    // give 2.
    r.lL = std::to_string(RoundEven((double(s.DisplayMin) + s.DisplayMax) / 2.0));
    r.lL_C = colour(g.L);
    r.Len1U = std::to_string(UnitLength(s.ImageResolution, s.FullResolutionMode, layout, s.PrintScale));
    r.Unit = s.LangCode == "Eng" ? s.DistanceUnitNameEng : s.DistanceUnitNameLang;
    r.Unit_C = colour(g.one);
    const Point bar = SampleAt(g.bar.x1, g.bar.y1, layout);
    r.Line_C = std::to_string(TextColourOver(s.picture, bar.x, bar.y));
    return r;
}

}  // namespace printing
