#pragma once
// The caret of a rich-text box as the workstation's tools use it: the selection, its
// replacement, a picture file embedded at the caret, the input focus. A picture takes one
// caret position; a CR LF in a replacement is one line break.
#include <QTextEdit>
#include <QTextFormat>
#include <string>

namespace platform::ui {

// The character offset of a run in twips (raised text above the base line), kept with the
// run's format beside the raise it is shown with, for the report's writer.
inline constexpr int kCharOffsetTwips = QTextFormat::UserProperty + 21;

class RichTextCaret {
  public:
    explicit RichTextCaret(QTextEdit& box) : box_(box) {}

    int SelStart() const;
    int SelLength() const;
    // The caret at `start` (limited to the text), the selection emptied.
    void SetSelStart(int start);
    // The selection from the caret on, `length` positions (limited to the text).
    void SetSelLength(int length);
    std::string SelText() const;
    // The selection replaced; the caret stays behind the new text.
    void SetSelText(const std::string& text);
    // The picture of a bitmap file embedded at the caret (replacing the selection), the caret
    // behind it; false when the file holds no picture.
    bool InsertPictureFile(const std::string& path);
    // How many pictures the text holds.
    int PictureCount() const;
    void SetFocus() { box_.setFocus(Qt::OtherFocusReason); }
    // The selection's character offset (twips above the base line, 0 on it) and underline;
    // with an empty selection they hold for the text put in at the caret next.
    void SetSelCharOffset(int twips);
    int SelCharOffset() const;
    void SetSelUnderline(bool on);
    bool SelUnderline() const;
    // The selection's font face.
    void SetSelFontName(const std::string& face);

    QTextEdit& Box() { return box_; }

  private:
    QTextEdit& box_;
};

}  // namespace platform::ui
