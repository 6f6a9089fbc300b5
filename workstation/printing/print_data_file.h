#pragma once
// The print data file TempPrint\Inf_print.inp: one ini section of 19 keys for every slot
// of every page layout, with the texts and numbers printed around and on that slot's
// picture. The slot pictures lie beside it. Both stay between program runs, so a composed
// 2-up or 4-up page lasts until it is cleared or filled anew.
#include <array>
#include <cstdint>
#include <string>

#include "core/app_context.h"

namespace printing {

enum class PageLayout { One, Two, Four };

inline constexpr int SlotCount(PageLayout layout) {
    return layout == PageLayout::One ? 1 : layout == PageLayout::Two ? 2 : 4;
}

// PictureE; PictureD0, PictureD1; Picture0 … Picture3.
std::string SlotSection(PageLayout layout, int slot);
// picture_printE.bmp; picture_printD<i>.bmp; picture_print<i>.bmp, under AppPath\TempPrint.
std::string SlotPicturePath(const core::AppContext& ctx, PageLayout layout, int slot);
std::string PrintDataPath(const core::AppContext& ctx);

// Colour codes of the texts over a picture: black, or the window-background colour
// (&H80000005, light in the standard scheme), as signed 32-bit values.
inline constexpr std::int32_t kColourBlack = 0;
inline constexpr std::int32_t kColourWindow = static_cast<std::int32_t>(0x80000005u);

// A slot's section as it is written: every value as its text.
struct SlotRecord {
    std::string SurName, Name, SexBirstDate, Organ, Projection, XRayDate;
    std::string lkV, lkV_C, lmAs, lmAs_C, ldiv, lW, lW_C, lL, lL_C, Len1U, Unit, Unit_C, Line_C;

    bool operator==(const SlotRecord&) const = default;
};

inline constexpr std::size_t kSlotKeyCount = 19;
// The keys in the order they are written.
const std::array<const char*, kSlotKeyCount>& SlotKeys();
std::array<const std::string*, kSlotKeyCount> SlotValues(const SlotRecord& record);

// What an emptied slot holds: texts "", numbers "0", ldiv "1".
SlotRecord ClearedSlotRecord();

// Writes the 19 keys in order into the slot's section; a read-only file is made writable
// first, the file and section are made when missing, other sections keep their bytes.
// False when a key could not be written (the previous value then stays).
bool WriteSlotRecord(const core::AppContext& ctx, PageLayout layout, int slot, const SlotRecord& record);

// A section as the page takes it: texts cut at their first control character and
// trimmed (default ""), numbers 0 unless they are numbers below 2147483640.
struct SlotValuesRead {
    std::string SurName, Name, SexBirstDate, Organ, Projection, XRayDate;
    std::string lkV, lW, lL, Unit;
    std::int32_t lkV_C = 0, lmAs = 0, lmAs_C = 0, ldiv = 0, lW_C = 0, lL_C = 0, Len1U = 0, Unit_C = 0, Line_C = 0;

    bool operator==(const SlotValuesRead&) const = default;
};

SlotValuesRead ReadSlotRecord(const core::AppContext& ctx, PageLayout layout, int slot);

}  // namespace printing
