// The exposure boxes of the card: their entry checks, the organ program's hints for the
// chosen examination, projection and body build, and their locking after the exposure.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariant>
#include <algorithm>

#include "core/control_text.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/numtext.h"
#include "workstation/datacard/exposure_checks.h"
#include "workstation/datacard/field_checks.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/datacard/mas_text.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/exposure/organ_collimator_params.h"
#include "workstation/exposure/organ_exposure_params.h"

namespace datacard {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

// The texts keep the order of the box, so a position found in the vector can be used directly as
// the box's item index.
std::vector<std::string> Items(const QComboBox& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.count(); ++i) out.push_back(S(box.itemText(i)));
    return out;
}

// Changes the palette's Window colour, which shows only on a widget that fills its own background.
void FillColour(QWidget& w, const QColor& c) {
    QPalette p = w.palette();
    p.setColor(QPalette::Window, c);
    w.setPalette(p);
}

}  // namespace

// The namespace qualifier selects the free function of the same name; without it the member would
// call itself without end.
double Form_DataExam::ЧисленноеЗначениеMAS(std::string_view text) const { return datacard::ЧисленноеЗначениеMAS(text); }

// Searches the items the box holds at this moment, so the result is valid until the list is
// refilled.
int Form_DataExam::НайтиБлижайшийИндексMAS(std::string_view text) const {
    return datacard::НайтиБлижайшийИндексMAS(text, Items(*Combo_mAsXRay));
}

// The property and the colour are set together so that they agree. An empty style sheet removes
// the colour again.
void Form_DataExam::MarkInvalid(QComboBox* box, bool invalid) {
    box->setProperty("invalid", invalid);
    box->setStyleSheet(invalid ? "QComboBox { background: #ffc0c0; }" : "");
}

// Carries out the verdict of an entry check: mark, message, then clearing or refocusing. The
// verdict travels as an int and is cast back to the enum here.
void Form_DataExam::ExposureWarning(QComboBox* box, int verdict, std::string_view key, std::size_t maxChars) {
    const auto v = static_cast<ExposureVerdict>(verdict);
    // This comes before the return on Pass, so a corrected value loses its earlier mark.
    MarkInvalid(box, v == ExposureVerdict::WarnInvalid);
    if (v == ExposureVerdict::Pass) return;
    ShowMessage(key, int(platform::ui::MsgIcon::Warning), maxChars);
    // Emptying the box emits editTextChanged, so a box with a change handler is checked once more,
    // on the empty text.
    if (v == ExposureVerdict::WarnClear) box->setEditText(QString());
    if (v == ExposureVerdict::WarnRefocus) box->setFocus();
}

namespace {
bool ImageTaken(const examstore::ExamStore& s) { return s.CurrentExam.imageTaken == 1; }
}  // namespace

// Runs on each edit, with a lower bound of 1 instead of the 40 used on leaving: the 7 typed on the
// way to 70 would already fall short of 40. The check is skipped once the image is taken with
// GetGeneratorStateOn set.
void Form_DataExam::Combo_kVXray_Change() {
    if (ImageTaken(env_.store) && env_.settings.GetGeneratorStateOn) return;
    ExposureWarning(Combo_kVXray, int(CheckExposureNumber(S(Combo_kVXray->currentText()), 3, 1, 150, false)),
                    "String2004", 80);
}

void Form_DataExam::Combo_kVXray_LostFocus() {
    if (ImageTaken(env_.store) && env_.settings.GetGeneratorStateOn) return;
    ExposureWarning(Combo_kVXray, int(CheckExposureNumber(S(Combo_kVXray->currentText()), 3, 40, 150, true)),
                    "String2004", 80);
}

// Unlike the kV check, this one stops as soon as the image is taken, whatever GetGeneratorStateOn
// says.
void Form_DataExam::Combo_msXRay_Change() {
    if (ImageTaken(env_.store)) return;
    ExposureWarning(Combo_msXRay, int(CheckExposureNumber(S(Combo_msXRay->currentText()), 4, 1, 1000, false)),
                    "String2006", 100);
}

