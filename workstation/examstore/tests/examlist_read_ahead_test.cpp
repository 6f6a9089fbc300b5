#include "workstation/examstore/examlist_read_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "workstation/examstore/examlist_load.h"
#include "workstation/examstore/store_paths.h"
#include "workstation/examstore/tests/list_bytes.h"
#include "workstation/examstore/tests/station.h"

namespace examstore_test {
namespace {

// Enough records for the read to run on more than one thread; one identifier needs a repair.
std::vector<std::string> Records(int n, std::string_view surname) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        char id[32], number[8];
        std::snprintf(id, sizeof id, "0012024031509%06d", i);
        std::snprintf(number, sizeof number, "%04d", i + 1);
        out.push_back(RecordBytes(i == 1700 ? std::string_view("12345") : std::string_view(id), number, surname,
                                  kIvan, 60 + i % 40));
    }
    return out;
}

std::string List(int n, std::string_view surname) { return ListBytes(n, Records(n, surname)); }

// The messages shown, each station's own folder named alike.
std::string ShownIn(const Station& st) {
    std::string text = st.Shown();
    const std::string base = st.base.string();
    for (std::size_t at; (at = text.find(base)) != std::string::npos;) text.replace(at, base.size(), "<station>");
    return text;
}

// File times come from a coarse clock: a file read this long after its last change is read
// where its stamp tells any later change.
void LetTheFileSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(40)); }

void RewriteInPlace(const fs::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(fd);
}

void ReplaceByRename(const fs::path& file, const std::string& bytes) {
    const fs::path temp = file.string() + ".new";
    testkit::WriteBytes(temp, bytes);
    fs::rename(temp, file);
}

// The load with a read begun ahead gives what a load of the file as it then is gives, field
// for field, with the same baseline and the same table beyond the list, however the file
// changed after the read.
TEST(ExamListReadAhead, TheLoadShowsTheFileAsItIsWhenTheLoadReadsIt) {
    constexpr int kCount = 2100;
    const std::string first = List(kCount, kPetrov);
    struct Case {
        const char* name;
        bool settled;          // the read began long enough after the file's last change
        std::string after;     // the file's bytes at the load, empty: unchanged
        bool byRename = false;  // else written in place
    };
    const Case cases[] = {
        {"unchanged", true, ""},
        {"the same size written in place", true, List(kCount, "Smith")},
        {"replaced by another station's rename", true, List(kCount, "Smith"), true},
        {"grown by a record", true, List(kCount + 1, kPetrov)},
        {"shrunk to fewer records", true, List(kCount - 600, "Smith")},
        {"written just before the read and again at once", false, List(kCount, "Smith")},
        {"cut short", true, first.substr(0, first.size() - 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Station ahead;
        testkit::WriteBytes(ahead.List(), first);
        if (c.settled) LetTheFileSettle();
        auto read = std::make_shared<examstore::ExamListReadAhead>(examstore::ExamListPath(ahead.ctx),
                                                                   ahead.ctx.codePage, ahead.store.ExamList);
        EXPECT_TRUE(ahead.store.ExamList.empty());  // held by the read meanwhile
        read->Finish();
        if (!c.after.empty()) (c.byRename ? ReplaceByRename : RewriteInPlace)(ahead.List(), c.after);
        ahead.store.ListReadAhead = std::move(read);
        const auto got = examstore::ЗагрузитьСписокСнимков(ahead.ctx, ahead.settings, ahead.store);
        EXPECT_FALSE(ahead.store.ListReadAhead);

        Station plain;
        testkit::WriteBytes(plain.List(), c.after.empty() ? first : c.after);
        const auto want = examstore::ЗагрузитьСписокСнимков(plain.ctx, plain.settings, plain.store);
        EXPECT_EQ(got.result, want.result);
        EXPECT_EQ(got.end, want.end);
        EXPECT_EQ(ShownIn(ahead), ShownIn(plain));
        ASSERT_EQ(ahead.store.ExamCount, plain.store.ExamCount);
        ASSERT_EQ(ahead.store.ExamList.size(), plain.store.ExamList.size());
        int differing = 0;
        for (std::size_t i = 0; i < plain.store.ExamList.size(); ++i)
            if (ahead.store.ExamList[i] != plain.store.ExamList[i] && ++differing < 5) ADD_FAILURE() << "slot " << i;
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(ahead.store.SavedList.Records(), plain.store.SavedList.Records());
        EXPECT_EQ(ahead.store.IdRepairPending, plain.store.IdRepairPending);
        EXPECT_EQ(testkit::ReadBytes(ahead.List()), testkit::ReadBytes(plain.List()));
    }
}

// A read never handed to a load gives its table back as it was lent.
TEST(ExamListReadAhead, AReadNotTakenLeavesTheTableAsLent) {
    Station st;
    testkit::WriteBytes(st.List(), List(2100, kPetrov));
    LetTheFileSettle();
    const std::vector<examstore::ExamRecord> lent = st.store.ExamList;
    { examstore::ExamListReadAhead read(examstore::ExamListPath(st.ctx), st.ctx.codePage, st.store.ExamList); }
    EXPECT_TRUE(st.store.ExamList == lent);
}

}  // namespace
}  // namespace examstore_test
