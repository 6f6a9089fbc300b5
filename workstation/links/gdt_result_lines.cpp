/*
 * Builds the single lines from which result records are put together, out of an examination
 * record, the station's captions and the [Network] settings. Stored texts are first brought to a
 * fixed width by Stored, so that date and time parts can be cut out by position even when the text
 * is short or empty. The layout is passed in, so a caller should read it once with ResultLayout
 * and use it for all lines of one record.
 */
#include "workstation/links/gdt_result_lines.h"

#include <cstdio>

#include "core/control_text.h"
#include "core/settings_access.h"
#include "core/transliteration.h"
#include "workstation/examstore/store_messages.h"

namespace links {

namespace {

// The stored characters from `from` on, `count` of them, read as a number the way the
// station reads typed numbers: leading blanks skipped, digits up to the first other
// character, 0 when there is none.
int StoredNumber(const std::string& text, std::size_t from, std::size_t count) {
    // The padding makes the text at least `from + count` long, so substr cannot throw on a short
    // or empty field.
    const std::string part = Stored(text, from + count).substr(from, count);
    // With nothing but blanks this is npos, the loop does not run and the result is 0; " 7" gives
    // 7 and "1x" gives 1.
    std::size_t i = part.find_first_not_of(' ');
    int n = 0;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i) n = n * 10 + (part[i] - '0');
    return n;
}

std::string Two(int n) { return core::ZeroPad(static_cast<std::int16_t>(n % 100), 2); }

std::string Caption(std::span<const std::string> captions, std::int32_t index) {
    // An examination outside the catalogue has no caption; its record goes out without one.
    if (index < 0 || static_cast<std::size_t>(index) >= captions.size()) return {};
    return core::TrimAtControl(captions[std::size_t(index)]);
}

}  // namespace

void GdtStation::Critical(std::string_view code) const {
    examstore::ShowBox(ctx, ctx.ErrorText + std::string(code) + ctx.RebootText, platform::ui::MsgIcon::Critical);
}

// Width counts UTF-8 characters, not bytes: a three-letter Cyrillic text at width 5 becomes six
// bytes of letters and two blanks. Longer texts are cut between characters, never inside one.
std::string Stored(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t chars = 0, i = 0;
    while (i < text.size() && chars < width) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        out.append(text.substr(i, n));
        i += n;
        ++chars;
    }
    return out + std::string(width - chars, ' ');
}

GdtLayout ResultLayout(const core::AppContext& ctx) {
    return core::IniGetInt(ctx, "Network", "NoSendAddData", 0) == 0 ? GdtLayout::Coded : GdtLayout::Plain;
}

std::vector<GdtLine> GdtResultHeader(const GdtStation& st, std::string_view sender, const examstore::ExamRecord& r) {
    const std::string receiver = core::IniGetStr(st.ctx, "Network", "AnsButCaption", "");
    // The 8100 content stays empty here because GdtRecordText fills in the length.
    return {{"8000", "6310"},
            {"8100", ""},
            {"8315", core::TransliterateIfEnabled(st.ctx, receiver)},
            {"8316", std::string(sender)},
            {"9218", "01.00"},
            {"3000", core::TransliterateIfEnabled(st.ctx, Stored(r.historyNumber, 10))}};
}

// Day, month and time parts go through numbers, so blanks become zeros, while the year is copied
// as stored. A time of "08091045" gives "08:09:10,45".
std::string XRayStampText(const examstore::ExamRecord& r) {
    return Two(StoredNumber(r.xrayDate, 0, 2)) + "." + Two(StoredNumber(r.xrayDate, 2, 2)) + "." +
           Stored(r.xrayDate, 8).substr(4, 4) + " " + Two(StoredNumber(r.xrayTime, 0, 2)) + ":" +
           Two(StoredNumber(r.xrayTime, 2, 2)) + ":" + Two(StoredNumber(r.xrayTime, 4, 2)) + "," +
           Two(StoredNumber(r.xrayTime, 6, 2));
}

GdtLine ResultText(GdtLayout layout, std::string_view subCode, std::string_view text) {
    return {"6228", (layout == GdtLayout::Coded ? std::string(subCode) : std::string()) + std::string(text)};
}

GdtLine XRayDateTimeLine(const examstore::ExamRecord& r, GdtLayout layout) {
    return ResultText(layout, "5003", "X-Ray date & time: " + XRayStampText(r));
}

GdtLine OrganLine(const GdtStation& st, const examstore::ExamRecord& r, GdtLayout layout) {
    // A missing caption leaves its side empty but the slash stays, so the two parts can still be
    // told apart.
    const std::string text = "Organ:  " + Caption(st.examCaptions, r.organNumber) + "/" +
                             Caption(st.projectionCaptions, r.projectionNumber);
    return ResultText(layout, "5000", core::TransliterateIfEnabled(st.ctx, text));
}

GdtLine XRayIdLine(const examstore::ExamRecord& r, GdtLayout layout) {
    return ResultText(layout, "5010", "X-Ray ID: " + core::TrimAtControl(r.ExamId));
}

// Does not use ResultText, since the label "Code:" belongs to the coded layout only: "A12" gives
// "8900Code:A12" coded and plain "A12" otherwise.
GdtLine RequestCodeLine(const examstore::ExamRecord& r, GdtLayout layout) {
    const std::string code = core::TrimAtControl(r.requestId);
    return {"6228", layout == GdtLayout::Coded ? "8900Code:" + code : code};
}

GdtLine XRayDateLine(const examstore::ExamRecord& r) { return {"6200", Stored(r.xrayDate, 8)}; }

// Padded to the full identifier width, unlike XRayIdLine, which trims the same value for reading.
GdtLine ExamIdLine(const examstore::ExamRecord& r) { return {"6325", Stored(r.ExamId, examstore::kExamIdLength)}; }

}  // namespace links
