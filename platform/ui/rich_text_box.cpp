/*
 * Edits a QTextDocument in place and converts it to or from an rtf::Document when the text is
 * loaded, saved or printed. The character format getters go through Uniform, which compares the
 * formats over the selection, and their setters go through MergeSel, which turns to the typing
 * format when nothing is selected. Paragraph settings are merged straight into the blocks the
 * cursor touches. A sound is an image whose format carries the WAV bytes, so it takes one text
 * position and is found again by looking at that position's format. Mouse and key overrides pass
 * events on to the owner's callbacks.
 */
#include "platform/ui/rich_text_box.h"

#include <algorithm>

#include <QBuffer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextImageFormat>
#include <cmath>

#include "platform/sys/files.h"
#include "platform/sys/folder_listing.h"
#include "platform/sys/paths.h"
#include "platform/ui/rtf_codepages.h"
#include "platform/ui/rtf_qt.h"
#include "platform/ui/rtf_reader.h"
#include "platform/ui/rtf_writer.h"

namespace platform::ui {

namespace {

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // Within an operation that lists its folders once (the restore asks for a report that
    // is not there yet at every image), its listing; otherwise the plain lookup.
    const std::filesystem::path file = platform::ResolveListed(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return std::nullopt;
    // One read into a buffer of the file's size; the loop only covers a file that grows meanwhile.
    std::string bytes(std::size_t(std::filesystem::file_size(file, ec)), '\0');
    if (ec) bytes.clear();
    std::size_t have = std::fread(bytes.data(), 1, bytes.size(), f);
    bytes.resize(have);
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    // The error flag must be read before fclose ends the stream. A read that failed midway gives
    // nullopt, so a truncated text is never taken for the whole file.
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) return std::nullopt;
    return bytes;
}

// The character formats of the positions [start, end); at an empty range the one at the caret.
template <class Visit>
void EachFormat(const QTextEdit& box, Visit visit) {
    const QTextCursor c = box.textCursor();
    if (!c.hasSelection()) {
        visit(c.charFormat());
        return;
    }
    const int start = c.selectionStart(), end = c.selectionEnd();
    for (QTextBlock b = box.document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fragments are kept when they overlap the range at all. For the selection [5, 8), a
            // fragment covering 0 to 5 is skipped because it ends where the range starts, while
            // one covering 3 to 6 is visited.
            if (f.position() + f.length() <= start || f.position() >= end) continue;
            visit(f.charFormat());
        }
    }
}

// A half point is 10 twips, so 60 twips become 6 half points, and amounts under 10 truncate to 0.
// The property keeps the exact amount, because Qt's vertical alignment only tells raised from
// lowered.
QTextCharFormat RaisedFormat(int twips) {
    QTextCharFormat f;
    const int halfPoints = twips / 10;
    f.setProperty(kRaiseProperty, halfPoints);
    f.setVerticalAlignment(halfPoints > 0   ? QTextCharFormat::AlignSuperScript
                           : halfPoints < 0 ? QTextCharFormat::AlignSubScript
                                            : QTextCharFormat::AlignNormal);
    return f;
}

}  // namespace

QImage SpeakerPicture(int side) {
    QImage p(side, side, QImage::Format_RGB32);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, side / 16.0));
    g.setBrush(QColor(60, 60, 60));
    // The shape is drawn on a grid of 32 units scaled to the side, so the coordinates below hold
    // for any size.
    const qreal s = side / 32.0;
    const QPointF cone[] = {{4 * s, 12 * s}, {10 * s, 12 * s}, {18 * s, 5 * s},
                            {18 * s, 27 * s}, {10 * s, 20 * s}, {4 * s, 20 * s}};
    g.drawPolygon(cone, 6);
    g.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree: from -60 degrees over 120, the arc bulges to
    // the right, away from the cone.
    g.drawArc(QRectF(16 * s, 10 * s, 8 * s, 12 * s), -60 * 16, 120 * 16);
    g.drawArc(QRectF(16 * s, 6 * s, 13 * s, 20 * s), -60 * 16, 120 * 16);
    return p;
}

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);  // a paste brings text; pictures come only through the embedding
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        if (onSelChange) onSelChange();
    });
    // A caret moving without a selection is reported here. While text is selected this handler
    // stays silent, since selectionChanged covers that case and the owner would otherwise be
    // called twice.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        if (onSelChange && !textCursor().hasSelection()) onSelChange();
    });
}

