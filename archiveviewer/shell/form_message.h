#pragma once
// The physician's note to a console about the examination of a list row: the patient line,
// the note, the console to address, Send and Close. Opened modally after the list window
// has filled PendingViewerNote; the note reaches the console as one file (viewer_note.h).
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "archiveviewer/shell/viewer.h"

namespace archiveviewer {

class Form_Message : public QDialog {
  public:
    explicit Form_Message(Viewer& v, QWidget* parent = nullptr);

    void Form_Load();
    // Writes the note and closes; a note that cannot be written is said so and the window
    // stays open with its text.
    void Command_SendTo_Click();
    void Command_Close_Click() { reject(); }
    // One note file of PendingViewerNote, the text and the console chosen; false when it
    // could not be written.
    bool Message();

    QLabel* Label1;
    QPlainTextEdit* Text1;
    QComboBox* Combo_Console;
    QPushButton* Command_SendTo;
    QPushButton* Command_Close;

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    Viewer& v_;
};

}  // namespace archiveviewer
