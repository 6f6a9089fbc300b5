// Pictures of the three windows for a person to look at, run by hand under a virtual screen.
#include <gtest/gtest.h>

#include "testkit/screen_shot.h"
#include "window_station.h"
#include "workstation/archivedb/tests/archive_fixture.h"
#include "workstation/archivedb/tests/man_dat_writer.h"
#include "workstation/archivedb_windows/form_arhdatamdb.h"
#include "workstation/archivedb_windows/form_arhdatamdb_uxf.h"
#include "workstation/archivedb_windows/form_findmdb_uxf.h"

namespace archivedb_windows_test {
namespace {

// The DISABLED_ prefix makes gtest skip this test unless disabled tests are asked for. An ASSERT
// that fails in the Eng round returns from the whole test, so no Rus pictures are taken then.
TEST(ArchiveScreens, DISABLED_Screenshots) {
    for (const char* lang : {"Eng", "Rus"}) {
        WindowStation st(lang);
        std::vector<archivedb_test::ArchiveRow> rows;
        // Odd rows carry the Cyrillic surname and even rows PETERSON, so the search below has
        // something to leave out. The last seven digits, 1000000 + i, keep the ids distinct.
        for (int i = 0; i < 40; ++i)
            rows.push_back({i % 2 ? "ИВАНОВ" : "PETERSON", "ПЁТР", "СЕРГЕЕВИЧ", "1956/03/12", i % 3 ? "M" : "F",
                            "ГРУДНАЯ КЛЕТКА", "ПРЯМАЯ", "00120240" + std::to_string(10 + i % 18) + "12" + std::to_string(1000000 + i)});
        archivedb_test::MakeArchive(st.Big(), rows);
        const std::string id = rows[1].id;
        // Characters 3 to 8 of the id name the month folder: row 1 has id 0012024011121000001,
        // which gives 202401. The folders must exist before the picture is saved, because
        // QImage::save does not create them.
        const fs::path month = st.Big() / "BMPS" / id.substr(3, 6);
        fs::create_directories(month);
        fs::create_directories(st.Big() / "TXT" / id.substr(3, 6));
        QImage picture(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) picture.setPixel(x, y, qRgb(x, (x + y) / 2, y));
        picture.save(QString::fromStdString((month / ("s" + id + ".bmp")).string()), "BMP");
        testkit::WriteBytes(st.Big() / "TXT" / id.substr(3, 6) / (id + ".txt"), "Chest X-ray: no pathology found.");
        {
            archivedb::Form_ArhDataMDB w(st.Env());
            ASSERT_TRUE(w.Form_Load());
            w.Text_SurName->setText("иванов");
            w.show();
            w.Command_Find_Click();
            // The double click acts on the current row, so the row with the picture and report is
            // looked up by its id rather than by a fixed position.
            for (int r = 0; r < w.DBGrid1->RowCount(); ++r)
                if (w.DBGrid1->Cell(r, archivedb::kArchiveExamIdColumn) == id) w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(r, 0));
            w.DBGrid1_DblClick();
            EXPECT_TRUE(testkit::ShootScreen("archive_search", lang));
        }
        std::string man;
        for (int i = 0; i < 12; ++i) {
            // The store's texts in the station's own code page.
            const bool rus = std::string(lang) == "Rus";
            // The Rus constants hold bytes that an Eng station would read as accented Latin
            // letters, hence the separate English names.
            auto p = rus ? archivedb_test::Patient(archivedb_test::kIvanov, archivedb_test::kPyotr, archivedb_test::kSergeevich,
                                                   "12", "03", std::to_string(1950 + i), std::to_string(1000 + i))
                         : archivedb_test::Patient("Johnson", "Mary", "Ann", "12", "03", std::to_string(1950 + i),
                                                   std::to_string(1000 + i));
            p.sex = std::uint8_t(1 + i % 2);
            p.address = rus ? archivedb_test::kMoscow : "12 High Street, Leeds";
            man += archivedb_test::RecordBytes(p);
        }
        testkit::WriteBytes(st.Work() / "UXF" / "man.dat", man);
        archivedb::Form_ArhDataMDB_UXF legacy(st.Env());
        ASSERT_TRUE(legacy.Form_Load());
        legacy.show();
        EXPECT_TRUE(testkit::ShootScreen("legacy_list", lang));
        archivedb::Form_FindMDB_UXF find(st.Env(), &legacy);
        // The dialog is opened here without Menu_Find_Click, so the test sets the title that the
        // menu would give it.
        find.setWindowTitle("Find |Uxf List");
        find.Text_SurName->setText("Иванов");
        find.show();
        EXPECT_TRUE(testkit::ShootScreen("legacy_find", lang));
    }
}

}  // namespace
}  // namespace archivedb_windows_test
