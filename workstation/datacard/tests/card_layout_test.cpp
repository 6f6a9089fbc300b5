// A site's layout of the card: [VIEW] switches at the load, hiding, showing and renaming
// through the field markers, the user font, the exposure warning's blink and the mAs box
// without a generator link.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "core/language.h"
#include "platform/sys/ini.h"
#include "testkit/temp_dir.h"
#include "workstation/datacard/tests/card_station.h"

namespace datacard_test {
namespace {

using namespace datacard;

// Call it before the card is opened, because the switches are read at the load.
void View(CardStation& st, const char* key, const char* value) {
    platform::WriteProfileString(st.ctx.MainIniPath, "VIEW", key, value, st.ctx.codePage);
}

std::string ViewValue(CardStation& st, const char* key) {
    std::string v;
    platform::GetProfileString(st.ctx.MainIniPath, "VIEW", key, "", v, st.ctx.codePage);
    return v;
}

std::unique_ptr<Form_DataExam> Open(CardStation& st) {
    st.store.CurrentExam = examstore::BlankExamRecord();
    st.store.ExamList[0] = st.store.CurrentExam;
    return st.OpenCard();
}

TEST(CardLayout, LabelAlignment) {
    // Only 2, with or without a leading blank, centres and only 1 aligns right; the other value
    // tried and an empty one fall back to left.
    const std::pair<const char*, Qt::Alignment> cases[] = {
        {"2", Qt::AlignHCenter}, {" 2", Qt::AlignHCenter}, {"1", Qt::AlignRight}, {"3", Qt::AlignLeft}, {"", Qt::AlignLeft}};
    for (const auto& [value, align] : cases) {
        CardStation st;
        View(st, "DataLabelAlign", value);
        auto card = Open(st);
        for (QLabel* l : {card->Label_SurName, card->Label9, card->Label_OutDiagn, card->Label_DiagnPhysc})
            EXPECT_EQ(l->alignment() & Qt::AlignHorizontal_Mask, align)
                << "'" << value << "' " << l->objectName().toStdString();
    }
}

TEST(CardLayout, HiddenFieldsAndTheirMarkers) {
    CardStation st;
    View(st, "HideComboStatus", "1");
    View(st, "HideSecondName", "1");
    View(st, "OffSexTab", "1");
    auto card = Open(st);
    // isVisibleTo tells whether a widget would be seen once the card is shown, so the checks do
    // not depend on the window being on screen.
    auto shown = [&](QWidget* w) { return w->isVisibleTo(card.get()); };
    EXPECT_FALSE(shown(card->Label_Cont));
    EXPECT_FALSE(shown(card->Combo_Conting));
    // The marker stays when its field is hidden, since it is the way to bring the field back.
    EXPECT_TRUE(shown(card->L[0]));
    EXPECT_FALSE(shown(card->Text_SekondName));
    // Switching off the Tab stop leaves the box reachable by mouse; the day box shows that other
    // fields keep both ways.
    EXPECT_EQ(card->Check_Sex[1]->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(card->Text_Day[0]->focusPolicy(), Qt::StrongFocus);
    // A right press on marker 0 asks for the label menu with its index; a left one does not.
    int popups = 0;
    std::int16_t index = -1;
    datacard::DataCardEnv env(st.ctx, st.settings, st.store, st.catalogue, st.state);
    env.PopupMenu_Labels = [&](Form_DataExam&, const QPoint&) {
        ++popups;
        // Read inside the callback: the index has to be in the shared state before the menu opens,
        // as the menu receives only the card and a point.
        index = st.state.LabelMenuIndex;
    };
    Form_DataExam withMenu(env);
    withMenu.Form_Load();
    // Both buttons are pressed on marker 9, so a single popup with index 9 shows that the left
    // press was ignored.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), b, b, Qt::NoModifier);
        QApplication::sendEvent(withMenu.L[9], &press);
    }
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(index, 9);
    // Show through marker 0, hide through marker 9.
    card->ПоказатьОбъект(0);
    EXPECT_TRUE(shown(card->Combo_Conting));
    // The switch is written back at once, without waiting for the card to be accepted.
    EXPECT_EQ(ViewValue(st, "HideComboStatus"), "0");
    card->СкрытьОбъект(9);
    EXPECT_FALSE(shown(card->Combo_OutDiag));
    EXPECT_EQ(ViewValue(st, "HideComboOutDiagn"), "1");
    // These indices have no field behind them: hiding has to return quietly, and the name is
    // empty.
    for (int i : {12, -1, 13}) {
        card->СкрытьОбъект(i);
        EXPECT_EQ(card->ПоказатьИмяМетки(i), "") << i;
    }
}

TEST(CardLayout, RenameInTheCurrentLanguageOnly) {
    CardStation st;
    st.ctx.LangCode = "Rus";
    // A caption file of another language, compared byte for byte later to prove that a rename does
    // not touch it.
    const fs::path eng = fs::path(st.ctx.AppPath) / "Lang" / "Form_DataExam.Eng";
    testkit::WriteBytes(eng, "[Labels]\r\nLabel_JalPat_C=Complaints\r\n");
    auto card = Open(st);
    EXPECT_EQ(card->ПоказатьИмяМетки(4), card->Label_JalPat->text().toStdString());
    card->ПереименоватьМетку(4, "Жалобы пациента");
    EXPECT_EQ(card->Label_JalPat->text().toStdString(), "Жалобы пациента");
    // The new caption is saved under the label's existing key in the Rus file, so it is there the
    // next time the card is loaded.
    EXPECT_EQ(core::LangText(st.ctx, "Form_DataExam", "Labels", "Label_JalPat_C"), "Жалобы пациента");
    EXPECT_EQ(testkit::ReadBytes(eng), "[Labels]\r\nLabel_JalPat_C=Complaints\r\n");
    // An empty name, one too long or with a control character change nothing.
    for (const std::string& bad : {std::string(), std::string(61, 'x'), std::string("two\tparts")})
        card->ПереименоватьМетку(4, bad);
    EXPECT_EQ(card->Label_JalPat->text().toStdString(), "Жалобы пациента");
    EXPECT_EQ(core::LangText(st.ctx, "Form_DataExam", "Labels", "Label_JalPat_C"), "Жалобы пациента");
    // Three names were refused but only two messages shown: one of them is turned down silently.
    EXPECT_EQ(st.boxes.shown().size(), 2u);
    // Sixty characters is the longest name accepted; the 61 tried above were one too many.
    card->ПереименоватьМетку(4, std::string(60, 'x'));
    EXPECT_EQ(card->Label_JalPat->text().size(), 60);
}

TEST(CardLayout, ReadOnlyStationAndArchiveDataKeepTheLayout) {
    // Each condition alone is enough to freeze the layout, so the two are tried separately.
    for (const bool archive : {false, true}) {
        CardStation st;
        st.settings.ReadOnlyMode = archive ? 0 : 1;
        st.store.ArchiveMode = archive;
        auto card = Open(st);
        // Both files are read after the card has opened, so anything the opening writes is not
        // taken for a layout change.
        const std::string settings = testkit::ReadBytes(st.ctx.MainIniPath);
        const std::string lang = testkit::ReadBytes(fs::path(st.ctx.AppPath) / "Lang" / "Form_DataExam.Rus");
        EXPECT_FALSE(card->CanChangeLayout());
        card->СкрытьОбъект(4);
        card->ПереименоватьМетку(4, "New");
        EXPECT_TRUE(card->Text_JalPatient->isVisibleTo(card.get())) << archive;
        EXPECT_NE(card->Label_JalPat->text().toStdString(), "New");
        EXPECT_EQ(testkit::ReadBytes(st.ctx.MainIniPath), settings);
        EXPECT_EQ(testkit::ReadBytes(fs::path(st.ctx.AppPath) / "Lang" / "Form_DataExam.Rus"), lang);
    }
}

TEST(CardLayout, ExposureWarningBlinksWhileKvOrMasIsMissing) {
    CardStation st;
    auto card = Open(st);
    EXPECT_EQ(card->Lbl1->text().toStdString(), "S2039");
    card->Combo_kVXray->setEditText("70");
    // One missing value is enough for the warning, here mAs with kV filled in.
    card->Combo_mAsXRay->setEditText("");
    std::string seen;
    for (int tick = 0; tick < 6; ++tick) {
        // The timer's handler is called directly, so the test needs no waiting. Each call flips
        // the label, the first one to hidden.
        card->Timer_Morgalka_Timer();
        seen += card->Lbl1->isVisibleTo(card.get()) ? "1" : "0";
    }
    EXPECT_EQ(seen, "010101");
    card->Combo_mAsXRay->setEditText("10");
    // Two ticks are allowed for the blinking to settle after both values are present; from then on
    // the label has to stay hidden.
    card->Timer_Morgalka_Timer();
    card->Timer_Morgalka_Timer();
    for (int tick = 0; tick < 4; ++tick) {
        card->Timer_Morgalka_Timer();
        EXPECT_FALSE(card->Lbl1->isVisibleTo(card.get())) << tick;
    }
    // An exposed examination never shows it.
    CardStation taken;
    taken.store.CurrentExam = examstore::BlankExamRecord();
    // The kV and mAs of this record are left as in a blank one, so the exposure mark is what the
    // check turns on.
    taken.store.CurrentExam.imageTaken = 1;
    taken.store.ExamList[0] = taken.store.CurrentExam;
    auto exposed = taken.OpenCard();
    for (int tick = 0; tick < 4; ++tick) {
        exposed->Timer_Morgalka_Timer();
        EXPECT_FALSE(exposed->Lbl1->isVisibleTo(exposed.get()));
    }
}

TEST(CardLayout, MasBoxWithoutGeneratorLinkAndUserFont) {
    // Two independent settings share the loop: the run without a link also sets a user font, and
    // the run with a link sets none.
    for (const bool link : {false, true}) {
        CardStation st;
        st.settings.GeneratorLinkOn = link;
        st.ctx.UserFont = link ? "" : "DejaVu Serif";
        auto card = Open(st);
        const QRect kv = card->Combo_kVXray->geometry(), mas = card->Combo_mAsXRay->geometry();
        // Without a link the mAs box takes the left edge and width of the kV box; in both runs it
        // stays below it.
        EXPECT_EQ(mas.x() == kv.x() && mas.width() == kv.width(), !link);
        EXPECT_GT(mas.y(), kv.y());
        EXPECT_EQ(card->Shape1->isVisibleTo(card.get()), link);
        EXPECT_EQ(card->Text_SurName->font().family() == "DejaVu Serif", !link);
        EXPECT_EQ(card->Combo_PhysDiag->font().family() == "DejaVu Serif", !link);
        // The user font replaces the family only; the size stays that of the card.
        EXPECT_EQ(card->Text_SurName->font().pointSizeF(), card->font().pointSizeF());
    }
}

}  // namespace
}  // namespace datacard_test
