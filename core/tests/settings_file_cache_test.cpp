#include "core/settings_file_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/language.h"
#include "core/settings_access.h"
#include "testkit/temp_dir.h"

namespace core {
namespace {

namespace fs = std::filesystem;

// Rewrites the file's bytes in place: same file, same size, only its times change.
void OverwriteInPlace(const fs::path& file, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

// Replaces the file by another one renamed over it, as a writer through a temporary does.
void ReplaceByRename(const fs::path& file, const std::string& bytes) {
    const fs::path temp = file.parent_path() / ".replacement";
    testkit::WriteBytes(temp, bytes);
    fs::rename(temp, file);
}

void WaitTillSettled() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

class SettingsFileCache : public ::testing::Test {
  protected:
    SettingsFileCache() {
        ctx.AppPath = (dir / "app").string();
        ctx.MainIniPath = ctx.AppPath + "/Lumbra.Ini";
        ctx.WorkPath = (dir / "work").string();
        ctx.LangCode = "Eng";
        fs::create_directories(dir / "app" / "Lang");
        fs::create_directories(dir / "work" / "Exams");
    }
    std::string Value(const std::string& file) { return IniFileGetStr(ctx, "S", "K", "<none>", file); }

    testkit::TempDir dir;
    AppContext ctx;
};

// Every read after a change gives the new text: whether the change came by rename or in
// place, long after the file was last read or right after it (when the file's times may
// not tell the two versions apart), in the program folder (kept) or the work folder.
TEST_F(SettingsFileCache, EveryChangeOfTheFileIsReadAtTheNextRead) {
    struct Case {
        const char* name;
        bool settledFirst;
        void (*change)(const fs::path&, const std::string&);
    };
    const Case cases[] = {
        {"in place, right after a read", false, OverwriteInPlace},
        {"in place, long after", true, OverwriteInPlace},
        {"by rename, right after a read", false, ReplaceByRename},
        {"by rename, long after", true, ReplaceByRename},
    };
    for (const std::string& file : {ctx.MainIniPath, ctx.WorkPath + "/Exams/organ.ini"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(file + ", " + c.name);
            testkit::WriteBytes(file, "[S]\r\nK=one\r\n");
            if (c.settledFirst) WaitTillSettled();
            for (int i = 0; i < 3; ++i) EXPECT_EQ(Value(file), "one");
            c.change(file, "[S]\r\nK=two\r\n");
            EXPECT_EQ(Value(file), "two");
            EXPECT_EQ(Value(file), "two");
        }
    }
}

TEST_F(SettingsFileCache, AFileRemovedOrMadeReadsAsItIsNow) {
    testkit::WriteBytes(ctx.MainIniPath, "[S]\r\nK=one\r\n");
    WaitTillSettled();
    EXPECT_EQ(Value(ctx.MainIniPath), "one");
    fs::remove(ctx.MainIniPath);
    EXPECT_EQ(Value(ctx.MainIniPath), "<none>");
    testkit::WriteBytes(ctx.MainIniPath, "[S]\r\nK=three\r\n");
    EXPECT_EQ(Value(ctx.MainIniPath), "three");
}

// A name is served from the file the case-blind resolution gives: the exact spelling
// while it exists, else another spelling of it, whichever was read or kept before.
TEST_F(SettingsFileCache, EachReadFindsTheSpellingTheResolutionGives) {
    const fs::path exact = dir / "app" / "Lumbra.Ini";
    const fs::path other = dir / "app" / "lumbra.ini";
    const std::string asked = ctx.AppPath + "\\Lumbra.Ini";
    testkit::WriteBytes(other, "[S]\r\nK=other\r\n");
    WaitTillSettled();
    EXPECT_EQ(Value(asked), "other");
    EXPECT_EQ(Value(asked), "other");
    testkit::WriteBytes(exact, "[S]\r\nK=exact\r\n");
    WaitTillSettled();
    EXPECT_EQ(Value(asked), "exact");
    EXPECT_EQ(Value(asked), "exact");
    fs::remove(exact);
    EXPECT_EQ(Value(asked), "other");
    // Not a plain name: "." and ".." parts still name the same file.
    EXPECT_EQ(Value(ctx.AppPath + "/./Lang/../Lumbra.Ini"), "other");
}

// The window texts go the same way, and a text read in one code page is not served to a
// reader in another.
TEST_F(SettingsFileCache, LanguageTextsFollowTheirFileAndItsCodePage) {
    // A language file is read in its own language's code page, whatever the station's is.
    const fs::path rus = dir / "app" / "Lang" / "Form_Main.Rus", eng = dir / "app" / "Lang" / "Form_Main.Eng";
    testkit::WriteBytes(rus, "[Global]\r\nSex1=\xc6\r\n");
    testkit::WriteBytes(eng, "[Global]\r\nSex1=\xc6\r\n");
    WaitTillSettled();
    ctx.codePage = platform::CodePage::Cp1252;
    ctx.LangCode = "Rus";
    EXPECT_EQ(LangText(ctx, "Form_Main", "Global", "Sex1"), "Ж");
    ctx.codePage = platform::CodePage::Cp1251;
    ctx.LangCode = "Eng";
    EXPECT_EQ(LangText(ctx, "Form_Main", "Global", "Sex1"), "Æ");
    ctx.LangCode = "Rus";
    OverwriteInPlace(rus, "[Global]\r\nSex1=\xcc\r\n");
    EXPECT_EQ(LangText(ctx, "Form_Main", "Global", "Sex1"), "М");
}

}  // namespace
}  // namespace core
