/*
 * Builds the rows of the examination list and follows them through the table on screen: texts,
 * colour and icon from a record, the fill of the model, sorting, check boxes and previews. A row
 * comes from st.ArcExamList and the texts in words; ВставитьСписокВЛист makes the rows and, on the
 * way, takes in result files and changes the table itself. The model keeps the examination index
 * of each row, so a sorted row still leads to its record. DiscSelection works on the same st and
 * model, and its counters change with the ticks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QImage>

#include "archivewriter/selection/exam_list_rows.h"
#include "archivewriter/selection/exam_list_selection_model.h"
#include "archivewriter/selection/exam_previews.h"
#include "archivewriter/selection/tests/qt_app.h"
#include "archivewriter/selection/tests/selection_folder.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/phantom.h"
#include "workstation/datacard/analysis_result_file.h"

namespace selection_test {
namespace {

class Rows : public SelectionFolder {
  public:
    Rows() {
        QtApp();
        // Indexed by the codes of the record: sex 2 is M, result 2 is Norm. Entry 0 of the sex
        // texts is blank, but a row shows !? for sex 0.
        words.SexTexts = {"", "F", "M"};
        words.ResultTexts = {"No", "Rep", "Norm", "Tech", "Cont", "Path"};
        // One pair has an icon code, with blanks that the row must trim; an empty code falls back
        // to NPR.
        words.iconCode = [](std::int32_t organ, std::int32_t projection) {
            return organ == 1 && projection == 1 ? std::string(" CHF ") : std::string();
        };
        examstore::DictionaryList in = {{1, "Clinic 1           "}, {1, "Clinic 2           "}};
        st.ArcDepInList = {in, 2};
    }
    selection::RowWords words;
};

// The surname loses its padding and the image number its blank and control character, while the
// clinic name and the additional data keep their trailing blanks. The last column is the table
// index in five digits, 5 giving 00005.
TEST_F(Rows, ColumnsOfARow) {
    examstore::ExamRecord r = Exam(5);
    r.imageNumber = " 12\x01";
    r.surname = "Ivanov   ";
    r.firstName = "Ivan";
    r.secondName = "Petrovich";
    r.historyNumber = "H-77";
    r.sex = 2;
    r.contingent = 10;
    r.referringCode = 1;
    r.additionalData = "extra     ";
    r.analysisResult = 2;
    r.organNumber = 1;
    r.projectionNumber = 1;
    std::vector<examstore::ExamRecord> table(6, Exam(0));
    table[5] = r;
    Table(table);
    const selection::ExamListRow row = selection::MakeExamListRow(st, 5, words);
    const std::array<std::string, 14> expected = {"12",   "07_14",      "Ivanov",         "Ivan",   "Petrovich",
                                                  "1961", "M",          "10",             "Clinic 2           ",
                                                  "extra     ",        "Norm",           r.ExamId, r.ExamId.substr(3),
                                                  "00005"};
    EXPECT_EQ(row.texts, expected);
    EXPECT_EQ(row.icon, "CHF");
    EXPECT_EQ(row.colour, selection::RowColour::Plain);

    struct Case {
        const char* what;
        std::function<void(examstore::ExamRecord&)> change;
        // 99 stands for the icon instead of a text column.
        std::size_t column;
        std::string text;
    } cases[] = {
        {"no image", [](auto& e) { e.imageTaken = 0; }, 1, ""},
        {"the case-history number instead of the second name", [](auto&) {}, 4, "H-77"},
        {"sex not set", [](auto& e) { e.sex = 0; }, 6, "!?"},
        {"sex out of range", [](auto& e) { e.sex = 7; }, 6, "!?"},
        {"referring code beyond the list", [](auto& e) { e.referringCode = 2; }, 8, ""},
        {"negative referring code", [](auto& e) { e.referringCode = -1; }, 8, ""},
        {"no icon code", [](auto& e) { e.organNumber = 2; }, 99, "NPR"},
        {"organ outside the table", [](auto& e) { e.organNumber = 100; }, 99, "NPR"},
    };
    for (const Case& c : cases) {
        st.ArcExamList[5] = r;
        c.change(st.ArcExamList[5]);
        // The switch depends on the words case-history in the row's name; a new name without them
        // would turn it off.
        words.ViewerSecNameOrID = std::string(c.what).find("case-history") != std::string::npos ? 1 : 0;
        const selection::ExamListRow changed = selection::MakeExamListRow(st, 5, words);
        EXPECT_EQ(c.column == 99 ? changed.icon : changed.texts[c.column], c.text) << c.what;
    }
}

// The colour needs both fields: result 0 is red with either mark, a described record is green with
// exactly Full, and the lower-case full stays plain. The second half puts a result file beside the
// list: the fill must copy it into the undescribed record, set ArcExamListChanged and colour the
// row by the new values.
TEST_F(Rows, ColoursAndTheResultFileTakenIn) {
    struct Case {
        const char* full;
        std::uint8_t result;
        selection::RowColour colour;
    } cases[] = {{"Full", 2, selection::RowColour::Green},
                 {"Full", 0, selection::RowColour::Red},
                 {"    ", 0, selection::RowColour::Red},
                 {"full", 3, selection::RowColour::Plain}};
    for (const Case& c : cases) {
        examstore::ExamRecord r = Exam(0);
        r.fullMark = c.full;
        r.analysisResult = c.result;
        Table({r});
        EXPECT_EQ(selection::MakeExamListRow(st, 0, words).colour, c.colour) << c.full << int(c.result);
    }
    // An undescribed examination whose physician has written the result file since.
    examstore::ExamRecord r = Exam(0, -1, 0);
    // The record's own text has to survive; the result file brings another one that is not taken
    // over.
    r.extraText = "keep";
    Table({r, Exam(1, -1, 0)});
    examstore::AnalysisResult result;
    result.result = 5;
    result.physicianCode = 3;
    result.referredToCode = 4;
    result.finalDiagCode = 6;
    result.diagDate = "08032025";
    result.diagTime = "1015";
    result.fullMark = "Full";
    result.extraText = "new ";
    ASSERT_TRUE(datacard::WriteAnalysisResultFile(ctx, r.ExamId, result));
    selection::ArcExamListModel model;
    selection::ВставитьСписокВЛист(ctx, st, words, selection::ПодготовитьImageList(ctx), false, model);
    const examstore::ExamRecord& taken = st.ArcExamList[0];
    EXPECT_EQ(taken.analysisResult, 5);
    EXPECT_EQ(taken.physicianCode, 3);
    EXPECT_EQ(taken.referredToCode, 4);
    EXPECT_EQ(taken.finalDiagCode, 6);
    EXPECT_EQ(taken.diagDate, "08032025");
    EXPECT_EQ(taken.diagTime, "1015");
    EXPECT_EQ(taken.fullMark, "Full");
    EXPECT_EQ(taken.extraText, "keep");
    EXPECT_EQ(st.ArcExamList[1].analysisResult, 0);
    EXPECT_TRUE(st.ArcExamListChanged);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 3), Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 255, 0));
    EXPECT_EQ(model.data(model.index(1, 3), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(model.data(model.index(0, 10), Qt::DisplayRole).toString(), "Path");
}

// Columns sort as text, not as numbers: 10 comes before 2 because the character 1 is lower than 2,
// so descending gives 9, 2, 10. The rows keep their examinations, which the loop checks in both
// directions between row and table index.
TEST_F(Rows, SortByTextReversesAtEachClick) {
    std::vector<examstore::ExamRecord> table;
    for (int contingent : {9, 10, 2}) {
        examstore::ExamRecord r = Exam(int(table.size()));
        r.contingent = contingent;
        table.push_back(r);
    }
    Table(table);
    selection::ArcExamListModel model;
    selection::ВставитьСписокВЛист(ctx, st, words, {}, false, model);
    const auto column = [&](int c) {
        std::vector<std::string> out;
        for (int row = 0; row < model.rowCount(); ++row) out.push_back(model.data(model.index(row, c), Qt::DisplayRole).toString().toStdString());
        return out;
    };
    EXPECT_EQ(column(7), (std::vector<std::string>{"9", "10", "2"}));
    model.ListView_Exam_ColumnClick(7);  // the first click sorts descending
    EXPECT_EQ(column(7), (std::vector<std::string>{"9", "2", "10"}));
    model.ListView_Exam_ColumnClick(7);
    EXPECT_EQ(column(7), (std::vector<std::string>{"10", "2", "9"}));
    // Rows still map to their examinations, colours and icons with them.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(model.RowOfExam(model.ExamIndex(row)), row);
        EXPECT_EQ(st.ArcExamList[std::size_t(model.ExamIndex(row))].ExamId,
                  model.data(model.index(row, 11), Qt::DisplayRole).toString().toStdString());
        EXPECT_EQ(model.IconCode(row), "NPR");
    }
    model.ПоказатьСортировку(7);
    EXPECT_EQ(model.SortMarkColumn(), 7);
}

// Check boxes set from code never raise the operator's handler; an undescribed row
// ticked by hand unchecks itself and the counters stay.
TEST_F(Rows, OnlyTheOperatorsClicksRaiseTheHandler) {
    Table({Exam(0), Exam(1, -1, 0), Exam(2)});
    selection::ArcExamListModel model;
    selection::ВставитьСписокВЛист(ctx, st, words, {}, false, model);
    selection::DiscSelection sel(ctx, s, st, model);
    std::vector<int> raised;
    // Notes the row before the selection reacts. The selection unticks row 1 inside this call, and
    // raised still holds one entry, so a change from code does not come back here.
    model.operatorCheck = [&](int row, bool checked) {
        raised.push_back(row);
        sel.ListView_Exam_ItemCheck(row, checked);
    };
    sel.ПодготовкаСпискаАрхивирования();
    sel.Cmd_Minus_Click();
    EXPECT_TRUE(raised.empty());
    const std::int64_t fixed = st.ArcVolume;
    // Qt views report a click on a check box through setData with this role, so this takes the
    // operator's way. It returns true although the row ends up unticked.
    ASSERT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(raised, std::vector<int>{1});
    EXPECT_FALSE(model.Checked(1));
    EXPECT_EQ(st.ArcCheckedCount, 0);
    EXPECT_EQ(st.ArcVolume, fixed);
    ASSERT_TRUE(model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.Checked(2));
    EXPECT_EQ(st.ArcCheckedCount, 1);
    // The examination has no files on disk here, so its tick adds just the 1116 bytes of its list
    // record.
    EXPECT_EQ(st.ArcVolume, fixed + 1116);
    ASSERT_TRUE(model.setData(model.index(2, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(st.ArcCheckedCount, 0);
    EXPECT_EQ(st.ArcVolume, fixed);
}

TEST_F(Rows, IconsOfTheExamsFolderUpToTheFirstBadOne) {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const fs::path exams = Work() / "Exams";
    for (const char* name : {"CHF.ico", "HD.ico", "NPR.ico", "ico.ico", "ABCD.ico", "ZZZ.ico"})
        ASSERT_TRUE(picture.save(QString::fromStdString((exams / name).string()), "PNG"));
    testkit::WriteBytes(exams / "XYZ.ico", "damaged");
    const selection::IconList icons = selection::ПодготовитьImageList(ctx);
    std::vector<std::string> keys;
    for (const auto& [key, icon] : icons) keys.push_back(key);
    // ZZZ comes after the damaged XYZ; NPR is the design picture, not the file.
    EXPECT_EQ(keys, (std::vector<std::string>{"CHF", "HD.", "NPR"}));
}

// Renders on a double click into the work folder, then onto the temporary drives. The image
// library keeps its last opened image, so a damaged file must stop the rendering instead of giving
// one examination the preview of another.
TEST_F(Rows, PreviewsRenderedFromTheImage) {
    examstore::ExamRecord r = Exam(3);
    platform::ixo::Error err;
    ASSERT_TRUE(platform::ixo::WriteIxoFile(Work() / "IXO" / (r.ExamId + ".ixo"), platform::ixo::NewHeader(),
                                            platform::ixo::MakeChestPhantom(3).pixels, false, err));
    const fs::path preview = Work() / "BMP" / ("m" + r.ExamId + ".bmp");
    EXPECT_EQ(selection::WorkPreviewOf(ctx, r.ExamId), "");
    ASSERT_TRUE(selection::Image1_DblClick(ctx, r.ExamId));
    EXPECT_EQ(selection::WorkPreviewOf(ctx, r.ExamId), ctx.WorkPath + "\\BMP\\m" + r.ExamId + ".bmp");
    EXPECT_EQ(QImage(QString::fromStdString(preview.string())).size(), QSize(512, 512));

    // A damaged image renders nothing, not the image the library held before.
    const std::string before = testkit::ReadBytes(preview);
    examstore::ExamRecord damaged = Exam(4);
    testkit::WriteBytes(Work() / "IXO" / (damaged.ExamId + ".ixo"), "not an image");
    EXPECT_FALSE(selection::Image1_DblClick(ctx, damaged.ExamId));
    EXPECT_FALSE(fs::exists(Work() / "BMP" / ("m" + damaged.ExamId + ".bmp")));
    EXPECT_EQ(testkit::ReadBytes(preview), before);

    // Two temporary drives, the copy to the second failing: the first was written.
    fs::create_directories(Drive("F") / "BMP");
    s.UseDualTempDrive = 1;
    s.SecondaryTempDrive = "G:";  // without its BMP folder
    std::int32_t status = 0;
    // The return value speaks for the first drive and status for the second: F succeeds with 1
    // while G without its folder sets -1. A damaged image makes both -1.
    EXPECT_EQ(selection::ВосстановитьPreview(ctx, s, r.ExamId, status), 1);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(fs::exists(Drive("F") / "BMP" / ("m" + r.ExamId + ".bmp")));
    fs::create_directories(Drive("G") / "BMP");
    EXPECT_EQ(selection::ВосстановитьPreview(ctx, s, r.ExamId, status), 1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(selection::ВосстановитьPreview(ctx, s, damaged.ExamId, status), -1);
    EXPECT_EQ(status, -1);
    // The library's current image lives on after the test, so it is dropped here for the tests
    // that follow.
    platform::ixo::ResetIxoLibrary();
}

}  // namespace
}  // namespace selection_test
