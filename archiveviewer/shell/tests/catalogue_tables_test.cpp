// The catalogue readers on a work folder and a list folder, their source by language, the
// lookups back from a name, and the default rotation from the organ programs.
#include "archiveviewer/shell/catalogue_tables.h"

#include <gtest/gtest.h>

#include "archiveviewer/shell/tests/viewer_station.h"

namespace archiveviewer::testing {
namespace {

// Each test writes small ini files into drive folders under a test directory, loads them through
// the catalogue readers and compares the resulting tables and lookups. The fixture calls Fresh()
// before it touches v->ctx, then points the context at the program folder, its settings file and
// work path D:. Ini values go through Write(), which uses the viewer's own code page, so Cyrillic
// captions are stored in the encoding they are read back with. D: plays the work folder and F: the
// list folder, each with its own organ.ini.
class Catalogue : public ViewerStation {
  public:
    Catalogue() {
        Fresh();
        v->ctx.AppPath = App().string();
        v->ctx.MainIniPath = Ini();
        v->ctx.WorkPath = "D:";
        fs::create_directories(Drive("D") / "Exams");
        fs::create_directories(Drive("F") / "Exams");
    }
    void Write(const fs::path& file, std::string_view section, std::string_view key, std::string_view value) {
        // ASSERT_TRUE leaves only this helper on failure; the calling test is marked failed but
        // runs on.
        ASSERT_TRUE(platform::WriteProfileString(file.string(), section, key, value, v->ctx.codePage));
    }
    fs::path Organ(std::string_view drive = "D") const { return Drive(drive) / "Exams/organ.ini"; }
    fs::path EngOrgan() const { return Drive("D") / "Exams/engorgan.ini"; }
    // The path is built from LangCode at the time of the call, so a test sets the language first.
    fs::path FormMain() const { return App() / ("Lang/Form_Main." + v->ctx.LangCode); }
};

TEST_F(Catalogue, TheSourceFollowsTheLanguageCodeExactly) {
    Write(Organ(), "Examinations", "ExamCaption01", "From organ");
    Write(EngOrgan(), "Examinations", "ExamCaption01", "From engorgan");
    struct Case {
        const char* lang;
        bool engPresent;
        const char* expected;  // nullptr: the main window's language file
    };
    // The order matters: the last case deletes engorgan.ini and nothing writes it again. "ENG"
    // shows that the code is compared with case, as it reads organ.ini although engorgan.ini is
    // there.
    for (const Case c : {Case{"Eng", true, "From engorgan"}, Case{"Rus", true, "From organ"},
                         Case{"ENG", true, "From organ"}, Case{"Eng", false, nullptr}}) {
        SCOPED_TRACE(std::string(c.lang) + (c.engPresent ? " with engorgan" : " without"));
        v->ctx.LangCode = c.lang;
        if (!c.engPresent) fs::remove(EngOrgan());
        // New tables for each case, so that a caption of the case before cannot pass for a loaded
        // one.
        CatalogueTables t;
        LoadExamCaptions(*v, "D:", t);
        if (c.expected) {
            EXPECT_EQ(t.examCaptions[1], c.expected);
        } else {
            // The expected text is read from the language file itself, so the test does not depend
            // on its wording. The second check rules out a fall back to organ.ini.
            std::string fromLang;
            platform::GetProfileString(FormMain().string(), "Examinations", "ExamCaption01", "", fromLang,
                                       v->ctx.codePage);
            EXPECT_EQ(t.examCaptions[1], fromLang);
            EXPECT_NE(t.examCaptions[1], "From organ");
        }
        // Slot 0 holds this fixed text whichever file the captions come from; captions read from a
        // file start at 1.
        EXPECT_EQ(t.examCaptions[0], "! No data");
    }
}

TEST_F(Catalogue, IconsCountsAndCaptions) {
    v->ctx.LangCode = "Rus";
    // Icon codes are three characters wide: "ABCD" is cut to "ABC", "XY" is padded to "XY ", and a
    // blank value becomes "NPR". The digits in the key are the two indexes, so 03_04 lands in
    // icons[3][4]. The returned 2 leaves the blank entry out.
    Write(Organ(), "IconEP", "ExamProjectionIcon03_04", "ABCD");
    Write(Organ(), "IconEP", "ExamProjectionIcon03_05", "XY");
    Write(Organ(), "IconEP", "ExamProjectionIcon03_06", "   ");
    Write(Organ(), "Examinations", "NumExam", "150");
    Write(Organ(), "Projection", "NumProjection", "12");
    CatalogueTables t;
    EXPECT_EQ(LoadExamProjectionIcons(*v, "D:", t), 2);
    EXPECT_EQ(t.icons[3][4], "ABC");
    EXPECT_EQ(t.icons[3][5], "XY ");
    EXPECT_EQ(t.icons[3][6], "NPR");
    EXPECT_EQ(t.icons[99][9], "NPR");
    // Counts beyond the tables are limited: 150 becomes 99 and 12 becomes 9.
    EXPECT_EQ(LoadExamCaptions(*v, "D:", t), 99);
    EXPECT_EQ(LoadProjectionCaptions(*v, "D:", t), 9);

    struct Count {
        const char* numExam;  // nullptr: missing
        const char* numProjection;
        std::int32_t exams, projections;
    };
    // The rows depend on their order because t is shared. The first sets 5 and 3; with a missing
    // or non-numeric value the exam count falls to 1, while the projection count keeps the 3.
    for (const Count c : {Count{"5", "3", 5, 3}, Count{nullptr, nullptr, 1, 3}, Count{"x", "y", 1, 3}}) {
        // Removed each round, otherwise a count key of the round before would still be found.
        fs::remove(Organ());
        if (c.numExam) Write(Organ(), "Examinations", "NumExam", c.numExam);
        if (c.numProjection) Write(Organ(), "Projection", "NumProjection", c.numProjection);
        Write(Organ(), "Examinations", "ExamCaption01", "x");
        LoadExamCaptions(*v, "D:", t);
        LoadProjectionCaptions(*v, "D:", t);  // a projection count that is no number stays
        EXPECT_EQ(t.examCount, c.exams) << (c.numExam ? c.numExam : "missing");
        EXPECT_EQ(t.projectionCount, c.projections) << (c.numProjection ? c.numProjection : "missing");
    }
}

TEST_F(Catalogue, NamesBackToNumbers) {
    v->ctx.LangCode = "Rus";
    Write(Organ(), "Examinations", "NumExam", "5");
    Write(Organ(), "Examinations", "ExamCaption02", "Грудная клетка");
    Write(Organ(), "Examinations", "ExamCaption04", "Грудная клетка");
    Write(Organ(), "Examinations", "ExamCaption05", "Череп");
    // NumExam is 5, so this sixth caption lies outside the count and its lookup below gives -1.
    Write(Organ(), "Examinations", "ExamCaption06", "Beyond the count");
    Write(Organ("F"), "Examinations", "NumExam", "1");
    Write(Organ("F"), "Examinations", "ExamCaption01", "Череп");
    // Two separate sets of tables are filled here. "Череп" is number 5 on D: and 1 on F:, so the
    // lookups below show which set they read.
    LoadWorkCatalogue(*v);
    LoadLocationCatalogue(*v, "F:");
    EXPECT_EQ(НайтиНомерОрганаWork(*v, "Череп"), 5) << "the last of the count";
    EXPECT_EQ(НайтиНомерОрганаWork(*v, "  грудная КЛЕТКА "), 2) << "blanks and case; the lower of two";
    // 0 is a real hit on slot 0, not a failure; a name that is not found gives -1.
    EXPECT_EQ(НайтиНомерОрганаWork(*v, "! No data"), 0);
    EXPECT_EQ(НайтиНомерОрганаWork(*v, "Beyond the count"), -1);
    EXPECT_EQ(НайтиНомерОргана(*v, "Череп"), 1) << "the list folder's own tables";
    EXPECT_EQ(НайтиНомерПроекцииWork(*v, "nothing"), -1);
}

TEST_F(Catalogue, RotationFromTheOrganProgramsThenTheSettings) {
    fs::create_directories(App() / "Organ");
    // Emptied first, so that only the files made below can answer.
    for (auto& f : fs::directory_iterator(App() / "Organ")) fs::remove(f.path());
    const fs::path own = App() / "Organ/OrganAuto03_04.ini", first = App() / "Organ/OrganAuto03_01.ini",
                   other = App() / "Organ/OrganAutoOther.ini";
    testkit::WriteBytes(first, "[View]\r\n");
    // There is no 03_04 file yet, so the organ's 03_01 file is asked. It has the section but not
    // the key, which gives 0.
    EXPECT_EQ(OrganRotateDefaultBasic(*v, 3, 4), 0);
    std::string written;
    platform::GetProfileString(first.string(), "View", "RotateDefault", "<missing>", written, v->ctx.codePage);
    EXPECT_EQ(written, "0") << "a missing key is added";
    Write(own, "View", "RotateDefault", "2");
    // The projection's own file wins although 03_01 is still there with its 0.
    EXPECT_EQ(OrganRotateDefaultBasic(*v, 3, 4), 2);
    fs::remove(own);
    fs::remove(first);
    Write(other, "View", "RotateDefault", "3");
    EXPECT_EQ(OrganRotateDefaultBasic(*v, 3, 4), 3);
    fs::remove(other);
    // With no program file left, the settings decide. A negative value there counts as 0.
    Set("Preprocessing", "RotateDefault03_04", "1");
    EXPECT_EQ(OrganRotateDefaultBasic(*v, 3, 4), 1);
    Set("Preprocessing", "RotateDefault03_04", "-1");
    EXPECT_EQ(OrganRotateDefaultBasic(*v, 3, 4), 0);
    // Taken after the last Set(), so any byte that differs later comes from the two lookups.
    // Neither organ -1 nor projection 7 has a key there, and both give 0.
    const std::string before = testkit::ReadBytes(Ini());
    EXPECT_EQ(OrganRotateDefaultBasic(*v, -1, 2), 0);
    EXPECT_EQ(OrganRotateDefaultBasic(*v, 3, 7), 0);
    EXPECT_EQ(testkit::ReadBytes(Ini()), before) << "the settings lookup writes nothing";
}

}  // namespace
}  // namespace archiveviewer::testing
