/*
 * Names the ini section and the bitmap of each print slot and moves a slot's values between memory
 * and the print data file. Writing takes every value as text and pairs it with its key by
 * position; reading looks the keys up by name and turns some values into numbers. No slot data is
 * kept here between calls, so a later read sees what the file holds.
 */
#include "workstation/printing/print_data_file.h"

#include "core/settings_snapshot.h"
#include "platform/sys/files.h"
#include "platform/sys/ini_batch.h"

namespace printing {

// One has a single section, so its slot number is ignored. Slot 1 is "PictureD1" in Two and
// "Picture1" in Four.
std::string SlotSection(PageLayout layout, int slot) {
    switch (layout) {
        case PageLayout::One:
            return "PictureE";
        case PageLayout::Two:
            return "PictureD" + std::to_string(slot);
        case PageLayout::Four:
            break;
    }
    return "Picture" + std::to_string(slot);
}

std::string PrintDataPath(const core::AppContext& ctx) { return ctx.AppPath + "\\TempPrint\\Inf_print.inp"; }

std::string SlotPicturePath(const core::AppContext& ctx, PageLayout layout, int slot) {
    const std::string folder = ctx.AppPath + "\\TempPrint\\picture_print";
    switch (layout) {
        case PageLayout::One:
            return folder + "E.bmp";
        case PageLayout::Two:
            return folder + "D" + std::to_string(slot) + ".bmp";
        case PageLayout::Four:
            break;
    }
    return folder + std::to_string(slot) + ".bmp";
}

const std::array<const char*, kSlotKeyCount>& SlotKeys() {
    static const std::array<const char*, kSlotKeyCount> keys = {
        "SurName", "Name",   "SexBirstDate", "Organ", "Projection", "XRayDate", "lkV",
        "lkV_C",   "lmAs",   "lmAs_C",       "ldiv",  "lW",         "lW_C",     "lL",
        "lL_C",    "Len1U",  "Unit",         "Unit_C", "Line_C"};
    return keys;
}

// The order must match SlotKeys, since WriteSlotRecord joins the two by index; a swap in one list
// would store values under the wrong keys. The pointers lead into `r` and are valid only while it
// lives.
std::array<const std::string*, kSlotKeyCount> SlotValues(const SlotRecord& r) {
    return {&r.SurName, &r.Name, &r.SexBirstDate, &r.Organ, &r.Projection, &r.XRayDate, &r.lkV,
            &r.lkV_C,   &r.lmAs, &r.lmAs_C,       &r.ldiv,  &r.lW,         &r.lW_C,     &r.lL,
            &r.lL_C,    &r.Len1U, &r.Unit,        &r.Unit_C, &r.Line_C};
}

// ldiv starts at "1", so a cleared slot differs from a missing section, for which ReadSlotRecord
// gives ldiv 0.
SlotRecord ClearedSlotRecord() {
    SlotRecord r;
    r.lkV = r.lkV_C = r.lmAs = r.lmAs_C = r.lW = r.lW_C = r.lL = r.lL_C = r.Len1U = r.Unit_C = r.Line_C = "0";
    r.ldiv = "1";
    return r;
}

bool WriteSlotRecord(const core::AppContext& ctx, PageLayout layout, int slot, const SlotRecord& record) {
    const std::string file = PrintDataPath(ctx);
    // Setting the archive attribute alone replaces the old set and so drops read-only, which would
    // block the write.
    if (platform::PathExists(file)) platform::SetAttributes(file, platform::kAttrArchive);
    const std::string section = SlotSection(layout, slot);
    const auto values = SlotValues(record);
    std::array<platform::ProfileKeyValue, kSlotKeyCount> entries;
    for (std::size_t k = 0; k < kSlotKeyCount; ++k) entries[k] = {SlotKeys()[k], *values[k]};
    return platform::WriteProfileStrings(file, section, entries, ctx.codePage);
}

// One snapshot serves all the keys. lkV, lW and lL stay text, but lmAs is read as a number, so
// text there comes back as 0.
SlotValuesRead ReadSlotRecord(const core::AppContext& ctx, PageLayout layout, int slot) {
    const core::SettingsSnapshot data(ctx, PrintDataPath(ctx));
    const std::string section = SlotSection(layout, slot);
    auto text = [&](const char* key) { return data.GetStr(section, key, ""); };
    auto number = [&](const char* key) { return data.GetInt(section, key, 0); };
    SlotValuesRead v;
    v.SurName = text("SurName");
    v.Name = text("Name");
    v.SexBirstDate = text("SexBirstDate");
    v.Organ = text("Organ");
    v.Projection = text("Projection");
    v.XRayDate = text("XRayDate");
    v.lkV = text("lkV");
    v.lkV_C = number("lkV_C");
    v.lmAs = number("lmAs");
    v.lmAs_C = number("lmAs_C");
    v.ldiv = number("ldiv");
    v.lW = text("lW");
    v.lW_C = number("lW_C");
    v.lL = text("lL");
    v.lL_C = number("lL_C");
    v.Len1U = number("Len1U");
    v.Unit = text("Unit");
    v.Unit_C = number("Unit_C");
    v.Line_C = number("Line_C");
    return v;
}

}  // namespace printing
