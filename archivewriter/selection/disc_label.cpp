/*
 * Joins a local time into the disc label: 15 March 2024, 14:37 gives "20240315143", where the last
 * 3 comes from the minute 37.
 */
#include "archivewriter/selection/disc_label.h"

#include "core/control_text.h"

namespace selection {

std::string MakeDiscLabel(const platform::LocalTime& t) {
    using core::ZeroPad;
    const std::string minute = ZeroPad(std::int16_t(t.minute), 2);
    return ZeroPad(std::int16_t(t.year), 4) + ZeroPad(std::int16_t(t.month), 2) + ZeroPad(std::int16_t(t.day), 2) +
           ZeroPad(std::int16_t(t.hour), 2) + minute.substr(0, 1);
}

}  // namespace selection
