#pragma once
// The files a quick view shows: the first text and the first picture of their candidates
// that exist.
#include <optional>
#include <string>

#include "archiveviewer/viewers/viewer_values.h"

namespace viewers {

// The six candidates of an examination under the big-examinations folder (yyyyMM are the
// identifier's characters 4 to 9).
void SetQuickViewPaths(ViewerValues& v, const std::string& bigExamsPath, const std::string& examId);

std::optional<std::string> QuickViewText(const ViewerValues& v);
std::optional<std::string> QuickViewPicture(const ViewerValues& v);

}  // namespace viewers
