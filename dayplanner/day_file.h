#pragma once
// A planner day file <AppPath>\Calendar\Cal<year>_<MM>_<DD>.dat: a 32-bit count, then that
// many 100-byte tasks (reminder flag, two-digit hour and minute, 95 blank-padded characters
// in the station's code page). The workstation's planner and the archive viewer's diary
// read and write it by these rules: a save goes through a temporary file and a rename, a
// count that the file cannot hold is cut to what it holds, and a damaged file is kept
// beside as a ".bad" copy before anything replaces it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/codepage.h"

namespace dayplanner {

inline constexpr std::size_t kTaskBytes = 100;
inline constexpr std::size_t kTextChars = 95;

struct PlannerTaskRecord {
    bool remind = false;
    std::string hour = "00";    // two digits
    std::string minute = "00";  // two digits
    std::string text;           // UTF-8, at most 95 characters kept
    bool operator==(const PlannerTaskRecord&) const = default;
};

// "Cal2006_03_07.dat"; the note has the same name with ".rtf".
std::string DayFileName(int year, int month, int day);
std::string NoteFileName(int year, int month, int day);

std::string EncodeDay(const std::vector<PlannerTaskRecord>& tasks, platform::CodePage cp);

struct DecodedDay {
    std::vector<PlannerTaskRecord> tasks;
    bool damaged = false;  // shorter than its count says, or not even a count
};
DecodedDay DecodeDay(std::string_view bytes, platform::CodePage cp);

// A missing file is a day without tasks. A damaged one gives what it holds and is kept as
// <file>.bad (the first damaged copy is not overwritten by a later one).
DecodedDay LoadDay(const std::string& file, platform::CodePage cp);
// No task: the file is deleted. Otherwise written whole or not at all; false on failure.
bool SaveDay(const std::string& file, const std::vector<PlannerTaskRecord>& tasks, platform::CodePage cp);

}  // namespace dayplanner
