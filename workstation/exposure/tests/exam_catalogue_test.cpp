/*
 * Checks how the examination and projection catalogue is loaded from ini files, how its icon table
 * is resolved, and how the working copies under Exams are prepared and backed up. The loaders fill
 * one ExamCatalogue from organ.ini, or from the language file when there is none. Preparation
 * works a step earlier: it puts organ.ini, engorgan.ini and the icons into the work folder, from
 * the Author folder or else from the language files, and leaves existing copies alone. The tests
 * build small folder trees and compare the files and table entries that result.
 */
#include "workstation/exposure/exam_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue_station.h"
#include "workstation/exposure/catalogue_preparation.h"

namespace exposure_test {
namespace {

using namespace exposure;

class ExamCatalogueTest : public Station {
  protected:
    fs::path OrganIni() const { return Work() / "Exams" / "organ.ini"; }
    fs::path EngOrganIni() const { return Work() / "Exams" / "engorgan.ini"; }
    fs::path LangRus() const { return App() / "Lang" / "Form_Main.Rus"; }
    fs::path LangEng() const { return App() / "Lang" / "Form_Main.Eng"; }
    // The default content is not empty because an icon file of zero bytes counts as no icon.
    void Icon(const fs::path& file, std::string_view bytes = "icon") const {
        testkit::WriteBytes(file, bytes);
    }
    ExamCatalogue cat;
};

TEST_F(ExamCatalogueTest, CatalogueFileGivesCaptionsFlagsAndCounts) {
    // The captions carry stray spaces and one flag reads "1x": captions are trimmed and only the
    // first character of a flag is kept, so the flags of 1 to 3 become "101".
    Write(OrganIni(),
          "[Examinations]\nNumExam=3\nExamCaption01= Череп \nExamCaption02=Грудь\nExamCaption03=Кисть\n"
          "[Examinations_On]\nExamCaption01=1\nExamCaption02=0\nExamCaption03=1x\n"
          "[Projection]\nNumProjection=2\nProjectionCaption01=Прямая\nProjectionCaption05=Пятая\n");
    LoadExamCatalogue(ctx, cat);
    LoadProjectionCatalogue(ctx, cat);
    EXPECT_EQ(cat.ExamCaptionCount, 3);
    // Entry 0 is not in the file; the loader supplies it as the unknown examination, so real
    // numbers start at 1.
    EXPECT_EQ(cat.ExamCaptions[0], "!?");
    EXPECT_EQ(cat.ExamCaptions[1], "Череп");
    EXPECT_EQ(std::string(cat.ExamOnFlags.begin() + 1, cat.ExamOnFlags.begin() + 4), "101");
    EXPECT_EQ(cat.ProjectionCount, 2);
    EXPECT_EQ(cat.ProjectionCaptions[5], "Пятая");  // all nine are read, whatever the count
    // A number above the count is brought down to the last entry, here 7 to 3, and a negative one
    // goes to entry 0.
    EXPECT_EQ(НайтиЗонуДляЛюбогоЯзыка(cat, 7), "Кисть");
    EXPECT_EQ(НайтиЗонуДляЛюбогоЯзыка(cat, -1), "!?");
    EXPECT_EQ(НайтиПроекциюДляЛюбогоЯзыка(cat, 9), "");  // the entry at the count is empty
    EXPECT_FALSE(fs::exists(LangRus()));
}

TEST_F(ExamCatalogueTest, CountsAreLimitedAndKeptWhenNotANumber) {
    struct Case {
        const char* num;
        std::int32_t before, expected;
    };
    // Counts are cut to a whole number and limited to 0..99, or to 0..9 for projections: "2.5"
    // gives 2 and "1e12" gives 99. Text that is no number leaves the earlier count in place, which
    // is why the same "abc" is tried with 0 and with 5.
    for (Case c : std::vector<Case>{
             {"150", 0, 99}, {"abc", 0, 0}, {"abc", 5, 5}, {"-4", 5, 0}, {"2.5", 0, 2}, {"1e12", 0, 99}}) {
        SCOPED_TRACE(c.num);
        Write(OrganIni(), std::string("[Examinations]\nNumExam=") + c.num +
                              "\n[Projection]\nNumProjection=" + c.num + "\n");
        cat.ExamCaptionCount = c.before;
        cat.ProjectionCount = c.before;
        LoadExamCatalogue(ctx, cat);
        LoadProjectionCatalogue(ctx, cat);
        EXPECT_EQ(cat.ExamCaptionCount, c.expected);
        EXPECT_EQ(cat.ProjectionCount, c.expected > 9 ? 9 : c.expected);
    }
}

TEST_F(ExamCatalogueTest, WithoutCatalogueTheLanguageFileOffersEveryExamination) {
    Write(LangRus(),
          "[Examinations]\nNumExam=2\nExamCaption01=Череп\nExamCaption02=Грудь\n"
          "[Examinations_On]\nExamCaption02=0\n[Projection]\nNumProjection=1\nProjectionCaption01=Прямая\n");
    LoadExamCatalogue(ctx, cat);
    LoadProjectionCatalogue(ctx, cat);
    EXPECT_EQ(cat.ExamCaptionCount, 2);
    EXPECT_EQ(cat.ExamCaptions[2], "Грудь");
    EXPECT_EQ(std::string(cat.ExamOnFlags.begin() + 1, cat.ExamOnFlags.begin() + 3), "10");
    // A flag missing from the language file counts as on and is written back into it; the explicit
    // 0 of the second examination is respected.
    EXPECT_EQ(Key(LangRus(), "Examinations_On", "ExamCaption01"), "1");
    EXPECT_EQ(cat.ProjectionCaptions[1], "Прямая");
}

TEST_F(ExamCatalogueTest, IconTableFallsBackToProjectionOneAndNeedsAFile) {
    // The keys are numbered examination_projection. The file for 01_02 is stored as LON.ico
    // because the name is shortened before the file is looked for.
    Write(OrganIni(),
          "[IconEP]\nExamProjectionIcon01_01=CHE\nExamProjectionIcon01_02=LONG\n"
          "ExamProjectionIcon01_03=EMP\nExamProjectionIcon02_01=ZZZ\n");
    Icon(Work() / "Exams" / "CHE.ico");
    Icon(Work() / "Exams" / "LON.ico");
    Icon(Work() / "Exams" / "EMP.ico", "");
    LoadExamProjectionIcons(ctx, cat);
    EXPECT_EQ(cat.ExamIconTable[1][1], "CHE");
    EXPECT_EQ(cat.ExamIconTable[1][2], "LON");  // cut to three
    EXPECT_EQ(cat.ExamIconTable[1][3], "NPR");  // empty file
    EXPECT_EQ(cat.ExamIconTable[1][9], "CHE");  // no key: projection 01's
    EXPECT_EQ(cat.ExamIconTable[1][0], "CHE");
    EXPECT_EQ(cat.ExamIconTable[2][1], "NPR");  // no file
    EXPECT_EQ(cat.ExamIconTable[0][0], "NPR");
    // Examination 01 has ten entries, 0 to 9, and all but projection 03 have a usable icon, which
    // agrees with the nine expected here.
    EXPECT_EQ(cat.ExamIconCount, 9);

    // The same catalogue object is loaded again, so entries left from the first load would show.
    // CHE.ico still exists, yet without its key the entry must return to NPR.
    fs::remove(OrganIni());
    LoadExamProjectionIcons(ctx, cat);
    EXPECT_EQ(cat.ExamIconCount, 0);
    EXPECT_EQ(cat.ExamIconTable[1][1], "NPR");
}

// A crafted catalogue whose icon names lead out of Exams: each names no icon, even where
// the file it points at exists.
TEST_F(ExamCatalogueTest, IconNamesLeadingOutOfExamsNameNoIcon) {
    // Each name is at most three characters long, so shortening cannot change it before it is
    // judged.
    Write(OrganIni(),
          "[IconEP]\nExamProjectionIcon01_01=../\nExamProjectionIcon01_02=..\\\n"
          "ExamProjectionIcon01_03=/ic\nExamProjectionIcon01_04=C:x\nExamProjectionIcon01_05=\\\\s\n"
          "ExamProjectionIcon01_06=CHE\n");
    // Joined to the folder, "../" would give Exams/../.ico, which is this file. Its entry must
    // therefore be turned down for the name itself, not for want of a file.
    Icon(Work() / ".ico");
    fs::create_directories(Work() / "Exams");
    Icon(Work() / "Exams" / "CHE.ico");
    LoadExamProjectionIcons(ctx, cat);
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(cat.ExamIconTable[1][p], "NPR") << p;
    // A refused name affects its own entry only; the ordinary name in the same section still
    // resolves.
    EXPECT_EQ(cat.ExamIconTable[1][6], "CHE");
}

TEST_F(ExamCatalogueTest, PreparationBuildsFromLanguageFilesWhenAuthorHasNoCopy) {
    Write(LangRus(),
          "[Examinations]\nNumExam=2\nExamCaption01=Череп\nExamCaption02= \n"
          "[Examinations_On]\nExamCaption01=1\n[Projection]\nNumProjection=1\nProjectionCaption01=Прямая\n"
          "[IconEP]\nExamProjectionIcon01_01=CHE\n");
    Write(LangEng(),
          "[Examinations]\nNumExam=1\nExamCaption01=Skull\n[Examinations_On]\nExamCaption01=1\n"
          "[Projection]\nNumProjection=1\nProjectionCaption01=AP\n");
    ПодготовитьОрганыПроекцииИконкиВWorkPath(ctx, settings, store);
    // The blank second caption is left out although NumExam stays 2, so a count in a prepared file
    // may exceed the captions listed in it.
    EXPECT_EQ(Text(OrganIni()),
              "[Examinations]\nNumExam=2\nExamCaption01=Череп\n[Projection]\nNumProjection=1\n"
              "ProjectionCaption01=Прямая\n[IconEP]\nExamProjectionIcon01_01=CHE\n"
              "[Examinations_On]\nExamCaption01=1\n");
    // The English copy has no [Examinations_On] section even though its source has one.
    EXPECT_EQ(Text(EngOrganIni()),
              "[Examinations]\nNumExam=1\nExamCaption01=Skull\n[Projection]\nNumProjection=1\n"
              "ProjectionCaption01=AP\n");

    // Existing work copies are kept.
    Write(LangRus(), "[Examinations]\nNumExam=5\n");
    ПодготовитьОрганыПроекцииИконкиВWorkPath(ctx, settings, store);
    EXPECT_EQ(Key(OrganIni(), "Examinations", "NumExam"), "2");
}

TEST_F(ExamCatalogueTest, PreparationPrefersTheAuthorisedCopyAndStopsOnABadCount) {
    Write(App() / "Author" / "organ.ini", "[Examinations]\nNumExam=4\n");
    // There is no authorised English copy, so the English catalogue has to be built from this
    // file, and its unreadable count ends the preparation.
    Write(LangEng(), "[Examinations]\nNumExam=x\n");
    // This icon would be there to copy if the procedure went on, which gives its absence from
    // Exams a meaning.
    Icon(App() / "ICO" / "CHE.ico");
    ПодготовитьОрганыПроекцииИконкиВWorkPath(ctx, settings, store);
    EXPECT_EQ(Text(OrganIni()), "[Examinations]\nNumExam=4\n");
    EXPECT_FALSE(fs::exists(EngOrganIni()));
    EXPECT_FALSE(fs::exists(Work() / "Exams" / "CHE.ico"));  // the procedure ended before the icons

    // The archive view and the physician never prepare anything.
    fs::remove(OrganIni());
    store.ArchiveMode = true;
    ПодготовитьОрганыПроекцииИконкиВWorkPath(ctx, settings, store);
    // The archive view is switched off again so that the second call is stopped by the user mode
    // alone.
    store.ArchiveMode = false;
    settings.UserMode = 2;
    ПодготовитьОрганыПроекцииИконкиВWorkPath(ctx, settings, store);
    EXPECT_FALSE(fs::exists(OrganIni()));
}

TEST_F(ExamCatalogueTest, EnglishStationMakesOnlyTheEnglishCatalogue) {
    ctx.LangCode = "Eng";
    // The Russian copy is available too, so its absence from Exams comes from the language code
    // and not from a missing source.
    Write(App() / "Author" / "organ.ini", "[Examinations]\nNumExam=4\n");
    Write(App() / "Author" / "engorgan.ini", "[Examinations]\nNumExam=3\n");
    ПодготовитьОрганыПроекцииИконкиВWorkPath(ctx, settings, store);
    EXPECT_FALSE(fs::exists(OrganIni()));
    EXPECT_EQ(Key(EngOrganIni(), "Examinations", "NumExam"), "3");
}

TEST_F(ExamCatalogueTest, IconsAreCopiedOnlyIntoAFolderWithoutIcons) {
    Write(App() / "Author" / "organ.ini", "[Examinations]\nNumExam=1\n");
    Write(App() / "Author" / "engorgan.ini", "[Examinations]\nNumExam=1\n");
    // Only AB and CHE may pass: NPR is the table's mark for no icon, LONG is longer than three
    // characters, and x.bmp has another extension.
    for (const char* name : {"CHE.ico", "AB.ico", "NPR.ico", "ico.ico", "LONG.ico", "x.bmp"})
        Icon(App() / name);
    ПодготовитьОрганыПроекцииИконкиВWorkPath(ctx, settings, store);  // ICO holds none: the program folder's
    std::vector<std::string> copied;
    for (const auto& e : fs::directory_iterator(Work() / "Exams"))
        if (e.path().extension() == ".ico") copied.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before the comparison.
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, std::vector<std::string>({"AB.ico", "CHE.ico"}));