// The mAs text is checked on leaving the box; ConnectXRayHandlers wires no check to its editing.
void Form_DataExam::Combo_mAsXRay_LostFocus() {
    if (ImageTaken(env_.store)) return;
    ExposureWarning(Combo_mAsXRay, int(CheckMasOnLeave(S(Combo_mAsXRay->currentText()))), "String2005", 80);
}

// Keeps at most one body build ticked. For index 2 the remainders give 0 and 1, the two boxes to
// clear. Those calls emit no clicked signal, so the handler does not re-enter itself. Clearing the
// ticked box leaves none, which the hints treat as build 0.
void Form_DataExam::Check_Tonik_Click(int index) {
    if (Check_Tonik[std::size_t(index)]->isChecked()) {
        Check_Tonik[std::size_t((index + 1) % 3)]->setChecked(false);
        Check_Tonik[std::size_t((index + 2) % 3)]->setChecked(false);
    }
    УстановитьОрганПроекцию();
    OkAgain();
}

void Form_DataExam::Combo_ObjExam_Change() { Combo_ObjExam_Click(); }

// A new examination starts again from the first body build. The index signal also arrives when
// code changes the selection, so a build that must survive has to be ticked after the examination
// and projection are set.
void Form_DataExam::Combo_ObjExam_Click() {
    Check_Tonik[0]->setChecked(true);
    Check_Tonik_Click(0);
    УстановитьОрганПроекцию();
    OkAgain();
}

void Form_DataExam::Combo_ViewDirect_Change() { Combo_ViewDirect_Click(); }

void Form_DataExam::Combo_ViewDirect_Click() {
    Check_Tonik[0]->setChecked(true);
    Check_Tonik_Click(0);
    УстановитьОрганПроекцию();
    const int p = Combo_ViewDirect->currentIndex();
    // setChecked emits no clicked signal, so Option_ViewDirect_Click is not run from here.
    // Projections after the tenth have no button.
    if (p >= 0 && p < 10) Option_ViewDirect[std::size_t(p)]->setChecked(true);
}

