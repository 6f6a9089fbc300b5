// The legacy store's patient file and the archive windows' width files.
#include <cstring>
#include <string>

#include "fuzz/seeds/seed_writers.h"
#include "fuzz/targets/fuzz_station.h"
#include "workstation/archivedb/column_widths.h"
#include "workstation/archivedb/legacy_record.h"
#include "workstation/exambook/column_width_file.h"

namespace fuzz_seeds {

namespace {

// One record at the store's offsets: names, birth date, number, sex, address, marks.
std::string Record(std::string_view surname, std::string_view name, std::string_view day, std::string_view month,
                   std::string_view year, char sex, char archived, bool deleted) {
    // Starting from zero bytes leaves each field zero-filled behind its text, and an empty text
    // leaves the whole field zero.
    std::string r(archivedb::kLegacyRecordSize, '\0');
    auto put = [&r](std::size_t at, std::size_t width, std::string_view text) {
        // Cuts at the field's width and adds no terminator. The date "123", "456", "19567"
        // therefore fills offsets 70 to 80 completely and runs straight into the number at 81.
        std::memcpy(r.data() + at, text.data(), std::min(width, text.size()));
    };
    put(0, 30, surname);
    put(30, 20, name);
    put(50, 20, "\xD1\xE5\xF0\xE3\xE5\xE5\xE2\xE8\xF7");
    put(70, 3, day);
    put(73, 3, month);
    put(76, 5, year);
    put(81, 8, "12345");
    r[89] = sex;
    put(90, 167, "\xCC\xEE\xF1\xEA\xE2\xE0");
    put(257, 13, "ARC01");
    put(270, 128, "engineer");
    put(398, 12, "555-12-34");
    r[410] = archived;
    put(411, 128, "note");
    put(539, 11, "f1");
    // Has to come after the surname is put at offset 0, which would overwrite the mark. Only the
    // first byte goes; the rest of the surname stays in the record.
    if (deleted) r[0] = '\0';
    return r;
}

}  // namespace

void WriteArchiveDbSeeds(Seeds& seeds) {
    const std::string ivanov = Record("\xC8\xE2\xE0\xED\xEE\xE2", "\xCF\xB8\xF2\xF0", "12", "03", "1956", 2, 0, false);
    const std::string deleted = Record("\xC8\xE2\xE0\xED\xEE\xE2", "Anna", "", "7", "1960", 1, 1, true);
    const std::string longDate = Record("Smith", "John", "123", "456", "19567", 7, 1, false);
    seeds.Add("legacy_record", "man.dat", ivanov + deleted + longDate);
    // A whole record followed by 300 bytes of the next, which end inside the field that starts at
    // 270.
    seeds.Add("legacy_record", "partial.dat", ivanov + deleted.substr(0, 300));

    // The store's object lists and a document with a label, a picture and a blanked part.
    seeds.Add("legacy_object_list", "images.i",
              "12.05.1998 10:20:30.00     CHEST1234567IMG0001.BMP\r\n13.05.1998 11:00:00.00     HAND1234567IMG0002.BMP\r\n");
    // One full row, one too short for the columns, and a last one without a line end.
    seeds.Add("legacy_object_list", "documents.d", "Visit   1234567DOC0001.TXT\r\nshort\r\ntail");
    // The length 46 is given because the text holds zero bytes, at which a plain literal would
    // end; it has to be recounted after an edit. Two bytes, low one first, match the length of the
    // text after them: 05 00 before L.bmp, 02 00 before xy.
    seeds.Add("legacy_document", "document.txt",
              std::string("Findings\r\n^\x05\x00L.bmp\x00 #\x05\x00P.bmp\x00 @\x02\x00xy \x01\x02normal\r\n", 46));
    // Here the two bytes ff 00 would make 255, while only two more bytes follow.
    seeds.Add("legacy_document", "long_reference.txt", std::string("ab#\xff\x00zz", 7));

    fuzz::FuzzStation st;
    const std::string tmp = (st.App() / "KwlMDB.tmp").string();
    const std::string archive = (st.App() / "KwlMDB_Tarvix_N.dat").string();
    const std::string legacy = (st.App() / "KwlMDB_UXF_Tarvix.dat").string();
    exambook::WriteColumnWidthFile(tmp, archive, archivedb::NewArchiveWidthFile(), false);
    exambook::WriteColumnWidthFile(tmp, legacy, archivedb::NewLegacyWidthFile(), false);
    seeds.Add("archive_widths", "KwlMDB_Tarvix_N.dat", ReadAll(archive));
    seeds.Add("archive_widths", "KwlMDB_UXF_Tarvix.dat", ReadAll(legacy));
}

}  // namespace fuzz_seeds