void RichTextBox::SetCodePage(platform::CodePage cp) {
    codePage_ = cp;
    // A character set given through SetDefaultFont wins over the code page, whichever order later
    // calls come in.
    if (!defaultCharSetGiven_)
        document()->setProperty("defaultCharSet", rtf::CharsetOfCodePage(cp == platform::CodePage::Cp1251 ? 1251 : 1252));
}

void RichTextBox::SetDefaultFont(const std::string& face, double points, int charSet) {
    defaultCharSetGiven_ = true;
    QFont font(QString::fromStdString(face));
    font.setPointSizeF(points);
    document()->setDefaultFont(font);
    document()->setProperty("defaultCharSet", charSet);
    // The default font covers only text without a format of its own. Merging the same values into
    // the typing format makes newly typed text carry face, size and character set explicitly.
    QTextCharFormat f;
    f.setFontFamilies({QString::fromStdString(face)});
    f.setFontPointSize(points);
    f.setProperty(kCharSetProperty, charSet);
    mergeCurrentCharFormat(f);
}

bool RichTextBox::LoadFile(const std::string& path, TextFileKind kind, std::string* why) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        if (why) *why = "cannot be read";
        return false;
    }
    if (kind == TextFileKind::Plain) {
        SetDocumentModel(rtf::ReadPlainText(*bytes, codePage_));
        return true;
    }
    // The RTF is parsed into a separate model first; the box is touched only once that has
    // succeeded.
    std::optional<rtf::Document> doc = rtf::ReadRtf(*bytes, why);
    if (!doc) return false;
    SetDocumentModel(*doc);
    return true;
}

std::optional<std::string> RichTextBox::FileBytes(TextFileKind kind) const {
    const rtf::Document doc = Document();
    std::string bytes = kind == TextFileKind::Rtf ? rtf::WriteRtf(doc, codePage_) : rtf::WritePlainText(doc, codePage_);
    // What goes to the disk must read back as this text.
    if (kind == TextFileKind::Rtf) {
        const std::optional<rtf::Document> back = rtf::ReadRtf(bytes);
        // The comparison covers what PlainText extracts, not the formats. Plain files skip this
        // check, so for them the result always holds bytes.
        if (!back || rtf::PlainText(*back) != rtf::PlainText(doc)) return std::nullopt;
    }
    return bytes;
}

bool RichTextBox::SaveFile(const std::string& path, TextFileKind kind) const {
    const std::optional<std::string> bytes = FileBytes(kind);
    // When the check in FileBytes fails, the write is never started and the file on disk is not
    // touched.
    return bytes && platform::WriteFileAtomic(path, *bytes);
}

std::string RichTextBox::Rtf() const { return rtf::WriteRtf(Document(), codePage_); }

bool RichTextBox::SetRtf(std::string_view bytes) {
    std::optional<rtf::Document> doc = rtf::ReadRtf(bytes);
    if (!doc) return false;
    SetDocumentModel(*doc);
    return true;
}

rtf::Document RichTextBox::Document() const { return GetDocument(*document()); }

void RichTextBox::SetDocumentModel(const rtf::Document& doc) {
    // Taken before the document is replaced, since moving the caret into the new text changes the
    // current format.
    const QTextCharFormat typing = currentCharFormat();
    SetDocument(*document(), doc);
    QTextCursor c(document());
    setTextCursor(c);
    // A text that starts with an empty paragraph has no first run to take a format from, so typing
    // goes on in the format used before.
    if (doc.paragraphs.empty() || doc.paragraphs.front().runs.empty()) setCurrentCharFormat(typing);
}

