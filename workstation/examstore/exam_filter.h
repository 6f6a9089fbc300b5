#pragma once
// The filter window's comparison: every examination of the table turned into one key of
// fixed-width texts (dictionary and caption codes as their texts), compared field by field
// with the template the window's controls give.
#include <cstdint>
#include <string>
#include <vector>

#include "workstation/examstore/exam_store.h"

namespace examstore {

inline constexpr std::uint8_t kFilterAnyResult = 6;

struct ExamFilterKey {
    std::string examination;   // 29, prefix
    std::string projection;    // 9, equal
    std::string imageDay;      // 2, equal
    std::string imageMonth;    // 2, prefix
    std::string imageYear;     // 4, prefix
    std::string extraText;     // 4, prefix
    std::string radiographer;  // 19, equal
    std::string surname;       // 30, equal
    std::string firstName;     // 30, prefix
    std::string secondName;    // 30, prefix
    std::string birthDay;      // 2, equal
    std::string birthMonth;    // 2, prefix
    std::string birthYear;     // 4, prefix
    std::string sex = "0";     // "0" in a template: any
    std::string contingent;    // 1, equal
    std::string historyNumber;  // 10, equal or the same number
    std::string occupation;     // 80, prefix
    std::string referring;      // 19, equal
    std::string department;     // 10, equal
    std::string supposedDiag;   // 19, prefix
    std::uint8_t analysisResult = kFilterAnyResult;  // 6 in a template: any
    std::string referredTo;     // 19, equal
    std::string finalDiag;      // 19, prefix
    std::string diagDay;        // 2, equal
    std::string diagMonth;      // 2, prefix
    std::string diagYear;       // 4, prefix
    std::string physician;      // 19, equal
};

// Every text of `key` cut or blank-padded to its width.
void FitFilterKey(ExamFilterKey& key);

// The key of ExamList[i] (counted from 0). 1, or −1 when there is no such record.
std::int32_t BuildExamFilterKey(const ExamStore& store, const std::vector<std::string>& examCaptions,
                                const std::vector<std::string>& projectionCaptions, std::int32_t i,
                                ExamFilterKey& key);

// −1 when the key meets every set criterion of the template, else 0.
std::int32_t MatchExamFilter(const ExamFilterKey& key, const ExamFilterKey& tmpl);

// A template prepared once for a whole table: only the fields it sets are taken from each
// record. Matches(i) is BuildExamFilterKey(i) = 1 and MatchExamFilter = −1.
class ExamFilter {
  public:
    explicit ExamFilter(const ExamFilterKey& tmpl);
    bool Matches(const ExamStore& store, const std::vector<std::string>& examCaptions,
                 const std::vector<std::string>& projectionCaptions, std::int32_t i) const;

  private:
    struct SetField {
        std::size_t field;  // in the comparison order
        std::string text;   // through UpperTrim, but as typed for the case-history number
    };
    std::string sex_;
    std::uint8_t result_;
    std::vector<SetField> set_;
};

// A day or month criterion typed with one digit means that day or month ("5" is "05").
std::string DayOrMonthCriterion(const std::string& text);

}  // namespace examstore
