// The card's OK and Cancel: checks, the record, the analysis result file, the lists, the
// defaults and the exposure values for the generator.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "core/text_helpers.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"
#include "workstation/datacard/analysis_result_file.h"
#include "workstation/datacard/dictionary_forms.h"
#include "workstation/datacard/field_checks.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/datacard/mas_text.h"
#include "workstation/examstore/combo_box_qt.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/examstore/text_field.h"
#include "workstation/exposure/exposure_parameters.h"
#include "workstation/exposure/organ_program_params.h"

namespace datacard {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

using platform::ui::MsgIcon;

// A box of the diagnosis date or time as it is stored: ZeroPad of a numeric value, else blanks.
std::string PairBox(QLineEdit* box) {
    std::string t = core::TrimAtControl(S(box->text()));
    if (t.empty() || !platform::IsNumeric(t)) return "  ";
    return core::ZeroPad(static_cast<std::int16_t>(WholeNumberOrZero(t)), 2);
}

std::string YearBox(QLineEdit* box) {
    std::string t = core::TrimAtControl(S(box->text()));
    if (t.empty() || !platform::IsNumeric(t)) return "    ";
    return t;
}

std::int32_t CodeOf(QComboBox* box, const examstore::DictionaryList& list, std::int32_t count) {
    examstore::QtComboBox c(*box);
    // A text typed over a chosen item counts, not the item.
    int index = box->currentIndex();
    if (index >= 0 && box->itemText(index) != box->currentText()) index = -1;
    return examstore::ComboListIndex(c, index, list, count);
}

}  // namespace

void Form_DataExam::Command_OK_Click() {
    core::AppContext& ctx = env_.ctx;
    const core::StationSettings& s = env_.settings;
    examstore::ExamStore& store = env_.store;
    if (!ПроверитьДанные()) return;
    bool taken = store.CurrentExam.imageTaken == 1;
    bool sendResult = core::IniGetInt(ctx, "Network", "ResultMessage", 0) == 1 && taken;
    auto writeBack = [&] {
        if (env_.ИзменитьДанныеПослеРедактирования) {
            env_.ИзменитьДанныеПослеРедактирования();
        } else if (store.CurExamIndex >= 0 && store.CurExamIndex < std::int32_t(store.ExamList.size())) {
            store.ExamList[std::size_t(store.CurExamIndex)] = store.CurrentExam;
        }
    };

    if (s.UserMode == 1 || s.UserMode == 3) {
        if (s.PatientDataCheckType != 0 && f_PatientDataCheck(s.PatientDataCheckType) < 0) {
            examstore::ShowBox(ctx,
                               core::LangTextSave(ctx, "Form_DataExam", "Mesages", "String2040",
                                                  "The data of the patient are not complete!"),
                               MsgIcon::Warning);
            return;
        }
        ИзменитьСпискиУстановитьИндексы();
        ИзменитьСнимки();
        LogEditPermission();
        ReconcileResultFile();
        writeBack();
        store.ExamListChanged = true;
        if (env_.ОбновитьЗапросы) env_.ОбновитьЗапросы();
        if (s.UserMode == 1 && sendResult && env_.Commn_SendToAPRIS_Click) env_.Commn_SendToAPRIS_Click(*this);
        WriteDefault("Assistant", store.CurrentExam.radiographerCode);
        if (s.UserMode == 1) WriteDefault("Physician", store.CurrentExam.physicianCode);
    } else if (s.UserMode == 2) {
        ИзменитьСпискиУстановитьИндексы();
        if (!ИзменитьРезультатыАнализа()) {
            examstore::ShowBox(ctx,
                               core::LangTextSave(ctx, "Form_DataExam", "Mesages", "String2041",
                                                  "The analysis result could not be saved."),
                               MsgIcon::Critical);
            return;
        }
        writeBack();
        store.ExamListChanged = false;
        if (sendResult && env_.Commn_SendToAPRIS_Click) env_.Commn_SendToAPRIS_Click(*this);
        // The physician chosen on the card, as the result file now holds it.
        WriteDefault("Physician", CodeOf(Combo_PhysDiag, store.PhysList, store.PhysCount));
    }

    if (s.ConsoleCur == 1 && env_.state.LegacySearchOn == 1 && !store.ArchiveMode && !store.TempArchiveMode)
        core::DeleteFileForce(ctx.WorkPath + "/UXF/man.mdb");
    if (s.UserMode != 2 && s.ConsoleCur == 1 && !taken) SendExposure();
    accepted_ = true;
    Form_Unload();
    QDialog::accept();
}

