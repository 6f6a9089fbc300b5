// The language files an installation ships: each parses, Russian and English hold the same
// sections and keys, each decodes in its code page (1251, 1252) without a replacement
// character, the English ones hold no Russian, and the texts the code asks for by name are
// there in both.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/sys/codepage.h"
#include "testkit/ini_lines.h"
#include "testkit/installed_program.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

using testkit::IniLines;

fs::path LangFolder() { return testkit::InstalledProgramFolder() / "Lang"; }

// The character is taken as unsigned char because std::tolower is undefined for negative values,
// which bytes from 0x80 up would be where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Section and key names, without regard to case, as the profile functions find them.
std::set<std::string> KeyNames(const IniLines& ini) {
    // Each name is the section and the key together, so [Global] Error becomes "global] error" and
    // equal keys in different sections stay apart. Being a set, it holds a repeated key once, and
    // the duplicate check below relies on that.
    std::set<std::string> names;
    for (const auto& s : ini.sections)
        for (const auto& kv : s.keys) names.insert(Lower(s.name) + "] " + Lower(kv.first));
    return names;
}

// Window names come from the .Rus files alone. A window with only an .Eng file is not listed here
// but is caught by the pairing test.
std::vector<std::string> Windows() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(LangFolder()))
        if (e.path().extension() == ".Rus") names.push_back(e.path().stem().string());
    // The order of a directory_iterator is unspecified; sorting makes failures come in the same
    // order on each run.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(InstalledLanguageFiles, EveryWindowHasBothLanguages) {
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(LangFolder())) files.insert(e.path().filename().string());
    // The pairing loop below would be content with an empty folder, or with a window missing in
    // both languages, so these names are asked for outright.
    for (const char* window : {"Form_Main", "Form_User", "Form_Archive", "Form_DataExam", "Form_Capture",
                               "Form_DelayCapture", "Form_CameraPraparation", "Form_Histogramm",
                               "Form_NewTemplate"}) {
        EXPECT_TRUE(files.count(std::string(window) + ".Rus")) << window;
        EXPECT_TRUE(files.count(std::string(window) + ".Eng")) << window;
    }
    for (const std::string& f : files) {
        const std::string ext = fs::path(f).extension().string();
        EXPECT_TRUE(ext == ".Rus" || ext == ".Eng") << f;
        // The partner has the same stem and the other extension: Form_User.Rus needs
        // Form_User.Eng, and the other way round. As both kinds pass through the loop, a gap on
        // either side is reported.
        const std::string other = fs::path(f).stem().string() + (ext == ".Rus" ? ".Eng" : ".Rus");
        EXPECT_TRUE(files.count(other)) << f << " has no " << other;
    }
}