std::string RichTextBox::Text() const {
    std::string out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        // The break goes before every paragraph but the first, so the paragraphs "a" and "b" give
        // "a\r\nb" with no break at the end.
        if (b != document()->begin()) out += "\r\n";
        QString t = b.text();
        // Pictures drop out here and each break becomes two characters, so an offset in this
        // string is not a caret position.
        t.remove(QChar::ObjectReplacementCharacter);
        out += t.replace(QChar::LineSeparator, "\r\n").toStdString();
    }
    return out;
}

// Qt counts a closing paragraph separator even in an empty document; without the subtraction an
// empty box would have length 1. A picture counts as one.
int RichTextBox::Length() const { return document()->characterCount() - 1; }

void RichTextBox::ClearAll() {
    // clear() can reset the typing format, so it is saved first and put back last.
    const QTextCharFormat typing = currentCharFormat();
    clear();
    document()->setProperty("embeddedPictures", 0);
    setCurrentCharFormat(typing);
}

// Each Qt format is converted to the model's CharFormat before the getter picks its value.
// Comparing each value with the one before is enough: for bold, plain, bold the second sets the
// mixed flag, and nothing clears it again.
template <class T, class Get>
std::optional<T> RichTextBox::Uniform(Get get) const {
    std::optional<T> value;
    bool mixed = false;
    const rtf::CharFormat base = DefaultFormat(*document());
    EachFormat(*this, [&](const QTextCharFormat& f) {
        const T v = get(FromQt(f, base));
        if (value && *value != v) mixed = true;
        value = v;
    });
    // A selection holding only a paragraph break visits no fragment, so the value returned below
    // is then empty too.
    if (mixed) return std::nullopt;
    return value;
}

// A merge changes only the properties set in f, which is why the setters start from an empty
// format and fill in just what they change. The cursor is a copy, but its edits reach the shared
// document, so the selection needs no setting back.
void RichTextBox::MergeSel(const QTextCharFormat& f) {
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        c.mergeCharFormat(f);
    } else {
        QTextCharFormat typing = currentCharFormat();
        typing.merge(f);
        setCurrentCharFormat(typing);
    }
}

std::optional<std::string> RichTextBox::SelFontName() const {
    return Uniform<std::string>([](const rtf::CharFormat& f) { return f.face; });
}
void RichTextBox::SetSelFontName(const std::string& face) {
    QTextCharFormat f;
    f.setFontFamilies({QString::fromStdString(face)});
    MergeSel(f);
}
std::optional<double> RichTextBox::SelFontSize() const {
    // The model counts in half points: 23 reads as 11.5.
    return Uniform<double>([](const rtf::CharFormat& f) { return f.halfPoints / 2.0; });
}
void RichTextBox::SetSelFontSize(double points) {
    QTextCharFormat f;
    f.setFontPointSize(points);
    MergeSel(f);
}
std::optional<bool> RichTextBox::SelBold() const {
    return Uniform<bool>([](const rtf::CharFormat& f) { return f.bold; });
}
void RichTextBox::SetSelBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeSel(f);
}
std::optional<bool> RichTextBox::SelItalic() const {
    return Uniform<bool>([](const rtf::CharFormat& f) { return f.italic; });
}
void RichTextBox::SetSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    MergeSel(f);
}
std::optional<bool> RichTextBox::SelUnderline() const {
    return Uniform<bool>([](const rtf::CharFormat& f) { return f.underline; });
}
void RichTextBox::SetSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    MergeSel(f);
}
std::optional<int> RichTextBox::SelColor() const {
    // Automatic colour reads as 0, the same as black, so a selection mixing the two still counts
    // as uniform.
    return Uniform<int>([](const rtf::CharFormat& f) { return f.color == rtf::kAutoColor ? 0 : f.color; });
}
void RichTextBox::SetSelColor(int rgb) {
    QTextCharFormat f;
    f.setForeground(QColor::fromRgb(QRgb(rgb & 0xFFFFFF)));
    MergeSel(f);
}
std::optional<int> RichTextBox::SelCharOffset() const {
    // Turns half points back into twips, the reverse of RaisedFormat: 6 gives 60.
    return Uniform<int>([](const rtf::CharFormat& f) { return f.raise * 10; });
}
void RichTextBox::SetSelCharOffset(int twips) { MergeSel(RaisedFormat(twips)); }
std::optional<int> RichTextBox::SelCharSet() const {
    return Uniform<int>([](const rtf::CharFormat& f) { return f.charset; });
}
void RichTextBox::SetSelCharSet(int charSet) {
    QTextCharFormat f;
    f.setProperty(kCharSetProperty, charSet);
    MergeSel(f);
}

