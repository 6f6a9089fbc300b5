/*
 * Builds the data card as a modal dialog of fixed size and runs it. ShowForm_DataExam makes the
 * card, loads it, blocks in exec and hands back accepted(); the constructor first makes the
 * controls, then connects the handlers. BuildControls fills two grids, the patient and the result
 * frame, from one row counter and one set of markers L, and relies on BuildXRayFrame for the X-ray
 * frame. Leaving by the close box or Esc passes through Form_Unload.
 */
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

#include "workstation/datacard/body_map_picture.h"
#include "workstation/datacard/card_controls.h"
#include "workstation/pictures/body_figure.h"
#include "workstation/pictures/button_pictures.h"

namespace datacard {
namespace {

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
    // Replaces the dialog's default flags, so the window has a title and a close box but asks for
    // no minimise or maximise button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The design size in twips, 15 to a pixel: 1113 by 688 pixels.
    setFixedSize(16695 / 15, 10320 / 15);
    setModal(true);
    QFont f(U("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    setFont(f);
    // The controls must exist before ConnectHandlers can use them. Starting values set while
    // building, such as the digits of Combo_Conting and the checked Option_FrameNoWrite, also come
    // too early to set off the handlers connected there.
    BuildControls();
    ConnectHandlers();
}

Form_DataExam::~Form_DataExam() = default;

void Form_DataExam::BuildControls() {
    // Patient frame.
    Frame_Patient = MakeFrame(this, "Frame_Patient", "Пациент");
    auto* pg = new QGridLayout(Frame_Patient);
    // Both lambdas below hold this counter by reference and step it, so the order of their calls
    // is the order of the rows.
    int row = 0;
    pg->setVerticalSpacing(2);
    pg->setContentsMargins(6, 4, 6, 4);
    // Has to come before the first row with a marker, because addRow and addPair take the labels
    // from L.
    BuildMarkers();
    // Columns: marker, label, field, and for a second field on the row marker, label, field.
    auto addRow = [&](QGroupBox* frame, QGridLayout* grid, QLabel* label, QWidget* field,
                      QWidget* extra = nullptr, int marker = -1) {
        (void)frame;
        if (marker >= 0) grid->addWidget(L[std::size_t(marker)], row, 0);
        grid->addWidget(label, row, 1);
        // A lone field covers columns 2 to 5; with an extra control it covers 2 to 4 and leaves
        // column 5 free. The default marker −1 leaves column 0 empty.
        grid->addWidget(field, row, 2, 1, extra ? 3 : 4);
        if (extra) grid->addWidget(extra, row, 5);
        ++row;
    };
    auto addPair = [&](QGridLayout* grid, int markerA, QLabel* labelA, QWidget* fieldA, int markerB,
                       QLabel* labelB, QWidget* fieldB) {
        grid->addWidget(L[std::size_t(markerA)], row, 0);
        grid->addWidget(labelA, row, 1);
        grid->addWidget(fieldA, row, 2);
        grid->addWidget(L[std::size_t(markerB)], row, 3);
        grid->addWidget(labelB, row, 4);
        grid->addWidget(fieldB, row, 5);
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
    // Two digits, two digits and four: the sex boxes must find room beside them.
    bl->setSpacing(3);
    Text_Day[0]->setFixedWidth(30);
    Text_Month[0]->setFixedWidth(30);
    Text_Year[0]->setFixedWidth(46);
    for (QLineEdit* e : {Text_Day[0], Text_Month[0], Text_Year[0]}) bl->addWidget(e);
    Label9 = Make<QLabel>(P, "Label9", "Пол");
    // Label9 was made with the frame as its parent; adding it to this layout moves it into birth,
    // beside the boxes.
    bl->addWidget(Label9);
    static const char* sexNames[3] = {"Check_Sex(0)", "Check_Sex(1)", "Check_Sex(2)"};
    static const char* sexCaptions[3] = {"?", "Ж", "М"};
    // The index matches the codes of the sex guess: 0 none, 1 female, 2 male. Qt does not make
    // check boxes exclude each other and no button group is made here, so all three can be ticked
    // unless a handler prevents it.
    for (int i = 0; i < 3; ++i) {
        Check_Sex[i] = Make<QCheckBox>(birth, sexNames[i], sexCaptions[i]);
        bl->addWidget(Check_Sex[i]);
    }
    bl->addStretch(1);
    addRow(Frame_Patient, pg, Label_BirstDate, birth);

    Label_Cont = Make<QLabel>(P, "Label_Cont", "Контингент");
    Combo_Conting = MakeCombo(P, "Combo_Conting", false);
    // Index and text agree for these entries and the box is not editable, so the current index is
    // also the digit shown.
    for (int i = 0; i <= 9; ++i) Combo_Conting->addItem(QString::number(i));
    addRow(Frame_Patient, pg, Label_Cont, Combo_Conting, nullptr, 0);
    Label_Occupation = Make<QLabel>(P, "Label_Occupation", "Профессия");
    Combo_Occupation = MakeCombo(P, "Combo_Occupation", true);
    addRow(Frame_Patient, pg, Label_Occupation, Combo_Occupation, nullptr, 10);
    Label_Address = Make<QLabel>(P, "Label_Address", "Адрес");
    Combo_Adress = MakeCombo(P, "Combo_Adress", true);
    addRow(Frame_Patient, pg, Label_Address, Combo_Adress);
    Label_Telephone = Make<QLabel>(P, "Label_Telephone", "Телефон");
    Combo_TelephonePat = MakeCombo(P, "Combo_TelephonePat", true);
    addRow(Frame_Patient, pg, Label_Telephone, Combo_TelephonePat, nullptr, 7);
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
    Label_PalDep = Make<QLabel>(P, "Label_PalDep", "Палата");
    Text_Palat = Make<QLineEdit>(P, "Text_Palat");
    addPair(pg, 2, Label_Depart, Combo_Departam, 1, Label_PalDep, Text_Palat);
    Label_AddData = Make<QLabel>(P, "Label_AddData", "Доп. данные");
    Combo_AddData = MakeCombo(P, "Combo_AddData", true);
    addRow(Frame_Patient, pg, Label_AddData, Combo_AddData, nullptr, 5);
    Line1 = MakeLine(P, "Line1");
    pg->addWidget(Line1, row++, 0, 1, 6);
    Label_ReduceAnamnez = Make<QLabel>(P, "Label_ReduceAnamnez", "Краткий анамнез");
    Text_ReduceHistory = Make<QLineEdit>(P, "Text_ReduceHistory");
    addRow(Frame_Patient, pg, Label_ReduceAnamnez, Text_ReduceHistory, nullptr, 6);
    Label_MedAlerts = Make<QLabel>(P, "Label_MedAlerts", "Предупреждения");
    Text_MedAlerts = Make<QLineEdit>(P, "Text_MedAlerts");
    addRow(Frame_Patient, pg, Label_MedAlerts, Text_MedAlerts, nullptr, 3);
    Label_JalPat = Make<QLabel>(P, "Label_JalPat", "Жалобы");
    Text_JalPatient = Make<QLineEdit>(P, "Text_JalPatient");
    addRow(Frame_Patient, pg, Label_JalPat, Text_JalPatient, nullptr, 4);
    Label_InDiagn = Make<QLabel>(P, "Label_InDiagn", "Предварительный диагноз");
    Combo_InDiag = MakeCombo(P, "Combo_InDiag", false);
    addRow(Frame_Patient, pg, Label_InDiagn, Combo_InDiag, nullptr, 11);
    // Beside the patient frame, so that the previous-patient box and the edit permission stay
    // usable while the frame is locked.
    auto* req = new QWidget(this);
    auto* rl = new QHBoxLayout(req);
    rl->setContentsMargins(0, 0, 0, 0);
    Command_ListRequest = Make<QPushButton>(req, "Command_ListRequest");
    Text_IDRequest = Make<QLineEdit>(req, "Text_IDRequest");
    Text_IDRequest->setEnabled(false);
    Check_PreLastPac = Make<QCheckBox>(req, "Check_PreLastPac");
    Command_CanReplasePac = Make<QPushButton>(req, "Command_CanReplasePac");
    Command_CanReplasePac->setToolTip(U("Разрешение правки данных пациента"));
    // The list type is spelt out because the pointers are of different classes, from which C++
    // deduces no common type for a braced list.
    for (QWidget* w : std::initializer_list<QWidget*>{Command_ListRequest, Text_IDRequest, Check_PreLastPac,
                                                      Command_CanReplasePac})
        rl->addWidget(w);

    // Frame_XRay must exist by the time the right column is filled below, so this call cannot move
    // behind it.
    BuildXRayFrame();

    // Analysis result frame.
    Frame_AnalusisResult = MakeFrame(this, "Frame_AnalusisResult", "Результат анализа снимка");
    QWidget* A = Frame_AnalusisResult;
    auto* ag = new QGridLayout(Frame_AnalusisResult);
    ag->setVerticalSpacing(2);
    ag->setContentsMargins(6, 4, 6, 4);
    row = 0;
    Option_FrameNoWrite = Make<QRadioButton>(A, "Option_FrameNoWrite", "Снимок не описан");
    Option_FrameWrInReport = Make<QRadioButton>(A, "Option_FrameWrInReport", "Протокол");
    Option_Norm = Make<QRadioButton>(A, "Option_Norm", "Норма");
    Option_TechnicalControl = Make<QRadioButton>(A, "Option_TechnicalControl", "Технический контроль");
    Option_PatologyControl = Make<QRadioButton>(A, "Option_PatologyControl", "Контроль патологии");
    Option_Patology = Make<QRadioButton>(A, "Option_Patology", "Патология");
    // The group lets one option be checked at a time and gives each the id of its place in
    // ResultOptions, 0 to 5. The six buttons must therefore be made before the loop.
    auto* resultGroup = new QButtonGroup(this);
    int i = 0;
    for (QRadioButton* o : ResultOptions()) {
        resultGroup->addButton(o, i);
        // Three to a row, with column 0 left for markers: number 4, Option_PatologyControl, goes
        // to row 4 / 3 = 1 and column 1 + 4 % 3 = 2.
        ag->addWidget(o, i / 3, 1 + i % 3);
        ++i;
    }
    row = 2;
    Option_FrameNoWrite->setChecked(true);
    Label_OutInstit = Make<QLabel>(A, "Label_OutInstit", "Направлен в");
    Combo_OutInstit = MakeCombo(A, "Combo_OutInstit", true);
    // A layout makes its widgets children of its own frame, so L[8], L[9] and L[12] end up in the
    // result frame whatever parent they had before.
    ag->addWidget(L[8], row, 0);
    ag->addWidget(Label_OutInstit, row, 1);
    ag->addWidget(Combo_OutInstit, row++, 2, 1, 2);
    Label_OutDiagn = Make<QLabel>(A, "Label_OutDiagn", "Окончательный диагноз:");
    Combo_OutDiag = MakeCombo(A, "Combo_OutDiag", true);
    ag->addWidget(L[9], row, 0);
    ag->addWidget(Label_OutDiagn, row, 1);
    ag->addWidget(Combo_OutDiag, row++, 2, 1, 2);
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
    ag->addWidget(Label_DiagnDate, row, 1);
    ag->addWidget(dd, row++, 2, 1, 2);
    Label_DiagnPhysc = Make<QLabel>(A, "Label_DiagnPhysc", "Врач:");
    Combo_PhysDiag = MakeCombo(A, "Combo_PhysDiag", true);
    ag->addWidget(Label_DiagnPhysc, row, 1);
    ag->addWidget(Combo_PhysDiag, row++, 2, 1, 2);
    Line3 = MakeLine(A, "Line3");
    ag->addWidget(Line3, row++, 0, 1, 4);
    Text_add = Make<QLineEdit>(A, "Text_add");
    Check_FullRes = Make<QCheckBox>(A, "Check_FullRes");
    Check_FullRes->setToolTip("Max Resolution");
    Check_FullRes->hide();
    ag->addWidget(Text_add, row, 1);
    // The fourth argument is an alignment, not a row span: this overload places the marker in one
    // cell, at its right edge.
    ag->addWidget(L[12], row++, 3, Qt::AlignRight);

    // Buttons.
    Command_OK = Make<QPushButton>(this, "Command_OK", "ОК");
    // Enter in a text box presses OK. Push buttons in a dialog are auto-default, so with the focus
    // on another button Enter presses that one.
    Command_OK->setDefault(true);
    Command_Cancel = Make<QPushButton>(this, "Command_Cancel", "Отмена");
    Commn_SendToAPRIS = Make<QPushButton>(this, "Commn_SendToAPRIS", "-> APRIS");
    Commn_SendToDICOMServer = Make<QPushButton>(this, "Commn_SendToDICOMServer", "-> DICOM Server");

    // The patient above the result on the left; the X-ray frame with the body map and the
    // buttons on the right.
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(6);
    auto* left = new QVBoxLayout();
    left->setSpacing(2);
    // The patient frame gets the stretch, so spare height goes to it rather than to the request
    // row or the result.
    left->addWidget(Frame_Patient, 1);
    left->addWidget(req);
    left->addWidget(Frame_AnalusisResult);
    auto* right = new QVBoxLayout();
    right->addWidget(Frame_XRay, 1);
    auto* buttons = new QHBoxLayout();
    for (QPushButton* b : {Commn_SendToAPRIS, Commn_SendToDICOMServer, Command_OK, Command_Cancel})
        buttons->addWidget(b);
    right->addLayout(buttons);
    main->addLayout(left, 1);
    main->addLayout(right);

    // These controls pass their events to the card's eventFilter first. The birth-date boxes are
    // included, while the diagnosis-date boxes, disabled above, are not. A control that needs
    // treatment in the filter has to be added to one of these lists.
    for (QLineEdit* e : {Text_Day[0], Text_Month[0], Text_Year[0]}) e->installEventFilter(this);
    Text_Name->installEventFilter(this);
    Text_SekondName->installEventFilter(this);
    for (QComboBox* c : {Combo_InInstit, Combo_OutDiag, Combo_OutInstit, Combo_PhysDiag, Combo_LaborPhys})
        c->installEventFilter(this);
}

// The order here fixes both the group ids and the places in the grid; moving an entry changes what
// an id means.
std::array<QRadioButton*, 6> Form_DataExam::ResultOptions() const {
    return {Option_FrameNoWrite,     Option_FrameWrInReport, Option_Norm,
            Option_TechnicalControl, Option_PatologyControl, Option_Patology};
}

// The card lives on the stack, so it must not be given Qt::WA_DeleteOnClose. Form_Load is called
// before exec shows the window, and accepted() is read after exec returns, while the card still
// exists.
bool ShowForm_DataExam(DataCardEnv env, QWidget* parent) {
    Form_DataExam card(std::move(env), parent);
    card.Form_Load();
    card.exec();
    return card.accepted();
}

// QDialog::closeEvent calls reject() while the dialog is visible, and that is overridden below, so
// one click on the close box can reach Form_Unload twice; it has to bear a second call.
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
