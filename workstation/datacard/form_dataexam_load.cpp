// The card's load: the lists, the record into the controls, and the role rules.
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

#include "core/apply_language.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "core/text_helpers.h"
#include "platform/sys/codepage.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "workstation/datacard/analysis_result_file.h"
#include "workstation/datacard/body_map_picture.h"
#include "workstation/datacard/card_rules.h"
#include "workstation/datacard/dictionary_forms.h"
#include "workstation/datacard/field_checks.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/datacard/mas_text.h"
#include "workstation/examstore/combo_box_qt.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/text_field.h"
#include "workstation/exposure/exposure_combos.h"
#include "workstation/pictures/sex_box_faces.h"

namespace datacard {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

std::string Two(int n) { return core::ZeroPad(static_cast<std::int16_t>(n), 2); }
// Three digits match the keys of the free lists, such as "Occup007"; Two serves the two-digit
// keys, dates and times.
std::string Three(int n) { return core::ZeroPad(static_cast<std::int16_t>(n), 3); }

// Expects a box that is already in order and inserts before the first greater entry, ignoring
// case. Adding "Beta" to "Alpha", "gamma" gives position 1. An equal text goes after the existing
// one, so duplicates are kept.
void AddSorted(QComboBox& box, const QString& text) {
    int at = box.count();
    for (int i = 0; i < box.count(); ++i) {
        if (QString::compare(box.itemText(i), text, Qt::CaseInsensitive) > 0) {
            at = i;
            break;
        }
    }
    box.insertItem(at, text);
}

// The same value is used for red, green and blue: 0 is black, and higher values give a lighter
// grey.
void Colour(QWidget* w, int grey) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, QColor(grey, grey, grey));
    w->setPalette(p);
}

}  // namespace

// The order of the calls matters: the lists are filled first, then the record selects entries in
// them, then the rules close what this user may not change. The blink timer starts when all this
// is done.
void Form_DataExam::Form_Load() {
    core::AppContext& ctx = env_.ctx;
    const core::StationSettings& s = env_.settings;
    examstore::ExamStore& store = env_.store;
    // Taken before anything else runs, so it holds the flag as it was when the card was opened.
    examListChangedAtOpen_ = store.ExamListChanged;
    core::ApplyLanguage(ctx, *this);
    pictures::ShowSexBoxPictures(ctx.AppPath, Check_Sex);

    Check_PreLastPac->setText(QString());
    std::string icon = ctx.AppPath + "/ICO/" + ctx.LangCode + "/Previos_pat.bmp";
    if (core::FileExists(icon) > 0)
        Check_PreLastPac->setIcon(QIcon(QString::fromStdString(platform::ResolvePath(icon).string())));
    ПостроитьКонтролыOrganAutomatic();
    Command_ListRequest->setIcon(Command_FindUXFPatient->icon());

    if (s.UseRegistrarRequest) {
        Command_ListRequest->show();
        Text_IDRequest->show();
        Commn_SendToAPRIS->show();
        std::string answer = core::TrimAtControl(core::IniGetStr(ctx, "Network", "AnsButCaption", ""));
        // The caption is "->" followed by AnsButCaption, or by the built-in name for this request
        // type when that setting is empty. Types other than 0 and 1 keep the text the button
        // already has.
        if (s.RequestType == 1) Commn_SendToAPRIS->setText(Q("->" + (answer.empty() ? "TurboMed" : answer)));
        if (s.RequestType == 0) Commn_SendToAPRIS->setText(Q("->" + (answer.empty() ? "APRIS" : answer)));
        // Has to follow the show() above, which would otherwise bring the button back.
        if (core::IniGetInt(ctx, "Network", "HideRequestButton", 0) == 1) Commn_SendToAPRIS->hide();
        if (s.RequestType == 2) {
            Commn_SendToAPRIS->hide();
            Text_IDRequest->setEnabled(true);
        }
        if (env_.SetRequestTimer) env_.SetRequestTimer(false);
    } else {
        Command_ListRequest->hide();
        Text_IDRequest->hide();
        Commn_SendToAPRIS->hide();
    }
    Commn_SendToDICOMServer->setVisible(s.UseDICOMRequest == 1);

    // UseUXFBase is read only when ConsoleCur is 1; otherwise the search counts as off, whatever
    // the ini says.
    env_.state.LegacySearchOn = s.ConsoleCur == 1 ? core::IniGetInt(ctx, "MAIN", "UseUXFBase", 0) : 0;
    if (env_.state.LegacySearchOn == 1 && !store.ArchiveMode && !store.TempArchiveMode) {
        // Narrowed for the search button beside it, but never below what its caption needs.
        Label_HistoryNumber->setFixedWidth(std::max(1455 / 15, Label_HistoryNumber->sizeHint().width()));
        Command_FindUXFPatient->show();
    }

    УстановитьFont();
    СоздатьКомбоИсследования();
    СоздатьКомбоПрочие();
    СоздатьСписки();
    ЗагрузитьДанные();
    // ЗагрузитьДанные opens all three frames, so the rules have to come after it or their locks
    // would be undone.
    ApplyRules();
    // The copy is taken after the load because ЗагрузитьДанные may correct the record itself, for
    // example a bodyBuild above 2. Taken earlier, it would differ from the record before the user
    // had changed anything.
    atOpen_ = store.CurrentExam;
    WarningBlinkCount = 0;
    Timer_Morgalka->start();
}

