#pragma once
// Reads RTF into the document model. Old reports and reports of other word processors
// are read for their text, formats and pictures only: an embedded object gives its result
// picture, a field its result text; nothing embedded is run and no link is fetched.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/rtf_document.h"

namespace platform::rtf {

// Nothing when the bytes are not RTF or are damaged (unbalanced, cut off, nested beyond
// any real document); `why` then tells what was found.
std::optional<Document> ReadRtf(std::string_view bytes, std::string* why = nullptr);

}  // namespace platform::rtf
