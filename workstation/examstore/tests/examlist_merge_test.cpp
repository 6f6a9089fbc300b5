#include "workstation/examstore/examlist_merge.h"

#include <gtest/gtest.h>

#include <set>

#include "workstation/examstore/tests/list_bytes.h"

namespace examstore_test {
namespace {

using examstore::ExamListBaseline;
using examstore::MergeExamList;

// A record is named by one letter (its identifier) and carries a kV value that stands for
// its content.
struct Rec {
    char name;
    std::int32_t kv;
};

std::string Id(char name) { return "00120250102140509" + std::string(1, name) + "0"; }

std::string Records(const std::vector<Rec>& recs) {
    std::string out;
    for (const Rec& r : recs) out += RecordBytes(Id(r.name), "0001", kPetrov, kIvan, r.kv);
    return out;
}

// The records of merged bytes in the same notation; the header's count must match.
std::vector<std::pair<char, std::int32_t>> Parse(const std::string& bytes) {
    std::vector<std::pair<char, std::int32_t>> out;
    for (std::size_t at = 284; at + 1116 <= bytes.size(); at += 1116)
        out.emplace_back(bytes[at + 17], GetI32(bytes, at + 36));
    EXPECT_EQ(GetI32(bytes, 0), std::int32_t(out.size()));
    return out;
}

TEST(ExamListMerge, EachSideKeepsItsOwnChanges) {
    const std::vector<Rec> base = {{'A', 60}, {'B', 61}, {'C', 62}, {'D', 63}};
    struct Case {
        const char* name;
        std::vector<Rec> ours, file;
        std::string lockedElsewhere;
        std::vector<Rec> expected;
        std::string dropped, lost;
    } cases[] = {
        {"edited here",
         {{'A', 60}, {'B', 99}, {'C', 62}, {'D', 63}},
         base,
         "",
         {{'A', 60}, {'B', 99}, {'C', 62}, {'D', 63}},
         "",
         ""},
        {"edited there",
         base,
         {{'A', 60}, {'B', 77}, {'C', 62}, {'D', 63}},
         "",
         {{'A', 60}, {'B', 77}, {'C', 62}, {'D', 63}},
         "",
         ""},
        {"edited on both sides, lock held by nobody else",
         {{'A', 60}, {'B', 99}, {'C', 62}, {'D', 63}},
         {{'A', 60}, {'B', 77}, {'C', 62}, {'D', 63}},
         "",
         {{'A', 60}, {'B', 99}, {'C', 62}, {'D', 63}},
         "",
         ""},
        {"edited on both sides, lock held by the other station",
         {{'A', 60}, {'B', 99}, {'C', 62}, {'D', 63}},
         {{'A', 60}, {'B', 77}, {'C', 62}, {'D', 63}},
         "B",
         {{'A', 60}, {'B', 77}, {'C', 62}, {'D', 63}},
         "",
         "B"},
        {"lock held elsewhere but the file unchanged",
         {{'A', 60}, {'B', 99}, {'C', 62}, {'D', 63}},
         base,
         "B",
         {{'A', 60}, {'B', 99}, {'C', 62}, {'D', 63}},
         "",
         ""},
        {"added on both sides",
         {{'A', 60}, {'B', 61}, {'C', 62}, {'D', 63}, {'X', 1}},
         {{'A', 60}, {'B', 61}, {'C', 62}, {'D', 63}, {'Y', 2}, {'Z', 3}},
         "",
         {{'A', 60}, {'B', 61}, {'C', 62}, {'D', 63}, {'X', 1}, {'Y', 2}, {'Z', 3}},
         "",
         ""},
        {"deleted here while the other added",
         {{'A', 60}, {'B', 61}, {'D', 63}},
         {{'A', 60}, {'B', 61}, {'C', 62}, {'D', 63}, {'Y', 2}},
         "",
         {{'A', 60}, {'B', 61}, {'D', 63}, {'Y', 2}},
         "",
         ""},
        {"removed by another program",
         base,
         {{'A', 60}, {'B', 61}, {'D', 63}},
         "",
         {{'A', 60}, {'B', 61}, {'D', 63}},
         "",
         ""},
        {"removed by another program after an edit here",
         {{'A', 60}, {'B', 61}, {'C', 99}, {'D', 63}},
         {{'A', 60}, {'B', 61}, {'D', 63}},
         "",
         {{'A', 60}, {'B', 61}, {'D', 63}},
         "C",
         ""},
        {"deleted here, edited there",
         {{'A', 60}, {'B', 61}, {'D', 63}},
         {{'A', 60}, {'B', 61}, {'C', 77}, {'D', 63}},
         "",
         {{'A', 60}, {'B', 61}, {'D', 63}},
         "",
         ""},
        {"everything deleted on both sides", {}, {}, "", {}, "", ""},
    };
    ExamListBaseline baseline;
    baseline.Take(Records(base), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string ours = HeaderBytes(std::int32_t(c.ours.size())) + Records(c.ours);
        std::set<std::string> locked;
        for (char n : c.lockedElsewhere) locked.insert(Id(n));
        auto m = MergeExamList(ours, baseline, Records(c.file),
                               [&](std::string_view id) { return locked.contains(std::string(id)); });
        std::vector<std::pair<char, std::int32_t>> expected;
        for (const Rec& r : c.expected) expected.emplace_back(r.name, r.kv);
        EXPECT_EQ(Parse(m.bytes), expected);
        EXPECT_EQ(m.count, std::int32_t(expected.size()));
        std::string dropped, lost;
        for (const auto& id : m.droppedEdits) dropped += id[17];
        for (const auto& id : m.lostToLockHolder) lost += id[17];
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_EQ(lost, c.lost);
    }
}

TEST(ExamListMerge, KeepsTheStationsHeaderFieldsAndTheFilesRecordBytes) {
    ExamListBaseline baseline;
    baseline.Take(Records({{'A', 60}}), std::nullopt);
    std::string header = HeaderBytes(1);
    PutI32(header, 276, 4242);
    std::string theirs = Records({{'A', 77}});
    theirs[500] = '\x98';  // a byte the table could not hold survives untouched
    auto m = MergeExamList(header + Records({{'A', 60}}), baseline, theirs, {});
    EXPECT_EQ(m.bytes.substr(4, 280), header.substr(4, 280));
    EXPECT_EQ(m.bytes.substr(284), theirs);
}

}  // namespace
}  // namespace examstore_test