// Collects the station and exam state, lets CardRules decide and applies the answer. For the
// frames it can only lock; unlocking is left to the _True methods, so a call without a fresh load
// keeps earlier locks.
void Form_DataExam::ApplyRules() {
    CardRuleInput in;
    in.userMode = env_.settings.UserMode;
    in.imageTaken = env_.store.CurrentExam.imageTaken == 1;
    in.archiveMode = env_.store.ArchiveMode;
    in.tempArchiveMode = env_.store.TempArchiveMode;
    in.examLockedElsewhere = env_.ExamLockedElsewhere;
    in.readOnlyMode = env_.settings.ReadOnlyMode;
    CardState st = CardRules(in);
    if (!st.patientOpen) Frame_PatientEnabled_False();
    if (!st.xrayOpen) Frame_XRayEnabled_False();
    if (!st.analysisOpen) Frame_AnalusisResultEnabled_False();
    Check_PreLastPac->setEnabled(st.preLastPacEnabled);
    Command_CanReplasePac->setEnabled(st.canReplacePacEnabled);
    Command_OK->setEnabled(st.okEnabled);
    Picture3->setEnabled(st.bodyMapEnabled);
    // Comes after Frame_AnalusisResultEnabled_False, which switches this box off as well, so the
    // value from CardRules is the last one set.
    Check_FullRes->setEnabled(st.fullResEnabled);
    if (st.setFrameXRay) УстановитьFrame_XRay();
    Command_OK->setVisible(st.okVisible);
}

void Form_DataExam::Frame_PatientEnabled_True() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{Frame_Patient, Command_FindUXFPatient, Command_ListRequest,
                                         Check_Sex[0], Check_Sex[1], Check_Sex[2]})
        w->setEnabled(true);
    for (QWidget* l : std::initializer_list<QWidget*>{
             Label_SurName, Label_Name, Label_SecondName, Label_BirstDate, Label_Occupation, Label_Address,
             Label_Telephone, Label9, Label_Cont, Label_HistoryNumber, Label_Depart, Label_InInstit,
             Label_PalDep, Label_AddData, Label_MedAlerts, Label_JalPat, Label_ReduceAnamnez, Label_InDiagn,
             Line1})
        Colour(l, 0);
}

// The widgets and labels must be the same as in Frame_PatientEnabled_True. One that is missing
// there would stay locked or grey when the next record is loaded.
void Form_DataExam::Frame_PatientEnabled_False() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{Frame_Patient, Command_FindUXFPatient, Command_ListRequest,
                                         Check_Sex[0], Check_Sex[1], Check_Sex[2]})
        w->setEnabled(false);
    for (QWidget* l : std::initializer_list<QWidget*>{
             Label_SurName, Label_Name, Label_SecondName, Label_BirstDate, Label_Occupation, Label_Address,
             Label_Telephone, Label9, Label_Cont, Label_HistoryNumber, Label_Depart, Label_InInstit,
             Label_PalDep, Label_AddData, Label_MedAlerts, Label_JalPat, Label_ReduceAnamnez, Label_InDiagn,
             Line1})
        Colour(l, 96);
}