    // One remaining icon is enough to skip the whole copy, so a single deleted icon is not
    // restored.
    fs::remove(Work() / "Exams" / "CHE.ico");
    ПодготовитьОрганыПроекцииИконкиВWorkPath(ctx, settings, store);
    EXPECT_FALSE(fs::exists(Work() / "Exams" / "CHE.ico"));  // AB.ico is there
}

TEST_F(ExamCatalogueTest, BackupCopiesOfListsAndCatalogue) {
    fs::path from = Work() / "Exams", to = dir_.path() / "backup";
    // The target must exist beforehand, as the last step of this test shows for a missing one.
    fs::create_directories(to);
    // Each file holds its own name as content, so comparing bytes later proves that the right file
    // arrived under each name.
    for (const char* name : {"exams.dat", "CHE.ico", "organ.ini", "engorgan.ini", "notes.txt"})
        Icon(from / name, name);
    ПереносКаталогаDat(from.string(), to.string());
    EXPECT_TRUE(fs::exists(to / "exams.dat"));
    EXPECT_FALSE(fs::exists(to / "CHE.ico"));
    ПереносЗонаПроекцияИконка(from.string(), to.string());
    for (const char* name : {"CHE.ico", "organ.ini", "engorgan.ini"})
        EXPECT_EQ(testkit::ReadBytes(to / name), name);
    EXPECT_FALSE(fs::exists(to / "notes.txt"));
    ПереносКаталогаDat(from.string(), (dir_.path() / "none").string());  // the target is not created
    EXPECT_FALSE(fs::exists(dir_.path() / "none"));
}

}  // namespace
}  // namespace exposure_test
