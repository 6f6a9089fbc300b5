#pragma once
// The label of an archive disc: year, month, day and hour, then the first digit of the
// minute, so two discs made within the same ten minutes of an hour would share a label.
#include <string>

#include "platform/sys/clock.h"

namespace selection {

std::string MakeDiscLabel(const platform::LocalTime& t);

}  // namespace selection
