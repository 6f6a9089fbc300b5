/*
 * Follows a print slot from exam record to overlay text. MakeSlotRecord turns a record and its
 * picture into strings, WriteSlotRecord stores them as a section of Inf_print.inp, ReadSlotRecord
 * brings them back partly as numbers, and OverlayFromSlot decides what the tile shows. The tests
 * take these steps singly and then chained, so a change of format in the writer has to be matched
 * in the reader. Text colours are chosen at the first step, from the picture under each label, and
 * travel through the file with the text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/app_context.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "testkit/temp_dir.h"
#include "workstation/printing/print_data_file.h"
#include "workstation/printing/print_slot_writer.h"
#include "workstation/printing/print_tile_overlay.h"

namespace printing_test {
namespace {

using printing::PageLayout;

struct PrintFolder {
    PrintFolder() {
        // TempPrint is made up front because the data file lives there. The file itself is not
        // created, which lets a test start with none.
        std::filesystem::create_directories(dir / "app" / "TempPrint");
        ctx.AppPath = (dir / "app").string();
        ctx.MainIniPath = ctx.AppPath + "/lumbra.ini";
    }
    std::filesystem::path DataFile() const { return dir / "app" / "TempPrint" / "Inf_print.inp"; }
    testkit::TempDir dir;
    core::AppContext ctx;
};

// Names are padded with spaces to 30 characters, as in 7 + 23 for the surname, so the tests also
// cover trimming. The organ and projection numbers lie beyond the caption lists on purpose, to
// exercise the wrapping.
examstore::ExamRecord Patient() {
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.surname = "Volkova" + std::string(23, ' ');
    r.firstName = "Anna" + std::string(26, ' ');
    r.secondName = "Petrovna" + std::string(22, ' ');
    r.birthDay = "05", r.birthMonth = "11", r.birthYear = "1960";
    r.sex = 2;
    r.organNumber = 101;  // wraps to 1
    r.projectionNumber = 12;  // wraps to 2
    r.xrayDate = "31012024";
    r.kv = 70, r.mas = 125, r.masTenths = 1;
    return r;
}

// One byte per pixel, row after row, so the pixel in row r and column c is at r * 708 + c.
std::vector<std::uint8_t> Grey(std::uint8_t level) {
    return std::vector<std::uint8_t>(printing::kSlotPictureSide * printing::kSlotPictureSide, level);
}

printing::SlotSource Source(const std::vector<std::uint8_t>& picture) {
    printing::SlotSource s;
    s.LangCode = "Rus";
    s.SexText1 = "M", s.SexText2 = "F";
    s.ExamCaptions = {"!?", "Chest", "Skull"};
    s.ProjectionCaptions = {"", "AP", "Lateral"};
    s.DistanceUnitNameLang = "cm", s.DistanceUnitNameEng = "sm";
    // These limits give a width of 3001 - 1000 = 2001 and a centre of 2000.5, a half that shows
    // how the writer rounds.
    s.DisplayMin = 1000, s.DisplayMax = 3001;
    s.ImageResolution = 5400;
    s.PrintScale = 1.45;
    s.picture = picture;
    return s;
}

// The length is the resolution over 100, halved unless full, halved again on the four-up page,
// then divided by the scale. For 5400 at 1.45 that is 54, 27, 18.6 and so 19. On the four-up page
// 13.5 is rounded to 14 before the division, giving 9.66 and so 10; dividing 13.5 directly would
// give 9.3 and so 9. A scale of 0 gives 0 instead of a division.
TEST(SlotWriter, UnitLengthFollowsTheWorkedExample) {
    struct Case {
        std::int32_t resolution;
        bool full;
        PageLayout layout;
        double scale;
        std::int32_t expected;
    };
    for (const Case c : {Case{5400, false, PageLayout::One, 1.45, 19},
                         {5400, false, PageLayout::Two, 1.45, 19},
                         {5400, false, PageLayout::Four, 1.45, 10},  // 13.5 rounds to the even 14
                         {0, false, PageLayout::One, 1.45, 19},      // below 1000: 5400
                         {999, false, PageLayout::Four, 1.45, 10},
                         {5400, true, PageLayout::One, 1.0, 54},
                         {5400, false, PageLayout::One, 1.0, 27},
                         {10000, false, PageLayout::One, 2.0, 25},
                         {5400, false, PageLayout::One, 0.0, 0}})
        EXPECT_EQ(printing::UnitLength(c.resolution, c.full, c.layout, c.scale), c.expected)
            << c.resolution << " " << c.full << " " << c.scale;
}

TEST(SlotWriter, TextColourFollowsTheMeanGreyUnderIt) {
    // The threshold sits between 127 and 128: a mean of 128 counts as light and takes black text,
    // while 127 takes the window colour.
    EXPECT_EQ(printing::TextColourOver(Grey(128), 16, 40), printing::kColourBlack);
    EXPECT_EQ(printing::TextColourOver(Grey(127), 16, 40), printing::kColourWindow);
    // Half of the block at 127, half at 129: the mean 128 is light.
    std::vector<std::uint8_t> split = Grey(127);
    for (int r = 0; r < 708; ++r)
        for (int c = 0; c < 708; ++c)
            if ((r + c) % 2 == 0) split[r * 708 + c] = 129;
    // The sampled block is 31 by 21 pixels, 651 in all. Starting where r + c is even, 326 of them
    // are 129 and 325 are 127, so the mean lies just above 128. From a start with odd r + c the
    // counts would swap and the mean would fall just below, so the coordinates matter.
    EXPECT_EQ(printing::TextColourOver(split, 100, 100), printing::kColourBlack);
    // A sample point past the picture's edge takes the last block inside it.
    std::vector<std::uint8_t> corner = Grey(0);
    // Only the last full block is white: it starts at column 708 - 31 = 677 and row 708 - 21 =
    // 687. A start of (700, 700) must be pulled back to that corner to see it.
    for (int r = 687; r < 708; ++r)
        for (int c = 677; c < 708; ++c) corner[r * 708 + c] = 255;
    EXPECT_EQ(printing::TextColourOver(corner, 700, 700), printing::kColourBlack);
}

TEST(SlotWriter, SectionCarriesTheRecordTheWindowAndTheColoursUnderEachLabel) {
    // Dark picture with light blocks under the 4-up kV label (32, 64) and scale bar (32, 416).
    std::vector<std::uint8_t> picture = Grey(20);
    // The pairs are x then y, while the index is built from row then column. Each light patch
    // covers exactly one sampled block, so the two labels over them get black and their neighbours
    // stay on dark.
    for (auto [x, y] : {std::pair{32, 64}, {32, 416}})
        for (int r = y; r < y + 21; ++r)
            for (int c = x; c < x + 31; ++c) picture[r * 708 + c] = 200;
    const printing::SlotRecord r = printing::MakeSlotRecord(Patient(), Source(picture), PageLayout::Four);
    EXPECT_EQ(r.SurName, "Volkova");
    EXPECT_EQ(r.Name, "Anna Petrovna");
    EXPECT_EQ(r.SexBirstDate, "05.11.1960, F");
    // Organ 101 wraps to 1 and projection 12 to 2, which pick "Chest" and "Lateral" from the
    // caption lists.
    EXPECT_EQ(r.Organ, "Chest");
    EXPECT_EQ(r.Projection, "Lateral");
    EXPECT_EQ(r.XRayDate, "31.01.2024");
    EXPECT_EQ(r.lkV, "70");
    // The exposure is stored undivided: lmAs keeps 125, and ldiv 1 tells the reader that the last
    // digit is tenths.
    EXPECT_EQ(r.lmAs, "125");
    EXPECT_EQ(r.ldiv, "1");
    EXPECT_EQ(r.lW, "2001");
    EXPECT_EQ(r.lL, "2000");  // 2000.5 to the even neighbour
    EXPECT_EQ(r.Len1U, "10");
    EXPECT_EQ(r.Unit, "cm");
    EXPECT_EQ(r.lkV_C, "0");
    EXPECT_EQ(r.Line_C, "0");
    // The window colour is stored as a signed 32-bit decimal, hence the minus sign. The reader has
    // to accept negative numbers here.
    for (const std::string* dark : {&r.lmAs_C, &r.lW_C, &r.lL_C, &r.Unit_C}) EXPECT_EQ(*dark, "-2147483643");

    printing::SlotSource other = Source(picture);
    other.DisplayMax = 3003;
    // The centre is now (1000 + 3003) / 2 = 2001.5 and goes up to 2002, whereas 2000.5 went down
    // to 2000. Together they pin rounding of halves to the even number, which neither case could
    // show alone.
    EXPECT_EQ(printing::MakeSlotRecord(Patient(), other, PageLayout::One).lL, "2002");
}

TEST(SlotWriter, NameUnitSexAndDateByLanguageAndRecord) {
    const std::vector<std::uint8_t> picture = Grey(128);
    struct Case {
        const char* lang;
        const char* name;
        const char* unit;
    };
    // The two rules compare the language differently. "rus" still adds the second name, so case is
    // ignored there, but the English unit needs exactly "Eng" and "ENG" falls back to the other
    // unit.
    for (const Case c : {Case{"Rus", "Anna Petrovna", "cm"}, {"rus", "Anna Petrovna", "cm"},
                         {"Eng", "Anna", "sm"}, {"ENG", "Anna", "cm"}, {"Deu", "Anna", "cm"}}) {
        printing::SlotSource s = Source(picture);
        s.LangCode = c.lang;
        const printing::SlotRecord r = printing::MakeSlotRecord(Patient(), s, PageLayout::Two);
        EXPECT_EQ(r.Name, c.name) << c.lang;
        EXPECT_EQ(r.Unit, c.unit) << c.lang;
    }
    examstore::ExamRecord odd = Patient();
    odd.sex = 3;
    odd.xrayDate = std::string(8, ' ');
    // -1 wraps to 99, beyond the three captions, so the organ must come out empty and not read
    // past the list.
    odd.organNumber = -1;
    odd.masTenths = 0;
    const printing::SlotRecord r = printing::MakeSlotRecord(odd, Source(picture), PageLayout::One);
    EXPECT_EQ(r.SexBirstDate, "05.11.1960, !?");
    // A blank date keeps its separators: two spaces, a dot, two spaces, a dot, four spaces. It is
    // not turned into an empty string.
    EXPECT_EQ(r.XRayDate, "  .  .    ");
    EXPECT_EQ(r.Organ, "");  // no caption for 99
    EXPECT_EQ(r.ldiv, "0");
}

TEST(PrintDataFile, OneFillWritesItsSectionsNineteenKeysInOrderAndNothingElse) {
    PrintFolder f;
    const std::vector<std::uint8_t> picture = Grey(200);
    const printing::SlotRecord other = printing::MakeSlotRecord(Patient(), Source(picture), PageLayout::Four);
    for (int slot = 0; slot < 4; ++slot) ASSERT_TRUE(printing::WriteSlotRecord(f.ctx, PageLayout::Four, slot, other));
    // The one-up section is written last, so it follows the four slots in the file. Refilling slot
    // 2 later must leave these trailing bytes alone.
    ASSERT_TRUE(printing::WriteSlotRecord(f.ctx, PageLayout::One, 0, printing::ClearedSlotRecord()));
    // The raw bytes are kept, not parsed values, so that a change in key order, line ends or other
    // sections would show.
    const std::string before = testkit::ReadBytes(f.DataFile());

    examstore::ExamRecord second = Patient();
    second.surname = "Orlov";
    const printing::SlotRecord filled = printing::MakeSlotRecord(second, Source(picture), PageLayout::Four);
    ASSERT_TRUE(printing::WriteSlotRecord(f.ctx, PageLayout::Four, 2, filled));

    // Sections in the order they were made; the filled one holds its 19 keys in order.
    const std::string after = testkit::ReadBytes(f.DataFile());
    std::string expected;
    for (int slot = 0; slot < 4; ++slot) {
        // Slot 2 is rewritten where it stands, so the sections keep their order and only this one
        // takes its values from the new record.
        const printing::SlotRecord& r = slot == 2 ? filled : other;
        expected += "[Picture" + std::to_string(slot) + "]\r\n";
        const auto values = printing::SlotValues(r);
        for (std::size_t k = 0; k < printing::kSlotKeyCount; ++k)
            expected += std::string(printing::SlotKeys()[k]) + "=" + *values[k] + "\r\n";
    }
    EXPECT_EQ(after.substr(0, expected.size()), expected);
    EXPECT_EQ(after.substr(expected.size()), before.substr(before.find("[PictureE]")));
    EXPECT_NE(after.find("SurName=Orlov"), std::string::npos);
    // The file holds the golden key lines of the cleared section.
    EXPECT_NE(before.find("[PictureE]\r\nSurName=\r\nName=\r\nSexBirstDate=\r\nOrgan=\r\nProjection=\r\nXRayDate=\r\n"
                          "lkV=0\r\nlkV_C=0\r\nlmAs=0\r\nlmAs_C=0\r\nldiv=1\r\nlW=0\r\nlW_C=0\r\nlL=0\r\nlL_C=0\r\n"
                          "Len1U=0\r\nUnit=\r\nUnit_C=0\r\nLine_C=0\r\n"),
              std::string::npos)
        << before;
}

TEST(PrintDataFile, AReadOnlyFileIsWrittenAndReadsBackAsTheWriterLeftIt) {
    PrintFolder f;
    const std::vector<std::uint8_t> picture = Grey(60);
    ASSERT_TRUE(printing::WriteSlotRecord(f.ctx, PageLayout::Two, 1, printing::ClearedSlotRecord()));
    // The earlier write creates the file so that it can be marked read-only. The next write must
    // still succeed and replace the cleared values.
    ASSERT_TRUE(platform::SetAttributes(f.DataFile().string(), platform::kAttrReadOnly));
    const printing::SlotRecord r = printing::MakeSlotRecord(Patient(), Source(picture), PageLayout::Two);
    ASSERT_TRUE(printing::WriteSlotRecord(f.ctx, PageLayout::Two, 1, r));
    const printing::SlotValuesRead v = printing::ReadSlotRecord(f.ctx, PageLayout::Two, 1);
    EXPECT_EQ(v.SurName, "Volkova");
    EXPECT_EQ(v.lkV, "70");
    // lmAs, ldiv, Len1U and the colours come back as numbers, while lkV and lW stay text, so an
    // unusable kV string reaches OverlayFromSlot unchanged.
    EXPECT_EQ(v.lmAs, 125);
    EXPECT_EQ(v.ldiv, 1);
    EXPECT_EQ(v.lW, "2001");
    EXPECT_EQ(v.Len1U, 19);
    EXPECT_EQ(v.lkV_C, printing::kColourWindow);
    EXPECT_EQ(v.Line_C, printing::kColourWindow);
}

TEST(TileOverlay, ExposureLinesShowOnlyForUsableValues) {
    struct Case {
        const char* lkV;
        std::int32_t lmAs, ldiv;
        bool kV;
        const char* mAs;  // nullptr: hidden
    };
    // The two lines are judged separately: an empty kV hides its own line while "10.0 mAs" still
    // shows. The kV text must be a usable number other than zero, so "x" and "1e20" are hidden.
    // With ldiv 1 the last digit is tenths, making 5 into "0.5 mAs"; with ldiv 0 the value is
    // shown whole.
    for (const Case c : {Case{"0", 0, 1, false, nullptr}, {"", 100, 1, false, "10.0 mAs"}, {"x", 100, 0, false, "100 mAs"},
                         {"70", 125, 1, true, "12.5 mAs"}, {"70", 5, 1, true, "0.5 mAs"}, {"1e20", 1, 0, false, "1 mAs"}}) {
        printing::SlotValuesRead v;
        v.lkV = c.lkV, v.lmAs = c.lmAs, v.ldiv = c.ldiv, v.lkV_C = 7, v.lmAs_C = 8;
        const printing::TileOverlay t = printing::OverlayFromSlot(v, true);
        EXPECT_EQ(t.kV.visible, c.kV) << c.lkV;
        if (c.kV) {
            EXPECT_EQ(t.kV.text, std::string(c.lkV) + " kV");
        }
        EXPECT_EQ(t.mAs.visible, c.mAs != nullptr) << c.lmAs;
        if (c.mAs) {
            EXPECT_EQ(t.mAs.text, c.mAs);
            EXPECT_EQ(t.mAs.colour, 8);
        }
    }
}

TEST(TileOverlay, WithoutExposureSettingsOnlyTheDataLinesAreFilled) {
    printing::SlotValuesRead v;
    v.SurName = "Volkova", v.XRayDate = "31.01.2024", v.lkV = "70", v.lmAs = 125, v.Len1U = 19;
    const printing::TileOverlay t = printing::OverlayFromSlot(v, false);
    EXPECT_EQ(t.lines[0], "Volkova");
    EXPECT_EQ(t.lines[5], "31.01.2024");
    for (const auto* item : {&t.kV, &t.mAs, &t.W, &t.L, &t.one, &t.unit}) EXPECT_FALSE(item->visible);
    // The bar is hidden although Len1U is 19, so the flag decides and not the length.
    EXPECT_FALSE(t.barVisible);
}

TEST(TileOverlay, AClearedSectionReadsBackAsAnEmptyTileWithZeroWindow) {
    PrintFolder f;
    const std::vector<std::uint8_t> picture = Grey(128);
    // The slot is filled first, so that any value the clearing failed to overwrite would show up
    // below.
    ASSERT_TRUE(printing::WriteSlotRecord(f.ctx, PageLayout::Four, 3,
                                          printing::MakeSlotRecord(Patient(), Source(picture), PageLayout::Four)));
    ASSERT_TRUE(printing::WriteSlotRecord(f.ctx, PageLayout::Four, 3, printing::ClearedSlotRecord()));
    const printing::TileOverlay t = printing::OverlayFromSlot(printing::ReadSlotRecord(f.ctx, PageLayout::Four, 3), true);
    for (const std::string& line : t.lines) EXPECT_EQ(line, "");
    EXPECT_FALSE(t.kV.visible);
    EXPECT_FALSE(t.mAs.visible);
    // A zero window is still shown, unlike a zero kV or mAs, which hides its line.
    EXPECT_EQ(t.W.text, "W: 0");
    EXPECT_EQ(t.L.text, "L: 0");
    EXPECT_EQ(t.unit.text, "");
    // A cleared section leaves the bar visible with length 0, so code that draws it has to cope
    // with a zero width.
    EXPECT_TRUE(t.barVisible);
    EXPECT_EQ(t.barLength, 0);

    // No file at all: the same empty tile, every colour black.
    PrintFolder none;
    const printing::TileOverlay missing =
        printing::OverlayFromSlot(printing::ReadSlotRecord(none.ctx, PageLayout::One, 0), true);
    // Without a file the width text is empty, not "0", so the label is just its prefix. That is
    // the one way these overlays differ from a cleared section among the values checked here.
    EXPECT_EQ(missing.W.text, "W: ");
    EXPECT_EQ(missing.barColour, printing::kColourBlack);
}

}  // namespace
}  // namespace printing_test
