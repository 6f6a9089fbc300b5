// The exam list's rows: every code resolved once at the load, the normal and the search
// result form of the columns, hidden rows, the icon fallback and the sort by header clicks.
#include <gtest/gtest.h>

#include "archiveviewer/shell/exam_list_rows.h"
#include "archiveviewer/shell/tests/exam_list_station.h"
#include "core/language.h"
#include "workstation/examstore/text_field.h"

namespace archiveviewer::testing {
namespace {

constexpr const char* kId = "0012004030510101010";

class ExamListRows : public ExamListStation {
  public:
    Form_ArhData* Open(const std::vector<examstore::ExamRecord>& records, std::unique_ptr<MDIForm1>& w) {
        WriteList("D", records);
        w = Load();
        return OpenCurrent(*w);
    }
    std::string Global(const char* key) const {
        return core::LangTextNoFallback(v->ctx, "Form_ArhData", "Global", key);
    }
};

TEST_F(ExamListRows, CodesOutsideTheirTablesAndTheSecondNameSetting) {
    examstore::ExamRecord r = Exam(kId, "IVANOVA");
    r.organNumber = 250;
    r.projectionNumber = -2;
    r.radiographerCode = 2;  // equal to the list's count
    r.referringCode = 0;
    r.historyNumber = "A-77";
    r.contingent = 42;
    WriteDictionary("D", "lab.dat", {"SMIRNOVA", "ORLOVA"}, 2);
    WriteDictionary("D", "depin.dat", {"POLYCLINIC 3"}, 1);
    std::unique_ptr<MDIForm1> w;
    Form_ArhData* list = Open({r}, w);
    ASSERT_NE(list, nullptr);
    const selection::ArchiveIndexRecord& x = list->WindowIndexRows[0];
    EXPECT_EQ(x.iconCode, НайтиКодЗначка(v->work, 99, 0));
    EXPECT_EQ(core::TrimAtControl(x.organName), core::TrimAtControl(examstore::FitText(v->work.examCaptions[99], 10)));
    EXPECT_EQ(core::TrimAtControl(x.projectionName), "! No data");
    EXPECT_EQ(core::TrimAtControl(x.radiographer), "");
    EXPECT_EQ(core::TrimAtControl(x.referringInstitution), "POLYCLINIC 3");
    EXPECT_EQ(x.contingent, examstore::FitText("42", 10));
    EXPECT_EQ(list->SubItem(0, 6), "PETROVNA");
    list->Command_Close_Click();

    v->settings.ViewerSecNameOrID = 1;
    list = OpenCurrent(*w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->SubItem(0, 6), "A-77");
}

TEST_F(ExamListRows, NormalAndSearchResultColumns) {
    examstore::ExamRecord r = Exam(kId, "IVANOVA");
    r.xrayDate = "05032004";
    r.sex = 7;
    r.analysisResult = 9;
    r.contingent = 5;
    r.department = "SURG";
    examstore::ExamRecord noImage = Exam("0012004030611111111", "PETROVA");
    noImage.imageTaken = 0;
    examstore::ExamRecord hidden = Exam("0012004030712121212", "HIDDEN");
    hidden.imageNumber = "-1  ";
    std::unique_ptr<MDIForm1> w;
    Form_ArhData* list = Open({r, noImage, hidden}, w);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->RowCount(), 2) << "frame number -1 is never listed";
    EXPECT_EQ(list->SubItem(0, 3), "2004/03/05");
    EXPECT_EQ(list->SubItem(0, 7), "1961/11/07");
    EXPECT_EQ(list->SubItem(0, 8), Global("Sex0").substr(0, 1));
    EXPECT_EQ(list->SubItem(0, 14), Global("ResultNoWrite"));
    EXPECT_EQ(list->SubItem(0, 17), "2004/03/02");
    EXPECT_EQ(list->SubItem(0, 12), "SURG");
    EXPECT_EQ(list->SubItem(1, 3), "") << "no image, no date";

