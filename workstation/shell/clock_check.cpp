/*
 * Compares the clock at start-up with the stamp the previous start left in [MAIN] CurSec and asks
 * the user when that stamp lies too far ahead. The comparison runs in UTC seconds; local time
 * serves only for the message text.
 */
#include "workstation/shell/clock_check.h"

#include <charconv>
#include <string>

#include "core/control_text.h"
#include "core/settings_access.h"
#include "platform/sys/ini.h"
#include "workstation/examstore/store_messages.h"

namespace shell {

namespace {

// Takes whole decimal numbers only: a trailing blank, a letter or an overflow gives false. value
// may already be changed then ("12x" leaves 12), so only the result counts.
bool ParseStamp(const std::string& text, std::int64_t& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end;
}

std::string TwoDigits(int n) { return core::ZeroPad(static_cast<std::int16_t>(n), 2); }

}  // namespace

std::int64_t ClockStamp(const platform::LocalTime& utc) { return platform::LocalTimeToEpochMs(utc) / 1000; }

ClockCheck TestComputerTimer(const core::AppContext& ctx) {
    platform::SystemClock systemClock;
    const platform::Clock& clock = ctx.clock ? *ctx.clock : systemClock;
    platform::LocalTime local = clock.Now();
    std::int64_t now = ClockStamp(clock.UtcNow());

    std::int64_t stored = 0;
    if (ParseStamp(core::IniGetStrSave(ctx, "MAIN", "CurSec", ""), stored) &&
        stored < kLegacyClockSecondsFloor && stored > now + kClockToleranceSeconds) {
        std::string text =
            "Critical error: computer timer is bad! Computer year=" + std::to_string(local.year) +
            ", computer month=" + TwoDigits(local.month) + ", computer day=" + TwoDigits(local.day) +
            ". Continue work?";
        if (examstore::ShowBox(ctx, text, platform::ui::MsgIcon::Critical, platform::ui::MsgButtons::YesNo,
                           platform::ui::MsgDefault::Second) !=
            platform::ui::MsgResult::Yes) {
            return ClockCheck::EndProgram;
        }
    }
    // Also reached after a Yes, so the later stamp is overwritten and the next start does not ask
    // about it again.
    platform::WriteProfileString(ctx.MainIniPath, "MAIN", "CurSec", std::to_string(now), ctx.codePage);
    return ClockCheck::GoOn;
}

}  // namespace shell
