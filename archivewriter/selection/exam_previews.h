#pragma once
// The 512 × 512 previews of the archive writer's list: the one its window shows for the
// selected row, the rebuild of the work folder's preview from the image, and the preview
// made for the disc image when the work folder has none.
#include <cstdint>
#include <string>
#include <string_view>

#include "archivewriter/common/writer_settings.h"
#include "core/app_context.h"

namespace selection {

// ListView_Exam_ItemClick: <WorkPath>\BMP\m<id>.bmp when it is there, else "" (Image1 empties).
std::string WorkPreviewOf(const core::AppContext& ctx, std::string_view id);

// Image1_DblClick: the preview rendered anew from <WorkPath>\IXO\<id>.ixo into the work
// folder; false (nothing changed) when the image is missing or does not open or render.
bool Image1_DblClick(const core::AppContext& ctx, std::string_view id);

// ВосстановитьPreview: the preview rendered into <TempDrive>\BMP and, with two drives, copied
// to the second. 1 when the first was written, else −1; `status` 1 only when every step was.
std::int32_t ВосстановитьPreview(const core::AppContext& ctx, const archivewriter::WriterSettings& s,
                                 std::string_view id, std::int32_t& status);

}  // namespace selection
