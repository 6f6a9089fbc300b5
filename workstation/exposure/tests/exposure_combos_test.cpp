/*
 * Checks the selection boxes of the exposure panel: how they are filled from the catalogue, the
 * value tables and the assistant dictionary, and how a choice or a request text is carried back
 * into them. List rows and catalogue numbers differ because examinations are sorted and some are
 * hidden, so each examination item ends in its number and lookups go through that. The boxes have
 * to be filled before an organ program or a request text is applied, since both work by selecting
 * rows. The last test covers the helpers that split a request text and turn its fields into codes.
 */
#include "workstation/exposure/exposure_combos.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QRadioButton>
#include <memory>

#include "catalogue_station.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/exposure/request_field_lookup.h"

namespace exposure_test {
namespace {

using namespace exposure;

class ExposureCombosTest : public Station {
  protected:
    ExposureCombosTest() {
        // The panel only points at the widgets; the fixture owns them, so no window is needed.
        panel.Combo_ObjExam = &exams;
        panel.Combo_ViewDirect = &views;
        panel.Combo_kVXray = &kv;
        panel.Combo_mAsXRay = &mas;
        panel.Combo_Lab = &lab;
        panel.Shape1 = &shape;
        for (int i = 0; i < 3; ++i) panel.Option__Tonik[i] = &builds[i];
        builds[0].setChecked(true);
        // An editable box can show a text that is not among its items, which the kV of an organ
        // program may well be.
        kv.setEditable(true);
        mas.setEditable(true);

        ExamCatalogue& c = state.catalogue;
        c.ExamCaptionCount = 4;
        // Numbers 2 and 4 share a caption on purpose: only the number in the item text can tell
        // them apart.
        const char* captions[] = {"!?", "череп", "Грудь", "Кисть", "Грудь"};
        for (int n = 0; n <= 4; ++n) {
            c.ExamCaptions[n] = captions[n];
            c.ExamOnFlags[n] = '1';
        }
        // Number 3 is switched off, so from there on list rows and examination numbers drift
        // apart.
        c.ExamOnFlags[3] = '0';
        c.ProjectionCount = 2;
        c.ProjectionCaptions[0] = "!?";
        c.ProjectionCaptions[1] = "Прямая";
        c.ProjectionCaptions[2] = "Боковая";
        state.tables.MasStepCount = 3;
        state.tables.MasStepTable[0] = 10;
        state.tables.MasStepTable[1] = 125;
        state.tables.MasStepTable[2] = 1000;
    }

    std::vector<std::string> Items(const QComboBox& box) const {
        std::vector<std::string> out;
        for (int i = 0; i < box.count(); ++i) out.push_back(box.itemText(i).toStdString());
        return out;
    }
    // Gives the row, not the examination number: "Грудь | 04" is number 4 but sits in row 2. A
    // missing text gives -1.
    int ItemOf(const std::string& text) const { return exams.findText(QString::fromStdString(text)); }

