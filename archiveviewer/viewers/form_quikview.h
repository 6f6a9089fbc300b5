#pragma once
// The quick view: an examination's text file beside its small preview picture, both from
// the big-examinations folder, without opening the image; and the exam list's preview
// window, one picture that the list changes as the user moves through its rows.
#include <QLabel>
#include <QWidget>

#include "archiveviewer/viewers/viewer_values.h"
#include "platform/ui/rich_text_box.h"

namespace viewers {

class Form_QuikView : public QWidget {
  public:
    Form_QuikView(ViewerScope scope, QWidget* parent = nullptr);
    void Form_Load();

    platform::ui::RichTextBox* RText_TXT;
    QLabel* Image_BMPS;
    int LaidOutHeight = 0;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    ViewerScope s_;
};

class Form6 : public QWidget {
  public:
    // `shown` is the program's flag of an open preview; closing the window clears it.
    Form6(bool& shown, QWidget* parent = nullptr);
    // The picture of the chosen row; false (the window emptied) when it cannot be shown.
    bool ShowPicture(const std::string& path);

    QLabel* Image1;

  protected:
    void closeEvent(QCloseEvent*) override;

  private:
    bool& shown_;
};

// A BMP or GIF picture file (a bitmap under a ".gif" name too); null when it is neither.
QPixmap LoadPreviewPicture(const std::string& path);

}  // namespace viewers