void Form_DataExam::Command_Cancel_Click() {
    // The flag stays as it was at the opening: an earlier edit not yet saved is not lost.
    env_.store.ExamListChanged = examListChangedAtOpen_;
    Form_Unload();
    QDialog::reject();
}

void Form_DataExam::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    Timer_Morgalka->stop();
    const examstore::ExamStore& store = env_.store;
    if (!store.TempArchiveMode && !store.ArchiveMode && env_.settings.ConsoleCur == 1 && env_.SetRequestTimer)
        env_.SetRequestTimer(true);
}

void Form_DataExam::WriteDefault(std::string_view key, std::int32_t value) {
    platform::WriteProfileString(env_.ctx.MainIniPath, "ExamParamDefault", key, std::to_string(value),
                                 env_.ctx.codePage);
}

void Form_DataExam::SendExposure() {
    if (!env_.devices) return;
    const examstore::ExamRecord& rec = env_.store.CurrentExam;
    auto send = [&] {
        std::int32_t kv = rec.kv, mas = rec.mas, ffd = 0, filter = 0;
        exposure::SetExposureParameters(*env_.devices, rec.organNumber, rec.projectionNumber, kv, mas,
                                        rec.standCode, rec.birthYear, rec.birthMonth, ffd, filter,
                                        rec.bodyBuild);
    };
    send();
    if (core::IniGetIntSave(env_.ctx, "Generator", "UseDoubleSet", 0) == 1) {
        std::int32_t pause = core::IniGetIntSave(env_.ctx, "Generator", "SleepDoubleSet", 1000);
        if (env_.ctx.clock)
            env_.ctx.clock->Sleep(pause);
        else
            platform::SystemClock().Sleep(pause);
        send();
    }
}

void Form_DataExam::ReconcileResultFile() {
    // A physician's file left beside an edited record would be merged over the edit later.
    const core::AppContext& ctx = env_.ctx;
    const examstore::ExamRecord& rec = env_.store.CurrentExam;
    if (env_.store.ArchiveMode) return;
    std::string path = AnalysisResultFilePath(ctx, rec.ExamId);
    if (path.empty() || core::FileExists(path) < 0) return;
    if (core::DeleteFileForce(path) == 1) return;
    WriteAnalysisResultFile(ctx, rec.ExamId, AnalysisResultOfRecord(rec));
}

bool Form_DataExam::ИзменитьРезультатыАнализа() {
    const examstore::ExamStore& store = env_.store;
    if (env_.settings.UserMode == 3 || store.ArchiveMode) return true;
    examstore::AnalysisResult r;
    int code = SelectedResultCode();
    r.result = static_cast<std::uint8_t>(code < 0 ? 0 : code);
    r.referredToCode = CodeOf(Combo_OutInstit, store.DepOutList, store.DepOutCount);
    r.finalDiagCode = CodeOf(Combo_OutDiag, store.DiagList, store.DiagCount);
    std::string day = PairBox(Text_Day[1]), month = PairBox(Text_Month[1]), year = YearBox(Text_Year[1]);
    std::string hour = PairBox(Text_Hour), minute = PairBox(Text_Minute);
    Text_Day[1]->setText(Q(day));
    Text_Month[1]->setText(Q(month));
    Text_Year[1]->setText(Q(year));
    Text_Hour->setText(Q(hour));
    Text_Minute->setText(Q(minute));
    r.diagDate = examstore::FitText(day + month + year, 8);
    r.diagTime = examstore::FitText(hour + minute, 4);
    r.extraText = examstore::FitText(S(Text_add->text()), 4);
    r.physicianCode = CodeOf(Combo_PhysDiag, store.PhysList, store.PhysCount);
    r.fullMark = Check_FullRes->isChecked() ? "Full" : "    ";
    return WriteAnalysisResultFile(env_.ctx, store.CurrentExam.ExamId, r);
}

