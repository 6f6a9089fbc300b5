/*
 * Shows one exam as a read-only card of three frames: the patient, the X-ray and the analysis
 * result. The constructor creates the controls, then applies the language texts, then fills in the
 * values, and each step relies on the one before. Coded entries such as organ, diagnosis or
 * physician come as ready names from the index record, the rest from the exam record. The frames
 * ignore the mouse, so the window itself receives it and lets the right button drag all three
 * together.
 */
#include "archiveviewer/search/form_data_exam.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <charconv>

#include "archiveviewer/shell/child_frame.h"
#include "archiveviewer/shell/viewer_pictures.h"
#include "core/apply_language.h"
#include "core/control_text.h"
#include "core/language.h"
#include "workstation/pictures/sex_box_faces.h"

namespace archiveviewer::search {

namespace {

constexpr int kTwips = 15;  // twips a pixel

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Names a new widget and hands the same pointer back with its own type, so creating, naming and
// storing fit in one expression.
template <class W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

QLabel* DataLabel(QWidget* parent, const char* name) {
    auto* l = Named(new QLabel(parent), name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(21);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QLabel* TextLabel(QWidget* parent, const char* name, const char* caption) {
    return Named(new QLabel(QString::fromUtf8(caption), parent), name);
}

// Looks like an input box but only displays: the card never writes back to the exam.
QLineEdit* Box(QWidget* parent, const char* name, int width) {
    auto* e = Named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setFixedWidth(width);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

// A whole number written in decimal, blanks around it allowed.
bool Numeric(std::string_view t, int& value) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // from_chars accepts a minus sign but not a plus, so the plus is taken off first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be used up: "12" passes, while "1a" stops at the letter and is refused,
    // as are an empty text and a number too large for int.
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// substr throws when the start lies beyond the end, so a field shorter than expected gives an
// empty part instead. For "0312", Part(s, 4, 4) is empty and Part(s, 2, 2) is "12".
std::string Part(const std::string& s, std::size_t from, std::size_t count) {
    return from < s.size() ? s.substr(from, count) : std::string();
}

// "05" for the characters "5" or "05"; nothing when they are not a number.
std::string TwoDigits(std::string_view t, bool& ok) {
    int n = 0;
    // The range check keeps the narrowing to 16 bits below exact: "40000" is a valid int but is
    // refused here.
    ok = Numeric(t, n) && n >= -32768 && n <= 32767;
    return ok ? core::ZeroPad(static_cast<std::int16_t>(n), 2) : std::string();
}
// For callers that only need the text: anything that is not a number simply becomes empty.
std::string TwoDigits(std::string_view t) {
    bool ok = false;
    return TwoDigits(t, ok);
}

}  // namespace

Form_DataExam::Form_DataExam(const Viewer& v, const examstore::ExamRecord& exam,
                             const selection::ArchiveIndexRecord& names, QWidget* parent)
    : QWidget(parent), v_(v), exam_(exam), names_(names) {
    setObjectName("Form_DataExam");
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    setFont(f);
    // Must run before Form_Load, which writes through the control pointers set here.
    BuildControls();
    Form_Load();
}

void Form_DataExam::BuildControls() {
    // The window opens at 915 by 650 pixels and may shrink to about half of that in each
    // direction.
    setMinimumSize(13725 / kTwips / 2, 9750 / kTwips / 2);
    resize(13725 / kTwips, 9750 / kTwips);
    Frame_Patient = Named(new QGroupBox("Пациент", this), "Frame_Patient");
    Frame_XRay = Named(new QGroupBox("Снимок", this), "Frame_XRay");
    Frame_AnalusisResult = Named(new QGroupBox("Результат анализа снимка", this), "Frame_AnalusisResult");
    // In pixels the patient frame covers 8 to 625 across and 8 to 449 down; the X-ray frame starts
    // to its right at 632 and the result frame below it at 456.
    Frame_Patient->setGeometry(120 / kTwips, 120 / kTwips, 9255 / kTwips, 6615 / kTwips);
    Frame_XRay->setGeometry(9480 / kTwips, 120 / kTwips, 4095 / kTwips, 7095 / kTwips);
    Frame_AnalusisResult->setGeometry(120 / kTwips, 6840 / kTwips, 9255 / kTwips, 2775 / kTwips);
    int arrow = 0;
    // Puts a data label and a small arrow picture side by side in one holder widget; adding the
    // label to the layout also moves it under that holder. Each call takes the next slot of
    // Image1. This function makes twelve such calls, and Form_Load uses every slot, so the array's
    // size must change with the number of arrow fields.
    auto withArrow = [&](QWidget* parent, QLabel* data) {
        auto* w = new QWidget(parent);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(1);
        l->addWidget(data, 1);
        Image1[std::size_t(arrow++)] = Named(new QLabel(w), "Image1");
        l->addWidget(Image1[std::size_t(arrow - 1)]);
        return w;
    };

    // Patient: two columns of fields, each field with its caption before it.
    QWidget* p = Frame_Patient;
    auto* g = new QGridLayout(p);
    g->setVerticalSpacing(3);
    auto* birth = new QHBoxLayout();
    // In the date boxes, index 0 is the birth date and index 1 the diagnosis date; both boxes of a
    // pair share one object name.
    Text_Day[0] = Box(p, "Text_Day", 30);
    Text_Month[0] = Box(p, "Text_Month", 30);
    Text_Year[0] = Box(p, "Text_Year", 46);
    for (QLineEdit* e : {Text_Day[0], Text_Month[0], Text_Year[0]}) birth->addWidget(e);
    birth->addSpacing(20);
    birth->addWidget(TextLabel(p, "Label9", "Пол"));
    birth->addSpacing(8);
    // Created in reverse so that the row reads М, Ж, ? while the index stays equal to the sex code
    // stored in the exam.
    for (int i : {2, 1, 0}) {
        Check_Sex[std::size_t(i)] = Named(new QCheckBox(QString::fromUtf8(i == 0 ? "?" : i == 1 ? "Ж" : "М"), p), "Check_Sex");
        birth->addWidget(Check_Sex[std::size_t(i)]);
    }
    birth->addStretch();
    g->addWidget(TextLabel(p, "Label_BirstDate", "Дата рожд."), 0, 0);
    g->addLayout(birth, 0, 1, 1, 3);
    // One caption and data label pair; target is the member that receives the new label, so it
    // must be a valid address.
    struct Pair {
        const char *caption, *captionText, *data;
        QLabel** target;
    };
    // Fills two neighbouring grid columns: the caption in the given one, the data in the next. The
    // patient grid therefore uses columns 0 and 2 for captions.
    auto pairRow = [&](int row, int column, const Pair& f, bool arrowBox = false) {
        *f.target = DataLabel(p, f.data);
        g->addWidget(TextLabel(p, f.caption, f.captionText), row, column);
        if (arrowBox) g->addWidget(withArrow(p, *f.target), row, column + 1);
        else g->addWidget(*f.target, row, column + 1);
    };
    pairRow(1, 0, {"Label_SurName", "Фамилия", "Label5_SurName", &Label5_SurName});
    pairRow(1, 2, {"Label_Occupation", "Место работы", "Label5_Occupation", &Label5_Occupation});
    pairRow(2, 0, {"Label_Name", "Имя", "Label5_Name", &Label5_Name});
    pairRow(2, 2, {"Label_Address", "Адрес", "Label5_Adress", &Label5_Adress});
    pairRow(3, 0, {"Label_SecondName", "Отчество", "Label5_SekondName", &Label5_SekondName});
    pairRow(3, 2, {"Label_Telephone", "Телефон", "Label5_TelephonePat", &Label5_TelephonePat});
    pairRow(4, 0, {"Label_HistoryNumber", "№ и/б", "Label5_HistoryNumber", &Label5_HistoryNumber});
    pairRow(4, 2, {"Label_Cont", "Контингент", "Label5_Conting", &Label5_Conting}, true);
    auto* line = Named(new QFrame(p), "Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    g->addWidget(line, 5, 0, 1, 4);
    pairRow(6, 0, {"Label_Depart", "Отделение", "Label5_Departam", &Label5_Departam});
    pairRow(6, 2, {"Label_PalDep", "Палата", "Label5_Palat", &Label5_Palat});
    // Like pairRow, but the data spans the remaining three columns, for the longer texts.
    auto wideRow = [&](int row, const Pair& f, bool arrowBox = false) {
        *f.target = DataLabel(p, f.data);
        g->addWidget(TextLabel(p, f.caption, f.captionText), row, 0);
        g->addWidget(arrowBox ? withArrow(p, *f.target) : *f.target, row, 1, 1, 3);
    };
    wideRow(7, {"Label_MedAlerts", "Особые отметки", "Label5_MedAlerts", &Label5_MedAlerts});
    wideRow(8, {"Label_JalPat", "Жалобы", "Label5_JalPatient", &Label5_JalPatient});
    wideRow(9, {"Label_InDiagn", "Предп. диагноз", "Label5_InDiag", &Label5_InDiag}, true);
    wideRow(10, {"Label_AddData", "Доп. данные", "Label5_AddData", &Label5_AddData});
    wideRow(11, {"Label_ReduceAnamnez", "Краткий анамнез", "Label5_ReduceHistory", &Label5_ReduceHistory});
    wideRow(12, {"Label_InInstit", "Направил", "Label5_InInstit", &Label5_InInstit}, true);
    for (QLabel* l : {Label5_MedAlerts, Label5_JalPatient, Label5_ReduceHistory}) l->setWordWrap(true);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(13, 1);

    // X-ray: the texts that carry their values, then the exposure.
    QWidget* x = Frame_XRay;
    auto* xg = new QGridLayout(x);
    xg->setVerticalSpacing(3);
    // The next free row of the X-ray grid, shared by the loop and the lambdas below, so the order
    // of the calls is the order on screen.
    int xr = 0;
    for (QLabel** l : {&Label_XRayMake, &Label_IDFrame, &Label_XRayNumber, &Label_XRayDate, &Label_XRayTime,
                       &Label_FrameQualit}) {
        // Indexed by the row counter, which works because the loop starts at row 0; names and
        // pointers must stay in the same order.
        static const char* names[] = {"Label_XRayMake", "Label_IDFrame", "Label_XRayNumber",
                                      "Label_XRayDate", "Label_XRayTime", "Label_FrameQualit"};
        *l = TextLabel(x, names[xr], "");
        xg->addWidget(*l, xr++, 0, 1, 3);
    }
    auto xPair = [&](const char* caption, const char* text, const char* data, QLabel** target) {
        *target = DataLabel(x, data);
        // Takes two rows: the caption, then the value beneath it.
        xg->addWidget(TextLabel(x, caption, text), xr++, 0, 1, 3);
        xg->addWidget(withArrow(x, *target), xr++, 0, 1, 3);
    };
    xPair("Label_ObjExam", "Исследование", "Label5_ObjExam", &Label5_ObjExam);
    xPair("Label_ViewDirect", "Проекция", "Label5_ViewDirect", &Label5_ViewDirect);
    xg->addWidget(TextLabel(x, "Label_Exposure", "Экспозиция"), xr++, 0, 1, 3);
    auto unit = [&](const char* data, QLabel** target, const char* unitName, const char* unitText) {
        *target = DataLabel(x, data);
        // The value and its unit share a row, so the counter moves on only with the unit.
        xg->addWidget(withArrow(x, *target), xr, 0, 1, 2);
        xg->addWidget(TextLabel(x, unitName, unitText), xr++, 2);
    };
    unit("Label5_kVXray", &Label5_kVXray, "Label2", "кВ");
    unit("Label5_mAsXRay", &Label5_mAsXRay, "Label3", "мАс");
    unit("Label5_msXRay", &Label5_msXRay, "Label4", "мс");
    xPair("Label_LaborPhysc", "Лаборант", "Label5_LaborPhys", &Label5_LaborPhys);
    xg->setRowStretch(xr, 1);
    xg->setColumnStretch(0, 1);

    // Analysis result: the options on the left, the physician's data on the right.
    QWidget* a = Frame_AnalusisResult;
    auto* ag = new QGridLayout(a);
    ag->setVerticalSpacing(2);
    int ar = 0;
    // The order of the buttons is the order of the analysis codes 0 to 5; the options array in
    // ЗагрузитьДанные repeats it and must be changed along with it. Having one parent, the buttons
    // exclude each other by Qt's default.
    for (QRadioButton** o : {&Option_FrameNoWrite, &Option_FrameWrInReport, &Option_Norm, &Option_TechnicalControl,
                             &Option_PatologyControl, &Option_Patology}) {
        static const char* names[] = {"Option_FrameNoWrite",     "Option_FrameWrInReport", "Option_Norm",
                                      "Option_TechnicalControl", "Option_PatologyControl", "Option_Patology"};
        *o = Named(new QRadioButton(a), names[ar]);
        ag->addWidget(*o, ar++, 0);
    }
    auto aPair = [&](int row, const char* caption, const char* text, const char* data, QLabel** target) {
        *target = DataLabel(a, data);
        ag->addWidget(TextLabel(a, caption, text), row, 1);
        ag->addWidget(withArrow(a, *target), row, 2, 1, 2);
    };
    // Row 2 is left free between these calls for the diagnosis date and time, which are laid out
    // separately.
    aPair(0, "Label_OutInstit", "Направлен в", "Label5_OutInstit", &Label5_OutInstit);
    aPair(1, "Label_OutDiagn", "Окончательный диагноз", "Label5_OutDiag", &Label5_OutDiag);
    auto* when = new QHBoxLayout();
    Text_Day[1] = Box(a, "Text_Day", 30);
    Text_Month[1] = Box(a, "Text_Month", 30);
    Text_Year[1] = Box(a, "Text_Year", 46);
    Text_Hour = Box(a, "Text_Hour", 30);
    Text_Minute = Box(a, "Text_Minute", 30);
    for (QLineEdit* e : {Text_Day[1], Text_Month[1], Text_Year[1]}) when->addWidget(e);
    when->addSpacing(12);
    when->addWidget(Text_Hour);
    when->addWidget(Named(new QLabel(":", a), "TimeSeparator"));
    when->addWidget(Text_Minute);
    when->addStretch();
    ag->addWidget(TextLabel(a, "Label_DiagnDate", "Дата диагноза"), 2, 1);
    ag->addLayout(when, 2, 2, 1, 2);
    aPair(3, "Label_DiagnPhysc", "Врач", "Label5_PhysDiag", &Label5_PhysDiag);
    ag->setColumnStretch(2, 1);
    ag->setRowStretch(6, 1);

    // A child of the window and not of a frame, so it stays clickable when the frames are made
    // transparent to the mouse.
    Command_Cancel = Named(new QPushButton("Закрыть", this), "Command_Cancel");
    Command_Cancel->setGeometry(11400 / kTwips, 9120 / kTwips, 2175 / kTwips, 495 / kTwips);
    Command_Cancel->setDefault(true);
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });

    // Nothing inside the frames takes the focus or the mouse: the mouse reaches the window's
    // own surface, where the right button drags the frames.
    for (QGroupBox* frame : {Frame_Patient, Frame_XRay, Frame_AnalusisResult}) {
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        frame->setFocusPolicy(Qt::NoFocus);
        // findChildren sees only widgets that already exist, so this loop has to stay after all
        // the controls have been created.
        for (QWidget* w : frame->findChildren<QWidget*>()) {
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            w->setFocusPolicy(Qt::NoFocus);
        }
    }
}

void Form_DataExam::Form_Load() {
    ПостроитьКонтролы("Form_DataExam");
    pictures::ShowSexBoxPictures(v_.ctx.AppPath, Check_Sex);
    // Comes after the language pass, so labels that join a caption and a value, such as
    // Label_IDFrame, end up with the joined text.
    ЗагрузитьДанные();
    const QPixmap arrow = ViewerPicture("Combo").scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    for (QLabel* i : Image1) i->setPixmap(arrow);
}

void Form_DataExam::ПостроитьКонтролы(const char* windowName) {
    core::ApplyLanguageNoFallbackOf(v_.ctx, *this, windowName, true);
}

std::string Form_DataExam::Caption(const char* key) const {
    return core::LangTextNoFallback(v_.ctx, "Form_DataExam", "Captions", key);
}

void Form_DataExam::ЗагрузитьДанные() {
    using core::TrimAtControl;
    const examstore::ExamRecord& r = exam_;
    // A value longer than its field's width can show is read whole in the tooltip.
    auto text = [](QLabel* l, const std::string& s) {
        l->setText(Q(TrimAtControl(s)));
        l->setToolTip(l->text());
    };
    // Text that is not a number leaves the box empty; "5" is shown as "05".
    auto digits = [](QLineEdit* e, std::string_view s) { e->setText(Q(TwoDigits(s))); };
    // Zero means no value here and leaves the field blank.
    auto number = [](QLabel* l, std::int32_t n) { l->setText(n == 0 ? QString() : QString::number(n)); };

    text(Label5_SurName, r.surname);
    text(Label5_Name, r.firstName);
    text(Label5_SekondName, r.secondName);
    digits(Text_Day[0], r.birthDay);
    digits(Text_Month[0], r.birthMonth);
    Text_Year[0]->setText(Q(TrimAtControl(r.birthYear)));
    if (r.sex <= 2) Check_Sex[r.sex]->setChecked(true);  // another byte names no button
    // Unlike the exposure figures, a zero contingent is shown as 0.
    Label5_Conting->setText(QString::number(r.contingent));
    // The occupation and the anamnesis are shown as the fields they are (64 characters each),
    // never with the fields stored after them.
    text(Label5_Occupation, r.occupation);
    text(Label5_Adress, r.address);
    text(Label5_TelephonePat, r.telephone);
    text(Label5_HistoryNumber, r.historyNumber);
    text(Label5_InInstit, names_.referringInstitution);
    text(Label5_Departam, r.department);
    text(Label5_Palat, r.ward);
    text(Label5_AddData, r.additionalData);
    text(Label5_ReduceHistory, r.anamnesis);
    text(Label5_MedAlerts, r.medicalAlerts);
    text(Label5_JalPatient, r.complaints);
    text(Label5_InDiag, names_.supposedDiagnosis);
    Label_IDFrame->setText(Q(Caption("Caption2002") + " " + r.ExamId));
    Label_XRayNumber->setText(Q(Caption("Caption2001") + " " + r.imageNumber));
    text(Label5_ObjExam, names_.organName);
    text(Label5_ViewDirect, names_.projectionName);
    number(Label5_kVXray, r.kv);
    // With masTenths set, mas counts tenths: 125 is shown as 12.5, without it as 125. Zero leaves
    // the field blank.
    if (r.mas == 0) Label5_mAsXRay->clear();
    else if (r.masTenths != 0) Label5_mAsXRay->setText(QString("%1.%2").arg(r.mas / 10).arg(r.mas % 10));
    else Label5_mAsXRay->setText(QString::number(r.mas));
    number(Label5_msXRay, r.exposureMs);

    if (r.imageTaken == 1) {
        Label_XRayMake->setText(Q(Caption("Caption2003")));
        // The date is stored as day, month, year without separators: "03121998" is shown as
        // 03.12.1998. If the day or month is not a number, the label is not written.
        bool dayOk = false, monthOk = false;
        const std::string day = TwoDigits(Part(r.xrayDate, 0, 2), dayOk);
        const std::string month = TwoDigits(Part(r.xrayDate, 2, 2), monthOk);
        if (dayOk && monthOk)
            Label_XRayDate->setText(Q(Caption("Caption2004") + " " + day + "." + month + "." + Part(r.xrayDate, 4, 4)));
        std::array<std::string, 4> t;
        bool timeOk = true;
        // Four pairs of digits: "14052307" is shown as 14:05:23,07. One bad pair is enough to
        // leave the time out.
        for (std::size_t i = 0; i < 4; ++i) {
            bool ok = false;
            t[i] = TwoDigits(Part(r.xrayTime, 2 * i, 2), ok);
            timeOk = timeOk && ok;
        }
        if (timeOk)
            Label_XRayTime->setText(Q(Caption("Caption2005") + " " + t[0] + ":" + t[1] + ":" + t[2] + "," + t[3]));
        Label_FrameQualit->setText(Q(Caption("Caption2006") + " N"));
    } else {
        // For an exam without an image the captions stand alone, with no values after them.
        Label_XRayMake->setText(Q(Caption("Caption2007")));
        Label_XRayDate->setText(Q(Caption("Caption2004")));
        Label_XRayTime->setText(Q(Caption("Caption2005")));
        Label_FrameQualit->setText(Q(Caption("Caption2006")));
    }
    text(Label5_LaborPhys, names_.radiographer);

    QRadioButton* options[] = {Option_FrameNoWrite,     Option_FrameWrInReport, Option_Norm,
                               Option_TechnicalControl, Option_PatologyControl, Option_Patology};
    // A code above 5 falls back to the first option, which also keeps the index inside the array.
    options[r.analysisResult <= 5 ? r.analysisResult : 0]->setChecked(true);
    text(Label5_OutInstit, names_.referredTo);
    text(Label5_OutDiag, names_.finalDiagnosis);
    // Cut at the control character before parsing, so an unfilled date leaves its boxes empty. The
    // parts follow the X-ray date's order; the time "0930" fills the boxes with 09 and 30.
    digits(Text_Day[1], TrimAtControl(Part(r.diagDate, 0, 2)));
    digits(Text_Month[1], TrimAtControl(Part(r.diagDate, 2, 2)));
    Text_Year[1]->setText(Q(TrimAtControl(Part(r.diagDate, 4, 4))));
    digits(Text_Hour, TrimAtControl(Part(r.diagTime, 0, 2)));
    digits(Text_Minute, TrimAtControl(Part(r.diagTime, 2, 2)));
    text(Label5_PhysDiag, names_.physician);
}

void Form_DataExam::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        // Remembers where the mouse and the patient frame were, as every later move is worked out
        // from these two and not from the previous move.
        pressedAt_ = e->position().toPoint();
        setCursor(QCursor(ViewerPicture("Move")));
        frameAtPress_ = Frame_Patient->pos();
        dragging_ = true;
    }
    QWidget::mousePressEvent(e);
}

void Form_DataExam::mouseMoveEvent(QMouseEvent* e) {
    // An exact comparison: the frames stand still while another button is held down together with
    // the right one.
    if (dragging_ && e->buttons() == Qt::RightButton) {
        // Pressed at (300, 200) with the frame at (8, 8), a move to (310, 220) puts the frame at
        // (18, 28).
        lastFramePosition_ = e->position().toPoint() - pressedAt_ + frameAtPress_;
        const int l = lastFramePosition_.x(), t = lastFramePosition_.y();
        Frame_Patient->move(l, t);
        // The other two frames follow the patient frame at its left edge, 336 and 504 pixels
        // lower, and so leave their opening positions with the first move.
        Frame_XRay->move(l, t + 5040 / kTwips);
        Frame_AnalusisResult->move(l, t + 7560 / kTwips);
    }
    QWidget::mouseMoveEvent(e);
}

void Form_DataExam::mouseReleaseEvent(QMouseEvent* e) {
    // The release of any button ends the drag and restores the cursor; without a drag both calls
    // change nothing.
    unsetCursor();
    dragging_ = false;
    QWidget::mouseReleaseEvent(e);
}

void Form_DataExam::Command_Cancel_Click() { CloseChild(*this); }

void Form_DataExam::keyPressEvent(QKeyEvent* e) {
    // Enter and Esc close the card, as its one button does.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Returns without passing the key on, because the card is closing; all other keys go to
        // the base class.
        Command_Cancel_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace archiveviewer::search
