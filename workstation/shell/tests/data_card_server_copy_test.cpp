// The card's "-> DICOM Server" on the installed program: the examination's DICOM file lands
// whole as <ExamId>.dcm in the server's folder, or nothing does, with the message that says
// why.
#include <gtest/gtest.h>

#include <QProcess>

#include "installed_station.h"
#include "workstation/datacard/form_dataexam.h"

namespace shell_test {
namespace {

using platform::ui::MsgResult;

// Each test builds its own station. The settings and the exposed list are put in place before the
// main window loads. `w` stays null when the load fails, so a test asserts it before Send, which
// dereferences it. `each` may edit the records while the list is written; an empty function leaves
// them as they are.
struct CardStation {
    explicit CardStation(const std::function<void(examstore::ExamRecord&, int)>& each = {}) : st("Eng") {
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(2, false, each);
        st.ws.settings.UseDICOMRequest = 1;
        st.ws.settings.ServerDICOMPath = server.string();
        fs::create_directories(server);
        w = st.LoadMainWindow();
        if (w) w->show();
        st.boxes.Clear();  // the installed folder's missing pick lists
    }
    // The card opened on the selected examination; `send` clicks its button there.
    void Send() {
        // Registered before the click that opens the card, because the card is handled while that
        // click is still running. Cancel closes it again so that the click can return.
        WhenShown<datacard::Form_DataExam>([this](datacard::Form_DataExam& card) {
            visible = card.Commn_SendToDICOMServer->isVisible();
            // An answer queued with Answer before Send must outlast this Clear; the tests for an
            // image sent before rely on it.
            st.boxes.Clear();  // the card's own notes on the installed folder's pick lists
            card.Commn_SendToDICOMServer->click();
            card.Command_Cancel->click();
        });
        w->Command_DataExam->click();
        QApplication::processEvents();
    }
    // Lists folders as well as files, sorted because directory order is unspecified. Throws if the
    // server folder is missing.
    std::vector<std::string> ServerFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(server)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(st.App() / "Temp"))
            if (e.path().extension() == ".dcm") names.push_back(e.path().filename().string());
        return names;
    }
    // Needs a selected examination: a negative index would turn into a huge one in the cast.
    std::string Id() const { return st.ws.store.ExamList[std::size_t(st.ws.store.CurExamIndex)].ExamId; }

    InstalledStation st;
    // Built from `st`, so it must stay declared below it. `w` comes later still and is therefore
    // destroyed before the station.
    fs::path server = st.App().parent_path() / "server" / "DICOM";
    std::unique_ptr<shell::Form_Main> w;
    bool visible = false;
};

TEST(DataCardServerCopy, TheImageLandsAsItsExamIdInTheServerFolder) {
    CardStation c;
    ASSERT_TRUE(c.w) << c.st.Shown();
    c.Send();
    EXPECT_TRUE(c.visible);
    EXPECT_EQ(c.st.Shown(), "");
    // Comparing the whole list also catches a leftover under another name.
    ASSERT_EQ(c.ServerFiles(), std::vector<std::string>{c.Id() + ".dcm"});
    QProcess dump;
    dump.start("dcmdump", {"-q", QString::fromStdString((c.server / (c.Id() + ".dcm")).string())});
    ASSERT_TRUE(dump.waitForFinished(30000));
    EXPECT_EQ(dump.exitCode(), 0);
    // (7fe0,0010) is the Pixel Data element, so the copy holds the image and not just a header.
    EXPECT_NE(dump.readAllStandardOutput().indexOf("(7fe0,0010)"), -1);
    EXPECT_TRUE(c.TempFiles().empty());  // the temporary file goes
    // Nothing of the record changes: only the storage send marks it sent.
    EXPECT_NE(c.st.ws.store.ExamList[std::size_t(c.st.ws.store.CurExamIndex)].dicomState, "5");
}

TEST(DataCardServerCopy, RefusalsWriteNothing) {
    // `each` shapes the records before the window loads them; `before` changes the running station
    // just ahead of Send.
    struct Case {
        const char* name;
        std::function<void(examstore::ExamRecord&, int)> each;
        std::function<void(CardStation&)> before;
        std::string shown;  // as the shipped English language file words it
    } cases[] = {
        {"no image", {}, [](CardStation& c) { c.st.ws.store.ExamList[std::size_t(c.st.ws.store.CurExamIndex)].imageTaken = 0; },
         "The examination has no image to send."},
        {"sent before, No", [](examstore::ExamRecord& r, int) { r.dicomState = "5"; },
         [](CardStation& c) { c.st.boxes.Answer(MsgResult::No); }, "This image was sent to the DICOM server before. Send it again?"},
        {"no server folder", {}, [](CardStation& c) { fs::remove_all(c.server); }, "DICOM server is not found"},
        {"bad identifier", {}, [](CardStation& c) { c.st.ws.store.ExamList[std::size_t(c.st.ws.store.CurExamIndex)].ExamId = "../../etc/x"; },
         "Media Storage SCU service was not successful! Execute again!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CardStation c(k.each);
        ASSERT_TRUE(c.w) << c.st.Shown();
        c.st.boxes.Clear();
        if (k.before) k.before(c);
        c.Send();
        EXPECT_EQ(c.st.Shown(), k.shown);
        // One case removes the folder, and listing it would throw.
        if (fs::exists(c.server)) {
            EXPECT_TRUE(c.ServerFiles().empty());
        }
        EXPECT_TRUE(c.TempFiles().empty());
    }
}

TEST(DataCardServerCopy, SentBeforeAndYesSendsAgainOverTheOldCopy) {
    CardStation c([](examstore::ExamRecord& r, int) { r.dicomState = "5"; });
    ASSERT_TRUE(c.w) << c.st.Shown();
    testkit::WriteBytes(c.server / (c.Id() + ".dcm"), "old");
    c.st.boxes.Answer(MsgResult::Yes);
    c.Send();
    ASSERT_EQ(c.ServerFiles(), std::vector<std::string>{c.Id() + ".dcm"});
    // The old copy is 3 bytes long, so a size above 1000 shows that it was replaced.
    EXPECT_GT(fs::file_size(c.server / (c.Id() + ".dcm")), 1000u);
}

TEST(DataCardServerCopy, AFailingCopyLeavesNoPartialFile) {
    CardStation c;
    ASSERT_TRUE(c.w) << c.st.Shown();
    // The final name is a folder: the rename cannot replace it.
    fs::create_directories(c.server / (c.Id() + ".dcm") / "inside");
    c.st.boxes.Clear();
    c.Send();
    EXPECT_EQ(c.st.Shown(), "Media Storage SCU service was not successful! Execute again!");
    // The blocking folder is the one entry allowed; a partial file beside it would make a second.
    EXPECT_EQ(c.ServerFiles(), std::vector<std::string>{c.Id() + ".dcm"});
    EXPECT_TRUE(fs::is_directory(c.server / (c.Id() + ".dcm")));
    EXPECT_TRUE(c.TempFiles().empty());
}

}  // namespace
}  // namespace shell_test
