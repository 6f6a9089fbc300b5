#include "workstation/examstore/exam_renumber.h"

#include "core/utf8_chars.h"
#include "workstation/examstore/match_keys.h"

namespace examstore {

namespace {

std::string Digits(std::size_t n, std::size_t width) {
    std::string s = std::to_string(n);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

// The three digits and the fourth character (a letter may take more than one byte).
struct Number {
    std::string base, last;
};
Number Split(const std::string& number) {
    const std::string fixed = FixedWidth(number, 4);
    const std::vector<std::string_view> chars = core::SplitUtf8Chars(fixed);
    Number n;
    for (std::size_t i = 0; i < 3; ++i) n.base += chars[i];
    n.last = std::string(chars[3]);
    return n;
}

}  // namespace

std::vector<std::string> RenumberedImageNumbers(const std::vector<std::string>& old, std::int32_t ExamNumberSize) {
    std::vector<std::string> numbers;
    numbers.reserve(old.size());
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (ExamNumberSize != 3) {
            numbers.push_back(Digits(i + 1, 4));
            continue;
        }
        const Number own = Split(old[i]);
        // A fourth digit is no letter copy but a number of the four-digit style: it gets a
        // plain number too, or the list would mix widths ("001 ", "0012").
        const bool letterCopy = own.last != " " && !(own.last.size() == 1 && own.last[0] >= '0' && own.last[0] <= '9');
        if (i == 0 || !letterCopy) {
            numbers.push_back(Digits(i + 1, 3) + " ");
            continue;
        }
        if (own.base == Split(old[i - 1]).base)
            numbers.push_back(Split(numbers.back()).base + own.last);
        else
            numbers.push_back(Digits(i + 1, 3) + " ");
    }
    return numbers;
}

void RenumberExamList(ExamStore& store, std::int32_t ExamNumberSize) {
    std::vector<std::string> old;
    old.reserve(std::size_t(store.ExamCount));
    for (std::int32_t i = 0; i < store.ExamCount; ++i) old.push_back(store.ExamList[std::size_t(i)].imageNumber);
    const std::vector<std::string> numbers = RenumberedImageNumbers(old, ExamNumberSize);
    for (std::size_t i = 0; i < numbers.size(); ++i) store.ExamList[i].imageNumber = numbers[i];
}

}  // namespace examstore
