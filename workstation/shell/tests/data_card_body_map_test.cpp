// The data card of the installed program, opened by the main window's data button on the
// capture station: a spot of the body map, an item of its menu, and the organ program of
// that pair in the card; OK stores it and the simulated generator on a pseudo-terminal
// receives it.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

#include "installed_station.h"
#include "platform/devices/dantor_generator.h"
#include "platform/serial/port_map.h"
#include "platform/sys/ini.h"
#include "platform/ui/input_box.h"
#include "testkit/ini_lines.h"
#include "workstation/datacard/body_map_picture.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

using testkit::IniValue;

// Expected values are read from the installed ini files, then the card is worked from a timer
// while it is open, and the stored record and the generator's packet are compared with them after
// it closes.
TEST(DataCardBodyMap, SpotItemOrganProgramAndGenerator) {
    InstalledStation st("Rus");
    st.ws.settings.LoginFlag = '0';
    st.WriteExposedList(2, true);  // the last examination, selected at the load, has no image yet
    GeneratorOnPty pty(st);
    ASSERT_TRUE(pty.started);
    platform::devices::DantorGenerator& generator = pty.generator;
    st.ws.settings.CollimatorType = 1;
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();

    // Chest, lateral: the second item of the chest spot as installed.
    const testkit::IniLines organView = testkit::ReadIniLines(st.App() / "OrganView.ini");
    // Everything below relies on this entry. Menu1 is the second item because items count from 0,
    // and its value "01_02" is both the suffix of the organ program's file name and the pair
    // stored later: organ 1, projection 2.
    ASSERT_EQ(IniValue(organView, "Organ06", "Menu1"), "01_02");
    const testkit::IniLines organ = testkit::ReadIniLines(st.App() / "Organ" / "OrganAuto01_02.ini");
    const int kv = std::stoi(IniValue(organ, "Generator", "kV"));
    const int mas = std::stoi(IniValue(organ, "Generator", "mAs"));
    const exposure::ExposureTables& tables = st.ws.catalogue.tables;
    // Only the first MasStepCount entries of the table count, so the search stops there. The mAs
    // value must match an entry exactly; its position is what the card's combo and the packet
    // carry.
    const auto* step = std::find(tables.MasStepTable.begin(), tables.MasStepTable.begin() + tables.MasStepCount, mas);
    ASSERT_NE(step, tables.MasStepTable.begin() + tables.MasStepCount);
    // The file is in code page 1251, while Qt's toStdString gives UTF-8, so the caption is
    // converted before the two are compared.
    const std::string chest = platform::FromAnsi(
        IniValue(testkit::ReadIniLines(st.App() / "Author" / "organ.ini"), "Examinations", "ExamCaption01"),
        platform::CodePage::Cp1251);

    // Findings are gathered here while the card is open and reported once it has closed.
    std::vector<std::string> faults;
    // Queued before the click, because the card is modal and the click returns only when it
    // closes. The timer fires inside the card's own event loop.
    QTimer::singleShot(0, [&] {
        auto* card = dynamic_cast<datacard::Form_DataExam*>(QApplication::activeModalWidget());
        if (!card) return faults.push_back("the card was not shown");
        QLabel* spot = card->Image_Organ[6];
        if (!spot->isVisible()) faults.push_back("the chest spot is hidden");
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), spot->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the press at once. The spot's menu must open without blocking, since
        // the next lines examine it while it is still visible.
        QApplication::sendEvent(spot, &press);
        QMenu* menu = card->Menu_I[6];
        if (!menu->isVisible()) faults.push_back("the chest menu did not open");
        int items = 0;
        // Hidden actions stay in the menu's list, so only visible ones are counted; each adds 1.
        for (QAction* a : menu->actions()) items += a->isVisible();
        if (items != 6) faults.push_back("the chest menu shows " + std::to_string(items) + " items");
        QAction* lateral = card->findChild<QAction*>("Menu_Im06(1)");
        // The action is looked up by object name and triggered directly, so it does not need the
        // menu to be open.
        menu->close();
        if (!lateral) return faults.push_back("no item Menu_Im06(1)");
        lateral->trigger();

        // Records a failed expectation and carries on, so one run lists every mismatch and still
        // reaches the OK button.
        auto expect = [&](bool ok, const std::string& what) {
            if (!ok) faults.push_back(what);
        };
        expect(card->Combo_ObjExam->currentText().toStdString() == chest + " | 01",
               "examination " + card->Combo_ObjExam->currentText().toStdString());
        expect(card->Combo_ViewDirect->currentIndex() == 2 && card->Option_ViewDirect[2]->isChecked(), "projection");
        // The spot's geometry is used directly as pixel coordinates, which requires the picture to
        // share the origin and scale of the spots.
        const QRect r = spot->geometry();
        const QImage lit = card->Picture3->Picture(), plain = card->Image1->pixmap().toImage();
        // A lit spot has red and green inverted and blue unchanged: a plain 0x203040 becomes
        // 0xDFCF40, and the XOR of the two is 0xFFFF00. The mask leaves out the alpha byte.
        expect(((lit.pixel(r.center()) ^ plain.pixel(r.center())) & 0xFFFFFF) == 0xFFFF00, "chest not lit");
        const QRect head = card->Image_Organ[0]->geometry();
        // The head spot must keep its plain pixels, which shows that the lighting is limited to
        // the chosen region.
        expect(lit.pixel(head.center()) == plain.pixel(head.center()), "head lit");
        expect(card->Combo_kVXray->currentText().toInt() == kv, "kV " + card->Combo_kVXray->currentText().toStdString());
        expect(card->Combo_mAsXRay->currentIndex() == step - tables.MasStepTable.begin(), "mAs step");
        expect(card->Option_VertStRastr->isChecked(), "stand for WWR");  // the program's OSTechnik
        expect(card->Shape1->palette().color(QPalette::Window) == QColor(0, 255, 0), "measuring field colour");
        expect(card->Shape2->isVisibleTo(card), "measuring field mark");
        expect(card->Lbl_FFA->text().toStdString() == "РИП= " + IniValue(organ, "Collimator", "FFA") + " см",
               "distance label " + card->Lbl_FFA->text().toStdString());
        expect(card->Lbl_Filter->text().toStdString() == "Фильтр= 0 мм Cu",
               "filter label " + card->Lbl_Filter->text().toStdString());
        // OK closes the modal card and so lets the click on the data button return.
        card->Command_OK->click();
    });
    w->Command_DataExam->click();
    EXPECT_TRUE(faults.empty()) << testkit::Lines(faults) << st.Shown();

    // Index 1 is the last of the two examinations, the one selected at the load.
    const examstore::ExamRecord& stored = st.ws.store.ExamList[1];
    EXPECT_EQ(stored.organNumber, 1);
    EXPECT_EQ(stored.projectionNumber, 2);
    EXPECT_EQ(stored.kv, kv);
    EXPECT_EQ(stored.standCode, "2");
    // Must hold before the packet is dereferenced below; it fails when OK sent no settings to the
    // generator.
    ASSERT_TRUE(generator.LastSetPacket()) << st.Shown();
    const auto packet = *generator.LastSetPacket();
    EXPECT_EQ(packet[3], kv);
    // The packet carries the index of the mAs step, not the mAs value, while the kV goes out as
    // the number itself.
    EXPECT_EQ(packet[4], step - tables.MasStepTable.begin());
    EXPECT_EQ(generator.CrcErrorCount(), 0);
}

