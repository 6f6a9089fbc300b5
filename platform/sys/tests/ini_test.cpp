/*
 * Checks reading and writing of ini files and logs on real files in temporary folders. A test lays
 * down exact bytes, calls the profile functions with code page 1251, then compares the text read
 * back, the bytes left on disk, or the inode number, which tells a replaced file from one that
 * grew in place. Texts go through the calls as UTF-8 while the file holds code page 1251, so
 * expected file bytes spell Cyrillic as escapes. The plain single-key calls are the yardstick for
 * the record write, the key index and the log scope, which must give the same results. The last
 * two tests fork writer processes, for writes made at the same time and for a writer killed while
 * it works.
 */
#include "platform/sys/ini.h"
#include "platform/sys/ini_batch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "testkit/temp_dir.h"

namespace platform {
namespace {

constexpr CodePage k1251 = CodePage::Cp1251;

// Reads one key through GetProfileString in code page 1251. With the default left at "def", a
// result of "def" stands for a missing key, so tests can tell it from a present but empty value,
// which gives "". The count is passed on only when the caller asks for it.
std::string Get(const std::string& file, std::string_view section, std::string_view key,
                std::string_view def = "def", int* count = nullptr) {
    std::string out;
    int n = GetProfileString(file, section, key, def, out, k1251);
    if (count) *count = n;
    return out;
}

// A file replaced by a new one gets another inode number, while one appended to keeps its own; the
// tests compare numbers taken before and after a write. A failed stat gives 0.
ino_t Inode(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// One file content and one lookup in it. The expected text is UTF-8 like the content, but the
// returned count is checked against its length in code page 1251.
struct ReadCase {
    const char* name;
    std::string content;  // UTF-8; stored in code page 1251
    const char* section;
    const char* key;
    const char* def;
    std::string expected;
};

TEST(Ini, ReadsWithWindowsSemantics) {
    // Longer than the 259 characters a read returns. In the quoted case the file holds 302
    // characters after "=", and 259 x's are expected with no quote in front: the quotes come off
    // before the cut. Cutting first would leave an opening quote without its partner, which the
    // "unmatched quotes" case shows is kept.
    const std::string longValue(300, 'x');
    // Rules that are easy to break here: an empty value is an answer and does not bring the
    // default; a key missing from the first [S] is still looked for in a later [s]; a default
    // loses its trailing blanks but keeps its leading ones, so "  def  " gives "  def" and a
    // single blank gives "".
    const ReadCase cases[] = {
        {"plain", "[Main]\r\nKey=Value\r\n", "Main", "Key", "d", "Value"},
        {"letter case", "[mAiN]\r\nkEy=Value\r\n", "MAIN", "key", "d", "Value"},
        {"cyrillic case", "[Раздел]\r\nКлюч=Значение ё\r\n", "РАЗДЕЛ", "ключ", "d", "Значение ё"},
        {"blanks", "  [ Main ]\r\n  Key  =   spaced value \t \r\n", "Main", "Key", "d", "spaced value"},
        {"double quotes", "[S]\r\nK=  \"  inner  \"  \r\n", "S", "K", "d", "  inner  "},
        {"single quotes", "[S]\r\nK='x'\r\n", "S", "K", "d", "x"},
        {"unmatched quotes", "[S]\r\nK=\"x'\r\n", "S", "K", "d", "\"x'"},
        {"lone quote", "[S]\r\nK=\"\r\n", "S", "K", "d", "\""},
        {"empty quotes", "[S]\r\nK=\"\"\r\n", "S", "K", "d", ""},
        {"empty value", "[S]\r\nK=\r\n", "S", "K", "d", ""},
        {"equals in value", "[S]\r\nK=a=b\r\n", "S", "K", "d", "a=b"},
        {"tab inside", "[S]\r\nK=D:\\Data\tmore\r\n", "S", "K", "d", "D:\\Data\tmore"},
        {"first duplicate wins", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "d", "1"},
        {"duplicate sections", "[S]\r\nA=1\r\n[T]\r\nK=t\r\n[s]\r\nK=2\r\n", "S", "K", "d", "2"},
        {"other section", "[T]\r\nK=t\r\n[S]\r\nJ=1\r\n", "S", "K", "d", "d"},
        {"key before sections", "K=0\r\n[S]\r\n", "S", "K", "d", "d"},
        {"comment", "[S]\r\n;K=c\r\nK=real\r\n", "S", "K", "d", "real"},
        {"line without equals", "[S]\r\nK\r\n", "S", "K", "d", "d"},
        {"LF lines, no final newline", "[S]\nA=1\nK=last", "S", "K", "d", "last"},
        {"long value", "[S]\r\nK=" + longValue + "\r\n", "S", "K", "d", longValue.substr(0, 259)},
        {"long quoted value", "[S]\r\nK=\"" + longValue + "\"\r\n", "S", "K", "d", longValue.substr(0, 259)},
        {"missing key default trimmed", "[S]\r\n", "S", "K", "  def  ", "  def"},
        {"one-blank default", "[S]\r\n", "S", "K", " ", ""},
        {"long default", "", "S", "K", longValue.c_str(), longValue.substr(0, 259)},
    };
    testkit::TempDir dir;
    for (const ReadCase& c : cases) {
        std::string file = (dir / "t.ini").string();
        testkit::WriteBytes(file, ToAnsi(c.content, k1251));
        int count = -1;
        std::string out = Get(file, c.section, c.key, c.def, &count);
        EXPECT_EQ(out, c.expected) << c.name;
        // The count is in bytes of the code page, not of the UTF-8 result: "Значение ё" counts 10,
        // though it takes 19 bytes in UTF-8.
        EXPECT_EQ(count, static_cast<int>(ToAnsi(c.expected, k1251).size())) << c.name;
        // The whole file read once gives the same first value of a present key.
        std::optional<ProfileFile> whole = ProfileFile::Read(file, k1251);
        ASSERT_TRUE(whole) << c.name;
        // Entries come in file order, so keeping the first match repeats the "first duplicate
        // wins" rule: for K=1 then K=2 it holds "1". Names are compared in upper case, as the
        // lookup ignores letter case.
        std::optional<std::string> first;
        for (const ProfileFile::Entry& e : whole->Entries())
            if (!first && UpperText(e.section) == UpperText(c.section) && UpperText(e.key) == UpperText(c.key))
                first = e.value;
        // With the key absent, out holds the default, which the whole-file reading knows nothing
        // of, so there is nothing to compare. For the long values this also demands that an entry
        // is cut to 259 characters.
        if (first) {
            EXPECT_EQ(*first, out) << c.name;
        }
    }
    testkit::TempDir none;
    // Here a missing file is told apart from an empty one: the result is an empty optional, where
    // GetProfileString would just answer with the default.
    EXPECT_FALSE(ProfileFile::Read((none / "none.ini").string(), k1251));
}

TEST(Ini, MissingFileReadsAsEmpty) {
    testkit::TempDir dir;
    int count = -1;
    // The default is trimmed for a missing file too: "fallback " has 9 characters, the answer and
    // its count have 8. A missing folder on the way to the file makes no difference.
    EXPECT_EQ(Get((dir / "none.ini").string(), "S", "K", "fallback ", &count), "fallback");
    EXPECT_EQ(count, 8);
    EXPECT_EQ(Get((dir / "no" / "such" / "x.ini").string(), "S", "K", "", &count), "");
    EXPECT_EQ(count, 0);
}

TEST(Ini, WritesKeepForeignLinesCommentsAndOrder) {
    testkit::TempDir dir;
    std::string file = (dir / "t.ini").string();
    testkit::WriteBytes(file,
                        "; settings\r\n"
                        "[Main]\r\n"
                        "  ConsoleNum = 1 \r\n"
                        "free text line\r\n"
                        "\r\n"
                        "[Other]\n"
                        "X = old ; note\n"
                        "Y=keep\n"
                        "y=duplicate\n");
    // A new key goes after the last line of its section that isn't blank, so B=2 lands below "free
    // text line" and above the empty line that parts the sections. The section is found in any
    // letter case.
    ASSERT_TRUE(WriteProfileString(file, "MAIN", "B", "2", k1251));
    // A changed line keeps its indent and the key's spelling from the file and loses the blanks
    // around "=": "  ConsoleNum = 1 " becomes "  ConsoleNum=3", not "consolenum=3".
    ASSERT_TRUE(WriteProfileString(file, "main", "consolenum", "3", k1251));
    // The value runs to the end of the line, so "; note" is part of it and goes with the old text.
    // The line keeps its LF ending, whereas added lines such as Z get CR LF even among LF lines.
    ASSERT_TRUE(WriteProfileString(file, "Other", "x", "new", k1251));
    ASSERT_TRUE(WriteProfileString(file, "New", "Empty", "", k1251));
    // [New] already stands at the end of the file by now, so this key has to be inserted in the
    // middle, in front of that header.
    ASSERT_TRUE(WriteProfileString(file, "Other", "Z", "Мир", k1251));
    // Of Y and y only the first line changes. That is also the one a read returns, so the new
    // value is seen at once.
    ASSERT_TRUE(WriteProfileString(file, "Other", "Y", "first", k1251));
    EXPECT_EQ(testkit::ReadBytes(file),
              "; settings\r\n"
              "[Main]\r\n"
              "  ConsoleNum=3\r\n"
              "free text line\r\n"
              "B=2\r\n"
              "\r\n"
              "[Other]\n"
              "X=new\n"
              "Y=first\n"
              "y=duplicate\n"
              "Z=\xCC\xE8\xF0\r\n"
              "[New]\r\n"
              "Empty=\r\n");
    EXPECT_EQ(Get(file, "other", "z"), "Мир");
}

TEST(Ini, WritesCreateFilesAndCompleteAnUnfinishedLastLine) {
    testkit::TempDir dir;
    std::string file = (dir / "new.ini").string();
    ASSERT_TRUE(WriteProfileString(file, "S", "A", "1", k1251));
    EXPECT_EQ(testkit::ReadBytes(file), "[S]\r\nA=1\r\n");
    // A missing file is created, a missing folder is not: the write fails and leaves no folder
    // behind.
    EXPECT_FALSE(WriteProfileString((dir / "missing" / "x.ini").string(), "S", "A", "1", k1251));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

    std::string cut = (dir / "cut.ini").string();
    // The last line has no line end. Both kinds of addition, a key in the same section and a whole
    // new section, must first complete it; otherwise the file would read "A=1B=2" or "A=1[T]".
    testkit::WriteBytes(cut, "[S]\r\nA=1");
    ASSERT_TRUE(WriteProfileString(cut, "S", "B", "2", k1251));
    testkit::WriteBytes(cut + "2", "[S]\r\nA=1");
    ASSERT_TRUE(WriteProfileString(cut + "2", "T", "C", "3", k1251));
    EXPECT_EQ(testkit::ReadBytes(cut), "[S]\r\nA=1\r\nB=2\r\n");
    EXPECT_EQ(testkit::ReadBytes(cut + "2"), "[S]\r\nA=1\r\n[T]\r\nC=3\r\n");
}

// A key is written only when it can be read back as the same key; the logs' write-only
// keys may carry "=".
TEST(Ini, KeysThatCouldNotBeReadBackAreRefused) {
    // Reading splits a line at its first "=", so key "a=b" with value "v" would come back as key
    // "a" with value "b=v". A key whose first character after blanks is "[" or ";" would turn into
    // a header or a comment, which is refused for logs as well; inside a key, as in "x[y]", both
    // are harmless.
    struct Case {
        const char* key;
        bool written, logWritten;
    } cases[] = {
        {"Plain", true, true},       {"a=b", false, true},   {"=", false, true},
        {"[Section]", false, false}, {"  [x", false, false}, {";comment", false, false},
        {" ;x", false, false},       {"x[y]", true, true},   {"x;y", true, true},
        {"", false, false},          {"   ", false, false},
    };
    for (const Case& c : cases) {
        testkit::TempDir dir;
        std::string file = (dir / "k.ini").string(), log = (dir / "k.log").string();
        testkit::WriteBytes(file, "[S]\r\nOld=1\r\n");
        EXPECT_EQ(WriteProfileString(file, "S", c.key, "v", k1251), c.written) << c.key;
        EXPECT_EQ(WriteProfileLogEntry(log, "S", c.key, "v", k1251), c.logWritten) << c.key;
        if (c.written) {
            EXPECT_EQ(Get(file, "S", c.key), "v") << c.key;
        } else {
            // A refused key must leave the file byte for byte as it was, not merely without the
            // key.
            EXPECT_EQ(testkit::ReadBytes(file), "[S]\r\nOld=1\r\n") << c.key;
        }
    }
}

// A last line ended by CR alone (an editor of another system) is read, and a line added
// after it starts on a line of its own.
TEST(Ini, LastLineEndingInCarriageReturnAlone) {
    testkit::TempDir dir;
    // Section S gets the new line directly after the odd one, section T gets a header there first;
    // the two additions are checked separately.
    for (const char* section : {"S", "T"}) {
        std::string file = (dir / (std::string(section) + ".ini")).string();
        testkit::WriteBytes(file, "[S]\r\nA=1\r");
        EXPECT_EQ(Get(file, "S", "A"), "1");
        ASSERT_TRUE(WriteProfileString(file, section, "B", "2", k1251));
        EXPECT_EQ(Get(file, "S", "A"), "1") << section;
        EXPECT_EQ(Get(file, section, "B"), "2") << section;
        // The lone CR is completed to CR LF. Adding a full CR LF after it would leave "\r\r\n" in
        // the file.
        EXPECT_EQ(testkit::ReadBytes(file),
                  std::string(section) == "S" ? "[S]\r\nA=1\r\nB=2\r\n" : "[S]\r\nA=1\r\n[T]\r\nB=2\r\n");
    }
}

TEST(Ini, LineBreaksInTextsCannotForgeLines) {
    testkit::TempDir dir;
    std::string file = (dir / "t.ini").string();
    // The length 16 is given because the text holds a zero byte, at which a plain literal would
    // end. CR, LF and zero each become one blank, so "\r\n" turns into two; the blank made from
    // the "\n" after K is trimmed off with the key.
    ASSERT_TRUE(WriteProfileString(file, "S\r\n[X", "K\n", std::string("a\r\n[Evil]\r\nX=1\0z", 16), k1251));
    EXPECT_EQ(testkit::ReadBytes(file), std::string("[S  [X]\r\nK=a  [Evil]  X=1 z\r\n"));
    EXPECT_EQ(Get(file, "Evil", "X"), "def");
    // The section is found under the name it was stored by, with two blanks in place of the line
    // break.
    EXPECT_EQ(Get(file, "S  [X", "K"), "a  [Evil]  X=1 z");
}

TEST(Ini, LogNamesAreWrittenVerbatim) {
    testkit::TempDir dir;
    std::string file = (dir / "GenColl.Log").string();
    // WriteProfileString refuses a key like this because of its "="; a log entry takes it as it
    // is, and the value simply follows the last "=".
    ASSERT_TRUE(WriteProfileLogEntry(file, "2026.12.16 10:11",
                                     "10:11:12.123_hCreateCom=12, StartReceive=0 (x)", "1", k1251));
    ASSERT_TRUE(WriteProfileLogEntry(file, "D2026.12.16", "T10:11:12.124", "Ошибка (5)", k1251));
    EXPECT_EQ(testkit::ReadBytes(file),
              "[2026.12.16 10:11]\r\n"
              "10:11:12.123_hCreateCom=12, StartReceive=0 (x)=1\r\n"
              "[D2026.12.16]\r\n"
              "T10:11:12.124=\xCE\xF8\xE8\xE1\xEA\xE0 (5)\r\n");
}

// Every change of a file that matters replaces it whole, a key added at its end too; only
// a log grows where it stands.
TEST(Ini, ReplacesAtomicallyAndOnlyLogsGrowInPlace) {
    testkit::TempDir dir;
    std::string file = (dir / "t.ini").string();
    testkit::WriteBytes(file, "[A]\r\nK=1\r\n[B]\r\nL=1\r\n");
    ino_t first = Inode(file);
    ASSERT_TRUE(WriteProfileString(file, "A", "K", "1", k1251));  // unchanged: nothing written
    EXPECT_EQ(Inode(file), first);
    ASSERT_TRUE(WriteProfileString(file, "B", "M", "2", k1251));  // end of the last section
    EXPECT_NE(Inode(file), first);
    // Taken anew after the replacement: a number set free by one replacement may be handed out
    // again by the next, so each check compares with the file that stood there just before.
    first = Inode(file);
    ASSERT_TRUE(WriteProfileString(file, "A", "K", "2", k1251));
    EXPECT_NE(Inode(file), first);
    EXPECT_EQ(testkit::ReadBytes(file), "[A]\r\nK=2\r\n[B]\r\nL=1\r\nM=2\r\n");
    // Only the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // Here it is the name that lets WriteProfileString append in place: the extension counts in
    // either letter case. The key B goes at the very end of the file, which is what makes growing
    // possible.
    for (const char* name : {"Vornak.log", "archivetime.Log"}) {
        SCOPED_TRACE(name);
        const std::string log = (dir / name).string();
        testkit::WriteBytes(log, "[Log]\r\nA=1\r\n");
        const ino_t kept = Inode(log);
        ASSERT_TRUE(WriteProfileString(log, "Log", "B", "2", k1251));
        EXPECT_EQ(Inode(log), kept);
        EXPECT_EQ(testkit::ReadBytes(log), "[Log]\r\nA=1\r\nB=2\r\n");
        ASSERT_TRUE(WriteProfileString(log, "Log", "A", "9", k1251));  // a change inside: replaced
        EXPECT_NE(Inode(log), kept);
    }
    // A log entry whatever the log's name.
    const std::string events = (dir / "events.dat").string();
    // The same append through the log function, with a name that doesn't end in .log: the call
    // itself decides. The "=" in the key also shows that this is the log path.
    testkit::WriteBytes(events, "[Log]\r\nA=1\r\n");
    const ino_t kept = Inode(events);
    ASSERT_TRUE(WriteProfileLogEntry(events, "Log", "C=x", "3", k1251));
    EXPECT_EQ(Inode(events), kept);
    EXPECT_EQ(testkit::ReadBytes(events), "[Log]\r\nA=1\r\nC=x=3\r\n");
}

// A record of keys written in one pass leaves the bytes one write per key would, whatever
// the file held; a refused key is skipped, the others land.
TEST(Ini, RecordWriteEqualsOneWritePerKey) {
    const ProfileKeyValue record[] = {{"SurName", "Волкова"}, {"lkV", "70"}, {"bad=key", "x"}, {"lkV", "71"},
                                      {"Empty", ""}, {"Line\nBreak", "a\r\nb"}};
    // The starts cover a missing file, an empty one, keys to change in another order than the
    // record's, and a section in the middle, whose new lines go before its closing blank line
    // while the file's last line has no end.
    const char* starts[] = {
        nullptr,  // no file yet
        "",
        "[Picture1]\r\nlkV=60\r\nSurName=Old\r\n",
        "[Other]\r\nA=1\r\n[picture1]\r\nX=1\r\n\r\n[Other2]\r\nB=2",
        "[Picture1]\r\nSurName=Волкова\r\nlkV=71\r\nEmpty=\r\nLine Break=a  b\r\n",
    };
    for (const char* start : starts) {
        SCOPED_TRACE(start ? start : "(no file)");
        testkit::TempDir dir;
        const std::string one = (dir / "one.ini").string(), batch = (dir / "batch.ini").string();
        if (start) testkit::WriteBytes(one, start), testkit::WriteBytes(batch, start);
        for (const ProfileKeyValue& e : record) WriteProfileString(one, "Picture1", e.key, e.value, k1251);
        // One refused key makes the whole call answer false even though the other keys are
        // written, so false doesn't mean that the file is unchanged.
        EXPECT_FALSE(WriteProfileStrings(batch, "Picture1", record, k1251));
        EXPECT_EQ(testkit::ReadBytes(batch), testkit::ReadBytes(one));
        std::string surname;
        // The 7 is the length in code page 1251, one byte for each letter of the name; in UTF-8 it
        // would be 14.
        EXPECT_EQ(ProfileText::Read(batch).GetString("PICTURE1", "surname", "d", surname, k1251), 7);
        EXPECT_EQ(surname, "Волкова");
    }
    testkit::TempDir dir;
    const std::string file = (dir / "t.ini").string();
    testkit::WriteBytes(file, "[A]\r\nK=1\r\n[B]\r\nL=1\r\n");
    const ino_t first = Inode(file);
    // A second name elsewhere keeps the first file's inode in use: a replacement cannot be
    // given its number again, so a changed number means a new file.
    testkit::TempDir aside;
    std::filesystem::create_hard_link(file, aside / "first");
    const ProfileKeyValue tail[] = {{"M", "2"}, {"N", "3"}};
    ASSERT_TRUE(WriteProfileStrings(file, "B", tail, k1251));  // lines at the end: replaced too
    EXPECT_NE(Inode(file), first);
    // K exists in [A] but not in [B]. The same record therefore adds two lines to B, and then
    // changes K and adds O in A; a lookup that strayed out of its section would alter the wrong K.
    const ProfileKeyValue both[] = {{"K", "2"}, {"O", "4"}};
    ASSERT_TRUE(WriteProfileStrings(file, "B", both, k1251));
    ASSERT_TRUE(WriteProfileStrings(file, "A", both, k1251));
    EXPECT_NE(Inode(file), first);
    EXPECT_EQ(testkit::ReadBytes(file), "[A]\r\nK=2\r\nO=4\r\n[B]\r\nL=1\r\nM=2\r\nN=3\r\nK=2\r\nO=4\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    // A read-only file and a missing folder take nothing.
    EXPECT_FALSE(WriteProfileStrings((dir / "missing" / "x.ini").string(), "S", tail, k1251));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(Ini, IndexedKeysGiveTheAnswersOfThePlainLookup) {
    // Keys above the first header, sections and keys repeated, names in other letter cases
    // (Cyrillic too), quotes, blanks and an empty header.
    testkit::TempDir dir;
    const std::string file = (dir / "catalogue.ini").string();
    testkit::WriteBytes(file, platform::ToAnsi("Loose=above\r\n[IconEP]\r\nE1P1 = chest \r\nE1P1=second\r\n"
                                                "[Другое]\r\nКлюч='в кавычках'\r\n[iconep]\r\nE2P1=later\r\n"
                                                "[]\r\nBare=1\r\n[IconEP]\r\nE1P2=\r\n",
                                                k1251));
    // Two readings of the same file, one with an index built over its keys and one without. The
    // index is built in the same code page that the lookups pass.
    ProfileText indexed = ProfileText::Read(file);
    indexed.IndexKeys(k1251);
    const ProfileText plain = ProfileText::Read(file);
    // Includes the cases where an index could stray from a scan: a key only in the second
    // [IconEP], an empty value, a key and a section that don't exist, the empty section name for
    // lines above the first header and under "[]", and a loose key asked for in a named section.
    const std::pair<const char*, const char*> asked[] = {
        {"IconEP", "E1P1"}, {"ICONEP", "e1p1"}, {"IconEP", "E2P1"}, {"IconEP", "E1P2"}, {"IconEP", "E9P9"},
        {"другое", "КЛЮЧ"}, {"", "Loose"},       {"", "Bare"},        {"Missing", "E1P1"}, {"IconEP", "Loose"}};
    for (const auto& [section, key] : asked) {
        std::string a, b;
        EXPECT_EQ(indexed.GetString(section, key, "def ", a, k1251), plain.GetString(section, key, "def ", b, k1251))
            << section << " " << key;
        EXPECT_EQ(a, b) << section << " " << key;
    }
    std::string v;
    // The loop shows only that both ways agree. This pins one answer down: the first E1P1,
    // trimmed, and not "second".
    indexed.GetString("iconep", "e1p1", "", v, k1251);
    EXPECT_EQ(v, "chest");
}

// Log entries written in a scope, from what it kept of the log, leave the bytes the plain
// writes leave, whatever the log held and whatever another writer did between two entries;
// a log only this program writes is read once.
TEST(Ini, LogEntriesInAScopeAreThoseOfThePlainWrite) {
    enum Other { None, Appends, Replaces };
    struct Case {
        const char* name;
        std::optional<std::string> start;  // nullopt: no log yet
        Other other;                       // another writer's change between two entries
        int reads;                         // of the whole log in the scope; -1 not counted
    };
    const Case cases[] = {
        {"no log", std::nullopt, None, 1},
        {"entries of this minute", "[2026.12.19 11:08]\r\n11:08:15.000_end=1\r\n", None, 1},
        {"the minute's header with blanks", "[ 2026.12.19 11:08 ]\r\n11:08:15.001_begin=1\r\n", None, 1},
        {"the minute earlier in the file", "[2026.12.19 11:08]\r\nX=1\r\n[2026.12.19 11:07]\r\nY=1\r\n", None, -1},
        {"the minute then blank lines", "[2026.12.19 11:08]\r\nX=1\r\n\r\n  \r\n", None, -1},
        {"keys above any header", "11:08:15.000_end=1\r\n", None, 1},
        {"a last line without its end", "[2026.12.19 11:08]\r\nX=1", None, 2},
        {"a last line ended by CR alone", "[2026.12.19 11:08]\r\nX=1\r", None, 2},
        {"a header without its bracket", "[2026.12.19 11:08\r\n", None, 1},
        {"another writer appends", "", Appends, 2},
        {"another writer replaces the log", "", Replaces, 2},
    };
    // Three entries a millisecond (the later ones step on to a free stamp), then the next minute.
    const auto write = [](const std::string& file, int entry) {
        // Gives the stamp to try at each step. With no log at first, entries 0 and 1 take 000_end
        // and 000_begin; entry 2 finds 000_end taken and steps on to 001_end; entry 3 takes
        // 001_begin; entry 4 starts at 001_end and moves to 002_end. Later entries thus keep
        // running into taken stamps, which a scope must know of without reading the log again.
        const auto stampOf = [entry](int step) {
            const int ms = entry / 3 + step;
            char key[64];
            std::snprintf(key, sizeof key, "%s:15.%03d_%s", entry < 25 ? "11:08" : "11:09", ms,
                          entry % 2 ? "begin" : "end");
            return ProfileLogStamp{entry < 25 ? "2026.12.19 11:08" : "2026.12.19 11:09", key};
        };
        return WriteProfileLogEntryAtFreeKey(file, stampOf, 1000, "1", k1251);
    };
    // Runs the same 40 entries whether or not a scope is open, so that any difference in bytes
    // comes from the scope alone. Entry 25 opens the next minute and with it a new section.
    const auto run = [&](const Case& c, const std::string& file) {
        if (c.start) testkit::WriteBytes(file, *c.start);
        for (int entry = 0; entry < 40; ++entry) {
            if (!write(file, entry)) return false;
            if (entry != 20) continue;
            // An entry of the same minute, taking a stamp this program goes on to look for.
            const std::string other = "11:08:15.008_end=1\r\n";
            // The stream is a temporary, closed at the end of this statement, so its line is in
            // the file before the next entry is written.
            if (c.other == Appends) std::ofstream(file, std::ios::binary | std::ios::app) << other;
            if (c.other == Replaces) {
                // Same content plus one line, moved over the log by rename: the path now leads to
                // another file, and anything kept about the old one no longer holds.
                testkit::WriteBytes(file + ".new", testkit::ReadBytes(file) + other);
                std::filesystem::rename(file + ".new", file);
            }
        }
        return true;
    };
    for (const Case& c : cases) {
        testkit::TempDir dir;
        const std::string plain = (dir / "plain.Log").string(), kept = (dir / "kept.Log").string();
        ASSERT_TRUE(run(c, plain)) << c.name;
        {
            const ProfileLogScope scope;
            {
                // Opened and closed before the first entry. If its end also ended the outer scope,
                // the count of reads below would show it.
                const ProfileLogScope inner;  // nested: the outer one keeps the log on
            }
            ASSERT_TRUE(run(c, kept)) << c.name;
            if (c.reads >= 0) {
                // Must be asked while the scope is still open, as the count belongs to it.
                EXPECT_EQ(ProfileLogScope::Reads(), std::size_t(c.reads)) << c.name;
            }
        }
        EXPECT_EQ(testkit::ReadBytes(kept), testkit::ReadBytes(plain)) << c.name;
    }
}

TEST(Ini, ReadOnlyFileRefusesWrites) {
    testkit::TempDir dir;
    std::string file = (dir / "t.ini").string();
    testkit::WriteBytes(file, "[S]\r\nK=1\r\n");
    // The folder stays writable, so putting a new file in place by rename would succeed. The
    // refusal has to come from the writer looking at the file's own permission, for a changed key
    // and for an added one.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_FALSE(WriteProfileString(file, "S", "K", "2", k1251));
    EXPECT_FALSE(WriteProfileString(file, "S", "New", "2", k1251));
    EXPECT_EQ(testkit::ReadBytes(file), "[S]\r\nK=1\r\n");
}

TEST(Ini, SeesChangesOfOtherProgramsAtTheNextCall) {
    testkit::TempDir dir;
    std::string file = (dir / "t.ini").string();
    testkit::WriteBytes(file, "[S]\r\nK=1\r\n");
    EXPECT_EQ(Get(file, "S", "K"), "1");
    // Anything kept from the first read and judged by size and a time in whole seconds would still
    // answer "1".
    testkit::WriteBytes(file, "[S]\r\nK=2\r\n");  // same size, same second
    EXPECT_EQ(Get(file, "S", "K"), "2");
}

// Children write different keys of one file at once: one into the first section (full
// rewrites), one at the end of the last (appends). No write may be lost.
TEST(Ini, TwoProcessesWritingAtOnceLoseNothing) {
    testkit::TempDir dir;
    std::string file = (dir / "Lumbra.Ini").string();
    testkit::WriteBytes(file, "[First]\r\nA=0\r\n[Last]\r\nB=0\r\n");
    constexpr int kWrites = 200;
    // The child leaves through _exit, so it doesn't run on into the rest of the test or flush
    // output buffers copied from the parent. It goes on after a failed write and reports failure
    // in its exit code.
    auto child = [&](const char* section, char prefix) {
        pid_t pid = ::fork();
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kWrites; ++i)
                ok &= WriteProfileString(file, section, prefix + std::to_string(i), std::to_string(i * 7),
                                         k1251);
            ::_exit(ok ? 0 : 1);
        }
        return pid;
    };
    // Both children are started before either is waited for; otherwise they would run one after
    // the other and never compete for the file.
    pid_t a = child("First", 'a');
    pid_t b = child("Last", 'b');
    for (pid_t pid : {a, b}) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int i = 0; i < kWrites; ++i) {
        // A lost write shows as "def", which can't equal a number, and the factor 7 ties each
        // value to its own key.
        EXPECT_EQ(Get(file, "First", "a" + std::to_string(i)), std::to_string(i * 7));
        EXPECT_EQ(Get(file, "Last", "b" + std::to_string(i)), std::to_string(i * 7));
    }
}

// A writer killed at any moment leaves either the old or the new file, never a damaged one.
TEST(Ini, KilledWriterLeavesAWholeFile) {
    testkit::TempDir dir;
    std::string file = (dir / "t.ini").string();
    std::string content = "[S]\r\nK=start\r\n";
    // Makes the file about 99 KB, so that a rewrite takes long enough for the kill to fall inside
    // one.
    for (int i = 0; i < 2000; ++i) content += "Key" + std::to_string(i) + "=" + std::string(40, 'v') + "\r\n";
    testkit::WriteBytes(file, content);
    pid_t pid = ::fork();
    if (pid == 0) {
        // The loop has no end: the child leaves it only through the kill, so it needs no exit of
        // its own.
        for (int i = 0;; ++i) WriteProfileString(file, "S", "K", std::to_string(i), k1251);
    }
    // Let it get going, then kill it somewhere inside a write.
    for (int i = 0; i < 500 && Get(file, "S", "K") == "start"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above ends as soon as a first write is seen, or after about 5 seconds. This extra
    // time lets more writes run, so the kill doesn't follow directly on a finished one.
    std::this_thread::sleep_for(std::chrono::milliseconds(37));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    std::string after = testkit::ReadBytes(file);
    // The length of K's value changes with the counter, so whole sizes can't be compared. The part
    // from Key0 on is the same in every version, and a file cut short would make it smaller.
    EXPECT_EQ(after.size() - after.find("\r\nKey0="), content.size() - content.find("\r\nKey0="));
    EXPECT_EQ(Get(file, "S", "Key1999"), std::string(40, 'v'));
    // Without at least one finished write the checks above would only be looking at the starting
    // file.
    EXPECT_NE(Get(file, "S", "K"), "start");
}

}  // namespace
}  // namespace platform