std::optional<rtf::Alignment> RichTextBox::SelAlignment() const {
    const QTextCursor c = textCursor();
    std::optional<rtf::Alignment> value;
    QTextBlock b = document()->findBlock(c.selectionStart());
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    for (;; b = b.next()) {
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // Anything but centre and right, justified text included, is reported as Left.
        const rtf::Alignment v = a == Qt::AlignHCenter ? rtf::Alignment::Centre
                                 : a == Qt::AlignRight ? rtf::Alignment::Right
                                                       : rtf::Alignment::Left;
        if (value && *value != v) return std::nullopt;
        value = v;
        // The end is tested after the paragraph has been compared, so a bare caret still reads its
        // own paragraph and the last one of a selection is included.
        if (!b.isValid() || b == last) break;
    }
    return value;
}

void RichTextBox::SetSelAlignment(rtf::Alignment a) {
    QTextBlockFormat f;
    f.setAlignment(a == rtf::Alignment::Centre  ? Qt::AlignHCenter
                   : a == rtf::Alignment::Right ? Qt::AlignRight
                                                : Qt::AlignLeft);
    // With no selection this applies to the caret's paragraph, so no detour through MergeSel is
    // needed.
    textCursor().mergeBlockFormat(f);
}

void RichTextBox::SetSelTabs(const std::vector<int>& twips) {
    QList<QTextOption::Tab> tabs;
    // Dividing as qreal keeps fractions of a pixel, which integer division would drop from the
    // stops.
    for (int t : twips) tabs.append(QTextOption::Tab(qreal(t) / kTwipsPerPixel, QTextOption::LeftTab));
    QTextBlockFormat f;
    f.setTabPositions(tabs);
    textCursor().mergeBlockFormat(f);
}

void RichTextBox::SetSelIndents(int leftTwips, int rightTwips) {
    QTextBlockFormat f;
    f.setLeftMargin(qreal(leftTwips) / kTwipsPerPixel);
    f.setRightMargin(qreal(rightTwips) / kTwipsPerPixel);
    textCursor().mergeBlockFormat(f);
}

void RichTextBox::InsertSound(const std::string& wav) {
    const QImage speaker = SpeakerPicture();
    // The picture is kept twice: as a document resource, which the image's name refers to, and as
    // PNG bytes in the format itself.
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    speaker.save(&out, "PNG");
    QTextImageFormat f;
    f.setName(AddPictureResource(*document(), speaker).toString());
    f.setWidth(speaker.width());
    f.setHeight(speaker.height());
    f.setProperty(kPictureBytesProperty, png);
    f.setProperty(kPictureJpegProperty, false);
    f.setProperty(kShownWidthProperty, 0);
    f.setProperty(kShownHeightProperty, 0);
    // This property tells a sound from an ordinary picture; SoundAt returns nothing for an image
    // without it.
    f.setProperty(kSoundProperty, QByteArray(wav.data(), qsizetype(wav.size())));
    QTextCursor c = textCursor();
    // Inserting replaces a selection, as typing would.
    c.insertImage(f);
    setTextCursor(c);
}

int RichTextBox::ObjectCount() const { return RichTextCaret(const_cast<RichTextBox&>(*this)).PictureCount(); }

