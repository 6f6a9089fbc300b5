// The tool's own ISO 9660 images, read by xorriso alone: through Rock Ridge, through Joliet
// and through the bare primary tree, over the names and sizes that stretch the format.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"
#include "tools/pyrel/burn_job.h"
#include "tools/pyrel/iso_image.h"

namespace pyrel_test {
namespace {

namespace fs = std::filesystem;

// The term i * 31 alone repeats every 256 bytes, which would make all 2048-byte blocks of a file
// alike. The slow i / 251 term sets neighbouring blocks apart, so a swapped or repeated block
// shows: with seed 1, byte 0 is 1 and byte 2048 is 9. The seed shifts the whole pattern from file
// to file.
std::string Pattern(std::size_t size, int seed) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = char(i * 31 + i / 251 + std::size_t(seed));
    return s;
}

// A staging tree with what a disc may hold: DICOM-style paths, mixed case, names that meet
// once upper-cased, a name longer than a directory record holds, Cyrillic, characters
// Joliet refuses, a name that is not UTF-8, empty and block-sized files, an empty folder,
// deep folders and a folder whose records fill several blocks.
struct Tree {
    Tree() {
        const fs::path day = root / "TARVIX" / "001" / "20240305";
        fs::create_directories(day);
        testkit::WriteBytes(day / "10153012", Pattern(300000, 1));
        testkit::WriteBytes(day / "10153012.gif", "GIF89a");
        testkit::WriteBytes(root / "DICOMDIR", Pattern(3000, 2));
        fs::create_directories(root / "Exams");
        testkit::WriteBytes(root / "Exams" / "exams.dat", "exams");
        // Both names become A.TXT in capitals, so the primary tree has to tell them apart by other
        // means. The staging file system must be case-sensitive, or the second write would replace
        // the first file.
        testkit::WriteBytes(root / "a.txt", "lower");
        testkit::WriteBytes(root / "A.TXT", "upper");
        // 252 characters, just under the 255 bytes that Linux file systems usually allow for a
        // name.
        testkit::WriteBytes(root / (std::string(248, 'n') + ".dcm"), "long");
        testkit::WriteBytes(root / "Снимок пациента.txt", "cyrillic");
        testkit::WriteBytes(root / "a:b;c?.txt", "refused by Joliet");
        testkit::WriteBytes(root / "\xff\xfe.bin", "not UTF-8");
        testkit::WriteBytes(root / "empty", "");
        // 2048 bytes fill one block exactly; the 2049 of the next file need a second block for a
        // single byte.
        testkit::WriteBytes(root / "block", Pattern(2048, 3));
        testkit::WriteBytes(root / "block1", Pattern(2049, 4));
        testkit::WriteBytes(root / "run.sh", "#!/bin/sh\n");
        fs::permissions(root / "run.sh", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
        fs::create_directories(root / "Empty");
        fs::path deep = root;
        // Ten nested folders go beyond the eight directory levels that plain ISO 9660 allows.
        for (int i = 1; i <= 10; ++i) deep /= "level" + std::to_string(i);
        fs::create_directories(deep);
        testkit::WriteBytes(deep / "leaf", "deep");
        fs::create_directories(root / "many");
        // A directory record takes at least 34 bytes, so 150 of them need 5100 or more, which is
        // over two blocks of 2048.
        for (int i = 0; i < 150; ++i) testkit::WriteBytes(root / "many" / ("file" + std::to_string(i)), std::to_string(i));
    }
    bool Write(std::string& why) {
        pyrel::ImageProgress progress;
        return pyrel::WriteIsoImage(root, "MEDICALDISC", image, progress, why);
    }
    testkit::TempDir dir;
    // Members are initialised in the order of their declaration and before the constructor's body
    // runs, so dir has to stay above root and image, which are built from its path.
    fs::path root = dir.path() / "MedDisk";
    fs::path image = dir.path() / "disc.iso";
};

// Every path below a tree as xorriso lists it, without the leading "/".
std::set<std::string> Listing(const std::vector<std::string>& load, const fs::path& image) {
    // The load options come first because xorriso carries out its arguments in order, and they
    // must be in force when -indev reads the image.
    std::vector<std::string> argv{"xorriso"};
    argv.insert(argv.end(), load.begin(), load.end());
    for (const char* a : {"-indev", "", "-find", "/", "-exec", "echo"}) argv.push_back(a);
    // The six arguments just added end the list, so size() - 5 is the second of them, the empty
    // slot after -indev.
    argv[argv.size() - 5] = image.string();
    const auto run = testkit::RunTool(argv);
    // A fatal assertion needs a function returning void, so a failed run is only recorded here and
    // the listing goes on.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::set<std::string> names;
    std::istringstream lines(run.output);
    for (std::string l; std::getline(lines, l);)
        if (l.size() > 3 && l.front() == '\'' && l.back() == '\'') names.insert(l.substr(2, l.size() - 3));
    return names;
}

TEST(IsoImage, ReadsBackThroughRockRidgeByteForByte) {
    Tree t;
    std::string why;
    ASSERT_TRUE(t.Write(why)) << why;
    const fs::path back = t.dir.path() / "back";
    // -osirrox on permits copying from the image to the disk, so it has to stand before -extract.
    const auto run = testkit::RunTool({"xorriso", "-osirrox", "on", "-indev", t.image.string(), "-extract", "/", back.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(pyrel::SameTree(t.root, back, why)) << why;
    // run.sh was staged with the owner's execute bit, which has to survive the way through Rock
    // Ridge.
    EXPECT_EQ(fs::status(back / "run.sh").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    EXPECT_EQ(pyrel::ImageVolumeId(t.image), "MEDICALDISC");
    const auto pvd = testkit::RunTool({"xorriso", "-indev", t.image.string(), "-pvd_info"});
    EXPECT_NE(pvd.output.find("Volume Id    : MEDICALDISC\n"), std::string::npos) << pvd.output;
    // Every block of the image readable, and its size the one the descriptor gives.
    const auto check = testkit::RunTool({"xorriso", "-indev", t.image.string(), "-check_media", "--"});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("Media checks :"), std::string::npos) << check.output;
    // The first and the last "quality" share a position when the word occurs once; a second range
    // in the report would move them apart.
    EXPECT_EQ(check.output.find("quality"), check.output.rfind("quality")) << "one good range only:\n" << check.output;
    const auto toc = testkit::RunTool({"xorriso", "-indev", t.image.string(), "-toc"});
    const std::regex size("ISO session *: *1 , *0 , *([0-9]+)s , MEDICALDISC");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(toc.output, m, size)) << toc.output;
    // The captured number counts 2048-byte blocks: 400s would mean a file of exactly 819200 bytes,
    // with nothing missing or trailing.
    EXPECT_EQ(std::uintmax_t(std::stoul(m[1])) * 2048, fs::file_size(t.image));
}

TEST(IsoImage, JolietAndThePrimaryTreeNameEveryFileOnce) {
    Tree t;
    std::string why;
    ASSERT_TRUE(t.Write(why)) << why;
    const std::set<std::string> rr = Listing({}, t.image);
    const std::set<std::string> joliet = Listing({"-read_fs", "norock"}, t.image);
    const std::set<std::string> primary = Listing({"-read_fs", "ecma119", "-ecma119_map", "unmapped"}, t.image);
    // Two files given the same path would merge into one entry of the set, so a collision shows as
    // a smaller count.
    EXPECT_EQ(joliet.size(), rr.size());
    EXPECT_EQ(primary.size(), rr.size()) << "names that meet once upper-cased stay apart";
    for (const char* name : {"Снимок пациента.txt", "a_b_c_.txt", "Exams/exams.dat", "a.txt", "A.TXT",
                             "TARVIX/001/20240305/10153012.gif", "level1/level2/level3/level4/level5/level6/level7/level8/level9/level10/leaf"})
        EXPECT_TRUE(joliet.count(name)) << name;
    // The cut leaves 103 times 'n', so the ".dcm" at the end is lost.
    EXPECT_TRUE(joliet.count(std::string(103, 'n'))) << "a long name cut to Joliet's length";
    // Folders have up to 8 characters and no extension, files 8 and 3, with an optional version:
    // TARVIX/001/20240305/10153012.GIF;1 matches.
    const std::regex level1("([A-Z0-9_]{1,8}/)*[A-Z0-9_]{0,8}(\\.[A-Z0-9_]{0,3})?(;1)?");
    for (const std::string& p : primary) EXPECT_TRUE(std::regex_match(p, level1)) << p;

    // Joliet names the same bytes as Rock Ridge.
    const fs::path back = t.dir.path() / "joliet";
    // Only /TARVIX is compared, since Joliet changes some names elsewhere in the tree, such as
    // a:b;c?.txt, and a comparison of the whole would differ.
    const auto run = testkit::RunTool({"xorriso", "-read_fs", "norock", "-osirrox", "on", "-indev",
                                       t.image.string(), "-extract", "/TARVIX", back.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(pyrel::SameTree(t.root / "TARVIX", back, why)) << why;
}

TEST(IsoImage, FailsWithAReasonAndLeavesNoImage) {
    struct Case {
        const char* name;
        // Applied to a newly made Tree before the image is written, so one row's damage never
        // reaches the next. The pipe is neither a folder nor a regular file, and opening one to
        // read can block while nobody writes to it.
        void (*spoil)(Tree&);
        bool stop = false;
    } cases[] = {
        {"no folder", [](Tree& t) { fs::remove_all(t.root); }},
        {"no folder for the image", [](Tree& t) { t.image = t.dir.path() / "none" / "disc.iso"; }},
        {"a pipe in the tree", [](Tree& t) { ::mkfifo((t.root / "pipe").c_str(), 0644); }},
        {"stopped", [](Tree&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        c.spoil(t);
        pyrel::ImageProgress progress;
        // Set before the build starts, so the row does not depend on timing.
        progress.stop = c.stop;
        std::string why;
        EXPECT_FALSE(pyrel::WriteIsoImage(t.root, "MEDICALDISC", t.image, progress, why));
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(fs::exists(t.image));
    }
}

}  // namespace
}  // namespace pyrel_test
