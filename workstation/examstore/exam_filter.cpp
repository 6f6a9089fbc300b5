#include "workstation/examstore/exam_filter.h"

#include "core/control_text.h"
#include "platform/sys/numtext.h"
#include "workstation/examstore/match_keys.h"

namespace examstore {

namespace {

std::string Part(const std::string& text, std::size_t from, std::size_t length) {
    return from < text.size() ? text.substr(from, length) : std::string();
}

// Case-history numbers: equal texts, or both numbers of equal value (00123 is 123).
bool SameHistoryNumber(const std::string& key, const std::string& tmpl) {
    if (KeyTextsEqual(key, tmpl)) return true;
    const std::optional<std::int64_t> a = platform::ParseScaled(UpperTrim(key), 4);
    const std::optional<std::int64_t> b = platform::ParseScaled(UpperTrim(tmpl), 4);
    return a && b && *a == *b;
}

}  // namespace

void FitFilterKey(ExamFilterKey& k) {
    struct {
        std::string& text;
        std::size_t width;
    } fields[] = {
        {k.examination, 29}, {k.projection, 9},    {k.imageDay, 2},       {k.imageMonth, 2},  {k.imageYear, 4},
        {k.extraText, 4},    {k.radiographer, 19}, {k.surname, 30},       {k.firstName, 30},  {k.secondName, 30},
        {k.birthDay, 2},     {k.birthMonth, 2},    {k.birthYear, 4},      {k.sex, 1},         {k.contingent, 1},
        {k.historyNumber, 10}, {k.occupation, 80}, {k.referring, 19},     {k.department, 10}, {k.supposedDiag, 19},
        {k.referredTo, 19},  {k.finalDiag, 19},    {k.diagDay, 2},        {k.diagMonth, 2},   {k.diagYear, 4},
        {k.physician, 19},
    };
    for (auto& f : fields) f.text = FixedWidth(f.text, f.width);
}

std::int32_t BuildExamFilterKey(const ExamStore& store, const std::vector<std::string>& examCaptions,
                                const std::vector<std::string>& projectionCaptions, std::int32_t i,
                                ExamFilterKey& key) {
    if (i < 0 || i >= store.ExamCount || std::size_t(i) >= store.ExamList.size()) return -1;
    const ExamRecord& r = store.ExamList[std::size_t(i)];
    key = {};
    key.examination = CaptionKeyText(examCaptions, r.organNumber);
    key.projection = CaptionKeyText(projectionCaptions, r.projectionNumber);
    key.imageDay = Part(r.xrayDate, 0, 2);
    key.imageMonth = Part(r.xrayDate, 2, 2);
    key.imageYear = Part(r.xrayDate, 4, 4);
    key.extraText = r.extraText;
    key.radiographer = DictionaryKeyText(store.LabList, store.LabCount, r.radiographerCode);
    key.surname = r.surname;
    key.firstName = r.firstName;
    key.secondName = r.secondName;
    key.birthDay = r.birthDay;
    key.birthMonth = r.birthMonth;
    key.birthYear = r.birthYear;
    key.sex = std::to_string(r.sex);
    key.contingent = std::to_string(r.contingent).substr(0, 1);
    key.historyNumber = r.historyNumber;
    key.occupation = r.occupation;
    key.referring = DictionaryKeyText(store.DepInList, store.DepInCount, r.referringCode);
    key.department = r.department;
    key.supposedDiag = DictionaryKeyText(store.DiagList, store.DiagCount, r.supposedDiagCode);
    key.analysisResult = r.analysisResult;
    key.referredTo = DictionaryKeyText(store.DepOutList, store.DepOutCount, r.referredToCode);
    key.finalDiag = DictionaryKeyText(store.DiagList, store.DiagCount, r.finalDiagCode);
    key.diagDay = Part(r.diagDate, 0, 2);
    key.diagMonth = Part(r.diagDate, 2, 2);
    key.diagYear = Part(r.diagDate, 4, 4);
    key.physician = DictionaryKeyText(store.PhysList, store.PhysCount, r.physicianCode);
    FitFilterKey(key);
    return 1;
}

std::int32_t MatchExamFilter(const ExamFilterKey& key, const ExamFilterKey& tmpl) {
    if (UpperTrim(tmpl.sex) != "0" && UpperTrim(tmpl.sex) != UpperTrim(key.sex)) return 0;
    if (tmpl.analysisResult != kFilterAnyResult && tmpl.analysisResult != key.analysisResult) return 0;
    enum Rule { Equal, Prefix, History };
    const struct {
        const std::string& k;
        const std::string& t;
        Rule rule;
    } fields[] = {
        {key.contingent, tmpl.contingent, Equal},       {key.examination, tmpl.examination, Prefix},
        {key.projection, tmpl.projection, Equal},       {key.imageDay, tmpl.imageDay, Equal},
        {key.imageMonth, tmpl.imageMonth, Prefix},      {key.imageYear, tmpl.imageYear, Prefix},
        {key.extraText, tmpl.extraText, Prefix},        {key.radiographer, tmpl.radiographer, Equal},
        {key.surname, tmpl.surname, Equal},             {key.historyNumber, tmpl.historyNumber, History},
        {key.firstName, tmpl.firstName, Prefix},        {key.secondName, tmpl.secondName, Prefix},
        {key.birthDay, tmpl.birthDay, Equal},           {key.birthMonth, tmpl.birthMonth, Prefix},
        {key.birthYear, tmpl.birthYear, Prefix},        {key.occupation, tmpl.occupation, Prefix},
        {key.referring, tmpl.referring, Equal},         {key.department, tmpl.department, Equal},
        {key.supposedDiag, tmpl.supposedDiag, Prefix},  {key.referredTo, tmpl.referredTo, Equal},
        {key.finalDiag, tmpl.finalDiag, Prefix},        {key.diagDay, tmpl.diagDay, Equal},
        {key.diagMonth, tmpl.diagMonth, Prefix},        {key.diagYear, tmpl.diagYear, Prefix},
        {key.physician, tmpl.physician, Equal},
    };
    for (const auto& f : fields) {
        if (!KeyTextSet(f.t)) continue;
        const bool ok = f.rule == Equal    ? KeyTextsEqual(f.k, f.t)
                        : f.rule == Prefix ? KeyTextStartsWith(f.k, f.t)
                                           : SameHistoryNumber(f.k, f.t);
        if (!ok) return 0;
    }
    return -1;
}

std::string DayOrMonthCriterion(const std::string& text) {
    const std::string t = core::TrimAtControl(text);
    return t.size() == 1 && t[0] >= '0' && t[0] <= '9' ? "0" + t : t;
}

}  // namespace examstore