void RichTextBox::RemoveObjects() {
    QTextCursor c(document());
    // The edit block makes all the removals a single undo step.
    c.beginEditBlock();
    // Runs from the end so that a removal shifts only positions already visited; going forward,
    // the character after a removed picture would be skipped.
    for (int pos = Length() - 1; pos >= 0; --pos) {
        c.setPosition(pos);
        c.setPosition(pos + 1, QTextCursor::KeepAnchor);
        if (c.charFormat().isImageFormat()) c.removeSelectedText();
    }
    c.endEditBlock();
}

void RichTextBox::PrintTo(QPagedPaintDevice& printer, int leftTwips, int rightTwips) const {
    QTextDocument copy;
    // A new QTextDocument starts with the application's font, so the box's defaults are carried
    // over before its text is filled in.
    copy.setDefaultFont(document()->defaultFont());
    copy.setProperty("defaultCharSet", document()->property("defaultCharSet"));
    SetDocument(copy, Document());
    const QTextCursor sel = textCursor();
    QTextCursor c(&copy);
    // The tail is cut before the head, because removing the head first would shift selectionEnd.
    // For a selection from 3 to 7 in ten characters, 7 to 10 goes first, then 0 to 3. This relies
    // on the copy having the same text positions as the box.
    if (sel.hasSelection()) {
        c.movePosition(QTextCursor::End);
        c.setPosition(sel.selectionEnd(), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.setPosition(0);
        c.setPosition(sel.selectionStart(), QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    // Merged after the cutting, so the paragraphs that remain take these margins in place of their
    // own.
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setLeftMargin(qreal(leftTwips) / kTwipsPerPixel);
    f.setRightMargin(qreal(rightTwips) / kTwipsPerPixel);
    c.mergeBlockFormat(f);
    // Laid out on the printer's pages: a document of its own page size prints no page numbers.
    copy.documentLayout()->setPaintDevice(&printer);
    // The page size is given in the printer's pixels, the unit the layout measures in once the
    // printer is its paint device.
    copy.setPageSize(printer.pageLayout().paintRectPixels(printer.logicalDpiX()).size());
    copy.print(&printer);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* e) {
    // The base class goes first, so the callbacks already see the caret and selection this click
    // leaves.
    QTextEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && onClick) onClick();
    if (e->button() == Qt::RightButton && onRightButtonUp) onRightButtonUp();
}

std::optional<std::string> RichTextBox::SoundAt(int position) const {
    QTextCursor c(document());
    // Positions outside the text are clamped rather than refused: a double click at the very start
    // asks for -1 and gets 0.
    c.setPosition(std::clamp(position, 0, std::max(0, document()->characterCount() - 1)));
    // The format of the character after the position.
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    // charFormat() describes the character before the cursor, which is why the cursor has stepped
    // over the one asked about.
    const QTextCharFormat f = c.charFormat();
    if (!f.isImageFormat() || !f.hasProperty(kSoundProperty)) return std::nullopt;
    const QByteArray wav = f.property(kSoundProperty).toByteArray();
    return std::string(wav.constData(), std::size_t(wav.size()));
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && onSoundActivated) {
        // With a speaker as character 5, a hit on its right half gives 6, and the second try, at
        // 5, finds it.
        const int at = cursorForPosition(e->position().toPoint()).position();
        // A click lands before or after the speaker, whichever half it hit.
        for (int p : {at, at - 1})
            if (auto wav = SoundAt(p)) {
                onSoundActivated(*wav);
                // Returning here skips the base handler, so a double click on a sound does not
                // also select a word.
                return;
            }
    }
    QTextEdit::mouseDoubleClickEvent(e);
}

void RichTextBox::keyPressEvent(QKeyEvent* e) {
    if (onKeyPress) {
        int code = 0;
        // Ctrl with a letter is worked out from the key itself: Ctrl+C gives 3.
        if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            code = e->key() - Qt::Key_A + 1;
        else if (!e->text().isEmpty())
            code = e->text().front().unicode();
        // Keys that yield no text, such as the arrows, leave the code at 0 and go straight to the
        // editor. A callback that answers true swallows the key, so nothing is typed.
        if (code && onKeyPress(code)) return;
    }
    QTextEdit::keyPressEvent(e);
}

}  // namespace platform::ui
