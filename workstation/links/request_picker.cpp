/*
 * Lets the user pick an outside request from a list and copies it into the examination card, or
 * deletes it from the request store. The constructor builds the window and fills the list at once;
 * the fill writes each request into the shared table and gives its row a key. Loading and deleting
 * go from the current row through that key back to the table slot, never by row position, since
 * skipped or deleted requests make the two differ. When there is nothing to pick, the fill asks
 * for closing and a timer carries it out.
 */
#include "workstation/links/request_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/control_text.h"
#include "platform/sys/ini.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/examstore/store_messages.h"

namespace links {

namespace {

using platform::ui::MsgIcon;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

bool TwoDigits(std::string_view s) { return s.size() == 2 && s[0] >= '0' && s[0] <= '9' && s[1] >= '0' && s[1] <= '9'; }

// Goes through QString so that Cyrillic letters are folded too, not just the ASCII ones.
std::string Lower(std::string s) {
    return S(QString::fromStdString(s).toLower());
}

// The item whose text without its " | NN" ending equals the name, letter case ignored.
bool SelectByName(QComboBox* box, std::string_view name) {
    // The name is trimmed and lowered once, then compared with each caption prepared in the same
    // way.
    const std::string wanted = Lower(core::TrimAtControl(name));
    for (int i = 0; i < box->count(); ++i) {
        const QString t = box->itemText(i);
        // The ending " | NN" is five characters, so "Chest | 01" is compared as "Chest". An item
        // shorter than that gives an empty caption instead of a negative length.
        const std::string caption = Lower(core::TrimAtControl(S(t.left(std::max<int>(0, int(t.size()) - 5)))));
        if (caption == wanted) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    // Without a match the box still changes, to its first item, so that a choice from an earlier
    // request does not remain; the result tells the caller that it is a fallback.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    return false;
}

}  // namespace

// With a current year ending in 30, "30" gives "2030" and "31" gives "1931". Anything but two
// digits gives an empty text, which also keeps stoi from throwing.
std::string FullYear(std::string_view yy, const platform::LocalTime& today) {
    if (!TwoDigits(yy)) return {};
    return (std::stoi(std::string(yy)) <= today.year % 100 ? "20" : "19") + std::string(yy);
}

// "Chest/PA" gives "Chest"; a text without a slash is taken whole as the examination.
std::string НайтиОрганИзТекста(std::string_view text) {
    const auto slash = text.find('/');
    return core::TrimAtControl(slash == std::string_view::npos ? text : text.substr(0, slash));
}

// Here a missing slash means no projection, so a text is never used for both parts.
std::string НайтиПроекциюИзТекста(std::string_view text) {
    const auto slash = text.find('/');
    return slash == std::string_view::npos ? std::string() : std::string(text.substr(slash + 1));
}

Form_ExamRequestTM::Form_ExamRequestTM(PickerEnv env, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      env_(std::move(env)) {
    setObjectName("Form_ExamRequestTM");
    setWindowTitle("Examinations Request");
    ListView_Req = new QTreeWidget(this);
    ListView_Req->setObjectName("ListView_Req");
    ListView_Req->setRootIsDecorated(false);
    ListView_Req->setHeaderLabels({"Time", "Request", "Surname", "Name", "Birthday", "Sex", "Pat. ID", "Address"});
    ListView_Req->header()->setStretchLastSection(true);
    Command_Load = new QPushButton("Load request data for examination", this);
    Command_Load->setObjectName("Command_Load");
    Command_Delete = new QPushButton("Delete request", this);
    Command_Delete->setObjectName("Command_Delete");
    Command_Close = new QPushButton("Close", this);
    Command_Close->setObjectName("Command_Close");
    Timer_Vigrusit = new QTimer(this);
    Timer_Vigrusit->setObjectName("Timer_Vigrusit");
    Timer_Vigrusit->setInterval(55);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command_Load, Command_Delete, Command_Close}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView_Req);
    layout->addLayout(buttons);
    resize(760, 360);
    connect(Command_Load, &QPushButton::clicked, this, [this] { Command_Load_Click(); });
    // A double click runs the same handler as the button, so the same checks apply to it.
    connect(ListView_Req, &QTreeWidget::itemDoubleClicked, this, [this] { Command_Load_Click(); });
    connect(Command_Delete, &QPushButton::clicked, this, [this] { Command_Delete_Click(); });
    connect(Command_Close, &QPushButton::clicked, this, [this] { close(); });
    connect(Timer_Vigrusit, &QTimer::timeout, this, [this] { Timer_Vigrusit_Timer(); });

