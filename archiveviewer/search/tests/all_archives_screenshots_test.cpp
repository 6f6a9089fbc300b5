// Pictures of the all-archives window for a person to look at, run by hand under a virtual
// screen: the grid in both languages (checked as shot), the found state with its menu, and
// the patient tree.
#include <QImage>
#include <QMenu>
#include <QTimer>

#include "archiveviewer/search/form_find_mdb.h"
#include "archiveviewer/search/tests/all_archives_station.h"
#include "core/layout_font.h"
#include "testkit/screen_shot.h"
#include "testkit/window_check.h"

namespace archiveviewer::testing {
namespace {

using Screenshots = AllArchivesStation;

// Takes pictures of the all-archives window in two languages, working from 24 made-up records and
// three preview images on drive D. The index is written once; each pass then sets the language,
// starts a new main window, opens the grid and shoots it. The Eng pass also runs a search and
// shoots the context menu in the found state, and both passes end by opening the first row and
// shooting the tree. The DISABLED_ prefix makes gtest skip it unless disabled tests are asked for.
TEST_F(Screenshots, DISABLED_GridFoundStateAndTree) {
    core::SubstituteLayoutFont();
    std::vector<selection::ArchiveIndexRecord> r;
    const char* surnames[] = {"Иванова", "Петров", "Сидоров", "Smith", "Кузнецова", "Попов"};
    for (int i = 0; i < 24; ++i) {
        auto e = Exam(surnames[i % 6], i % 2 ? "Пётр" : "Анна", "Ивановна", IdOf(i), std::uint8_t(1 + i % 2));
        e.analysisResult = std::uint8_t(i % 6);
        r.push_back(e);
    }
    WriteIndex(r);
    fs::create_directories(Drive("D") / "BMPS" / "200412");
    // Records 0, 6, 12 and 18 carry the first surname, so three of those four get a preview. The
    // grey ramps start at 0, 54 and 108 (index times 9), which lets a person tell the pictures
    // apart.
    for (int i : {0, 6, 12}) {
        QImage small(256, 256, QImage::Format_Grayscale8);  // the size of a small preview
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) small.setPixel(x, y, qRgb((x + i * 9) % 256, (x + i * 9) % 256, (x + i * 9) % 256));
        small.save(QString::fromStdString((Drive("D") / "BMPS" / "200412" / ("s" + IdOf(i) + ".bmp")).string()));
    }
    for (const char* lang : {"Rus", "Eng"}) {
        Set("MAIN", "Lang", lang);
        main.reset();
        Login();
        main->ShowMaximized();
        search::Form_ArhDataMDB* w = Open();
        ASSERT_NE(w, nullptr);
        w->parentWidget()->showMaximized();
        EXPECT_TRUE(testkit::ShootScreen("vornak_all_archives", lang));
        EXPECT_TRUE(testkit::WindowIsWhole(*w, testkit::LanguageFileOf(v->ctx, "Form_ArhData"), {9900 / 15, 5600 / 15}));
        if (lang == std::string("Eng")) {
            w->runFindDialog = [w](search::Form_FindMDB&) {
                search::Form_ArhDataMDB& f = *w;
                auto c = Viewer::NoFindCriteria();
                c.surname = "иван";
                f.viewer().FindCriteria = c;
                f.viewer().FindConfirmed = -1;
            };
            w->Menu_Find_Click();
            // Queued before exec() because exec() blocks in the menu's own event loop: the timer
            // fires inside that loop, shoots the open menu and closes it, and only then does
            // exec() return.
            QTimer::singleShot(300, [&] {
                EXPECT_TRUE(testkit::ShootScreen("vornak_all_archives_found", lang));
                w->Menu_ShotcatMain->close();
            });
            w->Menu_ShotcatExport->setEnabled(true);
            w->Menu_ShotcatMain->exec(w->DBGrid1->viewport()->mapToGlobal(QPoint(200, 60)));
        }

        w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
        w->DBGrid1_DblClick();
        w->Timer1_Timer();
        main->TreeView1->expandAll();
        EXPECT_TRUE(testkit::ShootScreen("vornak_all_archives_tree", lang));
    }
}

}  // namespace
}  // namespace archiveviewer::testing
