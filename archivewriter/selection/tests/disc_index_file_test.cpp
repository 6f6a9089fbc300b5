// The disc index in.dat byte for byte and the viewer files on both images.
#include <gtest/gtest.h>

#include "archive_station.h"
#include "archivewriter/selection/disc_index_file.h"
#include "platform/sys/ini.h"

namespace selection_test {
namespace {

// Starts from a blank record and fills what the index prints. The fixed fields are stored in
// another shape than they are written: the padded history number becomes PID=4711, xrayDate
// 12052003 becomes 2003/05/12 and xrayTime 09050742 becomes 09:05:07,42.
examstore::ExamRecord Exam(const std::string& id, const std::string& surname, const std::string& first,
                           const std::string& second, std::uint8_t sex, std::uint8_t result) {
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.ExamId = id;
    r.surname = surname;
    r.firstName = first;
    r.secondName = second;
    r.sex = sex;
    r.analysisResult = result;
    r.organNumber = 1;
    r.projectionNumber = 2;
    r.historyNumber = " 4711     ";
    r.birthDay = "07";
    r.birthMonth = "03";
    r.birthYear = "1970";
    r.xrayDate = "12052003";
    r.xrayTime = "09050742";
    return r;
}

TEST(DiscIndexFile, ThreeExaminationsInTheStationsCodePage) {
    ArchiveStation s("Rus");
    // The positions match organNumber 1 and projectionNumber 2 from Exam. The captions are given
    // in the source's encoding and expected in the file in the station's code page.
    s.captions.names.ExamCaptions[1] = "Кисть";
    s.captions.names.ProjectionCaptions[2] = "Боковая";
    s.exams = {Exam("1002025030812345601", "Петров", "Иван", "Ильич", 2, 2),
               Exam("1002025030812345602", "Smith", "", "", 1, 0),
               Exam("1002025030812345603", "Doe", "Jane", "", 0, 5)};
    s.exams[2].organNumber = 120;  // outside the tables: an empty caption, the run goes on
    // Replaces the 5 given above with a result that has no text, so ImN stays empty while the
    // section is still written.
    s.exams[2].analysisResult = 9;
    // An index from an earlier run, with a section number that the new one does not reach. Im007
    // would remain if the file were updated in place and not begun anew.
    testkit::WriteBytes(s.Drive('F') / "in.dat", "[MD]\r\nCnt=7\r\n[Im007]\r\nIP=old\r\n");
    auto env = s.Env();
    selection::NewMedDisk(env);

    // Кисть/Боковая, Петров Иван Ильич, "Normal" in code page 1251.
    const std::string section1 = std::string("[Im001]\r\nBPE=\xCA\xE8\xF1\xF2\xFC/\xC1\xEE\xEA\xEE\xE2\xE0\xFF\r\n") +
                                 "ImN=Normal\r\nS=M\r\nPID=4711\r\n" +
                                 "Nm=\xCF\xE5\xF2\xF0\xEE\xE2 \xC8\xE2\xE0\xED \xC8\xEB\xFC\xE8\xF7\r\n" +
                                 "BD=1970/03/07\r\nID=2003/05/12\r\nIT=09:05:07,42\r\nIP=1002025030812345601\r\n";
    // The name is always surname, space, first name, space, second name, so empty parts leave
    // their spaces: "Smith" ends in two and "Doe Jane" in one. Sex 2 is written as M, 1 as F and 0
    // as O.
    const std::string section2 = std::string("[Im002]\r\nBPE=\xCA\xE8\xF1\xF2\xFC/\xC1\xEE\xEA\xEE\xE2\xE0\xFF\r\n") +
                                 "ImN=Not described\r\nS=F\r\nPID=4711\r\nNm=Smith  \r\n" +
                                 "BD=1970/03/07\r\nID=2003/05/12\r\nIT=09:05:07,42\r\nIP=1002025030812345602\r\n";
    // Organ 120 has no caption, but the slash and the projection remain.
    const std::string section3 = std::string("[Im003]\r\nBPE=/\xC1\xEE\xEA\xEE\xE2\xE0\xFF\r\n") +
                                 "ImN=\r\nS=O\r\nPID=4711\r\nNm=Doe Jane \r\n" +
                                 "BD=1970/03/07\r\nID=2003/05/12\r\nIT=09:05:07,42\r\nIP=1002025030812345603\r\n";
    EXPECT_EQ(testkit::ReadBytes(s.Drive('F') / "in.dat"), "[MD]\r\nCnt=3\r\n" + section1 + section2 + section3);
}

TEST(DiscIndexFile, AThousandSectionsAtMost) {
    ArchiveStation s;
    for (int i = 0; i < 1200; ++i) {
        // Twelve fixed characters and seven digits make 19, plus the closing zero byte.
        char id[20];
        std::snprintf(id, sizeof id, "100202503081%07d", i);
        s.exams.push_back(Exam(id, "Name", "A", "B", 1, 1));
    }
    auto env = s.Env();
    selection::NewMedDisk(env);
    const std::string file = (s.Drive('F') / "in.dat").string();
    const auto get = [&](const std::string& section, const char* key) {
        std::string v;
        platform::GetProfileString(file, section, key, "<none>", v, s.ctx.codePage);
        return v;
    };
    // The count is capped together with the sections, so it never promises more than the file
    // holds.
    EXPECT_EQ(get("MD", "Cnt"), "1000");
    // Sections count from 1 and examinations from 0, so Im999 belongs to number 998. Numbers are
    // padded to three digits, and from 1000 on they simply grow longer.
    EXPECT_EQ(get("Im999", "IP"), "1002025030810000998");
    EXPECT_EQ(get("Im1000", "IP"), "1002025030810000999");
    EXPECT_EQ(get("Im1001", "IP"), "<none>");
    EXPECT_EQ(testkit::ReadBytes(file).find("[MD]"), 0u);
}

TEST(DiscIndexFile, ViewerFilesOnBothImagesAndTheIndexOnTheFirstOnly) {
    struct Case {
        const char* what;
        int exams;
        bool dual;
        std::vector<std::string> present;  // of the six in the program folder
    };
    const std::vector<Case> cases{
        {"one drive, all files", 2, false, selection::DiscViewerFiles()},
        {"two drives", 2, true, selection::DiscViewerFiles()},
        {"empty disc: no index, files still copied", 0, true, selection::DiscViewerFiles()},
        {"a viewer file missing is skipped", 1, false, {"iz.dat", "nh.dat", "ip.dat", "ie.dat", "Autorun.inf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveStation s;
        if (c.dual) s.UseTwoDrives();
        for (const std::string& name : c.present) testkit::WriteBytes(s.App() / name, "content of " + name);
        for (int i = 0; i < c.exams; ++i) s.exams.push_back(Exam("100202503081234560" + std::to_string(i), "N", "", "", 1, 1));
        // A stale index lies on the first drive in every case. With no examinations it must
        // disappear and not merely stay unwritten.
        testkit::WriteBytes(s.Drive('F') / "in.dat", "[MD]\r\nCnt=9\r\n");
        auto env = s.Env();
        selection::NewMedDisk(env);
        EXPECT_EQ(fs::exists(s.Drive('F') / "in.dat"), c.exams > 0);
        EXPECT_FALSE(fs::exists(s.Drive('G') / "in.dat"));
        for (const std::string& name : selection::DiscViewerFiles()) {
            // A file left out of the program folder is expected on neither drive, and G gets files
            // only when two drives are in use.
            const bool shipped = std::find(c.present.begin(), c.present.end(), name) != c.present.end();
            EXPECT_EQ(fs::exists(s.Drive('F') / name), shipped) << name;
            EXPECT_EQ(fs::exists(s.Drive('G') / name), shipped && c.dual) << name;
            if (shipped) {
                EXPECT_EQ(testkit::ReadBytes(s.Drive('F') / name), "content of " + name);
            }
        }
        // Covers the case with a missing viewer file as well: skipping it leaves no warning.
        EXPECT_TRUE(s.window.warnings.lines().empty());
    }
}

// The installation lays the disc viewer out as a program of ours, without the ending the
// disc's readers look for; the disc gets it under that name all the same.
TEST(DiscIndexFile, TheInstalledViewerGoesOnTheDiscUnderItsDiscName) {
    ArchiveStation s;
    testkit::WriteBytes(s.App() / "DovexIXO", "viewer program");
    s.exams.push_back(Exam("1002025030812345601", "N", "", "", 1, 1));
    auto env = s.Env();
    selection::NewMedDisk(env);
    EXPECT_EQ(testkit::ReadBytes(s.Drive('F') / "DovexIXO.exe"), "viewer program");
    // The other viewer files were not laid out here, and their absence stays silent too.
    EXPECT_TRUE(s.window.warnings.lines().empty());
}

}  // namespace
}  // namespace selection_test