    // The window's load.
    PickerCloseRequested = false;
    // Must come after the close flag is cleared and the timer is created, because an empty list
    // sets the flag and starts the timer.
    ЗагрузитьСписокЗапросов();
    if (!env_.ctx.UserFont.empty()) {
        QFont f = ListView_Req->font();
        f.setFamily(Q(env_.ctx.UserFont));
        ListView_Req->setFont(f);
    }
}

// Returns -1 when requests are switched off or the count exceeds the table, otherwise 1, even for
// an empty list. In the overflow case the slots filled so far stay in place, but the return comes
// before the first row is selected.
std::int32_t Form_ExamRequestTM::ЗагрузитьСписокЗапросов() {
    ListView_Req->clear();
    if (env_.s.UseRegistrarRequest != 1) return -1;
    const platform::LocalTime today = env_.ctx.clock->Now();
    // The count and all fields are taken from this one snapshot, so the rows agree with each
    // other.
    const StoreSnapshot store = StoreSnapshot::Read(RequestStorePath(env_.s), env_.ctx.codePage);
    const std::int32_t count = store.Count(today);
    env_.table.RequestCount = count;
    PickerRequestsRead = count;
    if (count == 0) {
        examstore::ShowBox(env_.ctx, "Request is not found", MsgIcon::Warning);
        // This runs inside the constructor, before the window can be shown, so closing is left to
        // the timer.
        PickerCloseRequested = true;
        Timer_Vigrusit->start();
    }
    // The table holds 500: a larger count stops the fill there.
    for (std::int32_t n = 1; n <= count; ++n) {
        if (n > kRequestSlots) return -1;
        const std::string section = RequestSection(n);
        auto get = [&](std::string_view key, std::string_view def = "") { return store.Get(section, key, def); };
        const std::string time = get("Time", "0");
        // An emptied Time marks a request already taken or deleted. Its number is not given to
        // another: with request 2 empty, request 3 becomes the second row but still uses slot 2.
        if (time.empty()) continue;
        ExamRequestRecord& r = env_.table.RequestList[std::size_t(n - 1)];
        auto* item = new QTreeWidgetItem(ListView_Req);
        // The key ties the row to its request number; loading and deleting rely on it.
        item->setData(0, Qt::UserRole, Q(RowKey(n)));
        item->setText(0, Q(time));
        r.RequestText = FixedText(get("Request"), 60);
        item->setText(1, Q(core::TrimAtControl(r.RequestText)));
        r.Surname = FixedText(get("Surname"), 30);
        item->setText(2, Q(core::TrimAtControl(r.Surname)));
        r.FirstName = FixedText(get("Name"), 30);
        item->setText(3, Q(core::TrimAtControl(r.FirstName)));
        r.SecondName = FixedText(get("Secondname"), 30);
        const std::string birth = get("BirstDay");
        // The table keeps the date as yymmdd for later use, while the list shows the text just as
        // the store has it.
        r.BirthDate = FixedText(BirthDateOfDayText(birth), 6);
        item->setText(4, Q(birth));
        const std::string sex = get("Sex");
        r.Sex = FixedText(sex, 1);
        // The list shows the wording for the full stored value; the table keeps one character.
        item->setText(5, Q(env_.sex.Of(sex)));
        r.PatientId = FixedText(get("PatientID"), 10);
        item->setText(6, Q(core::TrimAtControl(r.PatientId)));
        r.Address = FixedText(get("Adress"), 80);
        item->setText(7, Q(core::TrimAtControl(r.Address)));
        r.Status = FixedText(get("Status"), 1);
        r.Occupation = FixedText(get("Occupation"), 80);
        r.Department = FixedText(get("Department"), 10);
        r.AddData = FixedText(get("AddData"), 10);
        r.ReferringInstitution = FixedText(get("InInstitute"), 19);
        r.SupposedDiagnosis = FixedText(get("InDiagnose"), 19);
        r.Code = FixedText(get("Code"), 12);
        r.Telephone = FixedText(get("Telephon"), 15);
        r.Ward = FixedText(get("Ward"), 10);
        r.Alerts = FixedText(get("Alerts"), 64);
        r.Complaint = FixedText(get("Complaint"), 64);
        r.Anamnesis = FixedText(get("Anamneze"), 256);
    }
    // Selecting the first row lets the load button work without a click in the list.
    if (ListView_Req->topLevelItemCount() > 0) {
        ListView_Req->setCurrentItem(ListView_Req->topLevelItem(0));
        ListView_Req->scrollToItem(ListView_Req->topLevelItem(0));
    }
    return 1;
}

void Form_ExamRequestTM::Command_Load_Click() {
    // While the archive is shown or in user mode 2 nothing is loaded, and the window stays open.
    if (env_.archiveShown || env_.s.UserMode == 2) return;
    ЗагрузитьСелектированноеИсследование();
    close();
}

void Form_ExamRequestTM::ЗагрузитьСелектированноеИсследование() {
    QTreeWidgetItem* item = ListView_Req->currentItem();
    if (ListView_Req->topLevelItemCount() == 0 || !item || !env_.card) return;
    const std::int32_t i = SlotOfRowKey(S(item->data(0, Qt::UserRole).toString()));
    // The slot must lie among the requests read by the last fill, as slots beyond it may hold data
    // from an earlier one.
    if (i < 0 || i >= PickerRequestsRead) return;
    const ExamRequestRecord& r = env_.table.RequestList[std::size_t(i)];
    datacard::Form_DataExam& c = *env_.card;
    // Table texts have fixed width; trimming keeps the padding out of the card's boxes.
    auto text = [](const std::string& t) { return Q(core::TrimAtControl(t)); };
    c.Text_SurName->setText(text(r.Surname));
    c.Text_Name->setText(text(r.FirstName));
    c.Text_SekondName->setText(text(r.SecondName));
    const std::string birth = FixedText(r.BirthDate, 6);
    // A part that is not two digits empties its box, so the previous patient's date cannot remain.
    // "850307" fills day 07 and month 03.
    c.Text_Day[0]->setText(TwoDigits(birth.substr(4, 2)) ? Q(birth.substr(4, 2)) : QString());
    c.Text_Month[0]->setText(TwoDigits(birth.substr(2, 2)) ? Q(birth.substr(2, 2)) : QString());
    c.Text_Year[0]->setText(Q(FullYear(birth.substr(0, 2), env_.ctx.clock->Now())));
    const std::string sex = S(Q(core::TrimAtControl(r.Sex)).toUpper());
    // The boxes are 0 for unknown, 1 for female and 2 for male, the same numbers the examination
    // record uses.
    const int checked = sex == "F" ? 1 : sex == "M" ? 2 : 0;
    // All three are set, so an earlier choice is cleared as well.
    for (int k = 0; k < 3; ++k) c.Check_Sex[std::size_t(k)]->setChecked(k == checked);
    const std::string status = core::TrimAtControl(r.Status);
    // A single digit from 1 to 9 is used directly as the item index; everything else gives 0, as
    // does a digit past the end of the box.
    const int contingent = status.size() == 1 && status[0] >= '1' && status[0] <= '9' ? status[0] - '0' : 0;
    c.Combo_Conting->setCurrentIndex(contingent < c.Combo_Conting->count() ? contingent : 0);
    c.Combo_Occupation->setCurrentText(text(r.Occupation));
    c.Combo_Adress->setCurrentText(text(r.Address));
    c.Combo_TelephonePat->setCurrentText(text(r.Telephone));
    c.Text_HistoryNumber->setText(text(r.PatientId));
    c.Combo_InInstit->setCurrentText(text(r.ReferringInstitution));
    c.Combo_Departam->setCurrentText(text(r.Department));
    c.Text_Palat->setText(text(r.Ward));
    c.Combo_AddData->setCurrentText(text(r.AddData));
    c.Text_ReduceHistory->setText(text(r.Anamnesis));
    c.Text_MedAlerts->setText(text(r.Alerts));
    c.Text_JalPatient->setText(text(r.Complaint));
    // A diagnosis the box does not take (a list-only box) falls back to its first item.
    const QString diagnosis = text(r.SupposedDiagnosis);
    c.Combo_InDiag->setCurrentText(diagnosis);
    if (c.Combo_InDiag->currentText() != diagnosis) c.Combo_InDiag->setCurrentIndex(c.Combo_InDiag->count() ? 0 : -1);
    const std::string code = core::TrimAtControl(r.Code);
    // A request without a code still leaves a mark in the card that the data came from a request.
    c.Text_IDRequest->setText(code.empty() ? "Request" : Q(code));
    НайтиЗонуПроекциюВСписках(core::TrimAtControl(r.RequestText));
}

// True only when both the examination and the projection were found by name. On false the boxes
// may still have changed, because each part that is missing or unknown falls back to the first
// item.
bool Form_ExamRequestTM::НайтиЗонуПроекциюВСписках(std::string_view text) {
    if (!env_.card) return false;
    QComboBox* exams = env_.card->Combo_ObjExam;
    QComboBox* projections = env_.card->Combo_ViewDirect;
    const std::string exam = НайтиОрганИзТекста(text);
    const std::string projection = НайтиПроекциюИзТекста(text);
    if (exam.empty()) {
        // With no examination named, a projection is not looked up either, even if the text has
        // one after the slash.
        for (QComboBox* b : {exams, projections}) b->setCurrentIndex(b->count() ? 0 : -1);
        return false;
    }
    if (projection.empty()) projections->setCurrentIndex(projections->count() ? 0 : -1);
    const bool examFound = SelectByName(exams, exam);
    // The empty case was settled above; testing it first avoids a search for an empty name.
    const bool projectionFound = !projection.empty() && SelectByName(projections, projection);
    return examFound && projectionFound;
}

void Form_ExamRequestTM::Command_Delete_Click() {
    if (ListView_Req->topLevelItemCount() == 0) return;
    // The second button is the default, so pressing Enter by habit does not delete.
    if (examstore::ShowBox(env_.ctx, "Delete request?", MsgIcon::Information, platform::ui::MsgButtons::YesNo,
                           platform::ui::MsgDefault::Second) != platform::ui::MsgResult::Yes)
        return;
    QTreeWidgetItem* item = ListView_Req->currentItem();
    if (!item) {
        examstore::ShowBox(env_.ctx, "Request is not selected", MsgIcon::Warning);
        return;
    }
    const std::string key = S(item->data(0, Qt::UserRole).toString());
    const std::int32_t slot = SlotOfRowKey(key);
    if (slot < 0) return;
    // Slots count from 0 and sections from 1, hence the + 1: slot 4 is request 5. The emptied Time
    // makes the next fill leave the request out.
    platform::WriteProfileString(RequestStorePath(env_.s), RequestSection(slot + 1), "Time", "", env_.ctx.codePage);
    // Deleting the item also takes its row out of the tree.
    delete item;
    // PickerRequestsRead is left as it is, because it bounds slots and not rows: after slot 0 of
    // three is deleted, slot 2 must still load.
    env_.table.RequestCount -= 1;
}

void Form_ExamRequestTM::Timer_Vigrusit_Timer() {
    // Counting from 0, the first tick only counts and the second closes, about 110 ms after the
    // start at an interval of 55 ms.
    if (++ticks_ > 1 && PickerCloseRequested) close();
}

}  // namespace links
