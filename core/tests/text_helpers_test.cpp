/*
 * Runs the name, number and replacement helpers over tables of inputs and expected texts, and
 * compares the export field writers with the exact bytes they leave on disk. The table checks need
 * no setup. The writer check maps drive D onto a temporary directory and sends several writers to
 * one handle; each writes where the last one stopped, so the expected string is their output
 * joined in call order.
 */
#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/file_helpers.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/paths.h"
#include "testkit/temp_dir.h"

namespace core {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

TEST(TextHelpers, CapitalizeWords) {
    // A final dot survives ("ivanov.") because only blanks and hyphens are cut at the end, while
    // dots are also cut at the start (".ivanov").
    const Rows rows = {
        {"  иВАНОВ   пЕТР  ", "Иванов Петр"},
        {"иванова-петрова", "Иванова - Петрова"},
        {"ivanov i..i.", "Ivanov I.I."},
        {".ivanov", "Ivanov"},
        {"ivanov -", "Ivanov"},
        {"ivanov.", "Ivanov."},
        {"--", ""},
        {". .", ""},
        {"a-", "A"},
        {"- a", "A"},
        {"o'neil", "O'neil"},
        {"a.-b", "A. - B"},
        {"a -- b", "A - B"},
        {"x- y", "X - Y"},
        {"x -y", "X - Y"},
        {"", ""},
        {"   ", ""},
        {"я", "Я"},
    };
    for (const auto& [in, out] : rows) EXPECT_EQ(CapitalizeWords(in), out) << '"' << in << '"';
}

TEST(TextHelpers, CapitalizeAfterSeparatorsAndWordStarts) {
    const Rows after = {{"", ""}, {"ж", "Ж"}, {"пЕТРОВ-вОДКИН", "Петров-Водкин"}, {"a b.c", "A B.C"}};
    for (const auto& [in, out] : after) EXPECT_EQ(CapitalizeAfterSeparators(in), out) << in;

    const Rows starts = {
        {"иванов-петров", "иванов-Петров"}, {"и", "И"}, {"   и", "И"}, {"  ", ""},
        {"oBRIEN jr. ", "oBRIEN Jr. "},
    };
    for (const auto& [in, out] : starts) EXPECT_EQ(CapitalizeWordStarts(in), out) << in;
}

TEST(TextHelpers, NormalizeNumberTextAndReplaceChar) {
    // Four decimals are kept and a tie goes to the even digit: 0.00005 is halfway between 0 and
    // 0.0001 and gives 0, 0.00015 gives 0.0002.
    const Rows numbers = {
        {"007", "7"},
        {" 42 ", "42"},
        {"12.50", "12.5"},
        {"12a", "12a"},
        {"", ""},
        {"  A-17 ", "A-17"},
        {"0.00005", "0"},
        {"0.00015", "0.0002"},
        {"99999999999999999999", "99999999999999999999"},  // beyond the fixed-point range
    };
    for (const auto& [in, out] : numbers) EXPECT_EQ(NormalizeNumberText(in), out) << in;

    EXPECT_EQ(ReplaceChar("a;b", ";", ","), "a,b");
    // The cut at the control character comes first, so the second ";" is gone before replacing
    // starts.
    EXPECT_EQ(ReplaceChar(" a;b\x01;c", ";", ","), "a,b");
    EXPECT_EQ(ReplaceChar("a;b", ";", ""), "ab");
    EXPECT_EQ(ReplaceChar("a;b", ";", "<>"), "a<>b");
    EXPECT_EQ(ReplaceChar("a;;b", ";;", ","), "a;;b");
    EXPECT_EQ(ReplaceChar("сыр", "ы", "и"), "сир");
    EXPECT_EQ(ReplaceChar("\x02", ";", ","), "");
}

TEST(TextHelpers, FieldWritersWriteExactlyTheFieldBytes) {
    testkit::TempDir dir;
    platform::ScopedDriveMap drives{platform::DriveMap(dir.path())};
    std::filesystem::create_directory(dir / "D");
    AppContext ctx;
    const std::string path = "D:\\book.csv";
    int h = CreateFileWrite(path);
    ASSERT_GT(h, 0);
    WriteTextField(ctx, "Имя", ";", h);
    WriteTextLine(ctx, "Дата", ";", h);
    WriteSeparatedField(ctx, "  x;y  ", ";", ",", h);
    // No date still writes its separator, so the later columns keep their places.
    WriteDateField(ctx, 0, ";", ",", h);
    // 45000 - 25569 = 19431 days after 1970-01-01, which is 15.03.2023; the .75 below adds 64800
    // seconds, or 18:00:00.
    WriteDateField(ctx, 45000, ";", ",", h);
    WriteDateField(ctx, 45000.75, ";", ",", h);
    WriteNumberField(ctx, 12.5f, ";", ",", h);
    WriteNumberField(ctx, 1.0f / 3.0f, ";", ",", h);
    WriteSeparatedLastField(ctx, "Ив;ан\x01tail", ";", ",", h);
    EXPECT_NE(platform::FfClose(h), 0);
    // The Cyrillic bytes are cp1251, the page this default-constructed context yields.
    const std::string expected =
        "\xC8\xEC\xFF;"
        "\xC4\xE0\xF2\xE0\r\n"
        "x,y;"
        ";"
        "15.03.2023;"
        "15.03.2023 18:00:00;"
        "12.5;"
        "0.3333333;"
        "\xC8\xE2,\xE0\xED\r\n";
    EXPECT_EQ(testkit::ReadBytes(dir / "D" / "book.csv"), expected);

    // A closed handle loses the field without complaint.
    WriteTextField(ctx, "lost", ";", h);
    EXPECT_EQ(testkit::ReadBytes(dir / "D" / "book.csv"), expected);
}

}  // namespace
}  // namespace core