namespace {
// Both X-ray methods go through this one list, so a label added here is greyed and restored alike.
template <class F>
void XRayLabels(Form_DataExam& f, F&& fn) {
    for (QWidget* l : std::initializer_list<QWidget*>{f.Label_IDFrame, f.Label_XRayNumber, f.Label2, f.Label3,
                                                      f.Label4, f.Label_XRayMake, f.Label_XRayDate,
                                                      f.Label_XRayTime, f.Label_LaborPhysc})
        fn(l);
}
}  // namespace

void Form_DataExam::Frame_XRayEnabled_True() {
    // Frame_XRayEnabled_False leaves the frame itself enabled, which is why the stand options are
    // switched one by one in both methods.
    Frame_XRay->setEnabled(true);
    for (QRadioButton* o : {Option_VertSt, Option_StBuki, Option_VertStRastr, Option_StBukiRastr})
        o->setEnabled(true);
    XRayLabels(*this, [](QWidget* l) { Colour(l, 0); });
}

void Form_DataExam::Frame_XRayEnabled_False() {
    // The lists and the body map stay usable; only the stand options are locked.
    for (QRadioButton* o : {Option_VertSt, Option_StBuki, Option_VertStRastr, Option_StBukiRastr})
        o->setEnabled(false);
    XRayLabels(*this, [](QWidget* l) { Colour(l, 96); });
}

void Form_DataExam::Frame_AnalusisResultEnabled_True() {
    Frame_AnalusisResult->setEnabled(true);
    for (QRadioButton* o : ResultOptions()) o->setEnabled(true);
    Check_FullRes->setEnabled(true);
    Text_add->setEnabled(true);
    for (QWidget* l : std::initializer_list<QWidget*>{Label_OutInstit, Label_OutDiagn, Label_DiagnDate,
                                                      Label_DiagnPhysc, Line3})
        Colour(l, 0);
}

void Form_DataExam::Frame_AnalusisResultEnabled_False() {
    Frame_AnalusisResult->setEnabled(false);
    for (QRadioButton* o : ResultOptions()) o->setEnabled(false);
    Check_FullRes->setEnabled(false);
    Text_add->setEnabled(false);
    for (QWidget* l :
         std::initializer_list<QWidget*>{Label_OutInstit, Label_OutDiagn, Label_DiagnDate, Label_DiagnPhysc})
        Colour(l, 96);
    // The line gets a darker grey than the labels, so it is coloured apart from their list. The
    // _True method sets it back to black with them.
    Colour(Line3, 64);
}

void Form_DataExam::Option_ViewDirect_Click(int index) {
    // The option's index is also the position in the list. An option beyond the end of the list
    // changes nothing.
    if (Combo_ViewDirect->count() > index) Combo_ViewDirect->setCurrentIndex(index);
}

void Form_DataExam::СоздатьКомбоИсследования() {
    exposure::ExposurePanel panel;
    panel.Combo_ObjExam = Combo_ObjExam;
    panel.Combo_ViewDirect = Combo_ViewDirect;
    // Filling the lists is no choice; the record's choice follows in ЗагрузитьДанные.
    const QSignalBlocker exams(Combo_ObjExam), views(Combo_ViewDirect);
    const exposure::ExamCatalogue& c = env_.catalogue.catalogue;
    exposure::СоздатьКомбоИсследования(c, panel);
    Option_ViewDirect[0]->setText(Q(examstore::UnknownEntryText));
    // There are ten options, and number 0 is the unknown entry. With a ProjectionCount of 4,
    // options 1 to 4 get captions and 5 to 9 are disabled.
    for (int p = 1; p < 10; ++p) {
        if (p <= c.ProjectionCount) {
            Option_ViewDirect[p]->setText(Q(core::TrimAtControl(c.ProjectionCaptions[p])));
        } else {
            Option_ViewDirect[p]->setEnabled(false);
            Option_ViewDirect[p]->setText("not used");
        }
    }
}

