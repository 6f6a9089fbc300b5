// The exam list window's load: what a location's list file gives, however damaged, which
// windows open once, and how a window that cannot list closes again without a trace.
#include <gtest/gtest.h>

#include "archiveviewer/shell/exam_list_file.h"
#include "archiveviewer/shell/tests/exam_list_station.h"
#include "core/language.h"

namespace archiveviewer::testing {
namespace {

constexpr const char* kId1 = "0012004030510101010";
constexpr const char* kId2 = "0012004030611111111";

class ExamListLoad : public ExamListStation {};

std::string Lang(const Viewer& v, const char* section, const char* key) {
    return core::LangTextNoFallback(v.ctx, "Form_ArhData", section, key);
}

TEST_F(ExamListLoad, DamagedListsListOnlyWhatTheFileHoldsWholeOrNothing) {
    const std::string two = ListBytes({Exam(kId1, "IVANOVA"), Exam(kId2, "PETROVA")}, 2);
    const std::string header = two.substr(0, 284);
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file at all
        int rows;           // −1: no window
        bool warned;        // a message beside the list
    };
    auto withCount = [&](std::int32_t n) {
        std::string b = two;
        for (int i = 0; i < 4; ++i) b[std::size_t(i)] = char((std::uint32_t(n) >> (8 * i)) & 0xFF);
        return b;
    };
    const Case cases[] = {
        {"whole list", two, 2, false},
        {"count 0", withCount(0), -1, false},
        {"negative count", withCount(-5), -1, false},
        {"count beyond the file", withCount(40000000), 2, true},
        {"count below the file's records", withCount(1), 1, true},
        {"truncated second record", two.substr(0, two.size() - 500), 1, true},
        {"file shorter than its header", header.substr(0, 100), -1, false},
        {"header only, count 2", header, -1, false},
        {"missing list", "", -1, false},
    };
    auto w = Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Drive("D") / "Exams");
        if (!c.bytes.empty()) {
            fs::create_directories(Drive("D") / "Exams");
            testkit::WriteBytes(Drive("D") / "Exams" / "exams.dat", c.bytes);
        }
        boxes.Clear();
        Form_ArhData* list = OpenCurrent(*w);
        if (c.rows < 0) {
            EXPECT_EQ(list, nullptr);
            EXPECT_FALSE(v->CurrentListOpen) << "the same list can be opened again";
            const char* key = c.bytes.empty() ? "String1001" : "String1002";
            EXPECT_EQ(Shown(), std::vector<std::string>{Lang(*v, "Message", key)});
            EXPECT_FALSE(Lang(*v, "Message", key).empty());
            continue;
        }
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->RowCount(), c.rows);
        EXPECT_EQ(int(list->WindowExams.size()), c.rows);
        EXPECT_EQ(list->WindowIndexRows.size(), list->WindowExams.size());
        EXPECT_EQ(Shown().size(), c.warned ? 1u : 0u) << ::testing::PrintToString(Shown());
        EXPECT_EQ(list->SubItem(0, 4), "IVANOVA");
        list->Command_Close_Click();
        QApplication::processEvents();
        EXPECT_FALSE(v->CurrentListOpen);
    }
    EXPECT_EQ(ends, 0) << "no list ends the program";
}

TEST_F(ExamListLoad, TheReaderNeverReservesMoreThanTheFileHolds) {
    const fs::path f = tmp_.path() / "exams.dat";
    testkit::WriteBytes(f, ListBytes({Exam(kId1, "A")}, 2147483647));
    const ViewerExamList l = ReadViewerExamList(f.string(), platform::CodePage::Cp1252);
    EXPECT_EQ(l.status, ViewerExamList::Status::Read);
    EXPECT_EQ(l.headerCount, 2147483647);
    EXPECT_EQ(l.wholeRecords, 1);
    EXPECT_EQ(l.records.size(), 1u);
    EXPECT_TRUE(l.CountsDiffer());
    fs::create_directories(tmp_.path() / "folder.dat");
    EXPECT_EQ(ReadViewerExamList((tmp_.path() / "folder.dat").string(), platform::CodePage::Cp1252).status,
              ViewerExamList::Status::Missing);
}

TEST_F(ExamListLoad, PickListsShortOrEmptyGiveEmptyNamesAndABrokenOneClosesTheWindow) {
    examstore::ExamRecord r = Exam(kId1, "IVANOVA");
    r.radiographerCode = 0;
    r.physicianCode = 1;
    r.supposedDiagCode = 0;
    WriteList("D", {r});
    WriteDictionary("D", "lab.dat", {"SMIRNOVA", "ORLOVA"}, 2);
    WriteDictionary("D", "phys.dat", {"KOROLEV"}, 0);             // count 0: empty
    WriteDictionary("D", "diag.dat", {"PNEUMONIA"}, 3);           // shorter than its count
    auto w = Load();
    Form_ArhData* list = OpenCurrent(*w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(core::TrimAtControl(list->WindowIndexRows[0].radiographer), "SMIRNOVA");
    EXPECT_EQ(list->SubItem(0, 18), "") << "physician of an empty list";
    EXPECT_EQ(list->SubItem(0, 13), "") << "diagnosis of a bad list";
    EXPECT_EQ(Shown(), std::vector<std::string>{"D:\\Dat\\diag.dat is bad!"});
    list->Command_Close_Click();

    boxes.Clear();
    WriteDictionary("D", "depin.dat", {}, -1);
    EXPECT_EQ(OpenCurrent(*w), nullptr);
    ASSERT_FALSE(Shown().empty());
    EXPECT_NE(Shown().back().find("4001"), std::string::npos);
    EXPECT_FALSE(v->CurrentListOpen);
}

TEST_F(ExamListLoad, ControlCharactersAndPathPartsInFieldsStayText) {
    examstore::ExamRecord odd = Exam("..\\..\\..\\etc\\passwd", "SMITH\x01JUNK", "JO\tHN");
    odd.birthDay = std::string("0\x02", 2);
    WriteList("D", {odd, Exam(kId1, "IVANOVA")});
    fs::create_directories(Drive("D") / "BMP");
    auto w = Load();
    Form_ArhData* list = OpenCurrent(*w);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->SubItem(0, 4), "SMITH");
    EXPECT_EQ(list->SubItem(0, 5), "JO");
    EXPECT_EQ(list->SubItem(0, 7), "1961/11/0 ");
    EXPECT_EQ(list->SubItem(0, 20), "..\\..\\..\\etc\\passwd") << "listed as it stands";
    list->SelectRow(0);
    EXPECT_EQ(list->SelectedExamId(), "") << "never handed on as a name";
    v->settings.ExtendedArc = 1;
    boxes.Clear();
    list->ShowQuickView();
    EXPECT_TRUE(windows->quickViews.empty());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Data is not found"});
    list->SelectRow(1);
    EXPECT_EQ(list->SelectedExamId(), kId1);
}