void Form_DataExam::ИзменитьСнимки() {
    examstore::ExamStore& store = env_.store;
    const core::StationSettings& s = env_.settings;
    examstore::ExamRecord& rec = store.CurrentExam;
    rec.previousPatient = Check_PreLastPac->isChecked() ? 1 : 0;
    rec.surname = core::CapitalizeWords(S(Text_SurName->text()));
    rec.firstName = core::CapitalizeWords(S(Text_Name->text()));
    rec.secondName = core::CapitalizeWords(S(Text_SekondName->text()));
    rec.birthDay = S(Text_Day[0]->text());
    rec.birthMonth = S(Text_Month[0]->text());
    rec.birthYear = S(Text_Year[0]->text());
    rec.sex = 0;
    for (int i = 0; i < 3; ++i) {
        if (Check_Sex[i]->isChecked()) {
            rec.sex = static_cast<std::uint8_t>(i);
            break;
        }
    }
    rec.contingent = Combo_Conting->currentIndex();
    rec.occupation = S(Combo_Occupation->currentText());
    rec.address = S(Combo_Adress->currentText());
    rec.telephone = S(Combo_TelephonePat->currentText());
    rec.historyNumber = core::NormalizeNumberText(S(Text_HistoryNumber->text()));
    rec.referringCode = CodeOf(Combo_InInstit, store.DepInList, store.DepInCount);
    rec.department = S(Combo_Departam->currentText());
    rec.ward = S(Text_Palat->text());
    rec.additionalData = S(Combo_AddData->currentText());
    rec.anamnesis = S(Text_ReduceHistory->text());
    rec.medicalAlerts = S(Text_MedAlerts->text());
    rec.complaints = S(Text_JalPatient->text());
    rec.supposedDiagCode = CodeOf(Combo_InDiag, store.DiagList, store.DiagCount);
    rec.requestId = S(Text_IDRequest->text());
    QString number = Label_XRayNumber->text();
    rec.imageNumber = S(number.right(4));
    rec.organNumber = НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(Combo_ObjExam->currentIndex());
    rec.projectionNumber = Combo_ViewDirect->currentIndex();
    std::uint8_t build = 0;
    if (Check_Tonik[1]->isChecked()) build = 1;
    if (Check_Tonik[2]->isChecked()) build = 2;
    if (Check_Tonik[0]->isChecked()) build = 0;
    rec.bodyBuild = build;
    std::string kv = S(Combo_kVXray->currentText());
    rec.kv = platform::IsNumeric(kv) ? WholeNumberOrZero(kv) : 0;
    std::vector<std::string> masItems;
    for (int i = 0; i < Combo_mAsXRay->count(); ++i) masItems.push_back(S(Combo_mAsXRay->itemText(i)));
    MasValue mas = MasFromText(S(Combo_mAsXRay->currentText()), s.SetGeneratorStateOn, s.MasDivBy10, masItems,
                               {rec.mas, rec.masTenths});
    rec.mas = mas.mas;
    rec.masTenths = mas.tenths;
    std::string ms = S(Combo_msXRay->currentText());
    rec.exposureMs = platform::IsNumeric(ms) ? WholeNumberOrZero(ms) : 0;
    if (Option_VertSt->isChecked()) rec.standCode = " ";
    if (Option_StBuki->isChecked()) rec.standCode = "1";
    if (Option_VertStRastr->isChecked()) rec.standCode = "2";
    if (Option_StBukiRastr->isChecked()) rec.standCode = "3";
    rec.radiographerCode = CodeOf(Combo_LaborPhys, store.LabList, store.LabCount);

    int code = SelectedResultCode();
    if (code >= 0) rec.analysisResult = static_cast<std::uint8_t>(code);
    rec.referredToCode = CodeOf(Combo_OutInstit, store.DepOutList, store.DepOutCount);
    rec.finalDiagCode = CodeOf(Combo_OutDiag, store.DiagList, store.DiagCount);
    std::string day = PairBox(Text_Day[1]), month = PairBox(Text_Month[1]), year = YearBox(Text_Year[1]);
    std::string hour = PairBox(Text_Hour), minute = PairBox(Text_Minute);
    Text_Day[1]->setText(Q(day));
    Text_Month[1]->setText(Q(month));
    Text_Year[1]->setText(Q(year));
    Text_Hour->setText(Q(hour));
    Text_Minute->setText(Q(minute));
    rec.diagDate = examstore::FitText(day + month + year, 8);
    rec.diagTime = examstore::FitText(hour + minute, 4);
    rec.extraText = S(Text_add->text());
    rec.physicianCode = CodeOf(Combo_PhysDiag, store.PhysList, store.PhysCount);
    rec.fullMark = Check_FullRes->isChecked() ? "Full" : "    ";
    rec.gammaPercent =
        std::to_string(exposure::OrganGammaDefault(env_.ctx, rec.organNumber, rec.projectionNumber));
}