// The field markers' menu is Form_Menuc's: hide, show and rename reach the open card, in
// Russian on a Russian station; a cancelled rename changes nothing.
TEST(DataCardBodyMap, FieldMarkerMenuOfTheMainWindow) {
    // Three menu choices are made on one open card, and the card is then cancelled. The rename and
    // the hiding must survive that, in the language file and the main ini file.
    InstalledStation st("Rus");
    st.ws.settings.LoginFlag = '0';
    st.WriteExposedList(2, true);
    auto inputs = std::make_unique<platform::ui::ScriptedInputBoxes>();
    // The reference is taken before ownership moves to the workstation. The object itself stays
    // where it is, so queued answers and shown prompts remain reachable.
    platform::ui::ScriptedInputBoxes& answers = *inputs;
    st.ws.inputs = std::move(inputs);
    // Answers are used in order: the empty one cancels the first rename, the text completes the
    // second.
    answers.Answer(std::nullopt);
    answers.Answer(std::string("Жалобы пациента"));
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();

    std::vector<std::string> faults, captions;
    std::string renamed;
    bool hidden = true;
    // Right presses on markers 4, 4 and 0, choosing rename, rename and hide.
    auto choose = [&](datacard::Form_DataExam& card, int marker, const char* item) {
        // The timer is queued before the press because this menu, unlike the body map's, holds
        // sendEvent until it closes. The references captured here stay valid for the same reason:
        // choose has not returned yet when the timer fires.
        QTimer::singleShot(0, [&, item] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return faults.push_back(std::string("no menu for ") + item);
            // Cleared on each press, so the captions compared at the end are those of the last
            // menu, opened on marker 0.
            captions.clear();
            for (QAction* a : menu->actions()) captions.push_back(a->text().toStdString());
            // Items are chosen by object name, since their captions depend on the station's
            // language.
            for (QAction* a : menu->actions())
                if (a->objectName() == item) a->trigger();
            // Closing the menu lets the blocked sendEvent return, so the caller can check the
            // result right after choose.
            menu->close();
        });
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(card.L[std::size_t(marker)], &press);
    };
    QTimer::singleShot(0, [&] {
        auto* card = dynamic_cast<datacard::Form_DataExam*>(QApplication::activeModalWidget());
        if (!card) return faults.push_back("the card was not shown");
        // Label_JalPat is the label that marker 4 renames; its text is kept to show that the
        // cancelled rename left it alone.
        const std::string before = card->Label_JalPat->text().toStdString();
        choose(*card, 4, "Menu_RenameLabel");
        if (card->Label_JalPat->text().toStdString() != before) faults.push_back("a cancelled rename renamed");
        choose(*card, 4, "Menu_RenameLabel");
        renamed = card->Label_JalPat->text().toStdString();
        choose(*card, 0, "Menu_HideLabel");
        // Hiding through marker 0 takes Combo_Conting off the card. isVisibleTo asks about the
        // control relative to the card, whether or not the card itself is on screen.
        hidden = !card->Combo_Conting->isVisibleTo(card);
        card->Command_Cancel_Click();
    });
    w->Command_DataExam->click();
    EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);
    EXPECT_EQ(captions, (std::vector<std::string>{"Переименовать поле", "Скрыть поле", "Показать поле"}));
    // Two prompts for three choices: hiding a field asks for nothing.
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[0].prompt, "Введите новое название");
    EXPECT_EQ(answers.shown()[0].title, "Переименовать поле");
    EXPECT_EQ(renamed, "Жалобы пациента");
    EXPECT_EQ(core::LangText(st.ws.ctx, "Form_DataExam", "Labels", "Label_JalPat_C"), "Жалобы пациента");
    EXPECT_TRUE(hidden);
    EXPECT_EQ(core::IniGetStr(st.ws.ctx, "VIEW", "HideComboStatus", ""), "1");
}

}  // namespace
}  // namespace shell_test
