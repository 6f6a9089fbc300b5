#pragma once
// This console's marker file in the work folder, and the sweep of the temporary and lock
// files at exit (the examination locks themselves are the book's, exambook/exam_locks.h).
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/housekeeping.h"
#include "core/station_settings.h"

namespace shell {

// <WorkPath>\OnAss.tm_ for an assistant, else <WorkPath>\OnPhys.t<NN>.
std::string ConsoleMarkerPath(const core::AppContext& ctx, const core::StationSettings& s);
void ЗафиксироватьПользователя(const core::AppContext& ctx, const core::StationSettings& s,
                               core::DataMode mode);
void ОтпуститьПользователя(const core::AppContext& ctx, const core::StationSettings& s, core::DataMode mode);

// Up to 1000 files matching the pattern, first found first; a file that cannot be deleted
// stays first and uses up the attempts.
void DeleteMatching(std::string_view pattern);
// УдалитьTMPфайлы: <WorkPath>\*.tmp and <AppPath>\*.tmp (not for archive data or a physician).
void УдалитьTMPфайлы(const core::AppContext& ctx, const core::StationSettings& s, core::DataMode mode);
// УдалитьCвоиTMPфайлы: <WorkPath>\*.t<NN> and <AppPath>\*.t<NN> (not for archive data).
void УдалитьCвоиTMPфайлы(const core::AppContext& ctx, const core::StationSettings& s, core::DataMode mode);

}  // namespace shell
