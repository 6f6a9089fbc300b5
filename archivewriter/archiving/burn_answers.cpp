/*
 * Reads values out of the burning tool's answers by plain text search. AnswerText brings the bytes
 * to UTF-8, AnswerValue cuts out one marked value, AnswerNumber converts it where a number is
 * needed, and the three Read functions combine these into a code and output arguments.
 * VerifiedBurnOf goes the whole way from the files in the program folder to a yes or no. The
 * functions keep no state between calls.
 */
#include "archivewriter/archiving/burn_answers.h"

#include <algorithm>
#include <cctype>

#include "archivewriter/archiving/burn_exchange.h"
#include "archivewriter/archiving/commit_journal.h"
#include "core/utf8_chars.h"

namespace archivewriter {

namespace {

char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

// The first place of `marker` in `text`, letter case aside (the markers are ASCII).
std::size_t FindIgnoringCase(std::string_view text, std::string_view marker) {
    const auto at = std::search(text.begin(), text.end(), marker.begin(), marker.end(),
                                [](char a, char b) { return Lower(a) == Lower(b); });
    return at == text.end() ? std::string_view::npos : std::size_t(at - text.begin());
}

bool DeclaresUtf8(std::string_view bytes) {
    // The declaration must begin at the very first byte; with anything before it the text is
    // converted from the code page.
    if (!bytes.starts_with("<?xml")) return false;
    const std::size_t end = bytes.find("?>");
    // The search stops at the declaration's end, so a "utf-8" further down in the document does
    // not count.
    return end != std::string_view::npos && FindIgnoringCase(bytes.substr(0, end), "utf-8") != std::string_view::npos;
}

}  // namespace

std::string AnswerText(std::string_view bytes, platform::CodePage cp) {
    return DeclaresUtf8(bytes) ? std::string(bytes) : platform::FromAnsi(bytes, cp);
}

std::optional<std::string> AnswerValue(std::string_view text, std::string_view name, std::size_t chars,
                                       bool leadingBlank) {
    const std::string marker = (leadingBlank ? " " : "") + std::string(name) + "=\"";
    const std::size_t at = FindIgnoringCase(text, marker);
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    std::string value;
    // A character takes at most four bytes.
    for (std::string_view c : core::SplitUtf8Chars(text.substr(at + marker.size(), chars * 4))) {
        // Longer values are cut without notice: with a limit of 5, Result="1234567" yields 12345.
        if (chars-- == 0 || c == "\"") break;
        value += c;
    }
    return value;
}

std::optional<std::int32_t> AnswerNumber(std::string_view value) {
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    value = value.substr(first, value.find_last_not_of(' ') - first + 1);
    bool negative = false;
    if (value.front() == '-' || value.front() == '+') {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    // Ten digits are enough for a 32-bit number and cannot overflow the 64-bit sum. Leading zeros
    // count too, so eleven digits are refused even when their value is small.
    if (value.empty() || value.size() > 10) return std::nullopt;
    std::int64_t n = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (negative) n = -n;
    // The sign is applied before this check, so -2147483648 passes while 2147483648 is refused.
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return std::int32_t(n);
}

std::int32_t ReadMediaText(std::string_view text, std::int32_t& lResult, std::string& sWriteable,
                           std::string& sTrackNumber, std::string& sSessionNumber) {
    const auto result = AnswerValue(text, "Result", 5);
    const auto number = result ? AnswerNumber(*result) : std::nullopt;
    // On this return the caller's arguments still hold their old values. Past it, a missing text
    // is written as an empty string.
    if (!number) return 0;
    lResult = *number;
    sWriteable = AnswerValue(text, "Writeable", 64).value_or("");
    sTrackNumber = AnswerValue(text, "Track Number", 64, false).value_or("");
    sSessionNumber = AnswerValue(text, "SessionNumber", 64).value_or("");
    return 1;
}

std::int32_t ReadBurnText(std::string_view text, std::int32_t& lResult, std::string& sMessage, std::string& sPhase,
                          std::string& sState) {
    const auto result = AnswerValue(text, "Result", 5);
    if (!result) return -2;
    const auto number = AnswerNumber(*result);
    if (!number) return -3;
    // Written before Message is looked for, so a return of -4 already carries the new result
    // number.
    lResult = *number;
    const auto message = AnswerValue(text, "Message", 64);
    if (!message) return -4;
    sMessage = *message;
    if (auto phase = AnswerValue(text, "Phase", 32)) sPhase = std::move(*phase);
    if (auto state = AnswerValue(text, "State", 32)) sState = std::move(*state);
    return 1;
}

std::optional<std::int32_t> ReadVerifyText(std::string_view text, std::int32_t& lResult, std::string& sMessage) {
    const auto result = AnswerValue(text, "Result", 5);
    const auto number = result ? AnswerNumber(*result) : std::nullopt;
    if (!number) return std::nullopt;
    lResult = *number;
    const auto message = AnswerValue(text, "Message", 64);
    if (!message) return 0;
    sMessage = *message;
    return 1;
}

// Any doubt gives false: a file that cannot be read, an answer without Result or Message, a
// negative result, the failure text, or an empty or different label.
bool VerifiedBurnOf(const std::string& appPath, platform::CodePage cp, std::string_view label) {
    const auto verify = ReadWholeFile(appPath + "\\" + kVerify), request = ReadWholeFile(appPath + "\\" + kWriteRq);
    if (!verify || !request) return false;
    std::int32_t result = -1;
    std::string message;
    const auto read = ReadVerifyText(AnswerText(*verify, cp), result, message);
    if (!read || *read != 1 || result < 0 || message == "Verification failed") return false;
    const auto trimmed = [](std::string_view t) {
        while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.remove_suffix(1);
        return std::string(t);
    };
    // The request's label is read up to 11 characters, so a longer label cannot match. Trailing
    // blanks and NULs are dropped on both sides, so "DISC1   " equals "DISC1"; letter case counts.
    const auto named = AnswerValue(AnswerText(*request, cp), "VolumeLabel", 11);
    return named && !trimmed(label).empty() && trimmed(*named) == trimmed(label);
}

}  // namespace archivewriter
