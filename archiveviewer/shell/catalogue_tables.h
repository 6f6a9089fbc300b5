#pragma once
// Examination and projection names and icon codes from the catalogue of the place the
// examinations come from (\Exams\organ.ini, \Exams\engorgan.ini in English, else the
// workstation main window's language file), the lookups from a shown name back to its
// number, and the default rotation of an examination and projection.
#include <cstdint>
#include <string>
#include <string_view>

#include "archiveviewer/shell/viewer.h"

namespace archiveviewer {

// Each reader fills `t` from the catalogue of `folder` and gives its count: the icon reader
// the number of non-empty icon codes, the caption readers NumExam (1 when it is no number,
// 99 at most) and NumProjection (9 at most; one that is no number leaves the count).
std::int32_t LoadExamProjectionIcons(const Viewer& v, std::string_view folder, CatalogueTables& t);
std::int32_t LoadExamCaptions(const Viewer& v, std::string_view folder, CatalogueTables& t);
std::int32_t LoadProjectionCaptions(const Viewer& v, std::string_view folder, CatalogueTables& t);

// The working folder's tables (after the login) and those of a list's own folder.
void LoadWorkCatalogue(Viewer& v);
void LoadLocationCatalogue(Viewer& v, std::string_view folder);

// The first entry 0 … count equal to the name (both trimmed, letter case ignored), −1.
std::int32_t FindCaptionNumber(const std::string* captions, std::size_t size, std::int32_t count,
                               std::string_view name);
std::int32_t НайтиНомерОрганаWork(const Viewer& v, std::string_view name);
std::int32_t НайтиНомерПроекцииWork(const Viewer& v, std::string_view name);
std::int32_t НайтиНомерОргана(const Viewer& v, std::string_view name);
std::int32_t НайтиНомерПроекции(const Viewer& v, std::string_view name);

// [View] RotateDefault of the examination's organ program (OrganAuto<EE>_<PP>.ini, else
// its projection 01, else OrganAutoOther.ini; a missing key is added as 0), else
// [Preprocessing] RotateDefault<EE>_<PP> of the settings; 0 when none or e or p < 0.
std::int32_t OrganRotateDefaultBasic(const Viewer& v, std::int32_t e, std::int32_t p);

}  // namespace archiveviewer
