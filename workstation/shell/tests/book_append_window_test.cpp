// An image carried from one station to another: a Russian-named examination is shown and
// left on the first station and the program closed; the second station appends the image
// through the file menu's Append and gets the same patient in a new row.
#include <gtest/gtest.h>

#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/ini.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

std::unique_ptr<shell::Form_Main> Start(InstalledStation& st) {
    st.ws.settings.LoginFlag = '0';
    auto w = st.LoadMainWindow();
    EXPECT_TRUE(w) << st.Shown();
    return w;
}

TEST(BookAppendWindow, ARussianNamedExamLeftAndClosedIsAppendedWithTheSamePatient) {
    IxoReset ixo;
    InstalledStation first("Rus");
    first.WriteExposedList(2);
    first.WriteList(2, [&](examstore::ExamRecord& r, int i) {
        r.birthYear = "1970";
        r.organNumber = 1;
        r.projectionNumber = 1;
        r.imageTaken = 1;
        r.xrayDate = "01012025";
        r.xrayTime = "0900000" + std::to_string(i);
        if (i == 1) {
            r.surname = "Щербакова";
            r.firstName = "Юлия";
            r.secondName = "Эдуардовна";
            r.birthDay = "17";
            r.birthMonth = "02";
            r.sex = 2;
        }
    });
    examstore::ExamRecord shown;
    std::string image;
    {
        auto w = Start(first);
        ASSERT_EQ(first.ws.store.CurExamIndex, 1);
        shown = first.ws.store.ExamList[1];
        image = (first.Work() / "IXO" / (shown.ExamId + ".ixo")).string();
        // Left for the other examination, then the program closed.
        w->ListView_Exam->SelectRow(0);
        first.ws.book->ListView_Exam_ItemClick(0);
        w->Form_Unload();
    }

    InstalledStation second("Rus");
    second.WriteExposedList(1);
    platform::WriteProfileString(second.ws.ctx.MainIniPath, "TEST", "ShowFileMenu", "1", second.ws.ctx.codePage);
    auto dialogs = std::make_unique<platform::ui::ScriptedFileDialogs>();
    dialogs->Answer(image);
    second.ws.fileDialogs = std::move(dialogs);
    auto w = Start(second);
    QAction* append = w->Menuc->Item("Menu_AppendFile");
    ASSERT_TRUE(append->isVisible());
    append->trigger();

    ASSERT_EQ(second.ws.store.ExamCount, 2) << second.Shown();
    const examstore::ExamRecord& r = second.ws.store.ExamList[1];
    EXPECT_NE(r.ExamId, shown.ExamId);
    for (auto f : {&examstore::ExamRecord::surname, &examstore::ExamRecord::firstName,
                   &examstore::ExamRecord::secondName, &examstore::ExamRecord::birthDay,
                   &examstore::ExamRecord::birthMonth, &examstore::ExamRecord::birthYear})
        EXPECT_EQ(r.*f, shown.*f);
    EXPECT_EQ(r.sex, shown.sex);
    EXPECT_EQ(r.organNumber, shown.organNumber);
    EXPECT_EQ(r.projectionNumber, shown.projectionNumber);
    // The book shows the new row as current, with the name as the first station wrote it.
    const int row = w->ListView_Exam->CurrentRow();
    EXPECT_EQ(w->ListView_Exam->Text(row, 11), r.ExamId);
    EXPECT_NE(w->ListView_Exam->Text(row, 2).find("Щербакова"), std::string::npos);
    EXPECT_TRUE(fs::exists(second.Work() / "IXO" / (r.ExamId + ".ixo")));
}

}  // namespace
}  // namespace shell_test