// Refreshes everything that depends on examination, projection, build and age: the highlighted
// organ, stand, measuring field, filter and distance, and last the kV and mAs hints. The steps
// leave early as their conditions fail, so their order decides what is still updated.
void Form_DataExam::УстановитьОрганПроекцию() {
    const core::AppContext& ctx = env_.ctx;
    const core::StationSettings& s = env_.settings;
    // The box gives a position in its list, while the organ tables are addressed by examination
    // number, so the position is translated first.
    const std::int32_t e = НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(Combo_ObjExam->currentIndex());
    const std::int32_t p = Combo_ViewDirect->currentIndex();
    // The old highlight goes before the check below, so an incomplete choice does not leave the
    // previous organ lit.
    ClearPicture();
    if (e == -1 || p == -1) return;
    ЗажечьImage(e, p);

    std::int32_t build = 0;
    if (s.GeneratorPortPresent) {
        for (int i = 0; i < 3; ++i)
            if (Check_Tonik[std::size_t(i)]->isChecked()) build = i;
        const std::string technique =
            FirstChars(exposure::OrganStandTechnique(ctx, s, e, p), 3);
        // The first three characters of the technique choose the stand; a text that matches none
        // of them falls to Option_StBukiRastr.
        QRadioButton* stand = technique == "BOR"   ? Option_StBuki
                              : technique == "WWR" ? Option_VertStRastr
                              : technique == "WOR" ? Option_VertSt
                                                   : Option_StBukiRastr;
        stand->setChecked(true);
        // A negative field number means no measuring field: the indicator turns red and its marks
        // are hidden.
        const bool field = exposure::OrganAecField(ctx, s, e, p) >= 0;
        FillColour(*Shape1, field ? QColor(0, 255, 0) : QColor(255, 0, 0));
        for (QFrame* mark : {Line4, Line5, Shape2}) mark->setVisible(field);
    }

    const platform::LocalTime today = ctx.clock ? ctx.clock->Now() : platform::SystemClock().Now();
    // The age comes from the birth date now in the boxes, not from the record, which is why
    // leaving the year box runs this method again.
    const int age = FilterAge(S(Text_Year[0]->text()), S(Text_Month[0]->text()), S(Text_Day[0]->text()), today);
    // Both are passed by reference and start from these values, which stand if the call does not
    // set them.
    std::int32_t distance = 120, filter = 0;
    exposure::OrganCollimatorFfaFilter(ctx, e, p, distance, filter, age);
    if (s.CollimatorType == 1) {
        auto text = [&](const char* key, const char* builtIn) {
            return core::LangTextSave(env_.ctx, "Form_DataExam", "Labels", key, builtIn);
        };
        Lbl_Filter->setText(Q(text("Label_Filter_C1", "Filter=") + " " +
                              platform::FormatScaled(filter, 1) + " " + text("Label_Filter_C2", "mm Cu")));
        Lbl_FFA->setText(Q(text("Label_FFA_C1", "FFA=") + " " + std::to_string(distance) + " " +
                           text("Label_FFA_C2", "sm")));
        Lbl_Filter->show();
        Lbl_FFA->show();
    } else {
        Lbl_Filter->hide();
        Lbl_FFA->hide();
    }

    // The boxes of a taken image must not be overwritten by program values, and without a
    // generator port there is nothing to suggest.
    if (ImageTaken(env_.store) || !s.GeneratorPortPresent) return;
    // Setting the text runs Combo_kVXray_Change, so the suggested value is checked like a typed
    // one.
    if (Combo_kVXray->isEnabled()) Combo_kVXray->setEditText(QString::number(exposure::OrganKv(ctx, s, e, p, build)));
    // The clamp keeps the step within 0 to 27: -1 becomes 0 and 30 becomes 27.
    const std::int32_t m = std::clamp(exposure::OrganMasIndex(ctx, s, env_.catalogue.tables, e, p, build), 0, 27);
    const exposure::ExposureTables& t = env_.catalogue.tables;
    // The step is tested against both the box and the filled part of the table before the table is
    // read.
    if (!Combo_mAsXRay->isEnabled() || m >= Combo_mAsXRay->count() || m >= t.MasStepCount) return;
    // The step is one of [mAs_Ind]; the box may show the other list, so its item nearest in
    // value is chosen.
    const std::int32_t v = t.MasStepTable[std::size_t(m)];
    // With MasDivBy10 the table holds tenths, so a step of 125 is searched as 12.5; otherwise it
    // is searched as 125.
    const std::string stepText = s.MasDivBy10 ? platform::FormatScaled(v, 1) : std::to_string(v);
    const int item = НайтиБлижайшийИндексMAS(stepText);
    if (item >= 0) Combo_mAsXRay->setCurrentIndex(item);
}

// Sets the locking once the image is taken with GetGeneratorStateOn set. XRayDataReplace 1 opens
// the ms box, 0 or a missing entry locks all exposure and stand controls, and any other value
// leaves just the ms box off. Apart from the ms box, nothing is enabled again here.
void Form_DataExam::УстановитьFrame_XRay() {
    Combo_msXRay->setEnabled(false);
    if (!ImageTaken(env_.store) || !env_.settings.GetGeneratorStateOn) return;
    const std::int32_t x = core::IniGetInt(env_.ctx, "TEST", "XRayDataReplace", 0);
    if (x == 1) Combo_msXRay->setEnabled(true);
    if (x != 0) return;
    for (QWidget* w : std::initializer_list<QWidget*>{Combo_kVXray, Combo_mAsXRay, Combo_msXRay, Option_VertSt,
                                                      Option_StBuki, Option_VertStRastr, Option_StBukiRastr})
        w->setEnabled(false);
}

}  // namespace datacard
