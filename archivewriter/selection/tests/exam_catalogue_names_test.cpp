/*
 * Looks up examination and projection captions by number and checks which file answers. The choice
 * is made per file, not per key: organ.ini answers for Rus and eng, engorgan.ini for exactly Eng,
 * and the Form_Main file of the language steps in for Eng when engorgan.ini is absent. Each case
 * sets the language, prepares engorgan.ini and asks one of the two functions.
 */
#include <gtest/gtest.h>

#include "archivewriter/selection/exam_catalogue_names.h"
#include "archivewriter/selection/tests/selection_folder.h"

namespace selection_test {
namespace {

class CatalogueNames : public SelectionFolder {};

TEST_F(CatalogueNames, CatalogueOfTheLanguageElseTheMainWindowLanguageFile) {
    const fs::path exams = Work() / "Exams";
    testkit::WriteBytes(exams / "organ.ini",
                        "[Examinations]\r\nExamCaption12=Thorax\r\nExamCaption100=Hundred\r\n[Projection]\r\n"
                        "ProjectionCaption03=Lateral\r\n");
    testkit::WriteBytes(App() / "Lang" / "Form_Main.Eng", "[Projection]\r\nProjectionCaption03=Side view\r\n");
    // organ.ini lacks key 04 and this file has it, so the empty answer for Rus 4 proves that no
    // second file is tried.
    testkit::WriteBytes(App() / "Lang" / "Form_Main.Rus", "[Projection]\r\nProjectionCaption04=Косая\r\n");
    struct Case {
        const char* lang;
        bool english;  // engorgan.ini there
        bool exam;
        std::int32_t n;
        const char* caption;
    } cases[] = {
        {"Rus", false, true, 12, "Thorax"},
        {"Rus", false, true, 100, "Hundred"},
        {"Rus", false, false, 3, "Lateral"},
        {"Rus", false, false, 4, ""},  // the catalogue is there: its missing key is empty
        {"Rus", false, true, 0, "!?"},
        {"Rus", false, false, -1, "!?"},
        {"Eng", false, false, 3, "Side view"},  // no engorgan.ini: the language file
        {"Eng", false, false, 5, ""},
        {"eng", false, false, 3, "Lateral"},  // any other spelling reads organ.ini
        {"Eng", true, true, 12, "Chest"},
    };
    for (const Case& c : cases) {
        ctx.LangCode = c.lang;
        fs::remove(exams / "engorgan.ini");
        // The blanks around Chest must be trimmed from the answer.
        if (c.english) testkit::WriteBytes(exams / "engorgan.ini", "[Examinations]\r\nExamCaption12= Chest \r\n");
        const std::string got = c.exam ? selection::НайтиЗону(ctx, c.n) : selection::НайтиПроекцию(ctx, c.n);
        EXPECT_EQ(got, c.caption) << c.lang << " " << c.n;
    }
}

}  // namespace
}  // namespace selection_test