void Form_DataExam::СоздатьКомбоПрочие() {
    const core::AppContext& ctx = env_.ctx;
    for (QComboBox* c : {Combo_Occupation, Combo_AddData, Combo_kVXray, Combo_mAsXRay, Combo_msXRay,
                         Combo_Conting, Combo_Adress, Combo_TelephonePat, Combo_Departam})
        c->clear();
    exposure::ExposurePanel panel;
    panel.Combo_kVXray = Combo_kVXray;
    panel.Combo_mAsXRay = Combo_mAsXRay;
    exposure::СоздатьКомбоПрочие(ctx, env_.settings, env_.catalogue.tables, panel);

    std::int32_t ms = core::IniGetInt(ctx, "TimeExp_Ind", "TimeExp_IndNum", -1);
    // A missing count reads as -1 and the loop does not run. The limit of 100 fits the two-digit
    // suffix: a count of 3 reads TimeExp_Ind00 to TimeExp_Ind02.
    for (std::int32_t i = 0; i < ms && i < 100; ++i)
        Combo_msXRay->addItem(Q(core::IniGetStrSave(ctx, "TimeExp_Ind", "TimeExp_Ind" + Two(i), "")));

    // One row for each list whose entries stand directly in the ini: the section, the key with the
    // count, the prefix of the numbered keys, the box to fill and whether it is sorted.
    struct FreeList {
        const char* section;
        const char* countKey;
        const char* prefix;
        QComboBox* box;
        bool sorted;
    };
    const FreeList lists[] = {
        {"Occupations", "OccupNum", "Occup", Combo_Occupation, true},
        {"AddData", "AddDataNum", "AddData", Combo_AddData, true},
        {"Address", "AddressNum", "Address", Combo_Adress, false},
        {"Telephone", "TelephoneNum", "Telephone", Combo_TelephonePat, false},
        {"Department", "DepartmentNum", "Department", Combo_Departam, false},
    };
    for (const FreeList& l : lists) {
        std::int32_t count = core::IniGetInt(ctx, l.section, l.countKey, -1);
        // Three digits allow the numbers 000 to 999. The count covers numbers, not filled entries,
        // so a gap uses one up: with a count of 3 and an empty 001, entries 000 and 002 are added.
        for (std::int32_t i = 0; i < count && i < 1000; ++i) {
            std::string v = core::IniGetStr(ctx, l.section, std::string(l.prefix) + Three(i), "");
            if (v.empty()) continue;
            if (l.sorted)
                AddSorted(*l.box, Q(v));
            else
                l.box->addItem(Q(v));
        }
        // Qt makes the first item added to an empty box the current one. Without this line the
        // first list entry would stand on the card as if it were the patient's.
        l.box->setEditText(QString());
    }
    // Each entry's position equals its number, "00" at 0 to "99" at 99.
    for (int i = 0; i < 100; ++i) Combo_Conting->addItem(Q(Two(i)));
    for (QComboBox* c : {Combo_kVXray, Combo_mAsXRay, Combo_msXRay}) c->setEditText(QString());
}

