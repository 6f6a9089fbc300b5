#pragma once
// The task list of a day as both planners keep it (the workstation's and the archive
// viewer's diary): a list of "HH:MM" items with the task text beside and a check box that
// arms the reminder, the entry row's hour, minute and text boxes, and the day file's tasks.
#include <QLineEdit>
#include <QString>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "dayplanner/day_file.h"

namespace planner {

// ЗаполнитьList: one item per task, keys "Ph1" …, checked when its reminder is armed.
void FillTaskList(QTreeWidget& list, const std::vector<dayplanner::PlannerTaskRecord>& tasks);
// The tasks in the list's present order (after a column sort, the sorted one).
std::vector<dayplanner::PlannerTaskRecord> TasksOfList(const QTreeWidget& list);

// Command_Add_Click: a task at the boxes' time, or the task already at that time selected.
void AddTaskFromBoxes(QTreeWidget& list, QLineEdit& hour, QLineEdit& minute, const QLineEdit& text);
// Command_Close_Click: the selected task goes, without asking.
void RemoveSelectedTask(QTreeWidget& list);

// Text_Hour_Change / Text_Minute_Change: an hour up to 23 or a minute up to 59, or empty;
// anything else is warned about and cut or emptied. A corrected box changes and is
// checked again.
void CheckTimeBox(QLineEdit& box, int limit, const std::function<void()>& warn);

// Minutes of the day of an item's "HH:MM"; -1 when the text is not two digits, ":" and
// two digits (only a damaged day file holds such a time).
int MinuteOfDay(const QString& time);

}  // namespace planner
