/*
 * Draws the archive windows' search icon in code at 32 pixels and turns text files in the
 * station's code page into UTF-8.
 */
#include "workstation/archivedb_windows/window_texts.h"

#include <fstream>
#include <iterator>

#include "platform/sys/codepage.h"
#include "platform/sys/paths.h"
#include "workstation/pictures/button_pictures.h"

namespace archivedb {

QIcon ArchiveWindowIcon() { return QIcon(QPixmap::fromImage(pictures::SearchFace(32))); }

std::string ReadStationText(const core::AppContext& ctx, std::string_view path) {
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in) return "";
    // The extra parentheses keep this from being read as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::FromAnsi(bytes, ctx.codePage);
}

}  // namespace archivedb
