/*
 * Arranges the fields FindDialog has created into a search window, adds a box that makes the
 * surname match by its beginning, and fills the pick lists from the list's data folder. The
 * constructor only creates and places controls. Form_Load has to follow, once FindListFolder is
 * set in the shared Viewer, since it copies that folder and reads the captions and dictionaries
 * from it. The surname rule reaches the Viewer at each click on its box, while the criteria are
 * stored by the base class when Find is pressed.
 */
#include "archiveviewer/search/form_find.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "archiveviewer/shell/catalogue_tables.h"

namespace archiveviewer::search {

namespace {

// The surname box's picture: a magnifier over the first letters of a word.
QPixmap SurnameBeginningPicture() {
    QPixmap pm(22, 22);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn on it.
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    QFont f;
    f.setPixelSize(10);
    f.setBold(true);
    g.setFont(f);
    g.setPen(QColor(0, 0, 128));
    g.drawText(QRectF(0, 1, 22, 11), Qt::AlignLeft | Qt::AlignVCenter, "Ab..");
    g.setPen(QPen(QColor(64, 64, 64), 2));
    g.setBrush(QColor(192, 255, 255, 160));
    g.drawEllipse(QRectF(3, 9, 9, 9));
    g.drawLine(QPointF(11, 17), QPointF(19, 21));
    return pm;
}

}  // namespace

// LayOut runs last because it also places Check_SurNameFind, which has to exist by then.
Form_Find::Form_Find(Viewer& v, QWidget* parent) : FindDialog(v, "Form_Find", parent) {
    Check_SurNameFind = new QCheckBox(Frame_Patient);
    Check_SurNameFind->setObjectName("Check_SurNameFind");
    connect(Check_SurNameFind, &QCheckBox::clicked, this, [this] { Check_SurNameFind_Click(); });
    LayOut();
}

void Form_Find::LayOut() {
    auto* top = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout();
    top->addLayout(upper);

    // The row number picks one box from each of the three date arrays, so it must name a row whose
    // boxes the base class made inside the frame being laid out.
    auto dateRow = [this](int row) {
        auto* l = new QHBoxLayout();
        for (QLineEdit* e : {Text_Day[std::size_t(row)], Text_Month[std::size_t(row)], Text_Year[std::size_t(row)]})
            l->addWidget(e);
        l->addStretch();
        return l;
    };

    patient_ = new QGridLayout(Frame_Patient);
    QGridLayout* p = patient_;
    auto* surname = new QHBoxLayout();
    surname->addWidget(Text_SurName, 1);
    surname->addWidget(Check_SurNameFind);
    p->addWidget(Label_SurName, 0, 0);
    p->addLayout(surname, 0, 1);
    p->addWidget(Label_BirstDate, 0, 2);
    p->addLayout(dateRow(kBirthDate), 0, 3);
    p->addWidget(Label_Name, 1, 0);
    p->addWidget(Text_Name, 1, 1);
    auto* sexRow = new QHBoxLayout();
    // Only the order on screen is reversed; the indexes stay as they are, so Entries still reads
    // each box under its own number.
    for (int i : {2, 1, 0}) sexRow->addWidget(sex.Check_Sex[std::size_t(i)]);
    sexRow->addStretch();
    p->addWidget(Label9, 1, 2);
    p->addLayout(sexRow, 1, 3);
    p->addWidget(Label_SecondName, 2, 0);
    p->addWidget(Text_SekondName, 2, 1);
    p->addWidget(Label_Cont, 2, 2);
    p->addWidget(Combo_Conting, 2, 3);
    p->addWidget(Label_Occupation, 3, 0);
    p->addWidget(Text_Occupation, 3, 1);
    p->addWidget(Label_Depart, 3, 2);
    p->addWidget(Text_Departam, 3, 3);
    p->addWidget(Label_InDiagn, 4, 0);
    p->addWidget(Combo_InDiag, 4, 1);
    p->addWidget(Label_HistoryNumber, 4, 2);
    p->addWidget(Text_HistoryNumber, 4, 3);
    p->addWidget(Label_InInstit, 5, 0);
    p->addWidget(Combo_InInstit, 5, 1, 1, 3);
    p->setColumnStretch(1, 2);
    p->setColumnStretch(3, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{Text_SurName, Text_Name, Text_SekondName, Text_Occupation,
                                                      Combo_InDiag})
        w->setMinimumWidth(200);
    upper->addWidget(Frame_Patient, 3);

    auto* x = new QGridLayout(Frame_XRay);
    x->addWidget(Label_ObjExam, 0, 0);
    x->addWidget(Combo_ObjExam, 0, 1);
    x->addWidget(Label_ViewDirect, 1, 0);
    x->addWidget(Combo_ViewDirect, 1, 1);
    x->addWidget(Label_XRayDate, 2, 0);
    x->addLayout(dateRow(kXRayDate), 2, 1);
    x->addWidget(Label_LaborPhysc, 3, 0);
    x->addWidget(Combo_LaborPhys, 3, 1);
    x->setColumnStretch(1, 1);
    // The empty row 4 takes the spare height and keeps the four filled rows together at the top.
    x->setRowStretch(4, 1);
    upper->addWidget(Frame_XRay, 2);

    auto* a = new QHBoxLayout(Frame_AnalusisResult);
    auto* options = new QGridLayout();
    results.LayOut(options);
    a->addLayout(options);
    auto* r = new QGridLayout();
    r->addWidget(Label_OutInstit, 0, 0);
    r->addWidget(Combo_OutInstit, 0, 1);
    r->addWidget(Label_OutDiagn, 1, 0);
    r->addWidget(Combo_OutDiag, 1, 1);
    r->addWidget(Label_DiagnDate, 2, 0);
    r->addLayout(dateRow(kDiagnosisDate), 2, 1);
    r->addWidget(Label_DiagnPhysc, 3, 0);
    r->addWidget(Combo_PhysDiag, 3, 1);
    r->setColumnStretch(1, 1);
    a->addLayout(r, 1);
    auto* lower = new QHBoxLayout();
    lower->addWidget(Frame_AnalusisResult, 1);
    auto* buttons = new QVBoxLayout();
    buttons->addStretch();
    buttons->addWidget(Command_Find);
    buttons->addWidget(Command_Cancel);
    // The divisions are exact and give a minimum of 129 by 33 pixels; the window below comes to
    // 922 by 433.
    for (QPushButton* b : {Command_Find, Command_Cancel}) b->setMinimumSize(1935 / 15, 495 / 15);
    lower->addLayout(buttons);
    top->addLayout(lower);

    // Text_SurName is left out because its colour follows Check_SurNameFind.
    for (QWidget* w : std::initializer_list<QWidget*>{Text_Name, Text_SekondName, Combo_ObjExam, Combo_InDiag,
                                                      Combo_OutDiag})
        MarkPrefix(w);
    resize(13830 / 15, 6495 / 15);
}

// Returns false when a dictionary fails to load; the captions and catalogue lists are already in
// place by then.
bool Form_Find::Form_Load() {
    folder_ = v_.FindListFolder;
    ПостроитьКонтролы("Form_DataExam");
    const QPixmap picture = SurnameBeginningPicture();
    // The caption moves to the tooltip before it is cleared, because the box shows only the
    // picture. An existing tooltip is kept.
    if (Check_SurNameFind->toolTip().isEmpty()) Check_SurNameFind->setToolTip(Check_SurNameFind->text());
    Check_SurNameFind->setText(QString());
    Check_SurNameFind->setIcon(QIcon(picture));
    Check_SurNameFind->setIconSize(picture.size());
    // The box opens unchecked, and the rule follows the box the user sees.
    Check_SurNameFind->setChecked(false);
    // setChecked does not emit clicked, so the handler will not run and the shared flag has to be
    // reset here.
    v_.SurnamePrefixMatch = false;
    if (v_.settings.ViewerSecNameOrID != 0) {
        // The lists then carry the case-history number in the second-name field.
        Label_SecondName->hide();
        // The box moves into the case-history cell, where its own field is hidden below. Entries
        // still hands over its text as the second name, so a number typed here is compared with
        // that field. The show() also brings the box back if HideSecondName had hidden it.
        patient_->removeWidget(Text_SekondName);
        patient_->addWidget(Text_SekondName, 4, 3);
        Text_SekondName->show();
        Label_HistoryNumber->show();
        Label_HistoryNumber->setEnabled(true);
        Text_HistoryNumber->hide();
    }
    СоздатьКомбоИсследования();
    return СоздатьСписки(folder_);
}

void Form_Find::СоздатьКомбоИсследования() {
    CatalogueTables t;
    const std::int32_t exams = LoadExamCaptions(v_, folder_, t);
    const std::int32_t projections = LoadProjectionCaptions(v_, folder_, t);
    // Captions are taken from index 1, and the count is capped at the last index used: 120 exams
    // would fill entries 1 to 99. A count of zero leaves just the "!?" entry. The projections
    // below stay in table order.
    FillNames(Combo_ObjExam, t.examCaptions.data(), 1, std::min<std::int32_t>(exams, 99), true);
    FillNames(Combo_ViewDirect, t.projectionCaptions.data(), 1, std::min<std::int32_t>(projections, 9), false);
}

// Light cyan marks the surname as a beginning, like the other prefix boxes; an empty style sheet
// restores the normal look.
void Form_Find::Check_SurNameFind_Click() {
    const bool on = Check_SurNameFind->isChecked();
    Text_SurName->setStyleSheet(on ? "background-color: #C0FFFF;" : "");
    v_.SurnamePrefixMatch = on;
}

}  // namespace archiveviewer::search
