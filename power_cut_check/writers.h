#pragma once
// The writers the power-cut check runs: the programs' own writers of files that matter,
// and two that leave out a sync on purpose, which the check must catch.
#include <string_view>
#include <vector>

#include "power_cut_check/power_cut_run.h"

namespace powercut {

const std::vector<Writer>& DurableWriters();
const std::vector<Writer>& NonDurableWriters();
const Writer* FindWriter(std::string_view name);

}  // namespace powercut
