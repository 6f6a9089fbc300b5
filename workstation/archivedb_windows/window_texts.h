#pragma once
// Small pieces the archive windows share: their icon and the station's text files.
#include <QIcon>
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace archivedb {

QIcon ArchiveWindowIcon();

// A text file in the station's code page, as UTF-8; "" when it cannot be read.
std::string ReadStationText(const core::AppContext& ctx, std::string_view path);

}  // namespace archivedb
