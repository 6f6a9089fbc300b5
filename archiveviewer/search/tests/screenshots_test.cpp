// Pictures of the two search dialogs and the examination card, in both languages, for a
// person to look at, each checked as shot: run by hand under a virtual screen.
#include <gtest/gtest.h>

#include "archiveviewer/search/form_data_exam.h"
#include "archiveviewer/search/form_find.h"
#include "archiveviewer/search/form_find_mdb.h"
#include "archiveviewer/search/tests/search_station.h"
#include "core/layout_font.h"
#include "testkit/screen_shot.h"
#include "testkit/window_check.h"

namespace archiveviewer::testing {
namespace {

using SearchScreenshots = SearchStation;
using search::Form_Find;
using search::Form_FindMDB;

// The DISABLED_ prefix makes GoogleTest skip this test unless disabled tests are asked for on its
// command line.
TEST_F(SearchScreenshots, DISABLED_SearchDialogsAndExamCard) {
    // The font is replaced before the first window is created, so that all the pictures share it.
    core::SubstituteLayoutFont();
    for (const char* lang : {"Rus", "Eng"}) {
        // One side has to be a std::string: comparing two const char pointers would compare
        // addresses, not letters.
        const bool rus = lang == std::string("Rus");
        // Prepare starts afresh and sets the code page, so it must come before the settings and
        // dictionaries below; Dictionary encodes its entries with that code page.
        Prepare(lang);
        v->FindListFolder = "G:";
        Dictionary("G", "diag.dat", {rus ? "Пневмония" : "Pneumonia", rus ? "Перелом" : "Fracture"});
        Dictionary("G", "phys.dat", {rus ? "Петрова" : "Petrova"});
        // This dictionary goes to drive E, which Prepare made the archive drive, while the other
        // two go to the FindListFolder set above.
        Dictionary("E", "depin.dat", {rus ? "Городская больница" : "City hospital"});
        // The first examination caption sits at index 1, with a count of 1.
        v->work.examCaptions[1] = rus ? "Череп" : "Skull";
        v->work.examCount = 1;
        {
            // Each dialog lives in its own block and is destroyed before the next is shown, so it
            // cannot cover the next picture.
            Form_Find d(*v);
            ASSERT_TRUE(d.Form_Load());
            d.setWindowTitle(QString::fromUtf8(rus ? "Find |Текущие исследования" : "Find |Current Examinations"));
            d.Text_SurName->setText(QString::fromUtf8(rus ? "Иванов" : "Ivanov"));
            // click() acts as the user would and emits clicked, which setChecked() does not, so a
            // handler tied to the click runs too.
            d.Check_SurNameFind->click();
            d.show();
            // Pending events are worked off first; a shot taken straight after show() could catch
            // a half-painted window.
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("vornak_find", lang));
            // The check runs while the dialog is still open and takes the language file of the
            // same form, as the texts differ in length between the languages.
            EXPECT_TRUE(testkit::WindowIsWhole(d, testkit::LanguageFileOf(v->ctx, "Form_Find")));
        }
        {
            Form_FindMDB d(*v);
            ASSERT_TRUE(d.Form_Load());
            d.setWindowTitle("Find |All archives");
            d.sex.Check_Sex[2]->click();
            d.show();
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("vornak_find_mdb", lang));
            EXPECT_TRUE(testkit::WindowIsWhole(d, testkit::LanguageFileOf(v->ctx, "Form_FindMDB")));
        }
        // Nearly all the fields set here carry a value, so that the picture shows a filled card
        // and crowded or cut texts stand out.
        examstore::ExamRecord e;
        e.ExamId = "ST120070303140509";
        e.imageNumber = "0042";
        e.surname = rus ? "Иванов" : "Ivanov";
        e.firstName = rus ? "Пётр" : "Petr";
        e.secondName = rus ? "Ильич" : "Ilyich";
        e.birthDay = "05";
        e.birthMonth = "11";
        e.birthYear = "1957";
        e.sex = 2;
        e.contingent = 3;
        e.occupation = rus ? "Завод, токарь" : "Plant, turner";
        e.address = rus ? "ул. Ленина, 5" : "5 Main street";
        e.historyNumber = "12345";
        e.kv = 70;
        e.mas = 125;
        e.masTenths = 1;
        e.exposureMs = 40;
        e.imageTaken = 1;
        e.xrayDate = "07032004";
        e.xrayTime = "14050907";
        e.analysisResult = 2;
        e.diagDate = "07032004";
        e.diagTime = "1530";
        e.anamnesis = rus ? "Кашель две недели" : "Cough for two weeks";
        // Organ, projection and staff names reach the card through this second record, not through
        // the examination record.
        selection::ArchiveIndexRecord names;
        names.organName = rus ? "Грудь" : "Chest";
        names.projectionName = rus ? "Прямая" : "PA";
        names.physician = rus ? "Петрова" : "Petrova";
        names.radiographer = rus ? "Сидорова" : "Sidorova";
        search::Form_DataExam card(*v, e, names);
        card.setWindowTitle(QString::fromUtf8(rus ? "Данные | Иванов" : "Data | Ivanov"));
        card.show();
        testkit::Settle();
        EXPECT_TRUE(testkit::ShootScreen("vornak_data_exam", lang));
        EXPECT_TRUE(testkit::WindowIsWhole(card, testkit::LanguageFileOf(v->ctx, "Form_DataExam")));
    }
}

}  // namespace
}  // namespace archiveviewer::testing
