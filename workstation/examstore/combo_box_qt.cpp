/*
 * Passes the dictionary helpers' calls on to a QComboBox that it refers to but does not own,
 * converting between UTF-8 and QString.
 */
#include "workstation/examstore/combo_box_qt.h"

#include <QComboBox>
#include <QLineEdit>

namespace examstore {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

std::string QtComboBox::Text() const { return box_.currentText().toStdString(); }

bool QtComboBox::SetText(std::string_view text) {
    if (box_.isEditable()) {
        box_.setEditText(Q(text));
        return true;
    }
    // Without a match the selection stays as it was, and the caller learns of it from the false.
    int i = box_.findText(Q(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) return false;
    box_.setCurrentIndex(i);
    return true;
}

int QtComboBox::ListCount() const { return box_.count(); }

std::string QtComboBox::List(int index) const { return box_.itemText(index).toStdString(); }

void QtComboBox::AddItem(std::string_view text) { box_.addItem(Q(text)); }

void QtComboBox::Clear() { box_.clear(); }

int QtComboBox::ListIndex() const { return box_.currentIndex(); }

// An index past the end selects nothing; −1 passes through unchanged.
void QtComboBox::SetListIndex(int index) { box_.setCurrentIndex(index < box_.count() ? index : -1); }

}  // namespace examstore
