// Seeds of the archive writer's start: the shared settings file as the installation and an
// engineer leave it, and its pick lists and date file.
#include <utility>

#include "core/main_settings_file.h"
#include "fuzz/seeds/seed_writers.h"
#include "fuzz/targets/fuzz_station.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/examstore/text_field.h"

namespace fuzz_seeds {

// Makes inputs for the archive writer's settings and pick list targets. The settings come in two
// forms, the default file as the program writes it and a separate file holding only the keys set
// here. The pick lists are encoded in memory. If the default file cannot be written, the function
// records the problem and returns before adding any seed.
void WriteArchiveWriterSeeds(Seeds& seeds) {
    fuzz::FuzzStation st;
    if (!core::WriteDefaultSettingsFile(st.ctx)) {
        seeds.ok = false;
        seeds.problem = "the default settings file could not be written";
        return;
    }
    seeds.Add("writer_settings", "installed.ini", ReadAll(st.ctx.MainIniPath));
    const std::string file = (st.App() / "writer.ini").string();
    // These all go to the MAIN section; NumberSize is there with an empty value, which differs
    // from a key that is absent.
    const std::pair<const char*, const char*> keys[] = {
        {"ConsoleNum", "1"}, {"ConsoleCur", "1"}, {"User", "1"}, {"ArcDrive", "O:"}, {"TempDrive", "F:"},
        {"UseDualTempDrive", "1"}, {"SecondaryTempDrive", "G:"}, {"NumberSize", ""}};
    for (const auto& [key, value] : keys) platform::WriteProfileString(file, "MAIN", key, value, platform::CodePage::Cp1251);
    // Larger than 4294967295, the most an unsigned 32-bit number holds, so a reader needs a wider
    // type for it.
    platform::WriteProfileString(file, "Archive", "MaxSize", "4700000000", platform::CodePage::Cp1251);
    // A size with a fraction, beside the whole numbers around it.
    platform::WriteProfileString(file, "Archive", "MinSize", "100000000.5", platform::CodePage::Cp1251);
    platform::WriteProfileString(file, "Archive", "CriticalSize", "1000000000", platform::CodePage::Cp1251);
    platform::WriteProfileString(file, "Archive", "ClusterSize", "2048", platform::CodePage::Cp1251);
    platform::WriteProfileString(file, "BACKUP", "UseBackup", "1", platform::CodePage::Cp1251);
    platform::WriteProfileString(file, "BACKUP", "BackupPath", "E:", platform::CodePage::Cp1251);
    seeds.Add("writer_settings", "station1.ini", ReadAll(file));

    const examstore::DictionaryList created{{1, examstore::FitText(" !?", examstore::kDictionaryTextLength)}};
    // The count passed here matches the number of entries in the list, as does the 3 for the list
    // below.
    seeds.Add("writer_dictionary", "created.dat", examstore::DictionaryToBytes(created, 1, platform::CodePage::Cp1251));
    // The third entry has 0 where the others have 1, and the count of 3 includes it, so both
    // values occur in the file.
    const examstore::DictionaryList phys{{1, examstore::FitText("!?", 19)}, {1, examstore::FitText("Смирнова", 19)},
                                         {0, examstore::FitText("Old name", 19)}};
    seeds.Add("writer_dictionary", "phys.dat", examstore::DictionaryToBytes(phys, 3, platform::CodePage::Cp1251));
    // Plain text of ten characters and no dictionary records, given to the same target as the
    // lists.
    seeds.Add("writer_dictionary", "date.dat", "05.03.2004");
}

}  // namespace fuzz_seeds
