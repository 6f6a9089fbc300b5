/*
 * Checks that list column widths are applied to a Qt header, saved, and found again by a later
 * run, and that unusable files leave usable widths. Three of the tests build a temporary work
 * folder and then a BookStation on it, because the station carries the context and the list
 * widgets that the width functions take. The exam list and the waiting list keep their widths in
 * binary .dat files in the station's application folder, compared here byte for byte. The request
 * list keeps its widths as text entries in a language file, so its test switches the language code
 * between two widgets.
 */
#include "workstation/exambook/column_widths.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include <QHeaderView>

#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

// Signed 16-bit little-endian values, written out here byte by byte.
std::string WidthBytes(const std::vector<int>& widths) {
    std::string b;
    for (int w : widths) {
        // The unsigned step makes the shift below bring in zeros even for a negative width; 300
        // (0x012C) becomes the bytes 2C 01.
        auto u = static_cast<std::uint16_t>(w);
        b.push_back(char(u & 0xFF));
        b.push_back(char(u >> 8));
    }
    return b;
}

// Reads the widths back from the widget, so a comparison covers what the header accepted and not
// just what was asked for.
std::vector<int> Columns(QTreeView* list, int n) {
    std::vector<int> w;
    for (int i = 0; i < n; ++i) w.push_back(list->columnWidth(i));
    return w;
}

TEST(ColumnWidths, FirstStartWritesTheDefaultsAndWidthsSurviveARestart) {
    testkit::TempDir work;
    MakeWorkFolder(work.path());
    BookStation st(work.path(), 1, 1);
    const fs::path file = st.appDir / "KwlFormMain.dat";
    exambook::УстановитьДлиныЛиста(st.ctx, st.ListView_Exam, st.book->Widths);
    EXPECT_EQ(testkit::ReadBytes(file), WidthBytes(std::vector<int>(14, 70)));
    EXPECT_EQ(Columns(st.ListView_Exam, 14), std::vector<int>(14, 70));

    std::vector<int> chosen = {40, 55, 120, 90, 90, 45, 30, 30, 150, 80, 100, 160, 2, 300};
    // Qt raises a section to the header's minimum size, so the minimum drops to 0 for widths such
    // as 2 and 10 to survive setColumnWidth.
    st.ListView_Exam->header()->setMinimumSectionSize(0);
    st.ListView_Add->header()->setMinimumSectionSize(0);
    for (int i = 0; i < 14; ++i) st.ListView_Exam->setColumnWidth(i, chosen[std::size_t(i)]);
    std::vector<int> waiting = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    for (int i = 0; i < 12; ++i) st.ListView_Add->setColumnWidth(i, waiting[std::size_t(i)]);
    exambook::СохранитьДлиныЛиста(st.ctx, st.ListView_Exam, st.book->Widths);
    exambook::СохранитьДлиныЛистаЛаборанта(st.ctx, st.ListView_Add);
    EXPECT_EQ(testkit::ReadBytes(file), WidthBytes(chosen));
    EXPECT_FALSE(fs::exists(st.appDir / "KwlFormMain.tmp"));
    EXPECT_EQ(testkit::ReadBytes(st.appDir / "KwlFormMainAdd.dat"), WidthBytes(waiting));
    EXPECT_TRUE(fs::exists(st.appDir / "KwlFormMainAdd.tmp")) << "the waiting list's copy stays";

    // The next run of the same station.
    QTreeWidget again, againAdd;
    // These headers keep their default minimum, so the width of 2 comes back only if the loading
    // call itself copes with narrow columns.
    again.setColumnCount(14);
    againAdd.setColumnCount(12);
    exambook::BookWidths widths{};
    exambook::УстановитьДлиныЛиста(st.ctx, &again, widths);
    exambook::УстановитьДлиныЛистаЛаборанта(st.ctx, &againAdd);
    EXPECT_EQ(Columns(&again, 14), chosen);
    EXPECT_EQ(Columns(&againAdd, 12), waiting);
}

TEST(ColumnWidths, MissingOrShortFilesGiveTheDefaults) {
    testkit::TempDir work;
    MakeWorkFolder(work.path());
    BookStation st(work.path(), 1, 1);
    // Three widths are 6 bytes where the list needs 28. None of the three is used: even the first
    // columns get 70.
    testkit::WriteBytes(st.appDir / "KwlFormMain.dat", WidthBytes({100, 100, 100}));
    exambook::УстановитьДлиныЛиста(st.ctx, st.ListView_Exam, st.book->Widths);
    EXPECT_EQ(Columns(st.ListView_Exam, 14), std::vector<int>(14, 70));

    for (int i = 0; i < 12; ++i) st.ListView_Add->setColumnWidth(i, 33);
    exambook::УстановитьДлиныЛистаЛаборанта(st.ctx, st.ListView_Add);  // no file: designed widths stay
    EXPECT_EQ(Columns(st.ListView_Add, 12), std::vector<int>(12, 33));
    // A file of 4 bytes instead of 24 counts as no file. The widths already in the widget stay,
    // where the exam list above falls back to 70.
    testkit::WriteBytes(st.appDir / "KwlFormMainAdd.dat", WidthBytes({5, 5}));
    exambook::УстановитьДлиныЛистаЛаборанта(st.ctx, st.ListView_Add);
    EXPECT_EQ(Columns(st.ListView_Add, 12), std::vector<int>(12, 33));
}

TEST(ColumnWidths, WidthsRoundHalfToEven) {
    // Ties go to the even neighbour: 70.5 gives 70 but 71.5 gives 72, and 0.5 gives 0.
    EXPECT_EQ(exambook::RoundWidths({70.5, 71.5, 69.4, 0.5}), (std::vector<std::int16_t>{70, 72, 69, 0}));
}

TEST(ColumnWidths, RequestListKeepsItsWidthsPerLanguage) {
    testkit::TempDir work;
    MakeWorkFolder(work.path());
    BookStation st(work.path(), 1, 1);
    QTreeWidget req;
    req.setColumnCount(9);
    // A column's key comes from the header item's user data, not from its visible text: column 2
    // carries C2 and is saved as C2_W.
    for (int i = 0; i < 9; ++i) req.headerItem()->setData(i, Qt::UserRole, QString("C%1").arg(i));
    exambook::УстановитьДлиныЛистаЗапросов(st.ctx, &req);
    EXPECT_EQ(Columns(&req, 9), std::vector<int>(9, 100));
    req.setColumnWidth(2, 140);
    exambook::СохранитьДлиныЛистаЗапросов(st.ctx, &req);
    const std::string rus = testkit::ReadBytes(st.appDir / "Lang" / "Form_Main.Rus");
    EXPECT_NE(rus.find("C2_W=140"), std::string::npos) << rus;

    // Same folder, other language code: the 140 saved under Rus does not reach this list, which
    // starts at 100.
    st.ctx.LangCode = "Eng";
    QTreeWidget eng;
    eng.setColumnCount(9);
    for (int i = 0; i < 9; ++i) eng.headerItem()->setData(i, Qt::UserRole, QString("C%1").arg(i));
    exambook::УстановитьДлиныЛистаЗапросов(st.ctx, &eng);
    EXPECT_EQ(eng.columnWidth(2), 100);
}

}  // namespace
}  // namespace exambook_test