// Takes each window's two files together: first the form of each file, then the keys of one
// against the other, and last the values in each language's code page.
TEST(InstalledLanguageFiles, ParseAlikeAndDecodeInTheirCodePages) {
    for (const std::string& window : Windows()) {
        const IniLines rus = testkit::ReadIniLines(LangFolder() / (window + ".Rus"));
        const IniLines eng = testkit::ReadIniLines(LangFolder() / (window + ".Eng"));
        // Comparing with an empty list, instead of asking whether it is empty, makes a failure
        // print the malformed lines themselves.
        EXPECT_EQ(rus.malformed, std::vector<std::string>{}) << window << ".Rus";
        EXPECT_EQ(eng.malformed, std::vector<std::string>{}) << window << ".Eng";
        EXPECT_FALSE(rus.sections.empty()) << window;
        for (const IniLines* ini : {&rus, &eng}) {
            // Counts the keys as they stand in the file, to be set against the set of distinct
            // names. If a section has five keys and two differ only in case, the count is 5 but
            // the set holds 4, and the check fails.
            std::size_t lines = 0;
            std::set<std::string> sections;
            for (const auto& s : ini->sections) {
                lines += s.keys.size();
                // insert() reports false in .second when the name is already there, so [Labels]
                // and [LABELS] in one file count as the same section twice.
                EXPECT_TRUE(sections.insert(Lower(s.name)).second) << window << ": [" << s.name << "] twice";
            }
            EXPECT_EQ(KeyNames(*ini).size(), lines) << window << ": a key stands twice in its section";
        }
        // set_difference needs sorted ranges, which std::set gives. It is run in both directions
        // so that a failure names the keys and the language that has them.
        const std::set<std::string> rusKeys = KeyNames(rus), engKeys = KeyNames(eng);
        std::vector<std::string> onlyRus, onlyEng;
        std::set_difference(rusKeys.begin(), rusKeys.end(), engKeys.begin(), engKeys.end(),
                            std::back_inserter(onlyRus));
        std::set_difference(engKeys.begin(), engKeys.end(), rusKeys.begin(), rusKeys.end(),
                            std::back_inserter(onlyEng));
        EXPECT_EQ(onlyRus, std::vector<std::string>{}) << window << ": only in Russian";
        EXPECT_EQ(onlyEng, std::vector<std::string>{}) << window << ": only in English";

        // One Russian value anywhere in the file is enough, since single values may well be
        // numbers or Latin text.
        bool cyrillic = false;
        for (const auto& s : rus.sections) {
            for (const auto& [key, value] : s.keys) {
                const std::string text = platform::FromAnsi(value, platform::CodePage::Cp1251);
                // These three bytes are U+FFFD, the replacement character, in UTF-8.
                EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << window << ".Rus " << key;
                // In UTF-8 the Russian letters begin with the byte D0 or D1: "Я" is D0 AF and "я"
                // is D1 8F. Neither value can be a continuation byte, which lies between 80 and
                // BF, so finding one means a Cyrillic character.
                cyrillic = cyrillic || text.find_first_of("\xD0\xD1") != std::string::npos;
            }
        }
        EXPECT_TRUE(cyrillic) << window << ".Rus holds no Russian text";
        for (const auto& s : eng.sections) {
            for (const auto& [key, value] : s.keys) {
                EXPECT_EQ(platform::FromAnsi(value, platform::CodePage::Cp1252).find("\xEF\xBF\xBD"),
                          std::string::npos)
                    << window << ".Eng " << key;
                // Stricter than the decoding above: a letter such as é is valid in 1252 as E9 but
                // fails here, as only ASCII is allowed. The unsigned char matters, because a
                // signed one would be below 0x80 whatever the byte.
                EXPECT_TRUE(std::all_of(value.begin(), value.end(), [](unsigned char c) { return c < 0x80; }))
                    << window << ".Eng " << key << " is not English: " << value;
            }
        }
    }
}

