// Several stations on one work folder, each a real process, and saves killed at random.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "platform/sys/instance_lock.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/examlist_leftovers.h"
#include "workstation/examstore/examlist_load.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/store_paths.h"
#include "workstation/examstore/tests/child_process.h"
#include "workstation/examstore/tests/list_bytes.h"
#include "workstation/examstore/tests/station.h"

namespace examstore_test {
namespace {

using namespace examstore;

// Both stations count two consoles and differ in number and code. Station 1 gets code "001"; the
// prefix gives three characters for one-digit numbers.
void JoinStations(Station& st, int number) {
    st.settings.ConsoleNum = 2;
    st.settings.ConsoleCur = number;
    st.settings.StationCode = "00" + std::to_string(number);
}

// Searches the rows in use, not the whole vector, because ExamList also holds spare elements past
// ExamCount.
std::int32_t IndexOf(const ExamStore& store, const std::string& id) {
    for (std::int32_t i = 0; i < store.ExamCount; ++i)
        if (store.ExamList[std::size_t(i)].ExamId == id) return i;
    return -1;
}

// One station's run: it adds, edits and deletes its own examinations, saving after each
// change and loading the list now and then. It reports the last saved state of its
// examinations ("id=kv" or "id deleted") and every failed save or bad read.
std::string RunStation(const fs::path& base, int number, int rounds) {
    // Each station has its own application folder, while the work folder under base is shared.
    Station st(base, "app" + std::to_string(number));
    JoinStations(st, number);
    std::ostringstream problems;
    if (ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store).result != 1) return "first load failed";
    // Seeding with the station number gives each station its own sequence of actions, the same in
    // every run. The timing between the processes still varies.
    std::mt19937 rng(unsigned(number) * 7919u);
    std::map<std::string, std::int32_t> saved;  // kv last saved, -1 deleted
    std::vector<std::string> live;
    for (int round = 0; round < rounds; ++round) {
        ExamStore& s = st.store;
        std::string id;
        std::int32_t kv = 0;
        // Out of ten, 0 to 3 add, 4 to 8 edit and 9 deletes. With no live examination the action
        // is forced to 0, which also keeps the modulo by live.size() below from dividing by zero.
        unsigned action = live.empty() ? 0 : rng() % 10;
        if (action < 4) {
            char text[32];
            // Station 2 in round 15 gives "002" and "0000000000000015", 19 characters in all.
            // Station number and round together make the identifier unique.
            std::snprintf(text, sizeof text, "%03d%016d", number, round);
            id = text;
            kv = 1000 + round;
            // Fills the first spare element, so the vector must be longer than ExamCount. The
            // count goes up after the record is in place, and the header's count follows it.
            s.ExamList[std::size_t(s.ExamCount)] =
                ExamRecordFromBytes(RecordBytes(id, "0001", kPetrov, kIvan, kv), st.ctx.codePage);
            s.ExamFileHeader.recordCount = ++s.ExamCount;
        } else {
            id = live[rng() % live.size()];
            std::int32_t at = IndexOf(s, id);
            if (at < 0) {
                problems << "own exam missing from the table " << id << "; ";
                continue;
            }
            if (action < 9) {
                // Edits start at 2000 and additions at 1000, so with 200 rounds a kV tells which
                // action wrote it and in which round.
                kv = 2000 + round;
                s.ExamList[std::size_t(at)].kv = kv;
            } else {
                kv = -1;
                s.ExamList.erase(s.ExamList.begin() + at);
                // Replaces the erased element with a blank one at the end, so the vector keeps its
                // length and later additions still find room. Rows behind the erased one move up,
                // which is why rows are looked up by identifier each round.
                s.ExamList.emplace_back();
                s.ExamFileHeader.recordCount = --s.ExamCount;
            }
        }
        st.boxes.Clear();
        if (std::int32_t code = СохранитьФайлСнимковБыстро(st.ctx, st.settings, s); code != 0) {
            problems << "save failed " << code << " " << st.Shown() << "; ";
            continue;
        }
        // Reached after a successful save, so the report claims nothing that a failed save may
        // have left out.
        saved[id] = kv;
        if (action < 4) live.push_back(id);
        if (kv == -1) std::erase(live, id);
        // Every seventh round (6, 13, 20 and so on) the table is read anew, which brings in what
        // the other station has saved.
        if (round % 7 == 6) {
            auto res = ЗагрузитьСписокСнимков(st.ctx, st.settings, s);
            if (res.result != 1 || !st.Shown().empty()) problems << "bad read: " << st.Shown() << "; ";
        }
        ::usleep(useconds_t(rng() % 2000));
    }
    std::ostringstream out;
    // A deleted examination goes out as its identifier with "=-1". Problems follow after these
    // lines.
    for (const auto& [id, kv] : saved) out << id << "=" << kv << "\n";
    out << problems.str();
    return out.str();
}

TEST(ExamListStations, TwoProcessesSavingInALoopLoseNothing) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(3));
    OpenForEveryone(st.base);
    constexpr int kRounds = 200;
    std::string reports[2];
    {
        int fds[2][2];
        pid_t pids[2];
        // The parent closes each write end right after the fork, so the second child does not
        // inherit the first one's. Otherwise the first pipe would not end when its child exits.
        for (int k = 0; k < 2; ++k) {
            ASSERT_EQ(::pipe(fds[k]), 0);
            pids[k] = ::fork();
            if (pids[k] == 0) {
                std::string out = RunStation(st.base, k + 1, kRounds);
                ssize_t n = ::write(fds[k][1], out.data(), out.size());
                ::_exit(n == ssize_t(out.size()) ? 0 : 4);
            }
            ::close(fds[k][1]);
        }
        // Each pipe is read to its end before its child is waited for. A report larger than the
        // pipe's buffer would block the child in write, and waiting first would then never return.
        for (int k = 0; k < 2; ++k) {
            char buf[4096];
            for (ssize_t n; (n = ::read(fds[k][0], buf, sizeof buf)) > 0;)
                reports[k].append(buf, std::size_t(n));
            ::close(fds[k][0]);
            int status = 0;
            ::waitpid(pids[k], &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << k;
        }
    }

    Station after(st.base);
    ASSERT_EQ(ЗагрузитьСписокСнимков(after.ctx, after.settings, after.store).result, 1) << after.Shown();
    // Starts with the three fixture records, which neither station touches.
    std::int32_t expectedCount = 3;
    for (int k = 0; k < 2; ++k) {
        std::istringstream lines(reports[k]);
        std::string line;
        while (std::getline(lines, line)) {
            std::size_t eq = line.find('=');
            // Tells result lines from problem text by length: "0020000000000000015=1015" has 19 +
            // 1 + 4 = 24 characters. Without an equals sign eq + 1 wraps to 0, the right side
            // becomes the whole length plus 20, and the line fails and is shown.
            ASSERT_EQ(line.size(), 19 + 1 + line.substr(eq + 1).size())
                << "station " << k + 1 << ": " << line;
            std::string id = line.substr(0, eq);
            std::int32_t kv = std::stoi(line.substr(eq + 1));
            std::int32_t at = IndexOf(after.store, id);
            if (kv == -1) {
                EXPECT_EQ(at, -1) << id << " was deleted";
            } else {
                ++expectedCount;
                ASSERT_GE(at, 0) << id << " was saved";
                EXPECT_EQ(after.store.ExamList[std::size_t(at)].kv, kv) << id;
            }
        }
    }
    EXPECT_EQ(after.store.ExamCount, expectedCount);
    // The fixture gave these records kV 60, 61 and 62, so saves by both stations must have carried
    // them through unchanged.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after.store.ExamList[std::size_t(i)].kv, 60 + i);
}