    CatalogueState state;
    ExposurePanel panel;
    QComboBox exams, views, kv, mas, lab;
    QFrame shape;
    QRadioButton builds[3];
};

TEST_F(ExposureCombosTest, ExaminationsSortedBehindTheUnknownEntryProjectionsInOrder) {
    СоздатьКомбоИсследования(state.catalogue, panel);
    EXPECT_EQ(Items(exams), std::vector<std::string>({"!? | 00", "Грудь | 02", "Грудь | 04", "череп | 01"}));
    EXPECT_EQ(Items(views), std::vector<std::string>({"!? | 00", "Прямая | 01", "Боковая | 02"}));
    // Two examinations of one caption keep their own numbers.
    EXPECT_EQ(НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(state.catalogue, panel, 2), 4);
    // Row 0, no selection and a row past the end all lead to number 0, so a caller cannot tell an
    // invalid row from the unknown entry.
    EXPECT_EQ(НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(state.catalogue, panel, 0), 0);
    EXPECT_EQ(НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(state.catalogue, panel, -1), 0);
    EXPECT_EQ(НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(state.catalogue, panel, 4), 0);
}

TEST_F(ExposureCombosTest, KvAndMasItems) {
    // The empty view section makes the kV list fall back to [kV_Ind]. The items are plain text
    // there: 200 stays 200, although the step table loader would limit it to 150.
    Write(MainIni(), "[kV_Ind]\nkV_IndNum=2\nkV_Ind00=200\n[kV_Ind_View]\n");
    settings.MasDivBy10 = true;
    СоздатьКомбоПрочие(ctx, settings, state.tables, panel);
    EXPECT_EQ(Items(kv), std::vector<std::string>({"200", ""}));
    // Reading the missing second key has created it with an empty value; an absent key would read
    // "<missing>".
    EXPECT_EQ(Key(MainIni(), "kV_Ind", "kV_Ind01"), "");
    // With MasDivBy10 the table holds tenths: 125 is shown as 12.5, with one decimal kept even for
    // 1.0.
    EXPECT_EQ(Items(mas), std::vector<std::string>({"1.0", "12.5", "100.0"}));

    // Once view entries exist they replace the step lists, and the boxes are refilled rather than
    // extended.
    Write(MainIni(), "[kV_Ind_View]\nkV_IndNum=1\nkV_Ind00=70 kV\n[mAs_Ind_View]\nmAs_IndNum=1\n");
    state.tables.MasViewCount = 1;
    state.tables.MasViewTable[0] = 5;
    settings.MasDivBy10 = false;
    СоздатьКомбоПрочие(ctx, settings, state.tables, panel);
    EXPECT_EQ(Items(kv), std::vector<std::string>({"70 kV"}));
    EXPECT_EQ(Items(mas), std::vector<std::string>({"5"}));
}

TEST_F(ExposureCombosTest, OrganProgramFillsThePanel) {
    СоздатьКомбоИсследования(state.catalogue, panel);
    СоздатьКомбоПрочие(ctx, settings, state.tables, panel);
    Write(Organ("OrganAuto04_02.ini"), "[Generator]\nkV=77\nmAs=5000\nOSTechnik=BOR\nAEC=C\n");
    // The file name carries examination 4 and projection 2, so the row is looked up by text
    // instead of being set to 4.
    exams.setCurrentIndex(ItemOf("Грудь | 04"));
    views.setCurrentIndex(2);
    УстановитьОрганПроекцию(ctx, settings, state, panel);
    EXPECT_EQ(kv.currentText().toStdString(), "77");
    // 5000 is not a step; the nearest of 10, 125 and 1000 is 1000, in row 2.
    EXPECT_EQ(mas.currentIndex(), 2);
    EXPECT_EQ(state.PanelTechniqueText, "BOR");
    EXPECT_EQ(state.PanelStandCode, "1");
    EXPECT_EQ(shape.palette().color(QPalette::Window), QColor(0, 255, 0));

    // An index beyond the list takes its last item; "WOR" and short codes give a blank.
    Write(GenIni(), "[OrganAutomatic]\nmAsInd02_01=40\nOSTechnik02_01=WO\nFieldInd02_01=-1\nkV02_01=66\n");
    exams.setCurrentIndex(ItemOf("Грудь | 02"));
    views.setCurrentIndex(1);
    УстановитьОрганПроекцию(ctx, settings, state, panel);
    EXPECT_EQ(mas.currentIndex(), 2);
    EXPECT_EQ(state.PanelTechniqueText, "WO ");
    EXPECT_EQ(state.PanelStandCode, " ");
    EXPECT_EQ(kv.currentText().toStdString(), "66");
    EXPECT_EQ(shape.palette().color(QPalette::Window), QColor(255, 0, 0));

    // Without a generator port nothing changes.
    settings.GeneratorPortPresent = false;
    exams.setCurrentIndex(ItemOf("Грудь | 04"));
    views.setCurrentIndex(2);
    УстановитьОрганПроекцию(ctx, settings, state, panel);
    // 66 is the value of the previous selection; the program of 04_02 would have set 77.
    EXPECT_EQ(kv.currentText().toStdString(), "66");
    EXPECT_EQ(state.PanelStandCode, " ");
}

TEST_F(ExposureCombosTest, RequestTextSelectsExaminationAndProjection) {
    СоздатьКомбоИсследования(state.catalogue, panel);
    struct Case {
        const char* text;
        bool found;
        const char* exam;
        int view;
    };
    // Matching ignores case and outer spaces, and of two equal captions the first row wins. An
    // examination that is named but not offered still lets the projection be selected, whereas an
    // empty one leaves both boxes at the unknown entry.
    const std::vector<Case> cases = {
        {"ЧЕРЕП/прямая", true, "череп | 01", 1},  {" Грудь / Боковая ", true, "Грудь | 02", 2},
        {"череп/", false, "череп | 01", 0},       {"/Прямая", false, "!? | 00", 0},
        {"Кисть/Прямая", false, "!? | 00", 1},  // not offered
        {"череп/Задняя", false, "череп | 01", 0}, {"", false, "!? | 00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both boxes start away from row 0, so a failed lookup has to reset them visibly.
        exams.setCurrentIndex(1);
        views.setCurrentIndex(2);
        EXPECT_EQ(НайтиЗонуПроекциюВСписках(ctx, settings, state, panel, c.text), c.found);
        EXPECT_EQ(exams.currentText().toStdString(), c.exam);
        EXPECT_EQ(views.currentIndex(), c.view);
    }
}

TEST_F(ExposureCombosTest, AssistantsInUseAndTheDefaultChoice) {
    // The number in front is the in-use mark. Петрова is not in use and one name is blank, so
    // three of the five entries reach the list.
    examstore::DictionaryList list = {{1, "!?"}, {1, "Иванова"}, {0, "Петрова"}, {1, "   "}, {1, "Сидорова"}};
    testkit::WriteBytes(Work() / "Dat" / "lab.dat", examstore::DictionaryToBytes(list, 5, ctx.codePage));
    Write(MainIni(), "[ExamParamDefault]\nAssistant=2\n");
    EXPECT_EQ(СоздатьСписокЛаборантов(ctx, settings, store, panel), examstore::ListLoadEnd::GoOn);
    EXPECT_EQ(Items(lab), std::vector<std::string>({"!?", "Иванова", "Сидорова"}));
    // The default counts rows of the shortened list: 2 is Сидорова, not the third dictionary
    // entry. A row past the end, such as 3, falls back to 0.
    EXPECT_EQ(lab.currentIndex(), 2);
    Set(MainIni(), "ExamParamDefault", "Assistant", "3");
    СоздатьСписокЛаборантов(ctx, settings, store, panel);
    EXPECT_EQ(lab.currentIndex(), 0);
}

TEST(RequestFieldLookupTest, TextsToCodes) {
    EXPECT_EQ(НайтиОрганИзТекста(" Череп \t/Прямая"), "Череп");
    // Only the examination part comes back trimmed; the projection keeps its spaces, so whoever
    // compares it must allow for them.
    EXPECT_EQ(НайтиПроекциюИзТекста("Череп/ Прямая "), " Прямая ");
    EXPECT_EQ(НайтиПроекциюИзТекста("Череп"), "");
    EXPECT_EQ(НайтиПроекциюИзТекста("Череп/"), "");
    for (auto [text, code] :
         std::vector<std::pair<const char*, int>>{{" f ", 1}, {"M", 2}, {"O", 0}, {"X", 0}, {"", 0}})
        EXPECT_EQ(НайтиПолПоЗапросу(text), code) << text;
    // Only a single digit from 1 to 9 counts as a status, with outer spaces ignored; the rest
    // becomes 0.
    for (auto [text, code] :
         std::vector<std::pair<const char*, int>>{{" 7 ", 7}, {"10", 0}, {"-1", 0}, {"x", 0}, {"0", 0}})
        EXPECT_EQ(НайтиСтатус(text), code) << text;

    examstore::ExamStore store;
    store.DepInList = {{1, "!?"}, {0, "Хирургия"}, {1, "Терапия"}};
    store.DepInCount = 3;
    // The result is a position in the full dictionary, unlike the rows of the assistants' list,
    // which skips unused entries.
    EXPECT_EQ(НайтиНаправилПоЗапросу(store, " ХИРУРГИЯ "), 1);  // entries not in use count too
    EXPECT_EQ(НайтиНаправилПоЗапросу(store, "ЛОР"), 0);
    // The count limits the search, not the list size: Терапия is still stored at position 2 but is
    // no longer found.
    store.DepInCount = 2;
    EXPECT_EQ(НайтиНаправилПоЗапросу(store, "Терапия"), 0);
    EXPECT_EQ(НайтиДиагнозПоЗапросу(store, "Терапия"), 0);
}

}  // namespace
}  // namespace exposure_test
