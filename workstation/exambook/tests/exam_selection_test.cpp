/*
 * Follows what happens when the user moves from one exam of the book to another: the exam left has
 * its image header, report and lock dealt with, and the one entered is shown with its labels,
 * report and thumbnails. The tests drive a whole station through Load, clicks and direct calls of
 * the book's handlers, then read what the display and report recorded, the store and the files on
 * disk. Loading already shows the last exam, so a first click on another row is a move away from
 * index 2. The lookup from identifier to record index is also tested by itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "workstation/exambook/tests/book_station.h"
#include "workstation/examstore/exam_header_block.h"

namespace exambook_test {
namespace {

// Writes a 1024 by 1024 image with a new header and one constant pixel value. A failed ASSERT
// leaves only this function, so the calling test is marked as failed but runs on.
void WriteImage(const fs::path& file) {
    std::string header = platform::ixo::NewHeader();
    platform::ixo::SetLayoutFields(header, true);
    std::vector<std::uint16_t> pixels(1024 * 1024, 100);
    platform::ixo::Error err;
    ASSERT_TRUE(platform::ixo::WriteIxoFile(file, header, pixels, true, err));
}

// The length goes in as the size of the buffer and comes back as the number of bytes read, so the
// text is taken by length and not up to a zero byte. Anything not found gives an empty string.
std::string PatExam(const fs::path& file) {
    char buffer[256];
    std::int32_t length = 256;
    if (platform::IxoGetString(file.string(), "Other", "PatExam", buffer, length) <= 0) return "";
    return std::string(buffer, std::size_t(length));
}

struct Book {
    explicit Book(int consoles = 1) : st(work.path(), 1, consoles) {
        MakeWorkFolder(work.path());
        for (int n = 1; n <= 3; ++n) st.Add(Exam(n, "Patient" + std::to_string(n)));
    }
    // Changes made to the store before this call are saved and read back by it; changes made after
    // it exist in memory only. It ends with exam 2 shown.
    void Fill() {
        st.Save();
        st.Load();
    }
    fs::path Image(int i) const { return work / "IXO" / (st.store.ExamList[std::size_t(i)].ExamId + ".ixo"); }
    // Must stay above st, which is constructed from its path.
    testkit::TempDir work;
    BookStation st;
};

TEST(ExamSelection, FindExamIndexIgnoresPaddingAndControlCharacters) {
    Book b;
    const std::string id = b.st.store.ExamList[1].ExamId;
    // The explicit length keeps the zero byte and the four letters after it. The stored identifier
    // is cut there and the one asked for loses its blanks, so both come down to the same text.
    b.st.store.ExamList[1].ExamId = id + std::string("\0junk", 5);
    EXPECT_EQ(exambook::FindExamIndex(b.st.store, id + "   "), 1);
    EXPECT_EQ(exambook::FindExamIndex(b.st.store, "0019999999999999999"), -1);
}

TEST(ExamSelection, ClickOnTheShownExamDoesNothing) {
    Book b;
    b.Fill();
    const std::size_t opened = b.st.display->opened.size();
    // Exam 2 is already on show, so the click finds nothing to do. Calling ListViewExamItemClick
    // for the same row goes past that check and counts as leaving and entering the exam.
    b.st.Click(2);
    EXPECT_EQ(b.st.display->opened.size(), opened);
    EXPECT_TRUE(b.st.report->saved.empty());
    b.st.book->ListViewExamItemClick(2);  // a redisplay saves and reopens
    EXPECT_EQ(b.st.display->opened.size(), opened + 1);
    EXPECT_EQ(b.st.report->saved.size(), 1u);
}

TEST(ExamSelection, ExposureLabelsDivideByTenOnlyForTenths) {
    Book b;
    // The mark picks the unit of the stored exposure: 44 taken as tenths shows "4.4 mAs", and with
    // the mark at 0 the same 44 is shown whole. An exam without an image gets empty labels.
    b.st.store.ExamList[1].masTenths = 0;
    b.st.store.ExamList[0].imageTaken = 0;
    b.Fill();
    b.st.Click(2);
    EXPECT_EQ(b.st.book->Panel().Lb_kV->text().toStdString(), "70 kV");
    EXPECT_EQ(b.st.book->Panel().Lb_mAs->text().toStdString(), "4.4 mAs");
    b.st.Click(1);
    EXPECT_EQ(b.st.book->Panel().Lb_mAs->text().toStdString(), "44 mAs");
    b.st.Click(0);
    EXPECT_EQ(b.st.book->Panel().Lb_kV->text().toStdString(), "");
    EXPECT_EQ(b.st.book->Panel().Lb_mAs->text().toStdString(), "");
}

TEST(ExamSelection, HeaderOfTheExamLeftIsWrittenOnlyWhereThisStationMayChangeIt) {
    struct Case {
        const char* name;
        int userMode, readOnly;
        bool lockedElsewhere, written;
    };
    const Case cases[] = {
        {"own exam", 1, 0, false, true},
        {"physician", 2, 0, false, false},
        {"read-only station", 1, 1, false, false},
        {"held by another console", 1, 0, true, false},
    };
    for (const Case& c : cases) {
        Book b(2);
        b.Fill();  // shows exam 2
        // The header is written into an existing image, so the file has to be there before the
        // exam is left.
        WriteImage(b.Image(2));
        // The rights change only after the exam has been opened normally, so what counts is their
        // state at the moment of leaving.
        b.st.s.UserMode = c.userMode;
        b.st.s.ReadOnlyMode = c.readOnly;
        b.st.book->ExamLockedElsewhere = c.lockedElsewhere;
        // Set after the exam was shown, so these values can reach its file only through the click.
        // Blind3 is the third of them, 1000, which cannot be mistaken for the 0 that v starts
        // with.
        b.st.display->blinds = {10, 20, 1000, 990};
        b.st.Click(0);
        const std::string expected = examstore::BuildExamHeaderBlock(b.st.store.ExamList[2]);
        // Where nothing may be written, the new header has no such block and the comparison must
        // come out false.
        EXPECT_EQ(PatExam(b.Image(2)) == expected, c.written) << c.name;
        std::int32_t v = 0;
        platform::IxoGetDword(b.Image(2).string(), "Blinds", "Blind3", v);
        EXPECT_EQ(v == 1000, c.written) << c.name;
    }
}

TEST(ExamSelection, LeavingAnUnchangedExamWritesNothingAndOneLogEntryOtherwise) {
    Book b;
    b.st.s.WriteLogFileReplaceHeader = 1;
    b.Fill();
    WriteImage(b.Image(2));
    b.st.display->blinds = {10, 20, 1000, 990};
    b.st.Click(0);
    const fs::path log = b.st.appDir / "Error" / "IxoUpdate1.log";
    ASSERT_TRUE(fs::exists(log));
    const std::string once = testkit::ReadBytes(log);
    EXPECT_NE(once.find("[IxoSetDword]"), std::string::npos) << once;
    // Joined by hand with backslashes, since the log holds the path in that form.
    const std::string path = b.st.ctx.WorkPath + "\\IXO\\" + b.st.store.ExamList[2].ExamId + ".ixo";
    EXPECT_NE(once.find("2025.03.25 14:05:30=" + path), std::string::npos) << once;
    // The second visit leaves the exam with values its file already holds, so the log must stay
    // the same byte for byte.
    b.st.Click(2);
    b.st.Click(0);
    EXPECT_EQ(testkit::ReadBytes(log), once) << "nothing changed, nothing written";
}

TEST(ExamSelection, ReportOfTheExamLeftIsSavedOnlyWhereThisStationMayWriteIt) {
    struct Case {
        const char* name;
        std::function<void(BookStation&)> set;
        bool saved;
    };
    // A physician saves the report although the header is closed to that mode. Each later case
    // takes away one condition, and that alone stops the save.
    const Case cases[] = {
        {"own exam", [](BookStation&) {}, true},
        {"physician", [](BookStation& st) { st.s.UserMode = 2; }, true},
        {"assistant", [](BookStation& st) { st.s.UserMode = 3; }, false},
        {"read-only station", [](BookStation& st) { st.s.ReadOnlyMode = 1; }, false},
        {"archive data", [](BookStation& st) { st.store.ArchiveMode = true; }, false},
        {"held by another console", [](BookStation& st) { st.book->ExamLockedElsewhere = true; }, false},
        {"earlier report shown", [](BookStation& st) { st.store.ExamList[2].previousReportMark = "1"; },
         false},
        {"deleted", [](BookStation& st) { st.store.SkipPreviousExamSave = true; }, false},
    };
    for (const Case& c : cases) {
        Book b(2);
        b.Fill();  // shows exam 2 and holds its lock
        const fs::path lock = b.work / (b.st.store.ExamList[2].ExamId + ".t01");
        ASSERT_TRUE(fs::exists(lock)) << c.name;
        c.set(b.st);
        b.st.Click(0);
        EXPECT_EQ(b.st.report->saved.size(), c.saved ? 1u : 0u) << c.name;
        // Locks are not removed for archive data, and here the mode was switched on after the lock
        // had been taken, so the file is not expected to go.
        if (!b.st.store.ArchiveMode) {
            EXPECT_FALSE(fs::exists(lock)) << c.name << ": the lock of the exam left goes";
        }
        // The mark serves for one departure: the click clears it whether or not it was set, so the
        // next exam left is saved as usual.
        EXPECT_FALSE(b.st.store.SkipPreviousExamSave) << c.name;
    }
}

TEST(ExamSelection, EarlierReportOfTheSamePatientIsShownReadOnly) {
    Book b;
    b.st.store.ExamList[0].surname = "Same";
    b.st.store.ExamList[1].surname = "Same";
    b.st.store.ExamList[2].surname = "Same";
    // The marks lead backwards through the patient's exams: 2 and 1 both carry one, so the search
    // passes exam 1 and ends at exam 0, whose report is shown.
    b.st.store.ExamList[2].previousReportMark = "1";
    b.st.store.ExamList[1].previousReportMark = "1";
    b.Fill();
    // A reference, so back() further down also sees the report opened by the second display.
    const auto& shown = b.st.report->shown;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), b.st.ctx.WorkPath + "\\RTF\\" + b.st.store.ExamList[0].ExamId + ".rtf");
    EXPECT_EQ(b.st.store.ExamList[2].previousReportMark, "1");

    // Its predecessor belongs to another patient: the exam's own report, and the mark goes.
    b.st.store.ExamList[1].surname = "Other";
    // Exam 2 is still the one shown, so a plain click would do nothing; this call forces the
    // redisplay.
    b.st.book->ListViewExamItemClick(2);
    EXPECT_EQ(shown.back(), b.st.ctx.WorkPath + "\\RTF\\" + b.st.store.ExamList[2].ExamId + ".rtf");
    // A cleared mark is one blank, not an empty string.
    EXPECT_EQ(b.st.store.ExamList[2].previousReportMark, " ");
}

TEST(ExamSelection, ThumbnailsAreKeyedByTheExamNotItsWrappingNumber) {
    Book b;
    for (int i = 0; i < 3; ++i) b.st.store.ExamList[std::size_t(i)].surname = "Same";
    b.st.store.ExamList[0].imageNumber = "0002";  // numbers wrap: two rows show 0002
    b.Fill();
    for (int i = 0; i < 3; ++i) {
        const std::string id = b.st.store.ExamList[std::size_t(i)].ExamId;
        // The folder is named by six characters of the identifier after the first three:
        // 0012024060108000001 would give 202406.
        fs::path gif = b.work / "Big" / "BMPS" / id.substr(3, 6) / ("s" + id + ".gif");
        fs::create_directories(gif.parent_path());
        testkit::WriteBytes(gif, "GIF89a");
    }
    // The pictures were created after the book was filled, so the exam is shown again to bring
    // them into the strip.
    b.st.book->ListViewExamItemClick(2);
    ASSERT_EQ(b.st.book->Panel().OvImageList1->count(), 3);
    // Thumbnail 2 is exam 1 (number 0002); the choice must not land on exam 0 (also 0002).
    b.st.book->OvImageList1_ItemEvent(2);
    EXPECT_EQ(b.st.book->ThumbnailKey, b.st.store.ExamList[1].ExamId);
    EXPECT_EQ(b.st.store.ShownExamId, b.st.store.ExamList[1].ExamId);
    EXPECT_EQ(b.st.store.CurExamIndex, 1);
}

TEST(ExamSelection, NextUndescribedStopsAtTheEndWithoutWrapping) {
    Book b;
    b.st.store.ExamList[0].analysisResult = 0;
    b.st.store.ExamList[2].analysisResult = 0;
    b.Fill();
    b.st.book->SelectRow(0);
    b.st.book->ListView_Exam_ItemClick(0);
    // From exam 0 this key passes exam 1, which has a result, and lands on exam 2. Pressed again
    // it finds nothing further down and stays there, although exam 0 is also undescribed.
    b.st.book->ListView_Exam_KeyPress(17);
    EXPECT_EQ(b.st.store.CurExamIndex, 2);
    b.st.book->ListView_Exam_KeyPress(17);
    EXPECT_EQ(b.st.store.CurExamIndex, 2);
}

// Records are found by their identifiers cut at the first control character and trimmed,
// however the identifier asked for or the record's is padded.
TEST(ExamIndex, IdentifiersAreComparedCutAtAControlCharacterAndTrimmed) {
    // The stored text is a C string and cannot carry a zero byte, so that case is tried on the
    // wanted side, where the length 24 covers 19 digits, the zero and "rest". The \x01 escape ends
    // at the t of "tail"; a following letter from a to f would be read as part of it.
    const struct {
        const char* stored;
        std::string wanted;
        bool found;
    } cases[] = {
        {"0012024060108000001", "0012024060108000001", true},
        {"0012024060108000001   ", " 0012024060108000001", true},
        {"  0012024060108000001", "0012024060108000001", true},
        {"0012024060108000001\x01tail", "0012024060108000001", true},
        {"0012024060108000001", std::string("0012024060108000001\0rest", 24), true},
        {"0012024060108000001", "001202406010800000", false},
        {"001202406010800000", "0012024060108000001", false},
        {"0012024060108000001x", "0012024060108000001", false},
        {"\x02", "", true},
        {"   ", "", true},
        {"0012024060108000001", "", false},
    };
    for (const auto& c : cases) {
        examstore::ExamStore store;
        // The table has three slots but ExamCount is 2, so the last slot must not be searched: the
        // final case asks for an empty identifier and must get -1. Only a counted record whose
        // identifier is cut or trimmed to nothing matches an empty one.
        store.ExamList.resize(3);
        store.ExamList[0].ExamId = "0012024060108000009";
        store.ExamList[1].ExamId = c.stored;
        store.ExamCount = 2;
        EXPECT_EQ(exambook::FindExamIndex(store, c.wanted), c.found ? 1 : -1)
            << c.stored << " / " << c.wanted;
    }
}

}  // namespace
}  // namespace exambook_test