// Edits of one examination on two stations: whichever saves first, the edit of the
// station holding the examination's lock is the one kept, and the other is logged.
TEST(ExamListStations, BothSidesEditedKeepsTheLockHoldersEdit) {
    for (bool holderSavesFirst : {false, true}) {
        SCOPED_TRACE(holderSavesFirst);
        Station one, two(one.base, "app2");
        JoinStations(one, 1);
        JoinStations(two, 2);
        testkit::WriteBytes(one.List(), BookBytes(3));
        for (Station* s : {&one, &two})
            ASSERT_EQ(ЗагрузитьСписокСнимков(s->ctx, s->settings, s->store).result, 1);
        const std::string id = one.store.ExamList[1].ExamId;
        // An empty file named after the examination with the suffix .t02 makes station 2 the
        // holder of its lock.
        testkit::WriteBytes(one.Work() / (id + ".t02"), "");
        one.store.ExamList[1].kv = 111;
        two.store.ExamList[1].kv = 222;
        Station& first = holderSavesFirst ? two : one;
        Station& second = holderSavesFirst ? one : two;
        EXPECT_EQ(СохранитьФайлСнимковБыстро(first.ctx, first.settings, first.store), 0);
        // The second save returns 0 in both orders: losing an edit to the lock holder is not a
        // failed save.
        EXPECT_EQ(СохранитьФайлСнимковБыстро(second.ctx, second.settings, second.store), 0);
        // Record 1 has its kV at 284 + 1116 + 36 = 1436. The value must be 222, the holder's, in
        // both orders.
        EXPECT_EQ(GetI32(testkit::ReadBytes(one.List()), 284 + 1116 + 36), 222);
        // When the holder saves first, the other station finds its own edit refused at its save,
        // and that is what gets logged.
        if (holderSavesFirst) {
            EXPECT_NE(testkit::ReadBytes(one.App() / "Error" / "error.log").find("holding its lock"),
                      std::string::npos);
        }
    }
}

