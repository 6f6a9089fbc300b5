/*
 * Arranges the find dialog's inherited controls in a patient block, a result block and an image
 * block, and parks the unused ones out of reach. The constructor does the layout alone; captions
 * and list contents arrive with Form_Load, which the owner has to call before showing the dialog.
 * Form_Load applies the captions, fills the two lists that come from the loaded catalogue, then
 * reads the dictionaries and passes their success or failure back.
 */
#include "archiveviewer/search/form_find_mdb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "core/language.h"

namespace archiveviewer::search {

Form_FindMDB::Form_FindMDB(Viewer& v, QWidget* parent) : FindDialog(v, "Form_FindMDB", parent) { LayOut(); }

void Form_FindMDB::LayOut() {
    setStyleSheet("QDialog#Form_FindMDB, QGroupBox, QLabel, QRadioButton, QCheckBox { background-color: #C0C0C0; }"
                  "QPushButton { background-color: #E0E0E0; }");
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    top->addLayout(left, 1);
    top->addLayout(right);

    auto* p = new QGridLayout(Frame_Patient);
    p->addWidget(Label_SurName, 0, 0);
    p->addWidget(Text_SurName, 0, 1);
    p->addWidget(Label_Name, 1, 0);
    p->addWidget(Text_Name, 1, 1);
    p->addWidget(Label_SecondName, 2, 0);
    p->addWidget(Text_SekondName, 2, 1);
    auto* birth = new QHBoxLayout();
    for (QLineEdit* e : {Text_Day[kBirthDate], Text_Month[kBirthDate], Text_Year[kBirthDate]}) birth->addWidget(e);
    birth->addStretch();
    p->addWidget(Label_BirstDate, 0, 2);
    p->addLayout(birth, 0, 3);
    auto* sexRow = new QHBoxLayout();
    // The boxes stand in the order 2, 1, 0 from the left, but each keeps its index in Check_Sex,
    // so code that reads them must go by index and not by position.
    for (int i : {2, 1, 0}) sexRow->addWidget(sex.Check_Sex[std::size_t(i)]);
    sexRow->addStretch();
    p->addWidget(Label9, 1, 2);
    p->addLayout(sexRow, 1, 3);
    p->addWidget(Label_InInstit, 3, 0);
    p->addWidget(Combo_InInstit, 3, 1, 1, 3);
    p->setColumnStretch(1, 1);
    left->addWidget(Frame_Patient);

    auto* a = new QGridLayout(Frame_AnalusisResult);
    // The seven options take rows 0 to 6 of column 0. The diagnosis label and list share rows 0
    // and 1 with the first two, the physician's rows 4 and 5, so adding an option in the middle
    // shifts what stands beside them.
    int row = 0;
    for (QRadioButton* o : {results.Option_NoData, results.Option_FrameNoWrite, results.Option_FrameWrInReport,
                            results.Option_Norm, results.Option_TechnicalControl, results.Option_PatologyControl,
                            results.Option_Patology})
        a->addWidget(o, row++, 0, 1, 1);
    a->addWidget(Label_OutDiagn, 0, 1);
    a->addWidget(Combo_OutDiag, 1, 1);
    a->addWidget(Label_DiagnPhysc, 4, 1);
    a->addWidget(Combo_PhysDiag, 5, 1);
    a->setColumnStretch(1, 1);
    left->addWidget(Frame_AnalusisResult);

    auto* x = new QGridLayout(Frame_XRay);
    x->addWidget(Label_ObjExam, 0, 0);
    x->addWidget(Combo_ObjExam, 1, 0);
    x->addWidget(Label_ViewDirect, 2, 0);
    x->addWidget(Combo_ViewDirect, 3, 0);
    right->addWidget(Frame_XRay);
    right->addStretch(1);
    right->addWidget(Command_Find);
    right->addStretch(3);
    right->addWidget(Command_Cancel);
    // Design sizes are in twips, 15 to a pixel: 1935 by 495 gives 129 by 33 pixels.
    for (QPushButton* b : {Command_Find, Command_Cancel}) b->setMinimumSize(1935 / 15, 495 / 15);
    Frame_XRay->setMinimumWidth(3135 / 15);

    // The card's other criteria: present, never reachable, so always handed over blank.
    QWidget* strip = HiddenStrip();
    // The controls change parent but stay alive, because shared code may still read them and
    // Form_Load copies the caption of Label_HistoryNumber. The list type is spelled out since
    // labels, edits and combos have no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Label_Cont, Combo_Conting, Label_Occupation, Text_Occupation, Label_Depart, Text_Departam, Label_InDiagn,
             Combo_InDiag, Label_HistoryNumber, Text_HistoryNumber, Label_XRayDate, Label_LaborPhysc, Combo_LaborPhys,
             Label_OutInstit, Combo_OutInstit, Label_DiagnDate, Text_Day[kDiagnosisDate], Text_Month[kDiagnosisDate],
             Text_Year[kDiagnosisDate], Text_Day[kXRayDate], Text_Month[kXRayDate], Text_Year[kXRayDate]})
        w->setParent(strip);

    for (QWidget* w : std::initializer_list<QWidget*>{Text_SurName, Text_Name, Text_SekondName, Text_Year[kBirthDate],
                                                      Combo_InInstit, Combo_ObjExam, Combo_ViewDirect, Combo_OutDiag,
                                                      Combo_PhysDiag})
        MarkPrefix(w);
    for (QWidget* w : {Text_Day[kBirthDate], Text_Month[kBirthDate]}) exambook::LockField(w);
    resize(11070 / 15, 5580 / 15);
}

bool Form_FindMDB::Form_Load() {
    // Has to come before the branch below, which copies a caption that must already be in its
    // final language.
    ПостроитьКонтролы("Form_DataExam");
    if (v_.settings.ViewerSecNameOrID != 0) {
        // The case-history number's own place lies outside this dialog: the second-name box
        // stays where it is and takes that field's caption.
        Label_SecondName->setText(Label_HistoryNumber->text());
        Label_SecondName->show();
        Text_SekondName->show();
    }
    СоздатьКомбоИсследования();
    return СоздатьСписки(v_.settings.ArcDrive);
}

void Form_FindMDB::СоздатьКомбоИсследования() {
    const CatalogueTables& t = v_.work;
    // The upper bound is capped: a catalogue of 120 examinations is offered up to number 99, and
    // projections stop at 9.
    FillNames(Combo_ObjExam, t.examCaptions.data(), 1, std::min<std::int32_t>(t.examCount, 99), true);
    FillNames(Combo_ViewDirect, t.projectionCaptions.data(), 1, std::min<std::int32_t>(t.projectionCount, 9), false);
}

}  // namespace archiveviewer::search
