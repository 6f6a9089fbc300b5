#pragma once
// The burning tool's answer files read as the archive writer reads them: as text, each value
// found by its marker (a blank, the name, '=' and a quote; "Track Number" without the
// blank), in any letter case, only when it begins after the first character, up to the
// next quote and at most a given number of characters. No XML parsing, no entity decoding:
// a tool of another make only has to put its values behind the same markers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/codepage.h"

namespace archivewriter {

// The answer's bytes as UTF-8: a document that declares UTF-8 as it stands, any other as
// single-byte text of the station's code page.
std::string AnswerText(std::string_view bytes, platform::CodePage cp);

// The value behind a marker, at most `chars` characters; nullopt when the marker is missing
// (or stands only at the very start).
std::optional<std::string> AnswerValue(std::string_view text, std::string_view name, std::size_t chars,
                                       bool leadingBlank = true);

// A decimal whole number, possibly signed, with blanks around it, as a 32-bit integer.
std::optional<std::int32_t> AnswerNumber(std::string_view value);

// The readers' codes once the text is loaded; the arguments are written as the readers
// write them (see form_arh.h). MediaInfo: 1 read, 0 Result missing or not a number.
std::int32_t ReadMediaText(std::string_view text, std::int32_t& lResult, std::string& sWriteable,
                           std::string& sTrackNumber, std::string& sSessionNumber);
// WriteMedia: 1 read, -2 Result missing, -3 not a number, -4 Message missing (Phase and
// State then unread); a missing Phase or State leaves its argument as it was.
std::int32_t ReadBurnText(std::string_view text, std::int32_t& lResult, std::string& sMessage, std::string& sPhase,
                          std::string& sState);
// Verify: 1 read, 0 Message missing; nullopt when Result is missing or not a number (the
// reader's code is then 0 too, but it writes no log entry).
std::optional<std::int32_t> ReadVerifyText(std::string_view text, std::int32_t& lResult, std::string& sMessage);

// Whether the burning tool's answers in the program folder tell a verified burn of the image
// labelled `label`: its Verify.xml passed, and its request WriteRq.xml named that label.
bool VerifiedBurnOf(const std::string& appPath, platform::CodePage cp, std::string_view label);

}  // namespace archivewriter