TEST(ExamListStations, RemovedByAnotherProgramIsNeverBroughtBack) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(3));
    ASSERT_EQ(ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store).result, 1);
    // The archive writer takes examinations 0 and 1 away; this station edited 1.
    testkit::WriteBytes(st.List(), ListBytes(1, {BookRecord(2)}));
    st.store.ExamList[1].kv = 99;
    // The table in memory still has three records while the file has one. The save succeeds, yet
    // the file must stay as the other program left it.
    EXPECT_EQ(СохранитьФайлСнимковБыстро(st.ctx, st.settings, st.store), 0);
    EXPECT_EQ(testkit::ReadBytes(st.List()), ListBytes(1, {BookRecord(2)}));
    std::string log = testkit::ReadBytes(st.App() / "Error" / "error.log");
    EXPECT_NE(log.find("its edit is dropped, ID= " + st.store.ExamList[1].ExamId), std::string::npos) << log;
    // Examination 0 was removed without an edit here, so it must go without a log entry.
    EXPECT_EQ(log.find(st.store.ExamList[0].ExamId), std::string::npos) << "no edit of 0 to drop";
}

TEST(ExamListStations, ADamagedListIsNotMergedIntoButOwnRescueIsSaved) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(3));
    ASSERT_EQ(ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store).result, 1);
    // 2000 of 3632 bytes: the header counts three records, but the second breaks off.
    const std::string damaged = BookBytes(3).substr(0, 2000);
    testkit::WriteBytes(st.List(), damaged);
    st.store.ExamList[0].kv = 5;
    EXPECT_NE(СохранитьФайлСнимковБыстро(st.ctx, st.settings, st.store), 0);
    EXPECT_NE(st.Shown().find("damaged"), std::string::npos);
    EXPECT_EQ(testkit::ReadBytes(st.List()), damaged);

    // A station that rescued its table from this very file writes it over the damage.
    fs::remove(st.Safety());
    // Two whole records and 300 stray bytes make 2816, which is not a header plus whole records.
    // The rescuer's save must drop the tail.
    std::string two = BookBytes(2) + std::string(300, 'x');
    testkit::WriteBytes(st.List(), two);
    Station rescuer(st.base);
    ASSERT_EQ(ЗагрузитьСписокСнимков(rescuer.ctx, rescuer.settings, rescuer.store).result, 1)
        << rescuer.Shown();
    ASSERT_EQ(rescuer.store.ExamCount, 2);
    EXPECT_EQ(СохранитьФайлСнимковБыстро(rescuer.ctx, rescuer.settings, rescuer.store), 0) << rescuer.Shown();
    EXPECT_EQ(testkit::ReadBytes(st.List()), BookBytes(2));
}

