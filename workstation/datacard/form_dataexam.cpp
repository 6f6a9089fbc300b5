#include "workstation/datacard/form_dataexam.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "workstation/pictures/button_pictures.h"

namespace datacard {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

template <class W>
W* Make(QWidget* parent, const char* name, const char* caption = nullptr) {
    auto* w = new W(parent);
    w->setObjectName(U(name));
    if constexpr (requires { w->setText(QString()); }) {
        if (caption) w->setText(U(caption));
    }
    return w;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, bool editable) {
    auto* c = Make<QComboBox>(parent, name);
    c->setEditable(editable);
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const char* title) {
    auto* g = new QGroupBox(U(title), parent);
    g->setObjectName(U(name));
    return g;
}

QFrame* MakeLine(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(U(name));
    f->setFrameShape(QFrame::HLine);
    return f;
}

}  // namespace

Form_DataExam::Form_DataExam(DataCardEnv env, QWidget* parent) : QDialog(parent), env_(std::move(env)) {
    setObjectName("Form_DataExam");
    setWindowTitle(U("Данные снимка"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(16695 / 15, 10320 / 15);
    setModal(true);
    QFont f(U("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    setFont(f);
    BuildControls();
    ConnectHandlers();
}

Form_DataExam::~Form_DataExam() = default;

void Form_DataExam::BuildControls() {
    // Patient frame.
    Frame_Patient = MakeFrame(this, "Frame_Patient", "Пациент");
    auto* pg = new QGridLayout(Frame_Patient);
    int row = 0;
    auto addRow = [&](QGroupBox* frame, QGridLayout* grid, QLabel* label, QWidget* field,
                      QWidget* extra = nullptr) {
        (void)frame;
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, extra ? 1 : 3);
        if (extra) grid->addWidget(extra, row, 2, 1, 2);
        ++row;
    };
    QWidget* P = Frame_Patient;
    Label_SurName = Make<QLabel>(P, "Label_SurName", "Фамилия");
    Text_SurName = Make<QLineEdit>(P, "Text_SurName");
    addRow(Frame_Patient, pg, Label_SurName, Text_SurName);
    Label_Name = Make<QLabel>(P, "Label_Name", "Имя");
    Text_Name = Make<QLineEdit>(P, "Text_Name");
    addRow(Frame_Patient, pg, Label_Name, Text_Name);
    Label_SecondName = Make<QLabel>(P, "Label_SecondName", "Отчество");
    Text_SekondName = Make<QLineEdit>(P, "Text_SekondName");
    addRow(Frame_Patient, pg, Label_SecondName, Text_SekondName);

    Label_BirstDate = Make<QLabel>(P, "Label_BirstDate", "Дата рождения");
    auto* birth = new QWidget(P);
    auto* bl = new QHBoxLayout(birth);
    bl->setContentsMargins(0, 0, 0, 0);
    Text_Day[0] = Make<QLineEdit>(birth, "Text_Day(0)");
    Text_Month[0] = Make<QLineEdit>(birth, "Text_Month(0)");
    Text_Year[0] = Make<QLineEdit>(birth, "Text_Year(0)");
    for (QLineEdit* e : {Text_Day[0], Text_Month[0], Text_Year[0]}) bl->addWidget(e);
    Label9 = Make<QLabel>(P, "Label9", "Пол");
    bl->addWidget(Label9);
    static const char* sexNames[3] = {"Check_Sex(0)", "Check_Sex(1)", "Check_Sex(2)"};
    static const char* sexCaptions[3] = {"?", "Ж", "М"};
    for (int i = 0; i < 3; ++i) {
        Check_Sex[i] = Make<QCheckBox>(birth, sexNames[i], sexCaptions[i]);
        bl->addWidget(Check_Sex[i]);
    }
    addRow(Frame_Patient, pg, Label_BirstDate, birth);

    Label_Cont = Make<QLabel>(P, "Label_Cont", "Контингент");
    Combo_Conting = MakeCombo(P, "Combo_Conting", false);
    for (int i = 0; i <= 9; ++i) Combo_Conting->addItem(QString::number(i));
    addRow(Frame_Patient, pg, Label_Cont, Combo_Conting);
    Label_Occupation = Make<QLabel>(P, "Label_Occupation", "Профессия");
    Combo_Occupation = MakeCombo(P, "Combo_Occupation", true);
    addRow(Frame_Patient, pg, Label_Occupation, Combo_Occupation);
    Label_Address = Make<QLabel>(P, "Label_Address", "Адрес");
    Combo_Adress = MakeCombo(P, "Combo_Adress", true);
    addRow(Frame_Patient, pg, Label_Address, Combo_Adress);
    Label_Telephone = Make<QLabel>(P, "Label_Telephone", "Телефон");
    Combo_TelephonePat = MakeCombo(P, "Combo_TelephonePat", true);
    addRow(Frame_Patient, pg, Label_Telephone, Combo_TelephonePat);
    Label_HistoryNumber = Make<QLabel>(P, "Label_HistoryNumber", "№ истории болезни");
    Text_HistoryNumber = Make<QLineEdit>(P, "Text_HistoryNumber");
    Command_FindUXFPatient = Make<QPushButton>(P, "Command_FindUXFPatient");
    // Its picture is also the request button's (the card's load hands it on).
    Command_FindUXFPatient->setIcon(QIcon(QPixmap::fromImage(pictures::SearchFace(20))));
    Command_FindUXFPatient->hide();
    addRow(Frame_Patient, pg, Label_HistoryNumber, Text_HistoryNumber, Command_FindUXFPatient);
    Label_InInstit = Make<QLabel>(P, "Label_InInstit", "Направлен из");
    Combo_InInstit = MakeCombo(P, "Combo_InInstit", true);
    addRow(Frame_Patient, pg, Label_InInstit, Combo_InInstit);
    Label_Depart = Make<QLabel>(P, "Label_Depart", "Отделение");
    Combo_Departam = MakeCombo(P, "Combo_Departam", true);
    addRow(Frame_Patient, pg, Label_Depart, Combo_Departam);
    Label_PalDep = Make<QLabel>(P, "Label_PalDep", "Палата");
    Text_Palat = Make<QLineEdit>(P, "Text_Palat");
    addRow(Frame_Patient, pg, Label_PalDep, Text_Palat);
    Label_AddData = Make<QLabel>(P, "Label_AddData", "Доп. данные");
    Combo_AddData = MakeCombo(P, "Combo_AddData", true);
    addRow(Frame_Patient, pg, Label_AddData, Combo_AddData);
    Line1 = MakeLine(P, "Line1");
    pg->addWidget(Line1, row++, 0, 1, 4);
    Label_ReduceAnamnez = Make<QLabel>(P, "Label_ReduceAnamnez", "Краткий анамнез");
    Text_ReduceHistory = Make<QLineEdit>(P, "Text_ReduceHistory");
    addRow(Frame_Patient, pg, Label_ReduceAnamnez, Text_ReduceHistory);
    Label_MedAlerts = Make<QLabel>(P, "Label_MedAlerts", "Предупреждения");
    Text_MedAlerts = Make<QLineEdit>(P, "Text_MedAlerts");
    addRow(Frame_Patient, pg, Label_MedAlerts, Text_MedAlerts);
    Label_JalPat = Make<QLabel>(P, "Label_JalPat", "Жалобы");
    Text_JalPatient = Make<QLineEdit>(P, "Text_JalPatient");
    addRow(Frame_Patient, pg, Label_JalPat, Text_JalPatient);
    Label_InDiagn = Make<QLabel>(P, "Label_InDiagn", "Предварительный диагноз");
    Combo_InDiag = MakeCombo(P, "Combo_InDiag", false);
    addRow(Frame_Patient, pg, Label_InDiagn, Combo_InDiag);
    auto* req = new QWidget(P);
    auto* rl = new QHBoxLayout(req);
    rl->setContentsMargins(0, 0, 0, 0);
    Command_ListRequest = Make<QPushButton>(req, "Command_ListRequest");
    Text_IDRequest = Make<QLineEdit>(req, "Text_IDRequest");
    Text_IDRequest->setEnabled(false);
    Check_PreLastPac = Make<QCheckBox>(req, "Check_PreLastPac");
    Command_CanReplasePac = Make<QPushButton>(req, "Command_CanReplasePac");
    Command_CanReplasePac->setToolTip(U("Разрешение правки данных пациента"));
    for (QWidget* w : std::initializer_list<QWidget*>{Command_ListRequest, Text_IDRequest, Check_PreLastPac,
                                                      Command_CanReplasePac})
        rl->addWidget(w);
    pg->addWidget(req, row++, 0, 1, 4);

    // X-ray frame.
    Frame_XRay = MakeFrame(this, "Frame_XRay", "Снимок");
    QWidget* X = Frame_XRay;
    auto* xg = new QGridLayout(Frame_XRay);
    row = 0;
    Label_IDFrame = Make<QLabel>(X, "Label_IDFrame");
    Label_XRayNumber = Make<QLabel>(X, "Label_XRayNumber");
    xg->addWidget(Label_IDFrame, row, 0, 1, 2);
    xg->addWidget(Label_XRayNumber, row++, 2, 1, 2);
    Label_XRayMake = Make<QLabel>(X, "Label_XRayMake");
    Label_XRayDate = Make<QLabel>(X, "Label_XRayDate");
    Label_XRayTime = Make<QLabel>(X, "Label_XRayTime");
    xg->addWidget(Label_XRayMake, row, 0);
    xg->addWidget(Label_XRayDate, row, 1, 1, 2);
    xg->addWidget(Label_XRayTime, row++, 3);
    Picture3 = new QWidget(X);
    Picture3->setObjectName("Picture3");
    Picture3->setMinimumSize(120, 160);
    xg->addWidget(Picture3, row, 0, 4, 1);
    Combo_ObjExam = MakeCombo(X, "Combo_ObjExam", false);
    xg->addWidget(Combo_ObjExam, row++, 1, 1, 3);
    Combo_ViewDirect = MakeCombo(X, "Combo_ViewDirect", false);
    Combo_ViewDirect->hide();
    Frame_Projection = MakeFrame(X, "Frame_Projection", "Проекция");
    auto* proj = new QGridLayout(Frame_Projection);
    auto* projGroup = new QButtonGroup(this);
    for (int i = 0; i < 10; ++i) {
        std::string name = "Option_ViewDirect(" + std::to_string(i) + ")";
        Option_ViewDirect[i] = Make<QRadioButton>(Frame_Projection, name.c_str());
        projGroup->addButton(Option_ViewDirect[i], i);
        proj->addWidget(Option_ViewDirect[i], i / 2, i % 2);
    }
    xg->addWidget(Frame_Projection, row++, 1, 1, 3);
    auto* build = new QWidget(X);
    auto* buildLayout = new QHBoxLayout(build);
    buildLayout->setContentsMargins(0, 0, 0, 0);
    auto* buildGroup = new QButtonGroup(this);
    static const char* tonikNames[3] = {"Check_Tonik(0)", "Check_Tonik(1)", "Check_Tonik(2)"};
    for (int i = 0; i < 3; ++i) {
        Check_Tonik[i] = Make<QCheckBox>(build, tonikNames[i]);
        buildGroup->addButton(Check_Tonik[i], i);
        buildLayout->addWidget(Check_Tonik[i]);
    }
    xg->addWidget(build, row++, 1, 1, 3);
    Label2 = Make<QLabel>(X, "Label2", "kV");
    Label3 = Make<QLabel>(X, "Label3", "mAs");
    Label4 = Make<QLabel>(X, "Label4", "ms");
    Combo_kVXray = MakeCombo(X, "Combo_kVXray", true);
    Combo_mAsXRay = MakeCombo(X, "Combo_mAsXRay", true);
    Combo_msXRay = MakeCombo(X, "Combo_msXRay", true);
    auto* expo = new QWidget(X);
    auto* el = new QHBoxLayout(expo);
    el->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label2, Combo_kVXray, Label3, Combo_mAsXRay, Label4, Combo_msXRay})
        el->addWidget(w);
    xg->addWidget(expo, row++, 1, 1, 3);
    Option_VertSt = Make<QRadioButton>(X, "Option_VertSt");
    Option_StBuki = Make<QRadioButton>(X, "Option_StBuki");
    Option_VertStRastr = Make<QRadioButton>(X, "Option_VertStRastr");
    Option_StBukiRastr = Make<QRadioButton>(X, "Option_StBukiRastr");
    auto* standGroup = new QButtonGroup(this);
    for (QRadioButton* o : {Option_VertSt, Option_StBuki, Option_VertStRastr, Option_StBukiRastr}) {
        standGroup->addButton(o);
        o->hide();
    }
    Label_LaborPhysc = Make<QLabel>(X, "Label_LaborPhysc", "Лаборант");
    Combo_LaborPhys = MakeCombo(X, "Combo_LaborPhys", true);
    xg->addWidget(Label_LaborPhysc, row, 0);
    xg->addWidget(Combo_LaborPhys, row++, 1, 1, 3);

    // Analysis result frame.
    Frame_AnalusisResult = MakeFrame(this, "Frame_AnalusisResult", "Результат анализа снимка");
    QWidget* A = Frame_AnalusisResult;
    auto* ag = new QGridLayout(Frame_AnalusisResult);
    row = 0;
    Option_FrameNoWrite = Make<QRadioButton>(A, "Option_FrameNoWrite", "Снимок не описан");
    Option_FrameWrInReport = Make<QRadioButton>(A, "Option_FrameWrInReport", "Протокол");
    Option_Norm = Make<QRadioButton>(A, "Option_Norm", "Норма");
    Option_TechnicalControl = Make<QRadioButton>(A, "Option_TechnicalControl", "Технический контроль");
    Option_PatologyControl = Make<QRadioButton>(A, "Option_PatologyControl", "Контроль патологии");
    Option_Patology = Make<QRadioButton>(A, "Option_Patology", "Патология");
    auto* resultGroup = new QButtonGroup(this);
    int i = 0;
    for (QRadioButton* o : ResultOptions()) {
        resultGroup->addButton(o, i);
        ag->addWidget(o, i / 3, i % 3);
        ++i;
    }
    row = 2;
    Option_FrameNoWrite->setChecked(true);
    Label_OutInstit = Make<QLabel>(A, "Label_OutInstit", "Направлен в");
    Combo_OutInstit = MakeCombo(A, "Combo_OutInstit", true);
    ag->addWidget(Label_OutInstit, row, 0);
    ag->addWidget(Combo_OutInstit, row++, 1, 1, 2);
    Label_OutDiagn = Make<QLabel>(A, "Label_OutDiagn", "Окончательный диагноз:");
    Combo_OutDiag = MakeCombo(A, "Combo_OutDiag", true);
    ag->addWidget(Label_OutDiagn, row, 0);
    ag->addWidget(Combo_OutDiag, row++, 1, 1, 2);
    Label_DiagnDate = Make<QLabel>(A, "Label_DiagnDate", "Дата диагноза:");
    auto* dd = new QWidget(A);
    auto* dl = new QHBoxLayout(dd);
    dl->setContentsMargins(0, 0, 0, 0);
    Text_Day[1] = Make<QLineEdit>(dd, "Text_Day(1)");
    Text_Month[1] = Make<QLineEdit>(dd, "Text_Month(1)");
    Text_Year[1] = Make<QLineEdit>(dd, "Text_Year(1)");
    Text_Hour = Make<QLineEdit>(dd, "Text_Hour");
    Text_Minute = Make<QLineEdit>(dd, "Text_Minute");
    // Only the stamp and the load fill the diagnosis date and time.
    for (QLineEdit* e : {Text_Day[1], Text_Month[1], Text_Year[1], Text_Hour, Text_Minute}) {
        e->setEnabled(false);
        dl->addWidget(e);
    }
    ag->addWidget(Label_DiagnDate, row, 0);
    ag->addWidget(dd, row++, 1, 1, 2);
    Label_DiagnPhysc = Make<QLabel>(A, "Label_DiagnPhysc", "Врач:");
    Combo_PhysDiag = MakeCombo(A, "Combo_PhysDiag", true);
    ag->addWidget(Label_DiagnPhysc, row, 0);
    ag->addWidget(Combo_PhysDiag, row++, 1, 1, 2);
    Line3 = MakeLine(A, "Line3");
    ag->addWidget(Line3, row++, 0, 1, 3);
    Text_add = Make<QLineEdit>(A, "Text_add");
    Check_FullRes = Make<QCheckBox>(A, "Check_FullRes");
    Check_FullRes->setToolTip("Max Resolution");
    Check_FullRes->hide();
    ag->addWidget(Text_add, row++, 0);

    // Buttons.
    Command_OK = Make<QPushButton>(this, "Command_OK", "ОК");
    Command_OK->setDefault(true);
    Command_Cancel = Make<QPushButton>(this, "Command_Cancel", "Отмена");
    Commn_SendToAPRIS = Make<QPushButton>(this, "Commn_SendToAPRIS", "-> APRIS");
    Commn_SendToDICOMServer = Make<QPushButton>(this, "Commn_SendToDICOMServer", "-> DICOM Server");

    auto* main = new QGridLayout(this);
    main->addWidget(Frame_Patient, 0, 0, 2, 1);
    main->addWidget(Frame_XRay, 0, 1);
    main->addWidget(Frame_AnalusisResult, 1, 1);
    auto* buttons = new QHBoxLayout();
    for (QPushButton* b : {Commn_SendToAPRIS, Commn_SendToDICOMServer, Command_OK, Command_Cancel})
        buttons->addWidget(b);
    main->addLayout(buttons, 2, 0, 1, 2);

    for (QLineEdit* e : {Text_Day[0], Text_Month[0], Text_Year[0]}) e->installEventFilter(this);
    Text_Name->installEventFilter(this);
    Text_SekondName->installEventFilter(this);
    for (QComboBox* c : {Combo_InInstit, Combo_OutDiag, Combo_OutInstit, Combo_PhysDiag, Combo_LaborPhys})
        c->installEventFilter(this);
}

std::array<QRadioButton*, 6> Form_DataExam::ResultOptions() const {
    return {Option_FrameNoWrite,     Option_FrameWrInReport, Option_Norm,
            Option_TechnicalControl, Option_PatologyControl, Option_Patology};
}

bool ShowForm_DataExam(DataCardEnv env, QWidget* parent) {
    Form_DataExam card(std::move(env), parent);
    card.Form_Load();
    card.exec();
    return card.accepted();
}

void Form_DataExam::closeEvent(QCloseEvent* e) {
    Form_Unload();
    QDialog::closeEvent(e);
}

void Form_DataExam::reject() {
    // Esc and the close box store nothing.
    Form_Unload();
    QDialog::reject();
}

}  // namespace datacard
