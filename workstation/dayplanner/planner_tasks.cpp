/*
 * Keeps a day's tasks in a tree list while they are edited and converts them to and from the day
 * file's records. FillTaskList turns records into rows, the entry and removal functions change the
 * rows, and TasksOfList reads them back, so the widget is the only holder of the tasks in between.
 * No state is kept here; the caller passes the widgets each time.
 */
#include "workstation/dayplanner/planner_tasks.h"

#include "core/control_text.h"
#include "platform/sys/numtext.h"

namespace planner {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

// Rows are appended to whatever the list holds, so the caller empties it first. Giving the list as
// parent both inserts the item and hands over its ownership.
void FillTaskList(QTreeWidget& list, const std::vector<dayplanner::PlannerTaskRecord>& tasks) {
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const dayplanner::PlannerTaskRecord& r = tasks[i];
        auto* item = new QTreeWidgetItem(&list, {Q(r.hour + ":" + r.minute), Q(core::TrimAtControl(r.text))});
        item->setData(0, Qt::UserRole, "Ph" + QString::number(i + 1));
        item->setCheckState(0, r.remind ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<dayplanner::PlannerTaskRecord> TasksOfList(const QTreeWidget& list) {
    std::vector<dayplanner::PlannerTaskRecord> tasks;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        dayplanner::PlannerTaskRecord r;
        // The time is split by position, "09:05" into "09" and "05", so the text must keep two
        // digits on each side.
        r.hour = S(item->text(0).left(2));
        r.minute = S(item->text(0).right(2));
        r.text = S(item->text(1));
        r.remind = item->checkState(0) == Qt::Checked;
        tasks.push_back(std::move(r));
    }
    return tasks;
}

void AddTaskFromBoxes(QTreeWidget& list, QLineEdit& hour, QLineEdit& minute, const QLineEdit& textBox) {
    const std::string text = core::TrimAtControl(S(textBox.text()));
    if (text.empty()) return;
    for (QLineEdit* box : {&hour, &minute}) {
        const std::string t = core::TrimAtControl(S(box->text()));
        if (t.empty()) {
            box->setText("00");
            continue;
        }
        // Only whole numbers go on. Padding has to come before the search below: "7" with an empty
        // minute becomes 07:00 and then matches a stored 07:00.
        const std::optional<double> v = platform::ParseNumber(t);
        if (!v || *v != double(int(*v))) return;
        box->setText(Q(core::ZeroPad(std::int16_t(*v), 2)));
    }
    const QString time = hour.text() + ":" + minute.text();
    // One time of day holds one task.
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        if (item->text(0) == time) {
            list.setCurrentItem(item);
            return;
        }
    }
    auto* item = new QTreeWidgetItem(&list, {time, Q(text)});
    item->setData(0, Qt::UserRole, "Ph" + QString::number(list.topLevelItemCount()));
    item->setCheckState(0, Qt::Checked);
    list.setCurrentItem(item);
}

void RemoveSelectedTask(QTreeWidget& list) {
    QTreeWidgetItem* item = list.currentItem();
    // An item can be current without being selected, and such an item must stay.
    if (!item || !item->isSelected()) return;
    delete item;
}

void CheckTimeBox(QLineEdit& box, int limit, const std::function<void()>& warn) {
    const std::string t = core::TrimAtControl(S(box.text()));
    const std::optional<double> v = platform::ParseNumber(t);
    const bool whole = v && *v == double(std::int64_t(*v));
    if (t.empty()) {
    } else if (v && *v >= 0 && t.size() > 2) {
        // With the box's change handler connected, setText runs the check again: for minutes,
        // "600" is cut to "60", which exceeds 59 and is then emptied.
        warn();
        box.setText(Q(t.substr(0, 2)));
    } else if (!(whole && *v >= 0 && *v <= limit && t.size() <= 2)) {
        warn();
        box.clear();
    }
}

int MinuteOfDay(const QString& time) {
    if (time.size() != 5 || time[2] != ':') return -1;
    // isDigit also accepts digits of other scripts, hence the second test.
    for (int i : {0, 1, 3, 4})
        if (!time[i].isDigit() || time[i].unicode() > '9') return -1;
    return time.left(2).toInt() * 60 + time.right(2).toInt();
}

}  // namespace planner