void Form_DataExam::СоздатьСписки() {
    core::AppContext& ctx = env_.ctx;
    examstore::ExamStore& store = env_.store;
    // list and count refer to the lists in the store, so loading and normalising here changes what
    // the rest of the card looks codes up in. capitals selects the normal form, and sorted affects
    // the boxes alone, not the order of the list.
    struct Dict {
        const char* name;
        const char* promptKey;
        examstore::DictionaryList& list;
        std::int32_t& count;
        std::vector<QComboBox*> boxes;
        bool capitals;
        bool sorted;
    };
    Dict dicts[] = {
        {"diag", "String2017", store.DiagList, store.DiagCount, {Combo_InDiag, Combo_OutDiag}, true, true},
        {"depin", "String2018", store.DepInList, store.DepInCount, {Combo_InInstit}, true, true},
        {"depout", "String2019", store.DepOutList, store.DepOutCount, {Combo_OutInstit}, true, true},
        {"phys", "String2020", store.PhysList, store.PhysCount, {Combo_PhysDiag}, false, false},
        {"lab", "String2021", store.LabList, store.LabCount, {Combo_LaborPhys}, false, false},
    };
    for (Dict& d : dicts) {
        std::string prompt = core::LangText(ctx, "Form_DataExam", "Mesages", d.promptKey);
        std::string path = ctx.WorkPath + "/Dat/" + d.name + ".dat";
        // User mode 2 does not read the file here and starts from the list already in the store.
        if (env_.settings.UserMode != 2) {
            std::int32_t result = 0;
            examstore::ListFileLoad(ctx, store, path, prompt, d.list, d.count, result);
        }
        for (QComboBox* b : d.boxes) b->clear();
        // The offered entries in their normal forms; the box's texts must equal the list's,
        // or a chosen entry would not be found again at OK.
        NormaliseDictionary(d.list, d.count, d.capitals);
        // Entry 0 is the unknown entry and is put on top further down. Both count and size limit
        // the loop, so a count larger than the list cannot lead past its end.
        for (std::int32_t i = 1; i < d.count && i < std::int32_t(d.list.size()); ++i) {
            const examstore::DictionaryRecord& e = d.list[std::size_t(i)];
            std::string normal = core::TrimAtControl(e.text);
            // An entry with another flag is not offered but stays in the list, so the positions of
            // the entries after it do not shift.
            if (normal.empty() || e.flag != 1) continue;
            for (QComboBox* b : d.boxes) {
                if (d.sorted)
                    AddSorted(*b, Q(normal));
                else
                    b->addItem(Q(normal));
            }
        }
        // The unknown entry is made on the freshly read file, which then replaces the list.
        examstore::EnsureListUnknownEntry(ctx, store, path, d.list, d.count);
        // The list has just been replaced from the file, so the normal forms made above are gone
        // and must be made again to match the boxes.
        NormaliseDictionary(d.list, d.count, d.capitals);
        if (!d.list.empty())
            d.list[0].text =
                examstore::FitText(examstore::UnknownEntryText, examstore::kDictionaryTextLength);
        for (QComboBox* b : d.boxes) {
            // Inserted after the sorted entries; put in first, it could end up below entries that
            // sort before it. The index -1 then leaves the box without a choice until the record
            // is shown.
            b->insertItem(0, Q(examstore::UnknownEntryText));
            b->setCurrentIndex(-1);
        }
    }
}

