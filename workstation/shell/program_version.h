#pragma once
// The one version number of the programs, as the login and the main window show it.
#include "core/form_user.h"
#include "workstation/shell/workstation.h"

namespace shell {

inline constexpr core::ProgramVersion kProgramVersion{kProgramVersionMajor, kProgramVersionMinor, 1};

}  // namespace shell
