#pragma once
// The rich text box of the reports: an editor over the RTF document model. It loads and
// saves RTF or plain text (a save goes through a checked temporary file, so the old file
// stays until the new one is whole), gives the selection's format and sets it, embeds
// pictures and sounds (one caret position each) and prints its text. Its events are
// plain callbacks, set by the window that owns it.
#include <QImage>
#include <QTextEdit>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/codepage.h"
#include "platform/ui/rich_text_caret.h"
#include "platform/ui/rtf_qt.h"
#include "platform/ui/rtf_document.h"

class QPagedPaintDevice;

namespace platform::ui {

enum class TextFileKind { Rtf, Plain };

class RichTextBox : public QTextEdit {
  public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The code page of plain text and of the RTF's fallback bytes; until a default font
    // names a character set, text without one takes this code page's, so that the file
    // declares the set its bytes are in.
    void SetCodePage(platform::CodePage cp);
    // The font of text without a format of its own, with its character set.
    void SetDefaultFont(const std::string& face, double points, int charSet);

    // False, the text unchanged, when the file is missing or is no readable report.
    bool LoadFile(const std::string& path, TextFileKind kind = TextFileKind::Rtf, std::string* why = nullptr);
    // False, and the file as it was, when it cannot be written whole.
    bool SaveFile(const std::string& path, TextFileKind kind = TextFileKind::Rtf) const;
    // The bytes SaveFile writes; nullopt when they would not read back as this text.
    std::optional<std::string> FileBytes(TextFileKind kind) const;
    std::string Rtf() const;
    bool SetRtf(std::string_view bytes);
    rtf::Document Document() const;
    void SetDocumentModel(const rtf::Document& doc);
    // The text, paragraphs ended by CR LF.
    std::string Text() const;
    int Length() const;
    // Empties the text and its objects; the format for what is typed next stays.
    void ClearAll();

    RichTextCaret Caret() { return RichTextCaret(*this); }

    // The selection's format: nothing when it is mixed over the selection. With nothing
    // selected, the format at the caret; a setter then sets it for what is typed next.
    std::optional<std::string> SelFontName() const;
    void SetSelFontName(const std::string& face);
    std::optional<double> SelFontSize() const;
    void SetSelFontSize(double points);
    std::optional<bool> SelBold() const;
    void SetSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void SetSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void SetSelUnderline(bool on);
    std::optional<int> SelColor() const;  // 0xRRGGBB
    void SetSelColor(int rgb);
    // Raised (positive) or lowered text, in twips: 60 raises by 3 points.
    std::optional<int> SelCharOffset() const;
    void SetSelCharOffset(int twips);
    std::optional<int> SelCharSet() const;
    void SetSelCharSet(int charSet);
    // Of the paragraphs the selection touches.
    std::optional<rtf::Alignment> SelAlignment() const;
    void SetSelAlignment(rtf::Alignment a);
    void SetSelTabs(const std::vector<int>& twips);
    void SetSelIndents(int leftTwips, int rightTwips);

    // A sound at the caret, shown as a speaker; its WAV bytes go with the report.
    void InsertSound(const std::string& wav);
    int ObjectCount() const;
    bool HasObjects() const { return ObjectCount() > 0; }
    void RemoveObjects();

    // The selection, or everything when nothing is selected, on a printer's pages, with
    // these indents on every paragraph of the printed copy; the box's own text unchanged.
    void PrintTo(QPagedPaintDevice& printer, int leftTwips, int rightTwips) const;

    // Events. onKeyPress gets the character code (Ctrl+letter 1 … 26) and answers whether
    // it used the key.
    std::function<void()> onClick;
    std::function<void()> onSelChange;
    std::function<void()> onRightButtonUp;
    std::function<bool(int)> onKeyPress;
    // A double click on a sound: its WAV bytes.
    std::function<void(const std::string& wav)> onSoundActivated;
    // The WAV bytes of the sound at a text position, or nothing.
    std::optional<std::string> SoundAt(int position) const;

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    template <class T, class Get>
    std::optional<T> Uniform(Get get) const;
    void MergeSel(const QTextCharFormat& f);
    platform::CodePage codePage_ = platform::CodePage::Cp1251;
    bool defaultCharSetGiven_ = false;
};

// The picture a sound shows in the text.
QImage SpeakerPicture(int side = 32);

}  // namespace platform::ui