// Puts store.CurrentExam into the controls. It first opens all three frames, so locks left from an
// earlier record do not remain; the caller has to apply the rules afterwards.
void Form_DataExam::ЗагрузитьДанные() {
    core::AppContext& ctx = env_.ctx;
    examstore::ExamStore& store = env_.store;
    examstore::ExamRecord& rec = store.CurrentExam;
    Frame_PatientEnabled_True();
    Frame_XRayEnabled_True();
    Frame_AnalusisResultEnabled_True();

    CopyPatient(rec);
    Text_IDRequest->setText(Q(rec.requestId));
    Check_PreLastPac->setChecked(false);

    auto caption = [&](const char* key) { return core::LangText(ctx, "Form_DataExam", "Captions", key); };
    Label_IDFrame->setText(Q(caption("Caption2002") + " " + rec.ExamId));
    Label_XRayNumber->setText(Q(caption("Caption2001") + " " + rec.imageNumber));

    // An organ number is not a position in the list, so it is looked up first. The projection
    // number below is used as the position directly.
    Combo_ObjExam->setCurrentIndex(НайтиИндексСпискаПоНомеруОрганаFindIndexWOrgan(rec.organNumber));
    // An empty list gets no choice, and a number outside the list falls back to entry 0. With 5
    // entries, 3 selects position 3, while 7 or -1 selects 0.
    if (Combo_ViewDirect->count() == 0)
        Combo_ViewDirect->setCurrentIndex(-1);
    else if (rec.projectionNumber >= 0 && rec.projectionNumber < Combo_ViewDirect->count())
        Combo_ViewDirect->setCurrentIndex(rec.projectionNumber);
    else
        Combo_ViewDirect->setCurrentIndex(0);
    int view = Combo_ViewDirect->currentIndex();
    // Keeps the option buttons in step with the list. The list may be longer than the ten options,
    // and then no option is checked for the later positions.
    if (view >= 0 && view < 10) Option_ViewDirect[view]->setChecked(true);

    // Corrects the record itself and not just the display, because the value is used as an index
    // into Check_Tonik right below.
    if (rec.bodyBuild > 2) rec.bodyBuild = 0;
    Check_Tonik[rec.bodyBuild]->setChecked(true);
    // setChecked does not emit clicked, so the click handler is called by hand.
    Check_Tonik_Click(rec.bodyBuild);
    // A zero is shown as an empty box. Timer_Morgalka_Timer relies on this: it looks for empty kV
    // and mAs texts, and a "0" would stop the warning.
    Combo_kVXray->setEditText(rec.kv == 0 ? QString() : QString::number(rec.kv));
    Combo_mAsXRay->setEditText(Q(MasLoadText(rec.mas, rec.masTenths)));
    Combo_msXRay->setEditText(rec.exposureMs == 0 ? QString() : QString::number(rec.exposureMs));
    // Codes "1", "2" and "3" each have their option; an empty or unknown code selects
    // Option_VertSt.
    if (rec.standCode == "1")
        Option_StBuki->setChecked(true);
    else if (rec.standCode == "2")
        Option_VertStRastr->setChecked(true);
    else if (rec.standCode == "3")
        Option_StBukiRastr->setChecked(true);
    else
        Option_VertSt->setChecked(true);

    if (rec.imageTaken == 1) {
        Label_XRayMake->setText(Q(caption("Caption2003")));
        // The pieces are cut at fixed places, and substr throws when it starts beyond the end, so
        // the text is first brought to 8 characters. "05032021" gives day 05, month 03 and year
        // 2021.
        std::string d = examstore::FitText(rec.xrayDate, 8);
        std::string dd = d.substr(0, 2), mm = d.substr(2, 2);
        if (platform::IsNumeric(dd) && platform::IsNumeric(mm))
            Label_XRayDate->setText(
                Q(caption("Caption2004") + " " + PairText(dd) + "." + PairText(mm) + "." + d.substr(4, 4)));
        std::string t = examstore::FitText(rec.xrayTime, 8);
        bool numeric = true;
        // Four pairs of digits are expected: "14253007" is split into 14, 25, 30 and 07, with the
        // last pair shown after the comma. One pair that is not a number leaves the label
        // unchanged.
        for (int i = 0; i < 4; ++i) numeric = numeric && platform::IsNumeric(t.substr(std::size_t(2 * i), 2));
        if (numeric)
            Label_XRayTime->setText(Q(caption("Caption2005") + " " + PairText(t.substr(0, 2)) + ":" +
                                      PairText(t.substr(2, 2)) + ":" + PairText(t.substr(4, 2)) + "," +
                                      PairText(t.substr(6, 2))));
    } else {
        // Without an image the date and time labels show their captions alone, so no values of an
        // earlier record remain.
        Label_XRayMake->setText(Q(caption("Caption2007")));
        Label_XRayDate->setText(Q(caption("Caption2004")));
        Label_XRayTime->setText(Q(caption("Caption2005")));
    }
    examstore::QtComboBox lab(*Combo_LaborPhys);
    examstore::ShowListEntryInCombo(ctx, lab, store.LabList, store.LabCount, rec.radiographerCode);

    LoadAnalysisResult();
    // Called after the record's own organ and projection have been selected, so what it sets for a
    // card from the worklist is not overwritten by them.
    if (env_.CardFromWorklist) УстановитьОрганПроекцию();
}

