/*
 * Turns texts of a request into codes and name parts. Letters and list entries are compared in
 * upper case after trimming, and what cannot be matched or parsed ends as 0 instead of an error.
 */
#include "workstation/exposure/request_field_lookup.h"

#include <optional>

#include "core/control_text.h"
#include "platform/sys/codepage.h"
#include "platform/sys/numtext.h"

namespace exposure {
namespace {

// Strips spaces only; tabs and other control characters stay. A text of nothing but spaces becomes
// empty.
std::string Trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

std::int32_t FindInList(const examstore::DictionaryList& list, std::int32_t count, std::string_view text) {
    std::string wanted = platform::UpperText(Trim(text));
    // Bounded by the count and by the list's real size, so a count larger than the list cannot
    // read past its end.
    for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(list.size()); ++i)
        if (platform::UpperText(core::TrimAtControl(list[i].text)) == wanted) return i;
    return 0;
}

}  // namespace

std::string НайтиОрганИзТекста(std::string_view text) {
    return core::TrimAtControl(text.substr(0, text.find('/')));
}

std::string НайтиПроекциюИзТекста(std::string_view text) {
    std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return {};
    return std::string(text.substr(slash + 1));
}

std::uint8_t НайтиПолПоЗапросу(std::string_view text) {
    std::string t = platform::UpperText(Trim(text));
    return t == "O" ? 0 : t == "F" ? 1 : t == "M" ? 2 : 0;
}

std::int32_t НайтиСтатус(std::string_view text) {
    std::optional<double> v = platform::ParseNumber(core::TrimAtControl(text));
    // The range is checked before rounding: 9.4 gives 0, not 9. Halves go to the even neighbour,
    // so 7.5 and 8.5 both give 8.
    if (!v || *v < 0 || *v > 9) return 0;
    return static_cast<std::int32_t>(platform::RoundHalfEven(*v));
}

std::int32_t НайтиНаправилПоЗапросу(const examstore::ExamStore& store, std::string_view text) {
    return FindInList(store.DepInList, store.DepInCount, text);
}

std::int32_t НайтиДиагнозПоЗапросу(const examstore::ExamStore& store, std::string_view text) {
    return FindInList(store.DiagList, store.DiagCount, text);
}

}  // namespace exposure
