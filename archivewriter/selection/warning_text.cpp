/*
 * Keeps the warning list in memory as one text and as coloured lines; the heading is only in the
 * text.
 */
#include "archivewriter/selection/disc_build_env.h"

namespace selection {

void WarningText::Restart(const std::string& heading) {
    text_ = heading + "\r\n\r\n";
    lines_.clear();
}

void WarningText::AppendLine(const std::string& line, LineColour colour) {
    text_ += line + "\r\n";
    lines_.push_back({line, colour});
}

}  // namespace selection
