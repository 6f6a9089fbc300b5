/*
 * Builds the candidate paths of an examination's text and preview picture, then picks the first
 * that exists. SetQuickViewPaths has to run before the two lookups, which read only the stored
 * paths.
 */
#include "archiveviewer/viewers/quick_view_paths.h"

#include "core/file_helpers.h"

namespace viewers {

void SetQuickViewPaths(ViewerValues& v, const std::string& big, const std::string& id) {
    // Takes the fourth to ninth characters: "abc123456789" gives "123456". A shorter id gives an
    // empty folder name, and the paths without a month folder do not depend on it.
    const std::string month = id.size() >= 9 ? id.substr(3, 6) : std::string();
    v.QuickTxtMonthPath = big + "\\TXT\\" + month + "\\" + id + ".txt";
    v.QuickTxtPath = big + "\\TXT\\" + id + ".txt";
    v.QuickBmpMonthPath = big + "\\BMPS\\" + month + "\\s" + id + ".bmp";
    v.QuickGifMonthPath = big + "\\BMPS\\" + month + "\\s" + id + ".gif";
    v.QuickGifPath = big + "\\BMPS\\s" + id + ".gif";
    v.QuickBmpPath = big + "\\BMPS\\s" + id + ".bmp";
}

namespace {

// The list order is the priority, and unset paths are skipped.
std::optional<std::string> FirstExisting(std::initializer_list<const std::string*> candidates) {
    for (const std::string* c : candidates)
        if (!c->empty() && core::FileExists(*c) == 1) return *c;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> QuickViewText(const ViewerValues& v) {
    return FirstExisting({&v.QuickTxtMonthPath, &v.QuickTxtPath});
}

std::optional<std::string> QuickViewPicture(const ViewerValues& v) {
    // The month folder wins over the common one; BMP is preferred in the first, GIF in the second.
    return FirstExisting({&v.QuickBmpMonthPath, &v.QuickGifMonthPath, &v.QuickGifPath, &v.QuickBmpPath});
}

}  // namespace viewers
