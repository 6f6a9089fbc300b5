// The viewer's read-only examination card on the installed program folder.
#include "archiveviewer/search/form_data_exam.h"

#include <gtest/gtest.h>

#include <QMouseEvent>

#include "archiveviewer/search/tests/search_station.h"
#include "core/language.h"
#include "testkit/window_check.h"

namespace archiveviewer::testing {
namespace {

using search::Form_DataExam;

// The records imitate stored data, with padded and partly filled fields. Tests change exam and
// names before creating a card, because the card takes its values when it is constructed.
class DataCard : public SearchStation {
  public:
    DataCard() {
        exam.ExamId = "ST120070303140509";
        exam.imageNumber = "0042";
        // The trailing spaces imitate the padding of a fixed-width field; the card shows the
        // surname without them. In the same way the day "5 " becomes "05".
        exam.surname = "Ivanov   ";
        exam.firstName = "Petr";
        exam.birthDay = "5 ";
        exam.birthMonth = "11";
        exam.birthYear = "1957";
        exam.sex = 2;
        exam.contingent = 0;
        // The text is 64 characters long and ends in a capital O, so a lost last character is
        // noticed. The field set next holds other text, which would appear if reading ran on past
        // the occupation.
        exam.occupation = std::string(63, 'o') + "O";
        exam.reserved454 = "AFTER OCCUPATION";
        exam.anamnesis = "Short anamnesis";
        exam.studyInstanceUid = "1.2.840.1";
        exam.kv = 0;
        // masTenths at 1 means the value counts tenths: 125 is shown as 12.5.
        exam.mas = 125;
        exam.masTenths = 1;
        exam.exposureMs = 40;
        exam.imageTaken = 1;
        // The digits are day, month and year, shown as 07.03.2004. The time below has two digits
        // each for hours, minutes, seconds and hundredths, shown as 14:05:09,07.
        exam.xrayDate = "07032004";
        exam.xrayTime = "14050907";
        exam.analysisResult = 7;
        // The day is a digit and a space, so the parts have to be cut by position: "5 ", "12" and
        // "2006". Dropping the space first would shift the month and the year.
        exam.diagDate = "5 122006";
        exam.diagTime = "0930";
        names.organName = "Chest";
        names.projectionName = "PA";
        names.physician = "Petrova";
    }
    // Expected captions are read from the card's own language section, so the tests do not depend
    // on their wording.
    std::string Caption(const char* key) { return core::LangTextNoFallback(v->ctx, "Form_DataExam", "Captions", key); }
    std::string S(const QString& q) { return q.toStdString(); }