TEST(ExamListStations, ASaveWaitsForTheOtherStationsLock) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(2));
    ASSERT_EQ(ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store).result, 1);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        platform::InstanceLock lock;
        bool held = lock.Acquire(ExamListLockPath(st.ctx));
        // Sent after the attempt to lock, so once the parent has read '1' the lock is held and its
        // save is sure to start against it. The child then keeps it for 300 ms.
        char c = held ? '1' : '0';
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        ::usleep(300 * 1000);
        ::_exit(held ? 0 : 3);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    st.store.ExamList[0].kv = 7;
    // Must succeed and not report the list as busy: the save has to outlast the holder.
    EXPECT_EQ(СохранитьФайлСнимковБыстро(st.ctx, st.settings, st.store), 0) << st.Shown();
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(GetI32(testkit::ReadBytes(st.List()), 284 + 36), 7);
}

// A station killed at a random moment of its saves, then started again: the list is the
// old or a new one, whole, and the killed write's temporaries are gone after the start.
TEST(ExamListStations, KilledSaveLeavesAWholeListAndNoTemporaries) {
    Station st;
    JoinStations(st, 1);
    testkit::WriteBytes(st.List(), BookBytes(3));
    std::mt19937 rng(20);
    for (int trial = 0; trial < 15; ++trial) {
        SCOPED_TRACE(trial);
        // Read anew in each trial, since the earlier trials have usually changed the list.
        const std::string old = testkit::ReadBytes(st.List());
        pid_t saver = ::fork();
        if (saver == 0) {
            Station child(st.base);
            JoinStations(child, 1);
            if (ЗагрузитьСписокСнимков(child.ctx, child.settings, child.store).result != 1) ::_exit(2);
            // Has no end of its own; the kill below stops it.
            for (std::int32_t i = 0;; ++i) {
                // Both records get the same value in each save, and the trial is coded into it:
                // trial 2 writes 30000, 30001 and on, so dividing by 10000 gives 3. Two different
                // values in one file would mean a mix of two saves.
                child.store.ExamList[0].kv = 10000 * (trial + 1) + i;
                child.store.ExamList[1].kv = 10000 * (trial + 1) + i;
                СохранитьФайлСнимковБыстро(child.ctx, child.settings, child.store);
            }
        }
        ::usleep(useconds_t(1000 + rng() % 30000));
        ::kill(saver, SIGKILL);
        // Waiting for the killed process makes sure it is gone before the next station looks at
        // the files.
        int status = 0;
        ::waitpid(saver, &status, 0);

        Station next(st.base);
        JoinStations(next, 1);
        // Clears the leftovers before the first load, as at a station's start.
        RemoveLeftoverListTemporaries(next.ctx, next.settings);
        ASSERT_EQ(ЗагрузитьСписокСнимков(next.ctx, next.settings, next.store).result, 1);
        EXPECT_EQ(next.Shown(), "");
        std::string list = testkit::ReadBytes(st.List());
        ASSERT_EQ(list.size(), 284u + 3 * 1116);
        std::int32_t kv = GetI32(list, 284 + 36);
        // An unchanged list means that the kill came before the first replacement, and then there
        // is nothing more to check in it.
        if (list != old) {
            EXPECT_EQ(kv / 10000, trial + 1) << kv;
            EXPECT_EQ(GetI32(list, 284 + 1116 + 36), kv) << "one save's records, never two";
        }
        // Names starting with a dot are the killed write's temporaries; none may remain in any of
        // the three folders.
        for (const fs::path& folder : {st.Work(), st.Work() / "Exams", st.Work() / "SaveExams"})
            for (const auto& e : fs::directory_iterator(folder))
                EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
        // The temporary list that saves keep may be there or not, but if it is, it must have its
        // full size.
        if (fs::exists(next.Tmp())) {
            EXPECT_EQ(fs::file_size(next.Tmp()), 284u + 3 * 1116);
        }
    }
}

}  // namespace
}  // namespace examstore_test
