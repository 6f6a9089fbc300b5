// The examination and projection names of the index of all archives, by language.
#include "archivewriter/common/caption_tables.h"

#include <gtest/gtest.h>

#include "archivewriter/common/tests/writer_fixture.h"
#include "platform/sys/codepage.h"
#include "testkit/temp_dir.h"

namespace archivewriter::testing {
namespace {

// Fixture for the catalogue loaders. It points ctx.WorkPath at the work folder and creates Exams
// in it, because Catalogue writes its files there.
class CaptionTablesTest : public WriterFolder {
  protected:
    CaptionTablesTest() {
        ctx.WorkPath = Work().string();
        fs::create_directories(Work() / "Exams");
    }
    // Encodes the file in ctx.codePage, so a test with national captions has to set the code page
    // before calling this. The projection count is fixed at 12, above the 9 that the loader lets
    // through.
    void Catalogue(const char* name, const std::string& numExam, const char* chest) {
        testkit::WriteBytes(Work() / "Exams" / name, platform::ToAnsi(
                            "[Examinations]\r\nNumExam=" + numExam + "\r\nExamCaption01=" + chest +
                                "\r\n[Projection]\r\nNumProjection=12\r\nProjectionCaption01=AP\r\n", ctx.codePage));
    }
    // One table serves all the loads of a test, so each load has to replace what the one before it
    // left.
    CaptionTables t;
};

// 150 is cut to 99 and an empty count becomes 1. The "30" case comes last because the checks after
// the loop use the file and the table it leaves.
TEST_F(CaptionTablesTest, TheCountIsHeldBelowOneHundredAndANonNumberCountsAsOne) {
    for (const auto& [numExam, expected] : std::vector<std::pair<std::string, int>>{{"150", 99}, {"", 1}, {"30", 30}}) {
        SCOPED_TRACE(numExam);
        Catalogue("engorgan.ini", numExam, "Chest");
        LoadExamCatalogueLang(ctx, t);
        EXPECT_EQ(t.ExamCount, expected);
    }
    // Entry 0 is the unknown mark and does not come from the file; the file's captions start at
    // index 1.
    EXPECT_EQ(t.ExamCaptions[0], "!?");
    EXPECT_EQ(t.ExamCaptions[1], "Chest");
    LoadProjectionCatalogueLang(ctx, t);
    EXPECT_EQ(t.ProjectionCount, 9);
    EXPECT_EQ(t.ProjectionCaptions[1], "AP");
}

TEST_F(CaptionTablesTest, TheSourceFollowsTheLanguageAndFallsBackToTheMainWindowsFile) {
    ctx.LangCode = "Rus";
    ctx.codePage = platform::CodePage::Cp1251;
    Catalogue("organ.ini", "2", "Грудь");
    Catalogue("engorgan.ini", "2", "Chest");
    LoadExamCatalogueLang(ctx, t);
    EXPECT_EQ(t.ExamCaptions[1], "Грудь");

    // engorgan.ini is still in place with "Chest", so reading "Lung" shows that a missing national
    // catalogue leads to Form_Main.ENG and not to the English catalogue.
    ctx.LangCode = "ENG";  // not exactly "Eng": the national catalogue
    fs::remove(Work() / "Exams" / "organ.ini");
    testkit::WriteBytes(App() / "Lang" / "Form_Main.ENG", "[Examinations]\r\nNumExam=5\r\nExamCaption01=Lung\r\n");
    LoadExamCatalogueLang(ctx, t);
    EXPECT_EQ(t.ExamCaptions[1], "Lung");
    EXPECT_EQ(t.ExamCount, 5);
}

}  // namespace
}  // namespace archivewriter::testing
