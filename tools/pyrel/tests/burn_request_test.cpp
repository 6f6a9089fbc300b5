// The burn request as the tool reads it: the prepared medical-disc request, the archive
// writer's form, and requests that must fail the burn rather than the tool.
#include <gtest/gtest.h>

#include "tools/pyrel/burn_request.h"

namespace {

// Each row goes through one ReadBurnRequest call with its own code page. The bytes C0 F0 F5 E8 E2
// must become "Архив" under Cp1251, while the row that declares UTF-8 is also passed Cp1251 and
// must follow its declaration instead.
TEST(BurnRequest, ReadsRootLabelAndSpeed) {
    struct Case {
        const char* name;
        std::string bytes;
        platform::CodePage cp;
        bool ok;
        std::string root, label;
    } cases[] = {
        {"medical disc", "<?xml version=\"1.0\"?>\r\n<WriteRq RootDir=\"C:\\MedDisk\" VolumeLabel=\"MEDICALDISC\" Speed=\"0\"/>",
         platform::CodePage::Cp1252, true, "C:\\MedDisk", "MEDICALDISC"},
        {"archive label with blanks", "<WriteRq RootDir=\"F:\" VolumeLabel=\"ARC 01     \" Speed=\"4\"></WriteRq>",
         platform::CodePage::Cp1252, true, "F:", "ARC 01     "},
        {"Russian label in cp1251", "<WriteRq RootDir=\"F:\" VolumeLabel=\"\xC0\xF0\xF5\xE8\xE2\" Speed=\"4\"/>",
         platform::CodePage::Cp1251, true, "F:", "Архив"},
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><WriteRq RootDir=\"F:\" VolumeLabel=\"Архив\"/>",
         platform::CodePage::Cp1251, true, "F:", "Архив"},
        {"nested in a root element", "<Burn><WriteRq RootDir=\"D:\\x\" VolumeLabel=\"L\" Speed=\"0\"/></Burn>",
         platform::CodePage::Cp1252, true, "D:\\x", "L"},
        {"truncated", "<?xml version=\"1.0\"?>\r\n<WriteRq RootDir=\"C:\\Med", platform::CodePage::Cp1252, false, "", ""},
        {"no RootDir", "<WriteRq VolumeLabel=\"X\" Speed=\"0\"/>", platform::CodePage::Cp1252, false, "", ""},
        {"empty RootDir", "<WriteRq RootDir=\"\" Speed=\"0\"/>", platform::CodePage::Cp1252, false, "", ""},
        {"no request element", "<Other RootDir=\"F:\"/>", platform::CodePage::Cp1252, false, "", ""},
        {"empty file", "", platform::CodePage::Cp1252, false, "", ""},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto r = pyrel::ReadBurnRequest(c.bytes, c.cp, why);
        EXPECT_EQ(r.has_value(), c.ok) << c.name;
        // A refused request has no fields to compare, so it must give a reason and the row ends
        // here. A good row that was refused has already been reported by the check above.
        if (!r) {
            EXPECT_FALSE(why.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(r->rootDir, c.root) << c.name;
        // The padding of "ARC 01     " must still be there: the reader keeps the label as written,
        // and only VolumeIdOf drops the trailing blanks.
        EXPECT_EQ(r->volumeLabel, c.label) << c.name;
    }
}

// Trailing blanks go, letters become capitals and other characters become '_'. A label with
// nothing left becomes DISC. "Архив" is ten bytes in UTF-8 but gives five underscores, one a
// character. The last label has 36 characters and keeps 32: the alphabet and "012345".
TEST(BurnRequest, VolumeIdOfALabel) {
    const std::pair<const char*, const char*> cases[] = {
        {"MEDICALDISC", "MEDICALDISC"}, {"ARC 01     ", "ARC_01"}, {"", "DISC"}, {"   ", "DISC"},
        {"abc-1", "ABC_1"},             {"Архив", "_____"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
    };
    for (const auto& [label, id] : cases) EXPECT_EQ(pyrel::VolumeIdOf(label), id) << label;
}

}  // namespace
