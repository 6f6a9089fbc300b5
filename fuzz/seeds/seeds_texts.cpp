// Seeds of the ini files and the files in ini form (settings, language files, catalogue,
// organ programs, camera settings), the column-width files and the image headers.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/backup_swap.h"
#include "core/language.h"
#include "core/main_settings_file.h"
#include "dayplanner/day_file.h"
#include "fuzz/seeds/seed_writers.h"
#include "fuzz/targets/fuzz_station.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_tags.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "workstation/exambook/column_width_file.h"
#include "workstation/exambook/outside_image.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/exposure/organ_program_file.h"

namespace fuzz_seeds {
namespace {

using platform::CodePage;

// The journal text is made in memory, so no folder named in it has to exist. The two seeds differ
// in phase and in the number of entries, one against two.
void BackupJournalSeeds(Seeds& seeds) {
    seeds.Add("backup_journal", "staging.journal",
              core::SwapJournalText({core::SwapPhase::Staging, {{"D:\\Backup", ".previous"}}}));
    seeds.Add("backup_journal", "restore.journal",
              core::SwapJournalText({core::SwapPhase::Checked,
                                     {{"D:\\Work", "Restore20240305090503"}, {"E:\\Big", "Restore20240305090503"}}}));
}

// Gathers ini files from three sources: one written key by key here, the program's default
// settings, and the installation's file from the source tree. The written one goes through
// WriteProfileString, so its layout is what the program itself leaves on disk.
void IniSeeds(Seeds& seeds) {
    fuzz::FuzzStation st;
    const std::string file = (st.App() / "seed.ini").string();
    platform::WriteProfileString(file, "MAIN", "WorkPath", "D:\\Work", CodePage::Cp1251);
    platform::WriteProfileString(file, "MAIN", "Lang", "Rus", CodePage::Cp1251);
    // The quotes are part of the stored value, which puts a quoted number beside the plain values.
    platform::WriteProfileString(file, "Generator", "kV", "\"70\"", CodePage::Cp1251);
    platform::WriteProfileString(file, "Клиника", "Название", "Городская больница", CodePage::Cp1251);
    platform::WriteProfileString(file, "MAIN", "Empty", "", CodePage::Cp1251);
    platform::WriteProfileLogEntry(file, "2025.03.04 10:20:30", "Save data. ID= 0012025030410203000", "1",
                                   CodePage::Cp1251);
    // Read back only now, after the last write, so the seed holds the sections, the empty value
    // and the log entry together.
    seeds.Add("ini", "written.ini", ReadAll(file));

    // Without the default file there is nothing to read back, so the group ends here. The other
    // groups still run, and main prints the problem and returns 1.
    if (!core::WriteDefaultSettingsFile(st.ctx)) {
        seeds.ok = false;
        seeds.problem = "the default settings file could not be written";
        return;
    }
    seeds.Add("settings", "default.ini", ReadAll(st.ctx.MainIniPath));
    // The settings file is also a plain ini file, so the same bytes serve both targets.
    seeds.Add("ini", "default.ini", ReadAll(st.ctx.MainIniPath));
    seeds.AddFile("settings", "installation.ini",
                  seeds.source / "workstation/app/default_settings/installation.ini");
}

// Each pass has its own station, and LangCode and codePage are set before the first save: the code
// becomes the file's extension, which the read below relies on, and the code page must be able to
// hold the texts, Cyrillic in Cp1251 and Latin in Cp1252.
void LanguageSeeds(Seeds& seeds) {
    for (bool russian : {true, false}) {
        fuzz::FuzzStation st;
        st.ctx.LangCode = russian ? "Rus" : "Eng";
        st.ctx.codePage = russian ? CodePage::Cp1251 : CodePage::Cp1252;
        core::LangTextSave(st.ctx, "Form_Fuzz", "Form_Fuzz", "Caption", russian ? "Снимок" : "Exposure");
        core::LangTextSave(st.ctx, "Form_Fuzz", "Messages", "String1001",
                           russian ? "Ошибка «1»" : "Error «1»");
        // The language target's first byte picks the language; its section and key follow.
        std::string seed = std::string(1, russian ? '\1' : '\0') + "Fuzz\x05" + "Added\x05";
        // The prefix is 12 bytes: the language byte, Fuzz, \x05, Added, \x05. Its literals are
        // kept apart because in "\x05Added" the A would count as one more hex digit.
        seeds.Add("language", russian ? "written.Rus" : "written.Eng",
                  seed + ReadAll(st.App() / "Lang" / ("Form_Fuzz." + st.ctx.LangCode)));
    }
    for (const char* shipped : {"Form_Main.Rus", "Form_Main.Eng", "Form_DataExam.Rus"})
        seeds.AddFile("language", shipped, seeds.source / "workstation/app/Lang" / shipped);
}

// Most of these are shipped files taken from the source tree; only the odd organ view and the
// organ template are made here.
void CatalogueSeeds(Seeds& seeds) {
    seeds.AddFile("catalogue", "organ.ini", seeds.source / "workstation/app/Author/organ.ini");
    seeds.AddFile("catalogue", "engorgan.ini", seeds.source / "workstation/app/Author/engorgan.ini");
    seeds.AddFile("organ_view", "OrganView.ini", seeds.source / "workstation/app/program_folder/OrganView.ini");
    // Irregular on purpose: the same section twice in different letter case with Menu0 in both, a
    // space after an equals sign, a dash in place of the underscore, and a three-digit 005.
    seeds.Add("organ_view", "odd.ini",
              "[organ06]\r\nVisible= 1\r\nNumber=9\r\nMenu0=05-01\r\nMenu1=005_01\r\n[Organ06]\r\nMenu0=01_01\r\n"
              "[Organ40]\r\nMenu0=05_01\r\n");
    for (const char* shipped : {"OrganAuto01_01.ini", "OrganAuto02_01.ini"})
        seeds.AddFile("organ_program", shipped, seeds.source / "workstation/app/Organ" / shipped);
    fuzz::FuzzStation st;
    // This call creates the file that the next line reads, so it has to come first.
    exposure::CreateOrganTemplate(st.ctx);
    seeds.Add("organ_program", "template.ini", ReadAll(st.App() / "Organ" / "OrganAutoOtherTemp.ini"));
}

// The values cover a plain number, a zero, a negative number and a text with a space, all in one
// file that is read once the writes are done.
void CameraSeeds(Seeds& seeds) {
    fuzz::FuzzStation st;
    const std::string file = (st.App() / "camera.ini").string();
    platform::WriteProfileString(file, "Camera", "FrameDelayMs", "1500", CodePage::Cp1252);
    platform::WriteProfileString(file, "Camera", "AlwaysPowered", "0", CodePage::Cp1252);
    platform::WriteProfileString(file, "Camera", "Seed", "7", CodePage::Cp1252);
    platform::WriteProfileString(file, "Faults", "ArmFailures", "-1", CodePage::Cp1252);
    platform::WriteProfileString(file, "Faults", "InitError", "No detector", CodePage::Cp1252);
    seeds.Add("camera_settings", "camera.ini", ReadAll(file));
}

// The shipped settings file and one as the hand-over writes it, with a region.
void DenoiserSeeds(Seeds& seeds) {
    seeds.AddFile("wtdenoise_settings", "shipped.ini",
                  seeds.source / "tools" / "wtdenoise" / "WtDenoise.ini");
    fuzz::FuzzStation st;
    const std::string file = (st.App() / "WtDenoise.ini").string();
    // Fixes the file and the code page for the whole hand-over file, so the calls below give only
    // section, key and value.
    const auto put = [&](const char* section, const char* key, const std::string& value) {
        platform::WriteProfileString(file, section, key, value, CodePage::Cp1252);
    };
    put("FILE", "fName", st.App().string() + "\\DNSource.ixo");
    put("FILE", "fExt", "_Dn");
    put("WAVELET", "wDecompLevel", "4");
    put("WAVELET", "wThr_coeff", "25");
    // Only the first entry names std::pair. The element type is deduced from it, and the bare
    // braces after it are converted to that type, so the first entry must keep the name.
    for (const auto& [key, value] :
         {std::pair{"rROIx", "10"}, {"rROIy", "12"}, {"rROIw", "20"}, {"rROIh", "16"}})
        put("ROI", key, value);
    put("SHARP", "wSharp", "150");
    put("SHARP", "FreqMin", "40");
    put("SHARP", "FreqMax", "90");
    seeds.Add("wtdenoise_settings", "handover.ini", ReadAll(file));
}

// Both width files are written by way of the same temporary name, one after the other, and are
// read back only when both calls are done.
void ColumnWidthSeeds(Seeds& seeds) {
    fuzz::FuzzStation st;
    const std::string tmp = (st.App() / "KwlFormMain.tmp").string();
    const std::string book = (st.App() / "KwlFormMain.dat").string();
    const std::string add = (st.App() / "KwlFormMainAdd.dat").string();
    // Round brackets matter here: they give 14 widths of 70, while braces would give a list of
    // just two numbers.
    exambook::WriteColumnWidthFile(tmp, book, std::vector<std::int16_t>(14, 70), false);
    // Unlike the even list above, these 12 values differ widely and end in a negative one.
    exambook::WriteColumnWidthFile(tmp, add, {2, 120, 80, 80, 2, 300, 60, 60, 60, 40, 40, -1}, false);
    seeds.Add("column_widths", "KwlFormMain.dat", ReadAll(book));
    seeds.Add("column_widths", "KwlFormMainAdd.dat", ReadAll(add));
}

// Outside images as the book's Open... reads them: the size attributes past byte 128 in the
// explicit and the implicit little-endian form, then 16-bit pixels; and the temporary
// image our conversion writes from such a file.
void OutsideImageSeeds(Seeds& seeds) {
    // Both passes build the same 4 by 4 image and differ only in how an element states its length.
    // The size elements end at byte 152 in both forms; the pixels then start at 164 in the
    // explicit form and at 160 in the implicit one.
    for (bool explicitVr : {true, false}) {
        // A DICOM file starts with a 128-byte preamble followed by the letters DICM, so the first
        // element lies at byte 132.
        std::string bytes(128, '\0');
        bytes += "DICM";
        for (std::uint8_t element : {0x10, 0x11}) {
            // The tag is stored as two little-endian 16-bit numbers, so 28 00 10 00 is
            // (0028,0010), the rows, and element 0x11 is the columns.
            const char tag[4] = {0x28, 0x00, char(element), 0x00};
            bytes.append(tag, 4);
            // The explicit form has two letters for the type and a two-byte length, the implicit
            // one a four-byte length. Either way it is four bytes, and the count must be passed
            // because the literals contain zeros.
            if (explicitVr)
                bytes.append("US\x02\x00", 4);
            else
                bytes.append("\x02\x00\x00\x00", 4);
            bytes.append("\x04\x00", 2);  // 4 rows, 4 columns
        }
        bytes.append("\xe0\x7f\x10\x00", 4);
        // The length 0x20 is 32 bytes, 16 pixels of two bytes. Explicit OW has two reserved bytes
        // before a four-byte length, hence 8 bytes against 4.
        bytes.append(explicitVr ? "OW\x00\x00\x20\x00\x00\x00" : "\x20\x00\x00\x00", explicitVr ? 8 : 4);
        // Low byte first: pixel 3 is 30 03, which is 0x0330 or 816, and the last one is 4080, so
        // both bytes of a pixel change across the image.
        for (int i = 0; i < 16; ++i) bytes.append({char(i * 16), char(i)});
        seeds.Add("outside_image", explicitVr ? "explicit.dcm" : "implicit.dcm", bytes);
        // One converted image is enough, so only the explicit pass goes on to the conversion.
        if (!explicitVr) continue;
        fuzz::FuzzStation st;
        const fs::path file = st.App() / "seed.dcm";
        fuzz::FuzzStation::Write(file, bytes);
        std::string image;
        // The converted image exists only if the reader accepts the bytes built above, so a
        // refusal is reported as a failed seed run.
        if (exambook::ReadOutsideImage(file.string(), false, image) != exambook::OutsideRead::Ok) {
            seeds.ok = false;
            seeds.problem = "the outside image seed was not read";
            return;
        }
        seeds.Add("outside_image", "dcm_ixo_tmp.ixo", image);
    }
}

// The image target's input is a header; it adds the pixels itself.
void IxoSeeds(Seeds& seeds) {
    using namespace platform::ixo;
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.ExamId = "0012025030410203000";
    r.imageNumber = "0001";
    r.surname = "Smith";
    r.firstName = "John";
    for (bool reduced : {false, true}) {
        std::string header = NewHeader();
        // The layout fields have to be in the header before it is parsed, since the tag store is
        // filled from that text.
        SetLayoutFields(header, reduced);
        TagStore tags = *TagStore::Parse(header);
        tags.SetText("Other", "PatExam", examstore::BuildExamHeaderBlock(r));
        tags.SetNumber("Preprocessing", "Rotate", 90);
        // Gives Blind1 to Blind4 the distinct values 100, 200, 300 and 400, so a mix-up between
        // them would show.
        for (int b = 1; b <= 4; ++b) tags.SetNumber("Blinds", "Blind" + std::to_string(b), 100 * b);
        WriteView(tags, {200, 3800, 2000, 12});
        // The tags set above live only in the store until this call puts them back into the
        // header.
        header = tags.WriteInto(header);
        fuzz::FuzzStation st;
        const fs::path file = st.Work() / "IXO" / "seed.ixo";
        // The pixel count has to match the layout chosen by the same flag: a square of
        // kReducedSide for the reduced image, kPixelCount for the full one.
        std::vector<std::uint16_t> pixels(reduced ? kReducedSide * kReducedSide : kPixelCount, 1000);
        Error err;
        if (!WriteIxoFile(file, header, pixels, reduced, err)) {
            seeds.ok = false;
            seeds.problem = "the image file could not be written: " + err.text;
            return;
        }
        const std::string bytes = ReadAll(file);
        // The pixels are the tail of the file, so cutting their byte count off the end leaves the
        // header. The count must be the one for this layout, or the cut falls in the wrong place.
        seeds.Add("ixo_file", reduced ? "reduced.hdr" : "full.hdr",
                  bytes.substr(0, bytes.size() - (reduced ? kReducedPixelBytes : kPixelBytes)));
    }
}

// Header blocks as the unload writes them, in the station's code page: Latin and Cyrillic
// names, and a blank record.
void ExamHeaderBlockSeeds(Seeds& seeds) {
    examstore::ExamRecord r = examstore::BlankExamRecord();
    // Has to be taken before the fields are set, because the one record is reused for all three
    // seeds.
    seeds.Add("exam_header_block", "blank.txt", platform::ToAnsi(examstore::BuildExamHeaderBlock(r), CodePage::Cp1251));
    r.ExamId = "0012025030410203000";
    r.imageNumber = "0001";
    r.surname = "Иванов";
    r.firstName = "Пётр";
    r.secondName = "Сергеевич";
    r.birthYear = "1961";
    r.sex = 1;
    r.kv = 70;
    r.mas = 125;
    seeds.Add("exam_header_block", "cyrillic.txt",
              platform::ToAnsi(examstore::BuildExamHeaderBlock(r), CodePage::Cp1251));
    // Only the three names change; identifier, year, sex and exposure values stay from the
    // Cyrillic seed. The second name is emptied so that no Cyrillic name is left for Cp1252.
    r.surname = "Smith";
    r.firstName = "John";
    r.secondName = "";
    seeds.Add("exam_header_block", "latin.txt", platform::ToAnsi(examstore::BuildExamHeaderBlock(r), CodePage::Cp1252));
}

// Planner days as the planner saves them: Cyrillic and Latin tasks, and a day of many.
void DayFileSeeds(Seeds& seeds) {
    seeds.Add("day_file", "cyrillic.dat",
              dayplanner::EncodeDay({{true, "08", "30", "Обход отделения"}, {false, "14", "05", "Совещание"}},
                                    CodePage::Cp1251));
    // Forty copies of one task give a long day whose records are all alike.
    std::vector<dayplanner::PlannerTaskRecord> many(40, {false, "23", "59", "Check"});
    seeds.Add("day_file", "many.dat", dayplanner::EncodeDay(many, CodePage::Cp1252));
}

}  // namespace

// Runs the groups one after another. They share only the seeds object, and those that need files
// make their own FuzzStation, so their order does not matter. A group that fails sets ok and
// problem and returns; the ones after it still run.
void WriteTextFileSeeds(Seeds& seeds) {
    DayFileSeeds(seeds);
    IniSeeds(seeds);
    BackupJournalSeeds(seeds);
    LanguageSeeds(seeds);
    CatalogueSeeds(seeds);
    CameraSeeds(seeds);
    DenoiserSeeds(seeds);
    ColumnWidthSeeds(seeds);
    OutsideImageSeeds(seeds);
    IxoSeeds(seeds);
    ExamHeaderBlockSeeds(seeds);
}

}  // namespace fuzz_seeds
