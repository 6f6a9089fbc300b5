#include "workstation/examstore/examlist_merge.h"

#include <gtest/gtest.h>

#include <set>

#include "workstation/examstore/tests/list_bytes.h"

namespace examstore_test {
namespace {

using examstore::ExamListBaseline;
using examstore::MergeExamList;
using examstore::MergeLeavesOurs;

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
        std::string kept = "";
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
        // The deletion was decided on what this station saw; the other's work stays.
        {"deleted here, edited there",
         {{'A', 60}, {'B', 61}, {'D', 63}},
         {{'A', 60}, {'B', 61}, {'C', 77}, {'D', 63}},
         "",
         {{'A', 60}, {'B', 61}, {'D', 63}, {'C', 77}},
         "",
         "",
         "C"},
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
        std::string dropped, lost, kept;
        for (const auto& id : m.droppedEdits) dropped += id[17];
        for (const auto& id : m.lostToLockHolder) lost += id[17];
        for (const auto& id : m.keptChangedElsewhere) kept += id[17];
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_EQ(lost, c.lost);
        EXPECT_EQ(kept, c.kept);
    }
}

// Bytes between fields carry nothing: a record that differs from the baseline only there
// (as a list written by another program may) is no change, so neither a deletion nor an
// edit here is held up by it.
TEST(ExamListMerge, BytesBetweenFieldsAreNoChange) {
    const std::vector<Rec> base = {{'A', 60}, {'B', 61}};
    ExamListBaseline baseline;
    baseline.Take(Records(base), std::nullopt);
    std::string file = Records(base);
    file[23] = 'x';         // between A's image number and organ number
    file[1116 + 23] = 'x';  // the same in B
    std::string ours = HeaderBytes(1) + Records({{'B', 99}});
    auto m = MergeExamList(ours, baseline, file, [](std::string_view) { return true; });
    EXPECT_EQ(Parse(m.bytes), (std::vector<std::pair<char, std::int32_t>>{{'B', 99}}));
    EXPECT_TRUE(m.keptChangedElsewhere.empty());
    EXPECT_TRUE(m.lostToLockHolder.empty());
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

// The save writes its table without merging when the file holds the baseline. That is
// right only where the merge itself would give the table byte for byte and log nothing;
// a baseline that holds an identifier twice, or bytes the merge writes in another form,
// must go through the merge.
TEST(ExamListMerge, TheTableStandsUnmergedOnlyWhereTheMergeGivesIt) {
    std::string gapped = Records({{'A', 60}});
    gapped[23] = 'x';  // between the image number and the organ number
    struct Case {
        const char* name;
        std::string base, file, ours;
        bool leavesOurs;
    } cases[] = {
        {"nothing changed", Records({{'A', 60}, {'B', 61}}), Records({{'A', 60}, {'B', 61}}),
         HeaderBytes(2) + Records({{'A', 60}, {'B', 61}}), true},
        {"edited, added and deleted here", Records({{'A', 60}, {'B', 61}, {'C', 62}}),
         Records({{'A', 60}, {'B', 61}, {'C', 62}}), HeaderBytes(3) + Records({{'X', 1}, {'B', 99}, {'A', 60}}),
         true},
        {"empty list", "", "", HeaderBytes(0), true},
        {"edited there", Records({{'A', 60}, {'B', 61}}), Records({{'A', 60}, {'B', 77}}),
         HeaderBytes(2) + Records({{'A', 60}, {'B', 61}}), false},
        {"removed there", Records({{'A', 60}, {'B', 61}}), Records({{'A', 60}}),
         HeaderBytes(2) + Records({{'A', 60}, {'B', 61}}), false},
        // The merge finds the first A of the baseline for both of the file's, so the second
        // counts as changed there and its deletion here is undone.
        {"identifier twice in the baseline", Records({{'A', 60}, {'A', 70}, {'B', 61}}),
         Records({{'A', 60}, {'A', 70}, {'B', 61}}), HeaderBytes(1) + Records({{'B', 61}}), false},
        {"baseline bytes the merge rewrites", gapped, gapped, HeaderBytes(1) + Records({{'A', 99}}), false},
        {"header count not the records'", Records({{'A', 60}}), Records({{'A', 60}}),
         HeaderBytes(2) + Records({{'A', 60}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExamListBaseline baseline;
        baseline.Take(c.base, std::nullopt);
        EXPECT_EQ(MergeLeavesOurs(c.ours, baseline, c.file), c.leavesOurs);
        if (!c.leavesOurs) continue;
        auto m = MergeExamList(c.ours, baseline, c.file, [](std::string_view) { return true; });
        EXPECT_EQ(m.bytes, c.ours);
        EXPECT_TRUE(m.droppedEdits.empty() && m.lostToLockHolder.empty() && m.keptChangedElsewhere.empty());
    }
}

}  // namespace
}  // namespace examstore_test