    examstore::ExamRecord exam;
    selection::ArchiveIndexRecord names;
};

TEST_F(DataCard, ShowsTheExaminationAsStored) {
    Form_DataExam c(*v, exam, names);
    EXPECT_EQ(S(c.Label5_SurName->text()), "Ivanov");
    EXPECT_EQ(S(c.Text_Day[0]->text()), "05");
    EXPECT_EQ(S(c.Text_Month[0]->text()), "11");
    EXPECT_TRUE(c.Check_Sex[2]->isChecked());
    EXPECT_EQ(S(c.Label5_Conting->text()), "0");
    EXPECT_EQ(S(c.Label5_Occupation->text()), std::string(63, 'o') + "O") << "the occupation field alone";
    EXPECT_EQ(S(c.Label5_ReduceHistory->text()), "Short anamnesis") << "the anamnesis field alone";
    // A kV of 0 means that no value was recorded, so the label stays empty instead of showing a
    // zero.
    EXPECT_EQ(S(c.Label5_kVXray->text()), "");
    EXPECT_EQ(S(c.Label5_mAsXRay->text()), "12.5");
    EXPECT_EQ(S(c.Label5_msXRay->text()), "40");
    EXPECT_EQ(S(c.Label_IDFrame->text()), Caption("Caption2002") + " ST120070303140509");
    EXPECT_EQ(S(c.Label_XRayNumber->text()), Caption("Caption2001") + " 0042");
    EXPECT_EQ(S(c.Label_XRayMake->text()), Caption("Caption2003"));
    EXPECT_EQ(S(c.Label_XRayDate->text()), Caption("Caption2004") + " 07.03.2004");
    EXPECT_EQ(S(c.Label_XRayTime->text()), Caption("Caption2005") + " 14:05:09,07");
    EXPECT_EQ(S(c.Label_FrameQualit->text()), Caption("Caption2006") + " N");
    EXPECT_EQ(S(c.Label5_ObjExam->text()), "Chest");
    EXPECT_EQ(S(c.Label5_PhysDiag->text()), "Petrova");
    EXPECT_TRUE(c.Option_FrameNoWrite->isChecked()) << "result 7 names no option";
    EXPECT_EQ(S(c.Text_Day[1]->text()), "05");
    EXPECT_EQ(S(c.Text_Month[1]->text()), "12");
    EXPECT_EQ(S(c.Text_Year[1]->text()), "2006");
    EXPECT_EQ(S(c.Text_Hour->text()), "09");
    EXPECT_EQ(S(c.Text_Minute->text()), "30");
    for (QLabel* i : c.Image1) EXPECT_FALSE(i->pixmap().isNull());
}

TEST_F(DataCard, ExposureAndImageTextsByTheirRules) {
    struct Case {
        std::int32_t mas, tenths;
        const char* shown;
    };
    // 120 in tenths keeps its decimal, "12.0", while 120 in whole units has none. Zero gives an
    // empty text whatever the unit is.
    for (const Case& m : {Case{125, 1, "12.5"}, Case{120, 1, "12.0"}, Case{120, 0, "120"}, Case{0, 1, ""}}) {
        exam.mas = m.mas;
        exam.masTenths = m.tenths;
        Form_DataExam c(*v, exam, names);
        EXPECT_EQ(S(c.Label5_mAsXRay->text()), m.shown) << m.mas << " " << m.tenths;
    }
    // The stored date and time are left in the record, so their absence from the labels comes from
    // this flag alone.
    exam.imageTaken = 0;
    Form_DataExam notTaken(*v, exam, names);
    EXPECT_EQ(S(notTaken.Label_XRayMake->text()), Caption("Caption2007"));
    EXPECT_EQ(S(notTaken.Label_XRayDate->text()), Caption("Caption2004")) << "no date although the field holds one";
    EXPECT_EQ(S(notTaken.Label_XRayTime->text()), Caption("Caption2005"));
}

TEST_F(DataCard, AFieldThatCannotBeShownLeavesTheOthersFilled) {
    // The sex value 3 has no check box, and the date and time contain letters. Both labels keep
    // the text they have in the Labels section, and the fields filled after them still get their
    // values.
    exam.sex = 3;
    exam.xrayDate = "07ab2004";
    exam.xrayTime = "14xx0907";
    Form_DataExam c(*v, exam, names);
    for (QCheckBox* b : c.Check_Sex) EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(S(c.Label5_Conting->text()), "0");
    EXPECT_EQ(S(c.Label_XRayDate->text()), core::LangTextNoFallback(v->ctx, "Form_DataExam", "Labels", "Label_XRayDate_C"));
    EXPECT_EQ(S(c.Label_XRayTime->text()), core::LangTextNoFallback(v->ctx, "Form_DataExam", "Labels", "Label_XRayTime_C"));
    EXPECT_EQ(S(c.Label_FrameQualit->text()), Caption("Caption2006") + " N");
    EXPECT_EQ(S(c.Label5_PhysDiag->text()), "Petrova");
}

TEST_F(DataCard, TwoCardsKeepTheirOwnExamination) {
    Form_DataExam first(*v, exam, names);
    // The shared records are changed after the first card is built; its labels must go on showing
    // the earlier values.
    exam.surname = "Sidorova";
    names.organName = "Skull";
    Form_DataExam second(*v, exam, names);
    EXPECT_EQ(S(first.Label5_SurName->text()), "Ivanov");
    EXPECT_EQ(S(first.Label5_ObjExam->text()), "Chest");
    EXPECT_EQ(S(second.Label5_SurName->text()), "Sidorova");
    EXPECT_EQ(S(second.Label5_ObjExam->text()), "Skull");
}

TEST_F(DataCard, TheRightButtonDragsTheFramesIntoOneColumn) {
    Form_DataExam c(*v, exam, names);
    c.show();
    const QPoint patient = c.Frame_Patient->pos();
    // Events go straight to the card and are handled before sendEvent returns, so positions can be
    // checked right after each call.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), c.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&c, &e);
    };
    send(QEvent::MouseButtonPress, {700, 640}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {720, 600}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(c.Frame_Patient->pos(), patient) << "only the right button drags";
    // The left button is released first, so the right-button drag starts from a clean state.
    send(QEvent::MouseButtonRelease, {720, 600}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, {700, 640}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(c.cursor().shape(), Qt::BitmapCursor);
    send(QEvent::MouseMove, {720, 600}, Qt::NoButton, Qt::RightButton);
    // The shift is the difference between the move and the press: 720 - 700 = 20 and 600 - 640 =
    // -40.
    const QPoint moved = patient + QPoint(20, -40);
    EXPECT_EQ(c.Frame_Patient->pos(), moved);
    // The offsets are in twips at 15 to the pixel: 5040 / 15 = 336 and 7560 / 15 = 504. The two
    // frames follow the patient frame at these distances, wherever they stood before.
    EXPECT_EQ(c.Frame_XRay->pos(), moved + QPoint(0, 5040 / 15));
    EXPECT_EQ(c.Frame_AnalusisResult->pos(), moved + QPoint(0, 7560 / 15));
    send(QEvent::MouseButtonRelease, {720, 600}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(c.cursor().shape(), Qt::ArrowCursor);
    // The event still reports the right button as held, so the card must go by the release it has
    // seen and not by the button state of the move.
    send(QEvent::MouseMove, {500, 500}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(c.Frame_Patient->pos(), moved) << "released: no drag";
}

TEST_F(DataCard, TextsComeFromTheCardsLanguageFileInBothLanguages) {
    for (const char* lang : {"Rus", "Eng"}) {
        SCOPED_TRACE(lang);
        // The language has to be prepared before the card is built, since the card loads its texts
        // on construction.
        Prepare(lang);
        // An ordinary text replaces the fixture's unbroken run of 64 letters before the window is
        // checked for cut-off texts.
        exam.occupation = "City hospital, nurse";
        Form_DataExam c(*v, exam, names);
        c.show();
        EXPECT_FALSE(c.Frame_Patient->title().isEmpty());
        EXPECT_FALSE(c.Command_Cancel->text().isEmpty());
        const auto faults = testkit::WindowFaults(c, [&](const std::string& section, const std::string& key) {
            return core::LangTextNoFallback(v->ctx, "Form_DataExam", section, key);
        });
        EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);
    }
}

}  // namespace
}  // namespace archiveviewer::testing
