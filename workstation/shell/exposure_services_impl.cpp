/*
 * Connects the main window's load with the exposure functions, which work on the shared catalogue,
 * its tables and a panel of control pointers. AttachWindow fills the panel and makes the joystick
 * control; before that, the combo and joystick steps guarded by a null test are skipped. The
 * loaders write into ws_.catalogue, and the combos are then filled from there, so the tables have
 * to be loaded first.
 */
#include "workstation/shell/exposure_services_impl.h"

#include "workstation/exposure/catalogue_preparation.h"
#include "workstation/exposure/exam_catalogue.h"
#include "workstation/exposure/exposure_tables.h"
#include "workstation/shell/form_main.h"

namespace shell {

void ExposureServicesImpl::AttachWindow(Form_Main& w) {
    panel_.Combo_ObjExam = w.Combo_ObjExam;
    panel_.Combo_ViewDirect = w.Combo_ViewDirect;
    panel_.Combo_kVXray = w.Combo_kVXray;
    panel_.Combo_mAsXRay = w.Combo_mAsXRay;
    panel_.Option__Tonik = w.Option__Tonik;
    panel_.Shape1 = w.Shape1;
    panel_.Combo_Lab = w.Combo_Lab;
    // The organ program follows the operator's choice of examination, projection and build.
    for (QComboBox* box : {w.Combo_ObjExam, w.Combo_ViewDirect}) {
        // activated is sent for the operator's choice and not when code changes the index, so
        // filling the combos does not set an organ program. The same holds for clicked on the
        // options below.
        QObject::connect(box, &QComboBox::activated, &w, [this](int) { УстановитьОрганПроекцию(); });
    }
    for (QRadioButton* option : w.Option__Tonik) {
        QObject::connect(option, &QRadioButton::clicked, &w, [this](bool) { УстановитьОрганПроекцию(); });
    }

    // The view comes first because the joystick control is constructed with it.
    view_ = std::make_unique<FormMainJoystickView>(ws_, w);
    joystick_ = std::make_unique<exposure::JoystickControl>(ws_.ctx, ws_.settings, ws_.joystick, *view_);
}

void ExposureServicesImpl::ПодготовитьОрганыПроекцииИконкиВWorkPath() {
    exposure::ПодготовитьОрганыПроекцииИконкиВWorkPath(ws_.ctx, ws_.settings, ws_.store);
}

void ExposureServicesImpl::LoadExamProjectionIcons() {
    exposure::LoadExamProjectionIcons(ws_.ctx, ws_.catalogue.catalogue);
}

void ExposureServicesImpl::LoadExamCatalogue() {
    exposure::LoadExamCatalogue(ws_.ctx, ws_.catalogue.catalogue);
}

void ExposureServicesImpl::LoadProjectionCatalogue() {
    exposure::LoadProjectionCatalogue(ws_.ctx, ws_.catalogue.catalogue);
}

void ExposureServicesImpl::LoadMasIndicatorTable() {
    exposure::ExposureTables& t = ws_.catalogue.tables;
    // The table and its count are filled by one call and belong together; the other table loaders
    // follow the same pattern.
    exposure::LoadMasIndicatorTable(ws_.ctx, t.MasStepTable, t.MasStepCount);
}

void ExposureServicesImpl::LoadMasViewTable() {
    exposure::ExposureTables& t = ws_.catalogue.tables;
    exposure::LoadMasViewTable(ws_.ctx, t.MasViewTable, t.MasViewCount);
}

void ExposureServicesImpl::LoadKvIndicatorTable() {
    exposure::ExposureTables& t = ws_.catalogue.tables;
    exposure::LoadKvIndicatorTable(ws_.ctx, t.KvStepTable, t.KvStepCount);
}

void ExposureServicesImpl::LoadKvDoseTable() {
    exposure::ExposureTables& t = ws_.catalogue.tables;
    exposure::LoadKvDoseTable(ws_.ctx, t.KvDosePoints, t.KvDoseFactors, t.KvDoseCount);
}

void ExposureServicesImpl::СоздатьКомбоИсследования() {
    // One pointer stands for the whole panel here, since AttachWindow fills all of them together.
    if (!panel_.Combo_ObjExam) return;
    exposure::СоздатьКомбоИсследования(ws_.catalogue.catalogue, panel_);
}

void ExposureServicesImpl::СоздатьКомбоПрочие() {
    if (!panel_.Combo_kVXray) return;
    exposure::СоздатьКомбоПрочие(ws_.ctx, ws_.settings, ws_.catalogue.tables, panel_);
}

bool ExposureServicesImpl::СоздатьСписокЛаборантов() {
    // Without the combo there is no list to load, and true lets the program's load go on.
    if (!panel_.Combo_Lab) return true;
    // EndProgram is the one result that stops the load; any other end of the list loading counts
    // as success.
    return exposure::СоздатьСписокЛаборантов(ws_.ctx, ws_.settings, ws_.store, panel_) !=
           examstore::ListLoadEnd::EndProgram;
}

void ExposureServicesImpl::УстановитьОрганПроекцию() {
    exposure::УстановитьОрганПроекцию(ws_.ctx, ws_.settings, ws_.catalogue, panel_);
}

std::int32_t ExposureServicesImpl::joyGetPosEx(std::int32_t& x, std::int32_t& y) {
    platform::joystick::JOYINFOEX info{.dwFlags = platform::joystick::JOY_RETURNALL};
    std::uint32_t r = ws_.joystick.joyGetPosEx(0, info);
    // x and y are written whatever the result was, so the caller has to test for 0 before using
    // them.
    x = std::int32_t(info.dwXpos);
    y = std::int32_t(info.dwYpos);
    return std::int32_t(r);
}

void ExposureServicesImpl::SetJoystickRest(std::int32_t x, std::int32_t y) {
    // A rest position given before AttachWindow is dropped, not kept for the control made later.
    if (!joystick_) return;
    joystick_->JoystickRestX = x;
    joystick_->JoystickRestY = y;
}

void ExposureServicesImpl::Timer_Joystic_Timer() {
    // A timer tick that comes before the control exists is ignored.
    if (joystick_) joystick_->Timer_Joystic_Timer();
}

}  // namespace shell