TEST_F(ExamListLoad, OneWindowPerKindAndArchiveNumber) {
    WriteList("D", {Exam(kId1, "IVANOVA")});
    WriteList("E", {Exam(kId2, "PETROVA")}, -1, "a3");
    WriteList("E", {Exam(kId1, "SIDOROVA")}, -1, "a7");
    auto w = Load();
    OpenCurrentExamList(*w);
    OpenCurrentExamList(*w);
    EXPECT_EQ(Lists(*w).size(), 1u);
    v->ArchivePaths[3] = "E:\\a3";
    v->ArchivePaths[7] = "E:\\a7";
    OpenArchiveExamList(*w, "E:\\a7", 7);
    OpenArchiveExamList(*w, "E:\\a3", 3);
    OpenArchiveExamList(*w, "E:\\a7", 7);
    auto lists = Lists(*w);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[1]->Kind(), ExamListKind::Archive);
    EXPECT_EQ(lists[1]->ArchiveNumber(), 7);
    EXPECT_EQ(lists[1]->SubItem(0, 4), "SIDOROVA");
    EXPECT_EQ(lists[2]->SubItem(0, 4), "PETROVA");
    EXPECT_EQ(lists[1]->Caption().substr(lists[1]->Caption().size() - 4), ")|07");
    EXPECT_FALSE(lists[1]->Menu_Refresh->isVisible());
    EXPECT_FALSE(lists[1]->Menu_Sound->isEnabled());
    lists[1]->Command_Close_Click();
    QApplication::processEvents();
    EXPECT_FALSE(v->ArchiveListOpen[7]);
    EXPECT_TRUE(v->ArchiveListOpen[3]);
    EXPECT_TRUE(v->CurrentListOpen);
    EXPECT_EQ(Lists(*w).size(), 2u);
}

TEST_F(ExamListLoad, TheCurrentListSelectsItsLastRowAndOffersThePreview) {
    WriteList("D", {Exam(kId1, "IVANOVA"), Exam(kId2, "PETROVA")});
    WriteList("F", {Exam(kId1, "IVANOVA"), Exam(kId2, "PETROVA")});
    Set("MAIN", "MessFromViewer", "1");
    auto w = Load();
    v->settings.UserMode = 1;  // a physician logged in
    w->show();
    Form_ArhData* cur = OpenCurrent(*w);
    ASSERT_NE(cur, nullptr);
    EXPECT_EQ(cur->SelectedRow(), 1);
    EXPECT_TRUE(cur->Check_Preview->isVisible());
    EXPECT_TRUE(cur->Check_Zoom->isVisible());
    EXPECT_FALSE(cur->Check_Zoom->isEnabled());
    EXPECT_TRUE(cur->Timer1->isActive());
    EXPECT_TRUE(cur->Menu_PhysicianMess->isEnabled());
    EXPECT_FALSE(cur->Menu_Restore->isEnabled());
    OpenTemporaryExamList(*w);
    Form_ArhData* tmp = Lists(*w).back();
    ASSERT_NE(tmp, cur);
    EXPECT_EQ(tmp->Kind(), ExamListKind::Temporary);
    EXPECT_FALSE(tmp->Check_Preview->isVisible());
    EXPECT_FALSE(tmp->Timer1->isActive());
    EXPECT_FALSE(tmp->Menu_PhysicianMess->isEnabled());
    EXPECT_EQ(tmp->WindowDataRoot(), "F:");
}

TEST_F(ExamListLoad, ResizeKeepsTheButtonsUnderTheList) {
    WriteList("D", {Exam(kId1, "IVANOVA")});
    auto w = Load();
    Form_ArhData* list = OpenCurrent(*w);
    ASSERT_NE(list, nullptr);
    list->resize(660, 400);  // 6000 twips inner height
    list->Form_Resize();
    EXPECT_EQ(list->ListView1->height(), 368);
    EXPECT_EQ(list->Command_Close->y(), 367);
    EXPECT_EQ(list->Label_Message->y(), 372);
    EXPECT_EQ(list->Check_Preview->y(), 375);
    list->resize(660, 20);
    list->Form_Resize();
    EXPECT_EQ(list->ListView1->height(), 0) << "never a negative height";
}

}  // namespace
}  // namespace archiveviewer::testing
