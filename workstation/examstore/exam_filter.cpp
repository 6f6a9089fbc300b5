/*
 * Tests examination records against a filter template. The table kFields drives it, giving each
 * text field's width, comparison rule and source in the record. There are two routes:
 * BuildExamFilterKey makes a full key that MatchExamFilter compares with the template, while
 * ExamFilter prepares the template once and its Matches builds only the fields the template sets.
 * Both must agree, so rules and widths belong in the shared table and helpers. Template text
 * fields that are not set restrict nothing, and the first field that fails ends the test.
 */
#include "workstation/examstore/exam_filter.h"

#include "core/control_text.h"
#include "platform/sys/numtext.h"
#include "workstation/examstore/match_keys.h"

namespace examstore {

namespace {

std::string Part(const std::string& text, std::size_t from, std::size_t length) {
    // substr throws when the start lies past the end, so an empty or short date has to be caught
    // here and gives "".
    return from < text.size() ? text.substr(from, length) : std::string();
}

// Case-history numbers: equal texts, or both numbers of equal value (00123 is 123).
bool SameHistoryNumber(const std::string& key, const std::string& tmpl) {
    if (KeyTextsEqual(key, tmpl)) return true;
    const std::optional<std::int64_t> a = platform::ParseScaled(UpperTrim(key), 4);
    const std::optional<std::int64_t> b = platform::ParseScaled(UpperTrim(tmpl), 4);
    // The parsed values are scaled integers, so this equality has no floating-point rounding. When
    // either side is not a number, only equal texts match.
    return a && b && *a == *b;
}

// Holds references only and is built for a single call; it must not outlive the store or the
// caption vectors.
struct KeySources {
    const ExamStore& store;
    const std::vector<std::string>& examCaptions;
    const std::vector<std::string>& projectionCaptions;
};

enum class Rule { Equal, Prefix, History };

// The text fields of the key in the order they are compared: where each comes from in a
// record, its width and its rule. The sex and the analysis result are tested first, apart.
struct FieldSpec {
    std::string ExamFilterKey::*member;
    std::size_t width;
    Rule rule;
    std::string (*from)(const KeySources&, const ExamRecord&);
};

std::string Dictionary(const DictionaryList& list, std::int32_t count, std::int32_t code) {
    return DictionaryKeyText(list, count, code);
}

using K = ExamFilterKey;
using S = KeySources;
using R = ExamRecord;
constexpr Rule kEqual = Rule::Equal, kPrefix = Rule::Prefix;
// Every set field must pass, so the order affects speed and not the outcome. A text field added to
// ExamFilterKey needs a row here, or both routes ignore it. ExamFilter remembers positions in this
// table.
const FieldSpec kFields[] = {
    {&K::contingent, 1, kEqual, [](const S&, const R& r) { return std::to_string(r.contingent).substr(0, 1); }},
    {&K::examination, 29, kPrefix, [](const S& s, const R& r) { return CaptionKeyText(s.examCaptions, r.organNumber); }},
    {&K::projection, 9, kEqual,
     [](const S& s, const R& r) { return CaptionKeyText(s.projectionCaptions, r.projectionNumber); }},
    {&K::imageDay, 2, kEqual, [](const S&, const R& r) { return Part(r.xrayDate, 0, 2); }},
    {&K::imageMonth, 2, kPrefix, [](const S&, const R& r) { return Part(r.xrayDate, 2, 2); }},
    {&K::imageYear, 4, kPrefix, [](const S&, const R& r) { return Part(r.xrayDate, 4, 4); }},
    {&K::extraText, 4, kPrefix, [](const S&, const R& r) { return r.extraText; }},
    {&K::radiographer, 19, kEqual,
     [](const S& s, const R& r) { return Dictionary(s.store.LabList, s.store.LabCount, r.radiographerCode); }},
    {&K::surname, 30, kEqual, [](const S&, const R& r) { return r.surname; }},
    {&K::historyNumber, 10, Rule::History, [](const S&, const R& r) { return r.historyNumber; }},
    {&K::firstName, 30, kPrefix, [](const S&, const R& r) { return r.firstName; }},
    {&K::secondName, 30, kPrefix, [](const S&, const R& r) { return r.secondName; }},
    {&K::birthDay, 2, kEqual, [](const S&, const R& r) { return r.birthDay; }},
    {&K::birthMonth, 2, kPrefix, [](const S&, const R& r) { return r.birthMonth; }},
    {&K::birthYear, 4, kPrefix, [](const S&, const R& r) { return r.birthYear; }},
    {&K::occupation, 80, kPrefix, [](const S&, const R& r) { return r.occupation; }},
    {&K::referring, 19, kEqual,
     [](const S& s, const R& r) { return Dictionary(s.store.DepInList, s.store.DepInCount, r.referringCode); }},
    {&K::department, 10, kEqual, [](const S&, const R& r) { return r.department; }},
    {&K::supposedDiag, 19, kPrefix,
     [](const S& s, const R& r) { return Dictionary(s.store.DiagList, s.store.DiagCount, r.supposedDiagCode); }},
    {&K::referredTo, 19, kEqual,
     [](const S& s, const R& r) { return Dictionary(s.store.DepOutList, s.store.DepOutCount, r.referredToCode); }},
    {&K::finalDiag, 19, kPrefix,
     [](const S& s, const R& r) { return Dictionary(s.store.DiagList, s.store.DiagCount, r.finalDiagCode); }},
    {&K::diagDay, 2, kEqual, [](const S&, const R& r) { return Part(r.diagDate, 0, 2); }},
    {&K::diagMonth, 2, kPrefix, [](const S&, const R& r) { return Part(r.diagDate, 2, 2); }},
    {&K::diagYear, 4, kPrefix, [](const S&, const R& r) { return Part(r.diagDate, 4, 4); }},
    {&K::physician, 19, kEqual,
     [](const S& s, const R& r) { return Dictionary(s.store.PhysList, s.store.PhysCount, r.physicianCode); }},
};

// The key's text of one field as BuildExamFilterKey stores it.
std::string KeyText(const FieldSpec& f, const KeySources& s, const ExamRecord& r) {
    // The cut is part of the comparison: a caption longer than 29 characters is matched by its
    // first 29 only.
    return FixedWidth(f.from(s, r), f.width);
}

// Both texts already through UpperTrim, except for the number test of case-history numbers.
bool Passes(Rule rule, const std::string& key, const std::string& tmpl) {
    switch (rule) {
        case Rule::Equal: return key == tmpl;
        // The template is the beginning and the key the whole text: birth year "198" accepts 1980
        // to 1989. TextStartsWith reports a match as −1, so its result cannot be used as a plain
        // count or position.
        case Rule::Prefix: return TextStartsWith(key, tmpl) == -1;
        case Rule::History: return SameHistoryNumber(key, tmpl);
    }
    return false;
}

bool SexPasses(const std::string& keySex, const std::string& tmplSex) {
    // Only "0" stands for any sex. A blank template sex is not a wildcard: it differs from the
    // digit a built key holds and lets no record through.
    return tmplSex == "0" || tmplSex == keySex;
}

bool ResultPasses(std::uint8_t key, std::uint8_t tmpl) { return tmpl == kFilterAnyResult || tmpl == key; }

}  // namespace

// Brings a template to the widths record keys have. Without this, a radiographer's name longer
// than 19 characters could never equal the cut text from the record. The analysis result is a
// number and needs no fitting.
void FitFilterKey(ExamFilterKey& k) {
    for (const FieldSpec& f : kFields) k.*f.member = FixedWidth(k.*f.member, f.width);
    k.sex = FixedWidth(k.sex, 1);
}

std::int32_t BuildExamFilterKey(const ExamStore& store, const std::vector<std::string>& examCaptions,
                                const std::vector<std::string>& projectionCaptions, std::int32_t i,
                                ExamFilterKey& key) {
    // ExamCount and the vector's size are separate values, so both bound the index; the sign is
    // tested before the cast to unsigned. On −1 the caller's key is left untouched.
    if (i < 0 || i >= store.ExamCount || std::size_t(i) >= store.ExamList.size()) return -1;
    const ExamRecord& r = store.ExamList[std::size_t(i)];
    const KeySources s{store, examCaptions, projectionCaptions};
    // Clears a reused key, so nothing from the previous record remains in it.
    key = {};
    for (const FieldSpec& f : kFields) key.*f.member = KeyText(f, s, r);
    // std::to_string takes the 8-bit value as an int, so sex 2 becomes the text "2" and not a
    // control character.
    key.sex = FixedWidth(std::to_string(r.sex), 1);
    key.analysisResult = r.analysisResult;
    return 1;
}

// Returns −1 for a match and 0 for none, unlike BuildExamFilterKey, where −1 means failure.
std::int32_t MatchExamFilter(const ExamFilterKey& key, const ExamFilterKey& tmpl) {
    if (!SexPasses(UpperTrim(key.sex), UpperTrim(tmpl.sex))) return 0;
    if (!ResultPasses(key.analysisResult, tmpl.analysisResult)) return 0;
    for (const FieldSpec& f : kFields) {
        const std::string& t = tmpl.*f.member;
        if (!KeyTextSet(t)) continue;
        const std::string& k = key.*f.member;
        // Case-history texts go in as stored, because SameHistoryNumber applies UpperTrim itself
        // before reading them as numbers.
        if (!(f.rule == Rule::History ? SameHistoryNumber(k, t) : Passes(f.rule, UpperTrim(k), UpperTrim(t))))
            return 0;
    }
    return -1;
}

// Normalizes the template once, so that a scan over many records does not repeat it for each. The
// texts are kept as copies, and later changes to the template have no effect on the filter.
ExamFilter::ExamFilter(const ExamFilterKey& tmpl) : sex_(UpperTrim(tmpl.sex)), result_(tmpl.analysisResult) {
    for (std::size_t n = 0; n < std::size(kFields); ++n) {
        const std::string& t = tmpl.*kFields[n].member;
        if (KeyTextSet(t)) set_.push_back({n, kFields[n].rule == Rule::History ? t : UpperTrim(t)});
    }
}

bool ExamFilter::Matches(const ExamStore& store, const std::vector<std::string>& examCaptions,
                         const std::vector<std::string>& projectionCaptions, std::int32_t i) const {
    // An index out of range gives false, just like a record that does not match.
    if (i < 0 || i >= store.ExamCount || std::size_t(i) >= store.ExamList.size()) return false;
    const ExamRecord& r = store.ExamList[std::size_t(i)];
    // Takes the same steps as BuildExamFilterKey, which keeps the two routes in agreement.
    if (!SexPasses(UpperTrim(FixedWidth(std::to_string(r.sex), 1)), sex_)) return false;
    if (!ResultPasses(r.analysisResult, result_)) return false;
    const KeySources s{store, examCaptions, projectionCaptions};
    for (const SetField& f : set_) {
        const FieldSpec& field = kFields[f.field];
        // Built only for set fields, which spares the caption and dictionary lookups of the
        // others.
        const std::string k = KeyText(field, s, r);
        if (!(field.rule == Rule::History ? SameHistoryNumber(k, f.text) : Passes(field.rule, UpperTrim(k), f.text)))
            return false;
    }
    return true;
}

std::string DayOrMonthCriterion(const std::string& text) {
    const std::string t = core::TrimAtControl(text);
    // Records are compared as two digits, so "7" has to become "07" to equal a day. For months,
    // which go by prefix, a bare "1" would accept 10, 11 and 12, while "01" accepts January alone.
    // Other texts pass through trimmed.
    return t.size() == 1 && t[0] >= '0' && t[0] <= '9' ? "0" + t : t;
}

}  // namespace examstore
