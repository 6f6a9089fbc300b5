// Seeds of the medical disc: the shipped burn request and an archive writer's one, and an
// index written by the disc's own section writer through the profile functions.
#include <filesystem>

#include "fuzz/seeds/seed_writers.h"
#include "platform/sys/ini.h"
#include "workstation/dicom/med_disc_index.h"

namespace fuzz_seeds {

void WriteMedicalDiscSeeds(Seeds& seeds) {
    seeds.AddFile("burn_request", "medical_disc.xml", seeds.source / "workstation/app/program_folder/WriteRqMD.xml");
    seeds.Add("burn_request", "archive.xml",
              std::string("\x01<?xml version=\"1.0\"?>\r\n<WriteRq RootDir=\"F:\" VolumeLabel=\"\xC0\xF0\xF5 0001   \" "
                          "Speed=\"4\" Mode=\"TAO\"/>\r\n"));

    const fs::path file = seeds.out / "med_disc_index.tmp";
    // The profile functions change a file key by key, so sections left by an earlier broken run
    // would end up in the seed. Removing a file that is not there is no error.
    fs::remove(file);
    examstore::ExamRecord r;
    r.imageNumber = "0042";
    r.historyNumber = "12345";
    r.surname = "Петров";
    r.firstName = "Иван";
    r.birthYear = "1975";
    r.birthMonth = "07";
    r.birthDay = "04";
    r.sex = 2;
    r.xrayDate = "05032024";
    r.xrayTime = "10153012";
    const auto cp = platform::CodePage::Cp1251;
    // Sections count from 1. TS and Cnt are rewritten on each pass, so the finished index holds
    // the last values: Cnt 2, equal to the number of sections, and TS 384535 + 2 · 8400000 =
    // 17184535.
    for (int n = 1; n <= 2; ++n) {
        // The path repeats the record's date, year first, and ends in 10153011 or 10153012.
        const dicom::MedDiskItem m = dicom::MakeMedDiskItem(r, "Грудная клетка", "Прямая",
                                                            "TARVIX\\001\\20240305\\1015301" + std::to_string(n),
                                                            "Заключение:\r\nнорма");
        const std::string section = dicom::MedDiskSectionName(n);
        for (const auto& [key, value] : dicom::MedDiskItemKeys(m))
            platform::WriteProfileString(file.string(), section, key, value, cp);
        platform::WriteProfileString(file.string(), "MD", "TS", std::to_string(384535 + n * 8400000), cp);
        platform::WriteProfileString(file.string(), "MD", "Cnt", std::to_string(n), cp);
    }
    // Both targets get the same bytes, read before the working file is removed below.
    seeds.Add("med_disc_index", "two_sections.dat", ReadAll(file));
    seeds.Add("disc_index_list", "two_sections.dat", ReadAll(file));
    fs::remove(file);
}

}  // namespace fuzz_seeds
