#pragma once
// What the start-up's screen test needs to know of the primary screen.
#include "core/startup.h"

core::ScreenMetrics PrimaryScreenMetrics();
