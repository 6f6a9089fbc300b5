// The body map of the card on a program folder with an OrganView.ini and a catalogue of
// twenty examinations: which spots show, what their menus offer, what a choice selects and
// which spots a pair lights.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <functional>

#include "testkit/temp_dir.h"
#include "workstation/datacard/body_map_picture.h"
#include "workstation/datacard/organ_view.h"
#include "workstation/datacard/tests/card_station.h"
#include "workstation/pictures/body_figure.h"

namespace datacard_test {
namespace {

using namespace datacard;

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Examinations E01 … E20 (E07 not offered), projections P1 … P4, the figure in ICO\.
void Catalogue(CardStation& st) {
    exposure::ExamCatalogue& c = st.catalogue.catalogue;
    c.ExamCaptionCount = 20;
    for (int e = 1; e <= 20; ++e) {
        c.ExamCaptions[std::size_t(e)] = "E" + Two(e);
        c.ExamOnFlags[std::size_t(e)] = e == 7 ? '0' : '1';
    }
    c.ProjectionCount = 4;
    for (int p = 1; p <= 4; ++p) c.ProjectionCaptions[std::size_t(p)] = "P" + std::to_string(p);
    fs::create_directories(fs::path(st.ctx.AppPath) / "ICO");
    pictures::BodyFigurePicture().save(
        QString::fromStdString((fs::path(st.ctx.AppPath) / "ICO" / pictures::kBodyFigureFile).string()), "BMP");
}

const char kOrganView[] =
    "[Organ06]\r\nVisible=1\r\nNumber=2\r\nMenu0=05_01\r\nMenu1=05_03\r\n"
    "[Organ01]\r\nVisible=1\r\nNumber=1\r\nMenu0=05_01\r\n"
    "[Organ02]\r\nVisible=1\r\nNumber=9\r\nMenu0=01_01\r\nMenu1=01_02\r\nMenu2=01_03\r\nMenu3=01_04\r\n"
    "Menu4=02_01\r\nMenu5=02_02\r\n"
    "[Organ03]\r\nVisible=1\r\nNumber=0\r\n"
    "[Organ04]\r\nVisible=yes\r\nNumber=-2\r\n"
    "[Organ05]\r\nVisible=1\r\nNumber=\r\n"
    "[Organ09]\r\nVisible=1\r\nNumber=two\r\n"
    "[Organ10]\r\nVisible=1\r\nNumber=2\r\nMenu0=5_01\r\nMenu1=005_01\r\n"
    "[Organ11]\r\nVisible=1\r\nNumber=1\r\nMenu0=50_01\r\n"
    "[Organ12]\r\nVisible=1\r\nNumber=1\r\nMenu0=07_02\r\n"
    "[Organ13]\r\nVisible=0\r\nNumber=1\r\nMenu0=03_01\r\nMenu5=05_01\r\n"
    "[Organ14]\r\nVisible=1\r\nNumber=1\r\nMenu0=05-01\r\n";

std::unique_ptr<Form_DataExam> Open(CardStation& st, const char* organView = kOrganView,
                                    const std::function<void(exposure::ExamCatalogue&)>& edit = {}) {
    Catalogue(st);
    if (edit) edit(st.catalogue.catalogue);
    if (organView) testkit::WriteBytes(fs::path(st.ctx.AppPath) / "OrganView.ini", organView);
    st.store.CurrentExam = examstore::BlankExamRecord();
    st.store.ExamList[0] = st.store.CurrentExam;
    return st.OpenCard();
}

std::vector<std::string> Shown(const QMenu& menu) {
    std::vector<std::string> out;
    for (QAction* a : menu.actions())
        if (a->isVisible()) out.push_back(a->text().toStdString());
    return out;
}

// The spots whose whole rectangle is the figure XOR yellow.
std::vector<int> Lit(const Form_DataExam& card) {
    const QImage now = card.Picture3->Picture(), plain = card.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<int> out;
    for (int n = 0; n < kSpotCount; ++n) {
        const QRect r = card.Image_Organ[std::size_t(n)]->geometry().intersected(now.rect());
        bool all = !r.isEmpty();
        for (int y = r.top(); all && y <= r.bottom(); ++y)
            for (int x = r.left(); all && x <= r.right(); ++x)
                all = ((now.pixel(x, y) ^ plain.pixel(x, y)) & 0xFFFFFF) == 0xFFFF00;
        if (all) out.push_back(n);
    }
    return out;
}

TEST(BodyMap, SpotsAndMenusFromOrganView) {
    CardStation st;
    auto card = Open(st);
    struct Case {
        int spot;
        bool visible;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {6, true, {"E05/P1", "E05/P3"}},
        {1, true, {"E05/P1"}},
        {2, true, {"E01/P1", "E01/P2", "E01/P3", "E01/P4", "E02/P1", "E02/P2"}},
        {3, true, {"Item"}},
        {4, false, {"Item"}},
        {5, true, {"Item"}},
        {9, true, {"Item"}},
        {10, true, {"!?/!?", "!?/!?"}},
        {11, true, {"/P1"}},
        {13, false, {"E03/P1"}},
        {14, true, {"E05/P1"}},
        {0, false, {"Item"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(card->Image_Organ[std::size_t(c.spot)]->isVisibleTo(card.get()), c.visible) << c.spot;
        EXPECT_EQ(Shown(*card->Menu_I[std::size_t(c.spot)]), c.items) << c.spot;
    }
    // The figure is shown at its size, the spots at their places in twips.
    EXPECT_EQ(card->Picture3->Picture().size(), QSize(226, 573));
    EXPECT_EQ(card->Picture3->geometry(), QRect(8, 16, 231, 577));
    EXPECT_EQ(card->Image_Organ[6]->geometry(), QRect(64, 120, 97, 89));
}

TEST(BodyMap, ChoosingAnItemSelectsThePairAndLightsItsSpots) {
    CardStation st;
    auto card = Open(st);
    auto exam = [&] { return card->Combo_ObjExam->currentText().toStdString(); };
    // Two items: the menu opens, the second choice selects E05 and P3.
    card->Image_Organ_Click(6);
    EXPECT_TRUE(card->Menu_I[6]->isVisible());
    card->Menu_I[6]->close();
    card->Menu_Im[6][1]->trigger();
    EXPECT_EQ(exam(), "E05 | 05");
    EXPECT_EQ(card->Combo_ViewDirect->currentIndex(), 3);
    EXPECT_TRUE(card->Option_ViewDirect[3]->isChecked());
    EXPECT_EQ(Lit(*card), (std::vector<int>{6}));
    // One item: applied at once, no menu. E05/P1 is offered by spots 01 and 06, by the hidden
    // spot 13 beyond its count; 14 writes it 05-01 and is never lit.
    card->Image_Organ_Click(1);
    EXPECT_FALSE(card->Menu_I[1]->isVisible());
    EXPECT_EQ(card->Combo_ViewDirect->currentIndex(), 1);
    EXPECT_EQ(Lit(*card), (std::vector<int>{1, 6, 13}));
    // A pair outside the range lights nothing; lighting twice gives back the figure.
    card->ClearPicture();
    for (auto [e, p] : {std::pair{-1, 1}, std::pair{5, 100}}) {
        card->ЗажечьImage(e, p);
        EXPECT_TRUE(Lit(*card).empty()) << e << " " << p;
    }
    const QImage plain = card->Picture3->Picture();
    card->ЗажечьImage(5, 1);
    card->ЗажечьImage(5, 1);
    EXPECT_EQ(card->Picture3->Picture(), plain);
    EXPECT_TRUE(st.boxes.shown().empty());
}

TEST(BodyMap, UnknownPairsAndMissingExaminations) {
    CardStation st;
    auto card = Open(st);
    card->Combo_ObjExam->setCurrentIndex(3);
    // The unknown pair and examination 50 of 20: the unknown entries, nothing lit, no warning.
    for (auto [spot, item] : {std::pair{10, 0}, std::pair{11, 0}, std::pair{3, 0}}) {
        card->Menu_Im[std::size_t(spot)][std::size_t(item)]->trigger();
        EXPECT_EQ(card->Combo_ObjExam->currentIndex(), 0) << spot;
        EXPECT_EQ(card->Combo_ViewDirect->currentIndex(), 0) << spot;
        EXPECT_TRUE(Lit(*card).empty()) << spot;
    }
    EXPECT_TRUE(st.boxes.shown().empty());
    // An examination the box does not offer: warned, and the projection is still chosen.
    card->Image_Organ_Click(12);
    ASSERT_EQ(st.boxes.shown().size(), 1u);
    EXPECT_EQ(st.boxes.shown()[0].text, "Organ name E07 is incorrect");
    EXPECT_EQ(card->Combo_ObjExam->currentIndex(), 0);
    EXPECT_EQ(card->Combo_ViewDirect->currentIndex(), 2);
}

TEST(BodyMap, LookupsBetweenNumbersAndBoxPositions) {
    CardStation st;
    // A second examination of one caption.
    auto card = Open(st, kOrganView, [](exposure::ExamCatalogue& c) { c.ExamCaptions[12] = "E03"; });
    const int at3 = card->НайтиИндексСпискаПоНомеруОрганаFindIndexWOrgan(3);
    EXPECT_GT(at3, 0);
    EXPECT_EQ(card->НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(at3), 3);
    EXPECT_EQ(card->НайтиИндексСпискаПоНомеруОрганаFindIndexWOrgan(12), at3);
    for (int position : {-1, card->Combo_ObjExam->count(), 0})
        EXPECT_EQ(card->НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(position), 0) << position;
    for (int number : {0, 21, -3}) EXPECT_EQ(card->НайтиИндексСпискаПоНомеруОрганаFindIndexWOrgan(number), 0);
}

TEST(BodyMap, WithoutOrganViewNoSpots) {
    CardStation st;
    auto card = Open(st, nullptr);
    for (QLabel* spot : card->Image_Organ) EXPECT_FALSE(spot->isVisibleTo(card.get())) << spot->objectName().toStdString();
    card->ЗажечьImage(5, 1);
    EXPECT_TRUE(Lit(*card).empty());
    card->Combo_ObjExam->setCurrentIndex(2);
    EXPECT_EQ(card->Combo_ObjExam->currentIndex(), 2);
}

}  // namespace
}  // namespace datacard_test
