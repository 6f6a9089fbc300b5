// The archive viewer's notes for a station: the record and which files of the work folder
// are today's notes of this station.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app_context.h"
#include "testkit/temp_dir.h"
#include "workstation/links/viewer_notes.h"

namespace links_test {
namespace {

namespace fs = std::filesystem;

links::ViewerNoteRecord Note(const std::string& surname, const std::string& examId = "00125030814000000A1") {
    links::ViewerNoteRecord n;
    n.icon = "CHT";
    n.organ = "Chest";
    n.projection = "Frontal";
    n.surname = surname;
    n.firstName = "Ivan";
    n.birthDate = "12.05.1970";
    n.sex = "M";
    n.examId = examId;
    n.note = "Please repeat with the arms raised";
    return n;
}

TEST(ViewerNoteRecord, FieldsAtTheirOffsets) {
    const std::string b = links::EncodeViewerNote(Note("Petrov"), platform::CodePage::Cp1252);
    ASSERT_EQ(b.size(), 660u);
    EXPECT_EQ(b.substr(0, 3), "CHT");
    EXPECT_EQ(b.substr(3, 10), "Chest     ");
    EXPECT_EQ(b.substr(13, 7), "Frontal");
    EXPECT_EQ(b.substr(28, 6), "Petrov");
    EXPECT_EQ(b.substr(118, 10), "12.05.1970");
    EXPECT_EQ(b.substr(128, 1), "M");
    EXPECT_EQ(b.substr(129, 19), "00125030814000000A1");
    EXPECT_EQ(b.substr(148, 6), "Please");
    EXPECT_EQ(b.substr(404), std::string(256, ' '));
    EXPECT_FALSE(links::DecodeViewerNote(b.substr(0, 659), platform::CodePage::Cp1252));
    EXPECT_FALSE(links::DecodeViewerNote(b + " ", platform::CodePage::Cp1252));
    EXPECT_EQ(links::DecodeViewerNote(b, platform::CodePage::Cp1252)->examId, "00125030814000000A1");
}

TEST(ViewerNotes, TodaysNotesOfThisStationOnly) {
    testkit::TempDir dir;
    core::AppContext ctx;
    ctx.WorkPath = dir.path().string();
    ctx.codePage = platform::CodePage::Cp1252;
    const platform::LocalTime today{2025, 3, 8, 14, 10, 0, 0};
    auto write = [&](int station, platform::LocalTime t, const std::string& surname, std::size_t cut = 660) {
        testkit::WriteBytes(dir / links::ViewerNoteFileName(station, t),
                            links::EncodeViewerNote(Note(surname), ctx.codePage).substr(0, cut));
    };
    write(2, {2025, 3, 8, 9, 0, 1, 5}, "Second");
    write(2, {2025, 3, 8, 8, 59, 0, 0}, "First");
    write(2, {2025, 3, 7, 23, 59, 59, 999}, "Yesterday");
    write(2, {2024, 3, 8, 9, 0, 0, 0}, "A year ago");
    write(3, {2025, 3, 8, 9, 0, 0, 0}, "Other station");
    write(2, {2025, 3, 8, 9, 30, 0, 0}, "Still written", 400);
    EXPECT_EQ(links::ViewerNoteFileName(2, {2025, 3, 8, 9, 0, 1, 5}), "mph02250308090001005.req");

    const auto notes = links::TodaysViewerNotes(ctx, 2, today);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].record.surname.substr(0, 5), "First");
    EXPECT_EQ(notes[1].record.surname.substr(0, 6), "Second");
    EXPECT_EQ(notes[1].path, ctx.WorkPath + "\\mph02250308090001005.req");
}

TEST(ViewerNotes, AtMostNineHundredNinetyNine) {
    testkit::TempDir dir;
    core::AppContext ctx;
    ctx.WorkPath = dir.path().string();
    ctx.codePage = platform::CodePage::Cp1252;
    const std::string bytes = links::EncodeViewerNote(Note("Many"), ctx.codePage);
    for (int i = 0; i < 1001; ++i)
        testkit::WriteBytes(dir / links::ViewerNoteFileName(1, {2025, 3, 8, 10, i / 60, i % 60, 0}), bytes);
    const auto notes = links::TodaysViewerNotes(ctx, 1, {2025, 3, 8, 18, 0, 0, 0});
    ASSERT_EQ(notes.size(), 999u);
    EXPECT_EQ(notes.back().path, ctx.WorkPath + "\\" + links::ViewerNoteFileName(1, {2025, 3, 8, 10, 16, 38, 0}));
}

}  // namespace
}  // namespace links_test