// Texts the windows' code asks for by key (the controls' own texts are the window check's).
TEST(InstalledLanguageFiles, TextsTheCodeAsksForAreGiven) {
    // One row stands for many keys: the prefix "String" with the number 1001 asks for String1001
    // in the given window and section.
    struct Range {
        const char* window;
        const char* section;
        const char* prefix;
        std::vector<int> numbers;
    };
    // Both ends are included, so span(1001, 1010) gives ten numbers.
    auto span = [](int from, int to) {
        std::vector<int> v;
        for (int n = from; n <= to; ++n) v.push_back(n);
        return v;
    };
    // Section names must be written as the files have them: Form_DataExam is asked for [Mesages],
    // while the other windows here use [Messages]. New numbered texts asked for by the code belong
    // in this table.
    const Range ranges[] = {
        {"Form_Main", "Messages", "String",
         {1001, 1002, 1003, 1004, 1005, 1010, 1011, 1012, 1016, 1027, 1032, 1034, 1035, 1044, 1050, 1051, 1059, 1060,
          1061, 1062, 1071, 1076, 1077, 1078, 1079, 1084, 1085, 1087, 1088, 1089, 1090}},
        {"Form_Main", "Captions", "Caption", span(1001, 1010)},
        {"Form_DataExam", "Mesages", "String", span(2017, 2038)},
        {"Form_DataExam", "Mesages", "String",
         {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2039, 2040, 2041, 2042}},
        {"Form_DataExam", "Captions", "Caption", {2001, 2002, 2003, 2004, 2005, 2007}},
        {"Form_DataExam", "Global", "Message", span(2001, 2006)},
        {"Form_User", "Messages", "String", {3001}},
        {"Form_NewTemplate", "Messages", "String", {4001, 4002}},
    };
    // Each entry is "Section]Key" in one string, cut at the first ']' in the loop below. There is
    // no space after the bracket, unlike in the names KeyNames() makes.
    const std::pair<const char*, std::vector<const char*>> named[] = {
        {"Form_Main", {"Global]Error", "Global]AddressToDevelopers", "Global]RebootComputer", "Global]Sex1",
                       "Global]Sex2", "SSTab]Tab0_C", "SSTab]Tab1_C", "SSTab]Tab2_C", "SSTab]Tab3_C",
                       "SSTab]Tab4_C", "Variant]Command_ShowListExam_C(0)", "Variant]Command_ShowListExam_C(1)",
                       "Variant]Command_OvLup_C(0)", "Variant]Command_OvLup_C(1)", "Variant]Command_AddString_C(0)",
                       "Variant]Command_AddString_C(1)", "StatusBar]Panels(1)", "StatusBar]Panels(2)",
                       "StatusBar]Panels(3)", "Toolbar_Menu]DelTemplate_C", "Toolbar_Menu]AddTemplate_C",
                       "Toolbar_Menu]EditTemplate_C", "Command]Command_Clear_TTT", "Labels]Label_ReqkV_C",
                       "Labels]Label_ReqmAs_C", "Labels]Label_Syng_C", "Menu]Menu_ViewData_C", "Menu]Menu_Find_C",
                       "Menu]Menu_FindArc_C", "Menu]Menu_EditNumber_C", "Menu]Menu_RefreshList_C",
                       "Menu]Menu_RefreshPreview_C"}},
        {"Form_User", {"Global]As_Ph", "Global]Physician", "Global]Asistent"}},
        {"Form_DataExam", {"Labels]Label_FFA_C1", "Labels]Label_FFA_C2", "Labels]Label_Filter_C1",
                           "Labels]Label_Filter_C2"}},
        {"Form_CameraPraparation", {"Form]Form_CameraPraparation_C", "Labels]Label1_C", "Labels]Label1_C5",
                                    "Labels]CoolBar3_C", "Labels]CoolBar6_C", "Dynamic]Label1_C1",
                                    "Dynamic]Label1_C4", "Dynamic]CoolBar1_C", "Dynamic]CoolBar2_C"}},
    };
    for (const char* lang : {"Rus", "Eng"}) {
        // Files are read once and kept by window name alone. The map has to live inside the
        // language loop, as otherwise the English round would be given the Russian files.
        std::map<std::string, IniLines> files;
        // The return type is written out because a lambda would otherwise return a copy of the
        // whole file on each call. The reference stays good, since a std::map does not move its
        // entries when others are added.
        auto file = [&](const std::string& window) -> const IniLines& {
            auto it = files.find(window);
            if (it == files.end())
                it = files.emplace(window, testkit::ReadIniLines(LangFolder() / (window + "." + lang))).first;
            return it->second;
        };
        for (const Range& r : ranges)
            for (int n : r.numbers)
                EXPECT_NE(testkit::IniValue(file(r.window), r.section, r.prefix + std::to_string(n)), "")
                    << r.window << "." << lang << " [" << r.section << "] " << r.prefix << n;
        for (const auto& [window, keys] : named) {
            // The table holds plain character pointers; the std::string made here is what gives
            // find and substr.
            for (const std::string key : keys) {
                // For "SSTab]Tab0_C" the cut is at 5, giving the section "SSTab" and the key
                // "Tab0_C". An empty value fails just as a wrong name would.
                const std::size_t cut = key.find(']');
                EXPECT_NE(testkit::IniValue(file(window), key.substr(0, cut), key.substr(cut + 1)), "")
                    << window << "." << lang << " [" << key;
            }
        }
        // The ListView_Req columns, the book's twelve and the menu's items.
        for (const char* column : {"Time", "Surname", "Name", "Secondname", "Birthday", "Sex", "Pat_ID", "File",
                                   "Number"})
            EXPECT_NE(testkit::IniValue(file("Form_Main"), "ListView_Req", std::string(column) + "_T"), "")
                << lang << " " << column;
        // The same "_T" suffix in another section: Surname and Sex stand in both lists, and each
        // must have its title in both sections.
        for (const char* column : {"OrdNum", "XRay", "Surname", "RedName", "RedSName", "BirYear", "Sex", "Stat", "In",
                                   "AData", "Res", "Code"})
            EXPECT_NE(testkit::IniValue(file("Form_Main"), "ListView", std::string(column) + "_T"), "")
                << lang << " " << column;
    }
}

}  // namespace
}  // namespace shell_test