    list->WindowFoundRows = list->WindowIndexRows;
    list->FillFoundRows(3);
    EXPECT_TRUE(list->FindMode());
    EXPECT_FALSE(list->Menu_Find->isEnabled());
    EXPECT_TRUE(list->Menu_Restore->isEnabled());
    EXPECT_EQ(list->ListView1->palette().color(QPalette::Base), QColor(128, 255, 255));
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->SubItem(0, 3), "05.03.2004");
    EXPECT_EQ(list->SubItem(0, 7), "07.11.1961");
    EXPECT_EQ(list->SubItem(0, 8), Global("Sex0"));
    EXPECT_EQ(list->SubItem(0, 14), Global("ResultNoWrite"));
    EXPECT_EQ(list->SubItem(0, 17), "02.03.2004");

    // Trimmed archive data leave columns 10 … 19 of normal rows empty, not of a search result.
    Set("MAIN", "ViewerTrimArchData", "1");
    list->FillFoundRows(2);
    EXPECT_EQ(list->SubItem(0, 9), "5");
    list->FillNormalRows();
    EXPECT_FALSE(list->FindMode());
    EXPECT_EQ(list->ListView1->palette().color(QPalette::Base), QColor(224, 224, 224));
    for (int k = 9; k <= 18; ++k) EXPECT_EQ(list->SubItem(0, k), "") << k;
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 20}) EXPECT_FALSE(list->SubItem(0, k).empty()) << k;
    Remove("MAIN", "ViewerTrimArchData");
    list->FillNormalRows();
    EXPECT_EQ(Get("MAIN", "ViewerTrimArchData"), "0") << "read with its default written back";
}

TEST_F(ExamListRows, EveryHeaderClickFlipsTheOrderAndLaterRowsKeepIt) {
    std::unique_ptr<MDIForm1> w;
    Form_ArhData* list = Open({Exam("0012004030510101010", "BETA", "ZOE"), Exam("0012004030611111111", "ALPHA", "YAN"),
                               Exam("0012004030712121212", "GAMMA", "XENIA")},
                              w);
    ASSERT_NE(list, nullptr);
    auto column = [&](int k) {
        std::vector<std::string> out;
        for (int r = 0; r < list->RowCount(); ++r) out.push_back(list->SubItem(r, k));
        return out;
    };
    EXPECT_EQ(column(4), (std::vector<std::string>{"BETA", "ALPHA", "GAMMA"})) << "file order before a click";
    list->ListView1_ColumnClick(4);
    EXPECT_EQ(column(4), (std::vector<std::string>{"GAMMA", "BETA", "ALPHA"}));
    list->ListView1_ColumnClick(5);
    EXPECT_EQ(column(5), (std::vector<std::string>{"XENIA", "YAN", "ZOE"})) << "opposite of the last click";
    list->ListView1_ColumnClick(5);
    EXPECT_EQ(column(5), (std::vector<std::string>{"ZOE", "YAN", "XENIA"}));
    list->SelectRow(0);
    list->ListView1_ColumnClick(3);  // dates as text: YYYY/MM/DD sorts by date
    EXPECT_EQ(column(3), (std::vector<std::string>{"2004/03/05", "2004/03/06", "2004/03/07"}));
    EXPECT_EQ(list->SelectedSubItem(4), "BETA") << "the selection follows its row";
    list->WindowFoundRows = list->WindowIndexRows;
    list->FillFoundRows(3);
    EXPECT_EQ(column(3), (std::vector<std::string>{"05.03.2004", "06.03.2004", "07.03.2004"}))
        << "rows filled later keep the order";
}

TEST(ExamListDates, BlankAndShortDatesKeepTheirSeparators) {
    EXPECT_EQ(DateYmd("05032004"), "2004/03/05");
    EXPECT_EQ(DateDmy("05032004"), "05.03.2004");
    EXPECT_EQ(DateYmd("        "), "    /  /  ");
    EXPECT_EQ(DateDmy("0503"), "05.03.    ");
    EXPECT_TRUE(IsSafeExamId("0012004030510101010"));
    EXPECT_TRUE(IsSafeExamId("ABC2004030510101010"));
    for (const char* bad : {"", "001200403051010101", "00120040305101010100", "..\\2004030510101010",
                            "001200403051010101 ", "00120040305101010/0"})
        EXPECT_FALSE(IsSafeExamId(bad)) << bad;
}

}  // namespace
}  // namespace archiveviewer::testing