// The result file of the exam takes precedence; without one, the result is built from the fields
// of the exam record.
void Form_DataExam::LoadAnalysisResult() {
    core::AppContext& ctx = env_.ctx;
    examstore::ExamStore& store = env_.store;
    std::optional<examstore::AnalysisResult> file = ReadAnalysisResultFile(ctx, store.CurrentExam.ExamId);
    examstore::AnalysisResult r = file ? *file : AnalysisResultOfRecord(store.CurrentExam);
    // Has to come before the date, time and full mark are filled in. For codes 1 to 5 it runs
    // ResultOption_Click, which enters the current time and a default mark; the stored values
    // below then replace them. A result above 5 counts as 0.
    SelectResultOption(r.result <= 5 ? r.result : 0);
    examstore::QtComboBox phys(*Combo_PhysDiag), out(*Combo_OutInstit), diag(*Combo_OutDiag);
    examstore::ShowListEntryInCombo(ctx, phys, store.PhysList, store.PhysCount, r.physicianCode);
    examstore::ShowListEntryInCombo(ctx, out, store.DepOutList, store.DepOutCount, r.referredToCode);
    examstore::ShowListEntryInCombo(ctx, diag, store.DiagList, store.DiagCount, r.finalDiagCode);
    std::string date = examstore::FitText(r.diagDate, 8), time = examstore::FitText(r.diagTime, 4);
    Text_Day[1]->setText(Q(PairText(date.substr(0, 2))));
    Text_Month[1]->setText(Q(PairText(date.substr(2, 2))));
    Text_Year[1]->setText(Q(core::TrimAtControl(date.substr(4, 4))));
    Text_Hour->setText(Q(PairText(time.substr(0, 2))));
    Text_Minute->setText(Q(PairText(time.substr(2, 2))));
    Text_add->setText(Q(r.extraText));
    Check_FullRes->setChecked(core::TrimAtControl(r.fullMark) == "Full");

    // The preset physician never replaces one a physician has stored in the result file.
    int shownResult = r.result <= 5 ? r.result : 0;
    // A preset is offered only when there is no result file, no result is chosen and the user mode
    // is not 3. The number 0, also the default for a missing setting, means no preset.
    if (!file && shownResult == 0 && env_.settings.UserMode != 3) {
        std::int32_t p = core::IniGetIntSave(ctx, "ExamParamDefault", "Physician", 0);
        if (p > 0 && p < Combo_PhysDiag->count())
            examstore::ShowListEntryInCombo(ctx, phys, store.PhysList, store.PhysCount, p);
    }
}

// Checks the option and then runs its click handler by hand, since setChecked does not emit
// clicked. Codes outside 0 to 5 become 0, so the index stays within the six options.
void Form_DataExam::SelectResultOption(int code) {
    auto options = ResultOptions();
    if (code < 0 || code > 5) code = 0;
    options[std::size_t(code)]->setChecked(true);
    ResultOption_Click(code);
}

// The reverse of SelectResultOption: the position of the checked option is the code. It gives -1
// when none is checked, which callers must tell apart from code 0.
int Form_DataExam::SelectedResultCode() const {
    auto options = ResultOptions();
    for (int code = 0; code < 6; ++code)
        if (options[std::size_t(code)]->isChecked()) return code;
    return -1;
}

void Form_DataExam::ResultOption_Click(int code) {
    // Code 0 leaves the date and time boxes as they are; any other result is stamped with the
    // current moment.
    if (code >= 1) ВписатьТекущиеДатуВремя();
    // Each code has its own default for the full mark, so code 3 reads "FullResConc3". Choosing a
    // result replaces a tick set by hand earlier, and a missing setting clears it.
    std::int32_t full = core::IniGetIntSave(env_.ctx, "Archive", "FullResConc" + std::to_string(code), 0);
    Check_FullRes->setChecked(full == 1);
    OkAgain();
}

void Form_DataExam::ВписатьТекущиеДатуВремя() {
    // The clock of the context is used when there is one, otherwise the system clock. It is read
    // once, so all five boxes show the same moment even when midnight passes in between.
    platform::LocalTime t = env_.ctx.clock ? env_.ctx.clock->Now() : platform::SystemClock().Now();
    Text_Day[1]->setText(Q(Two(t.day)));
    Text_Month[1]->setText(Q(Two(t.month)));
    Text_Year[1]->setText(QString::number(t.year));
    Text_Hour->setText(Q(Two(t.hour)));
    Text_Minute->setText(Q(Two(t.minute)));
}

}  // namespace datacard
