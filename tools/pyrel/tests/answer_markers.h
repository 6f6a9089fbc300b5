#pragma once
// The answer files read the way the programs that start the tool read them: as text, each
// value found by its marker (a blank, the name, '=' and a quote; "Track Number" without the
// blank), without regard to case, only after the first character, up to the next quote and
// at most a given number of characters; no XML parsing, no entity decoding.
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

namespace pyrel_test {

inline std::optional<std::string> MarkerValue(const std::string& text, const std::string& name, std::size_t chars,
                                              bool leadingBlank = true) {
    const std::string marker = (leadingBlank ? " " : "") + name + "=\"";
    const auto lower = [](std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string t = lower(text), m = lower(marker);
    const std::size_t at = t.find(m);
    if (at == std::string::npos || at == 0) return std::nullopt;
    const std::size_t start = at + m.size();
    const std::size_t quote = text.find('"', start);
    const std::size_t len = quote == std::string::npos ? chars : std::min(chars, quote - start);
    return text.substr(start, len);
}

// A decimal number, possibly signed, with blanks around it.
inline std::optional<long> AsNumber(const std::string& v) {
    std::size_t a = v.find_first_not_of(' '), b = v.find_last_not_of(' ');
    if (a == std::string::npos) return std::nullopt;
    const std::string core = v.substr(a, b - a + 1);
    char* end = nullptr;
    const long n = std::strtol(core.c_str(), &end, 10);
    if (*end || core == "-" || core == "+") return std::nullopt;
    return n;
}

struct BurnState {
    bool read = false;  // Result a number and Message present
    long result = 0;
    std::string message, phase, state;
};

inline BurnState ReadBurnState(const std::string& text) {
    BurnState s;
    const auto result = MarkerValue(text, "Result", 5);
    const auto message = MarkerValue(text, "Message", 64);
    const auto number = result ? AsNumber(*result) : std::nullopt;
    if (!number || !message) return s;
    s.read = true;
    s.result = *number;
    s.message = *message;
    s.phase = MarkerValue(text, "Phase", 32).value_or("");
    s.state = MarkerValue(text, "State", 32).value_or("");
    return s;
}

// The progress a State shows, as the burn timer takes it: its first three characters when
// they read as a number, else its first two.
inline int ProgressOf(const std::string& state) {
    int p = 0;
    if (state.size() >= 4)
        if (const auto n = AsNumber(state.substr(0, 3))) p = int(*n);
    if (state.size() >= 3 && p != 100)
        if (const auto n = AsNumber(state.substr(0, 2))) p = int(*n);
    return p;
}

}  // namespace pyrel_test