void Form_DataExam::ИзменитьСпискиУстановитьИндексы() {
    core::AppContext& ctx = env_.ctx;
    const core::StationSettings& s = env_.settings;
    examstore::ExamStore& store = env_.store;
    DataCardState& st = env_.state;
    st.EditedReferrerText = S(Combo_InInstit->currentText());
    int code = SelectedResultCode();
    st.EditedResultText =
        code < 0 ? std::string()
                 : core::LangText(ctx, "Form_DataExam", "Global", "Message" + std::to_string(2001 + code));
    st.EditedFullMark = Check_FullRes->isChecked() ? "Full" : "";
    st.EditedExtraText = S(Text_add->text());

    bool authorized =
        s.UseAuthorization == 1 && !store.ArchiveMode && !store.TempArchiveMode && s.ConsoleCur == 1;
    auto path = [&](const char* name) { return ctx.WorkPath + "/Dat/" + name + ".dat"; };
    auto grow = [&](QComboBox* box, const char* name, examstore::DictionaryList& list, std::int32_t& count) {
        examstore::QtComboBox c(*box);
        examstore::ListFileSave(ctx, store, path(name), c, list, count);
        // The list comes back as the file holds it; the other box of the same list shows
        // the normal forms, which the codes are looked up by.
        bool capitals = &list != &store.PhysList && &list != &store.LabList;
        NormaliseDictionary(list, count, capitals);
    };
    auto match = [&](QComboBox* box, const char* name, const examstore::DictionaryList& list,
                     std::int32_t count) {
        examstore::QtComboBox c(*box);
        examstore::SelectComboItemByText(path(name), c, list, count);
    };
    auto byAuthor = [&](std::int32_t author, QComboBox* box, const char* name,
                        examstore::DictionaryList& list, std::int32_t& count) {
        if (!authorized) return grow(box, name, list, count);
        if (author != 1) return match(box, name, list, count);
        grow(box, name, list, count);
        platform::CopyFileTo(path(name), ctx.AppPath + "/Author/" + name + ".dat", false);
    };
    switch (s.UserMode) {
        case 1:
            byAuthor(s.DiagAuthor, Combo_OutDiag, "diag", store.DiagList, store.DiagCount);
            match(Combo_InDiag, "diag", store.DiagList, store.DiagCount);
            byAuthor(s.DepinAuthor, Combo_InInstit, "depin", store.DepInList, store.DepInCount);
            byAuthor(s.DepoutAuthor, Combo_OutInstit, "depout", store.DepOutList, store.DepOutCount);
            byAuthor(s.PhysAuthor, Combo_PhysDiag, "phys", store.PhysList, store.PhysCount);
            byAuthor(s.LabAuthor, Combo_LaborPhys, "lab", store.LabList, store.LabCount);
            break;
        case 3:
            match(Combo_InDiag, "diag", store.DiagList, store.DiagCount);
            byAuthor(s.DepinAuthor, Combo_InInstit, "depin", store.DepInList, store.DepInCount);
            byAuthor(s.LabAuthor, Combo_LaborPhys, "lab", store.LabList, store.LabCount);
            break;
        case 2:
            grow(Combo_OutDiag, "diag", store.DiagList, store.DiagCount);
            grow(Combo_OutInstit, "depout", store.DepOutList, store.DepOutCount);
            grow(Combo_PhysDiag, "phys", store.PhysList, store.PhysCount);
            break;
        default:
            break;
    }
}

}  // namespace datacard
