// The very first start of a fresh installation: the program folder and the work folder as
// the install lays them out, the real login and the real main window.
#include <gtest/gtest.h>

#include <fstream>

#include "core/form_user.h"
#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ui/rich_text_box.h"
#include "testkit/screen_shot.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/report/form_template.h"
#include "workstation/shell/program_version.h"

namespace shell_test {
namespace {

struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

// The data cards closed so far: a new examination opens one, and it is cancelled as often as
// it comes (looked for among the windows shown: on a real screen another window may stand
// above it). One watch a test, started once the application exists.
int cardsClosed = 0;

void WatchCards(const ::testing::TestInfo* owner) {
    QTimer::singleShot(20, [owner] {
        if (::testing::UnitTest::GetInstance()->current_test_info() != owner) return;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* card = dynamic_cast<datacard::Form_DataExam*>(top);
            if (!card || !card->isVisible()) continue;
            ++cardsClosed;
            card->Command_Cancel->click();
        }
        WatchCards(owner);
    });
}

void CloseCardsDuringThisTest() {
    static const ::testing::TestInfo* watched = nullptr;
    const ::testing::TestInfo* now = ::testing::UnitTest::GetInstance()->current_test_info();
    if (watched == now) return;
    watched = now;
    WatchCards(now);
}

// A station whose work folder is the one the install laid out, logged in with the password
// of the role the login offers first, its main window loaded and shown.
struct FirstStart {
    explicit FirstStart(const char* lang) : st(lang) {
        fs::remove_all(st.Work());
        fs::copy(testkit::InstalledDrivesFolder(lang) / "D", st.Work(), fs::copy_options::recursive);
        listSize = fs::file_size(st.Work() / "Exams" / "exams.dat");
        CloseCardsDuringThisTest();
        core::LoginHooks hooks;
        hooks.loadMainWindow = [this](std::unique_ptr<core::Form5> wait) {
            w = std::make_unique<shell::Form_Main>(st.ws);
            w->SetWaitWindow(std::move(wait));
            EXPECT_EQ(w->Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        };
        hooks.showMainWindow = [this] {
            if (w) w->show();
        };
        login = std::make_unique<core::Form_User>(st.ws.ctx, st.ws.settings, hooks, shell::kProgramVersion);
        EXPECT_TRUE(login->Form_Load());
        login->show();
        login->Text_Password->setText("1234");
        login->Command_OK->click();
    }
    IxoReset reset;
    InstalledStation st;
    std::uintmax_t listSize = 0;
    std::unique_ptr<core::Form_User> login;
    std::unique_ptr<shell::Form_Main> w;
};

TEST(FirstStart, AFreshInstallationStartsWithoutAskingAndMakesAnExaminationAtOnePress) {
    for (const char* lang : {"Rus", "Eng"}) {
        SCOPED_TRACE(lang);
        const int cardsBefore = cardsClosed;
        FirstStart f(lang);
        InstalledStation& st = f.st;
        EXPECT_EQ(f.listSize, examstore::kExamListHeaderSize) << "the install's empty list";
        ASSERT_TRUE(f.w) << st.Shown();
        const std::string question = examstore::MainWindowMessage(st.ws.ctx, "String1003");
        ASSERT_FALSE(question.empty());
        for (const auto& b : st.boxes.shown()) EXPECT_NE(b.text, question);
        // One version number in both windows that show one.
        const QString number = QString::fromStdString(core::VersionNumber(shell::kProgramVersion));
        EXPECT_TRUE(f.login->Lbl10->text().endsWith(number)) << f.login->Lbl10->text().toStdString();
        EXPECT_TRUE(f.w->Lbl_Version->text().endsWith(number)) << f.w->Lbl_Version->text().toStdString();

        // The empty book: at most the examination the start makes for an empty list, no image.
        const int before = st.ws.store.ExamCount;
        ASSERT_LE(before, 1);
        for (int i = 0; i < before; ++i) EXPECT_EQ(st.ws.store.ExamList[std::size_t(i)].imageTaken, 0);
        f.w->Command_AddString->click();
        EXPECT_EQ(st.ws.store.ExamCount, before + 1) << st.Shown();
        EXPECT_EQ(f.w->ListView_Exam->RowCount(), before + 1);
        EXPECT_GT(cardsClosed, cardsBefore) << "the new examination's card was offered";
        f.w->hide();
    }
}

// Pictures of the fresh first start and of the template editor, run by hand under a virtual
// screen of 1600 x 1200 (--gtest_also_run_disabled_tests).
TEST(FirstStartScreens, DISABLED_FreshStartAndTemplateEditor) {
    for (const char* lang : {"Rus", "Eng"}) {
        FirstStart f(lang);
        ASSERT_TRUE(f.w) << f.st.Shown();
        f.w->move(0, 0);
        f.w->show();
        EXPECT_TRUE(testkit::ShootScreen("first_start", lang));

        const fs::path rtf = f.st.App() / "Template" / "Chest.rtf";
        platform::ui::RichTextBox writer;
        writer.Caret().SetSelText("Lungs clear.");
        ASSERT_TRUE(writer.SaveFile(rtf.string()));
        // The record as the editor stores it: the signature padded with blanks to its field.
        std::string rid{0, 0, 0, 1, 0, 0, 0, 0};
        rid += std::string(12, '\0');
        rid += std::string("Dr. Volkova") + std::string(49, ' ');
        rid += std::string(4, '\0');
        std::ofstream(f.st.App() / "Template" / "Chest.rid", std::ios::binary) << rid;
        report::Form_Template editor(f.st.ws.ctx, f.st.ws.store, rtf.string(), f.w.get());
        editor.setWindowTitle("Chest");
        editor.show();
        EXPECT_TRUE(testkit::ShootScreen("template_editor", lang));
        editor.hide();
        f.w->hide();
    }
}

}  // namespace
}  // namespace shell_test
