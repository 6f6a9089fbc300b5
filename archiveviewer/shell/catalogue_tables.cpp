/*
 * Turns one folder's catalogue into the arrays and counts of a CatalogueTables, and searches those
 * arrays in reverse to get from a shown name to its number. Each loader opens its own
 * CatalogueSource and writes to the table it is given. A lookup sees what was last loaded into
 * v.work or v.location, so loading has to come first. The default rotation uses neither table: it
 * is read from the organ program files or the settings on each call.
 */
#include "archiveviewer/shell/catalogue_tables.h"

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "core/settings_reading.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini_batch.h"

namespace archiveviewer {

namespace {

std::string Two(int n) { return core::ZeroPad(std::int16_t(n), 2); }

// One catalogue read in one pass: organ.ini (engorgan.ini when the language is exactly
// "Eng") of the folder, else the workstation main window's language file.
class CatalogueSource {
  public:
    // The choice is made once for the whole file: a key missing from an existing folder catalogue
    // reads as empty and is not looked up in the language file.
    CatalogueSource(const Viewer& v, std::string_view folder) : cp_(v.ctx.codePage) {
        const bool english = v.ctx.LangCode == "Eng";
        const std::string catalogue = std::string(folder) + (english ? "\\Exams\\engorgan.ini" : "\\Exams\\organ.ini");
        const std::string file = core::FileExists(catalogue) == 1
                                     ? catalogue
                                     : v.ctx.AppPath + "\\Lang\\Form_Main." + v.ctx.LangCode;
        text_ = platform::ProfileText::Read(file);
    }
    // Cut at the first control character, left-trimmed; "" when missing.
    std::string Get(std::string_view section, const std::string& key) const {
        std::string out;
        text_.GetString(section, key, "", out, cp_);
        return core::TrimAtControl(out);
    }

  private:
    platform::CodePage cp_;
    platform::ProfileText text_;
};

}  // namespace

std::int32_t LoadExamProjectionIcons(const Viewer& v, std::string_view folder, CatalogueTables& t) {
    const CatalogueSource src(v, folder);
    std::int32_t count = 0;
    for (int e = 0; e < 100; ++e) {
        for (int p = 0; p < 10; ++p) {
            std::string icon = src.Get("IconEP", "ExamProjectionIcon" + Two(e) + "_" + Two(p));
            // Three characters of the code page, blank-filled.
            std::string bytes = platform::ToAnsi(icon, v.ctx.codePage).substr(0, 3);
            // AB gets one trailing blank, ABCD becomes ABC, and a missing code becomes three
            // blanks, which the test below replaces with NPR.
            bytes.resize(3, ' ');
            icon = platform::FromAnsi(bytes, v.ctx.codePage);
            if (core::TrimAtControl(icon).empty()) {
                icon = "NPR";
            } else {
                ++count;
            }
            t.icons[std::size_t(e)][std::size_t(p)] = icon;
        }
    }
    return count;
}

std::int32_t LoadExamCaptions(const Viewer& v, std::string_view folder, CatalogueTables& t) {
    const CatalogueSource src(v, folder);
    t.examCaptions[0] = "! No data";
    for (int n = 1; n < 100; ++n) t.examCaptions[std::size_t(n)] = src.Get("Examinations", "ExamCaption" + Two(n));
    // 99 is the last index filled above, so NumExam 120 gives 99. All captions are read whatever
    // the count is; it limits how far FindCaptionNumber searches.
    t.examCount = std::min(core::SettingTextToInt(src.Get("Examinations", "NumExam")).value_or(1), 99);
    return t.examCount;
}

std::int32_t LoadProjectionCaptions(const Viewer& v, std::string_view folder, CatalogueTables& t) {
    const CatalogueSource src(v, folder);
    t.projectionCaptions[0] = "! No data";
    for (int n = 1; n < 10; ++n)
        t.projectionCaptions[std::size_t(n)] = src.Get("Projection", "ProjectionCaption" + Two(n));
    if (const auto n = core::SettingTextToInt(src.Get("Projection", "NumProjection"))) t.projectionCount = std::min(*n, 9);
    return t.projectionCount;
}

// The loaders get v as const and its own member v.work as output. That works because they read
// only v.ctx, never the tables, through v.
void LoadWorkCatalogue(Viewer& v) {
    LoadExamProjectionIcons(v, v.ctx.WorkPath, v.work);
    LoadExamCaptions(v, v.ctx.WorkPath, v.work);
    LoadProjectionCaptions(v, v.ctx.WorkPath, v.work);
}

void LoadLocationCatalogue(Viewer& v, std::string_view folder) {
    LoadExamProjectionIcons(v, folder, v.location);
    LoadExamCaptions(v, folder, v.location);
    LoadProjectionCaptions(v, folder, v.location);
}

// The count is the number of the last caption, not a size, hence i <= count; size keeps the index
// inside the array. Entry 0 takes part, so "! No data" gives 0. An empty name matches the first
// empty caption in range, and duplicates give the lowest number.
std::int32_t FindCaptionNumber(const std::string* captions, std::size_t size, std::int32_t count,
                               std::string_view name) {
    const std::string wanted = platform::UpperText(core::TrimAtControl(name));
    for (std::int32_t i = 0; i <= count && std::size_t(i) < size; ++i)
        if (platform::UpperText(core::TrimAtControl(captions[i])) == wanted) return i;
    return -1;
}

std::int32_t НайтиНомерОрганаWork(const Viewer& v, std::string_view name) {
    return FindCaptionNumber(v.work.examCaptions.data(), v.work.examCaptions.size(), v.work.examCount, name);
}
std::int32_t НайтиНомерПроекцииWork(const Viewer& v, std::string_view name) {
    return FindCaptionNumber(v.work.projectionCaptions.data(), v.work.projectionCaptions.size(),
                             v.work.projectionCount, name);
}
std::int32_t НайтиНомерОргана(const Viewer& v, std::string_view name) {
    return FindCaptionNumber(v.location.examCaptions.data(), v.location.examCaptions.size(), v.location.examCount,
                             name);
}
std::int32_t НайтиНомерПроекции(const Viewer& v, std::string_view name) {
    return FindCaptionNumber(v.location.projectionCaptions.data(), v.location.projectionCaptions.size(),
                             v.location.projectionCount, name);
}

// The first organ file that exists decides, even when its value is 0. For e = 7 and p = 3 the
// order is OrganAuto07_03.ini, OrganAuto07_01.ini, OrganAutoOther.ini, then RotateDefault07_03 of
// the settings.
std::int32_t OrganRotateDefaultBasic(const Viewer& v, std::int32_t e, std::int32_t p) {
    if (e < 0 || p < 0) return 0;
    const std::string organ = v.ctx.AppPath + "\\Organ\\";
    const std::string ee = Two(e), pp = Two(p);
    for (const std::string& file :
         {organ + "OrganAuto" + ee + "_" + pp + ".ini", organ + "OrganAuto" + ee + "_01.ini", organ + "OrganAutoOther.ini"}) {
        if (core::FileExists(file) == 1) return core::IniFileGetIntSave(v.ctx, "View", "RotateDefault", 0, file);
    }
    // -1 stands for a key that is not set, so a stored -1 gives 0 as well.
    const std::int32_t r = core::IniGetInt(v.ctx, "Preprocessing", "RotateDefault" + ee + "_" + pp, -1);
    return r == -1 ? 0 : r;
}

}  // namespace archiveviewer
