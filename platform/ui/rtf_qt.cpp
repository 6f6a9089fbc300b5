/*
 * Converts the report model to a QTextDocument and back. SetDocument inserts paragraph by
 * paragraph through a cursor, while GetDocument walks blocks and fragments, each fragment becoming
 * or extending a run. The ToQt and FromQt overloads pair up, and what one stores in a format
 * property the other must read under the same property. Pictures are shown from document
 * resources, but their source bytes travel in the image format, so writing a report back does not
 * encode them again.
 */
#include "platform/ui/rtf_qt.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QVariant>
#include <cmath>

namespace platform::ui {

QTextCharFormat ToQt(const rtf::CharFormat& c);

namespace {

// The explicit length carries zero bytes through, which picture and sound data contain.
QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }
std::string Bytes(const QByteArray& b) { return std::string(b.constData(), std::size_t(b.size())); }

// Rounding undoes the fraction left by Pixels: 20 twips are 1.333 pixels, and 1.333 * 15 comes
// back as 20 where a plain cast could give 19.
int Twips(qreal pixels) { return int(std::lround(pixels * kTwipsPerPixel)); }
qreal Pixels(int twips) { return qreal(twips) / kTwipsPerPixel; }

QTextBlockFormat ToQt(const rtf::ParagraphFormat& p) {
    QTextBlockFormat f;
    f.setAlignment(p.alignment == rtf::Alignment::Centre  ? Qt::AlignHCenter
                   : p.alignment == rtf::Alignment::Right ? Qt::AlignRight
                                                          : Qt::AlignLeft);
    f.setLeftMargin(Pixels(p.leftIndent));
    f.setRightMargin(Pixels(p.rightIndent));
    f.setTextIndent(Pixels(p.firstIndent));
    QList<QTextOption::Tab> tabs;
    for (int t : p.tabs) tabs.append(QTextOption::Tab(Pixels(t), QTextOption::LeftTab));
    f.setTabPositions(tabs);
    return f;
}

rtf::ParagraphFormat FromQt(const QTextBlockFormat& f) {
    rtf::ParagraphFormat p;
    // The mask drops vertical flags that would defeat the comparisons. Justified text falls
    // through to Left.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    p.alignment = a == Qt::AlignHCenter ? rtf::Alignment::Centre
                  : a == Qt::AlignRight ? rtf::Alignment::Right
                                        : rtf::Alignment::Left;
    p.leftIndent = Twips(f.leftMargin());
    p.rightIndent = Twips(f.rightMargin());
    p.firstIndent = Twips(f.textIndent());
    for (const QTextOption::Tab& t : f.tabPositions()) p.tabs.push_back(Twips(t.position));
    return p;
}

QTextImageFormat ToQt(QTextDocument& doc, const rtf::Embedded& e, const rtf::CharFormat& around) {
    QImage picture;
    picture.loadFromData(Bytes(e.picture));
    // This also catches picture bytes that cannot be decoded. The grey square is for display; the
    // bytes property below still holds what the model had.
    if (picture.isNull()) {
        // A sound kept without its picture still takes a place the person can see.
        picture = QImage(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::lightGray);
    }
    QTextImageFormat f;
    // The qualified name is needed: the ToQt overloads in this unnamed namespace hide the outer
    // one.
    f.merge(platform::ui::ToQt(around));
    f.setName(AddPictureResource(doc, picture).toString());
    // A shown size of 0 means natural size, so the decoded pixels decide. The twips are stored as
    // properties too, which keeps a 0 from turning into a fixed size on the way back.
    f.setWidth(e.widthTwips ? Pixels(e.widthTwips) : picture.width());
    f.setHeight(e.heightTwips ? Pixels(e.heightTwips) : picture.height());
    f.setProperty(kPictureBytesProperty, Bytes(e.picture));
    f.setProperty(kPictureJpegProperty, e.format == rtf::PictureFormat::Jpeg);
    f.setProperty(kShownWidthProperty, e.widthTwips);
    f.setProperty(kShownHeightProperty, e.heightTwips);
    if (!e.wav.empty()) f.setProperty(kSoundProperty, Bytes(e.wav));
    return f;
}

rtf::Embedded FromQt(const QTextDocument& doc, const QTextImageFormat& f) {
    rtf::Embedded e;
    e.wav = Bytes(f.property(kSoundProperty).toByteArray());
    // The test is for the property being there, not for bytes in it. A sound without a picture has
    // it with no bytes, and must not come back with the grey square as its picture.
    if (f.hasProperty(kPictureBytesProperty)) {
        // Read from a report: its own bytes, as they came.
        e.picture = Bytes(f.property(kPictureBytesProperty).toByteArray());
        e.format = f.property(kPictureJpegProperty).toBool() ? rtf::PictureFormat::Jpeg : rtf::PictureFormat::Png;
        e.widthTwips = f.property(kShownWidthProperty).toInt();
        e.heightTwips = f.property(kShownHeightProperty).toInt();
        QImage shown;
        // Width and height stay 0 when the bytes cannot be decoded.
        if (shown.loadFromData(f.property(kPictureBytesProperty).toByteArray())) {
            e.width = shown.width();
            e.height = shown.height();
        }
        return e;
    }
    // Embedded in this editor from a file: the resource's pixels as PNG.
    const QImage picture = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    picture.save(&out, "PNG");
    e.picture = Bytes(png);
    e.width = picture.width();
    e.height = picture.height();
    // A shown size is recorded just where it differs from the natural one: a picture 100 pixels
    // wide shown at 150 gets 150 * 15 = 2250 twips, shown at 100 it keeps 0.
    if (f.width() > 0 && std::lround(f.width()) != picture.width()) e.widthTwips = Twips(f.width());
    if (f.height() > 0 && std::lround(f.height()) != picture.height()) e.heightTwips = Twips(f.height());
    return e;
}

// Text of a fragment as runs' text: Qt's line separator is the model's line break.
std::string RunText(const QString& text) { return text.toStdString(); }

}  // namespace

QUrl AddPictureResource(QTextDocument& doc, const QImage& picture) {
    // A property not set yet reads as 0, so the first name is embedded:picture1. The count lives
    // on the document, so each document numbers its own pictures.
    const int serial = doc.property("embeddedPictures").toInt() + 1;
    doc.setProperty("embeddedPictures", serial);
    const QUrl name(QString("embedded:picture%1").arg(serial));
    doc.addResource(QTextDocument::ImageResource, name, picture);
    return name;
}

QTextCharFormat ToQt(const rtf::CharFormat& c) {
    QTextCharFormat f;
    f.setFontFamilies({QString::fromStdString(c.face)});
    f.setFontPointSize(c.halfPoints / 2.0);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    // With the automatic colour no brush is set at all; FromQt takes the missing brush as
    // kAutoColor.
    if (c.color != rtf::kAutoColor) f.setForeground(QColor::fromRgb(QRgb(c.color)));
    f.setProperty(kCharSetProperty, c.charset);
    // Stored even when 0, so that FromQt finds the exact raise. The vertical alignment set next
    // carries its direction but not its amount.
    f.setProperty(kRaiseProperty, c.raise);
    f.setVerticalAlignment(c.raise > 0   ? QTextCharFormat::AlignSuperScript
                           : c.raise < 0 ? QTextCharFormat::AlignSubScript
                                         : QTextCharFormat::AlignNormal);
    return f;
}

rtf::CharFormat DefaultFormat(const QTextDocument& doc) {
    rtf::CharFormat c;
    const QFont font = doc.defaultFont();
    if (!font.family().isEmpty()) c.face = font.family().toStdString();
    // A font sized in pixels has no positive point size; the model's default size then stays.
    if (font.pointSizeF() > 0) c.halfPoints = int(std::lround(font.pointSizeF() * 2));
    c.charset = doc.property("defaultCharSet").toInt();
    return c;
}

rtf::CharFormat FromQt(const QTextCharFormat& f, const rtf::CharFormat& base) {
    rtf::CharFormat c;
    c.face = base.face;
    c.halfPoints = base.halfPoints;
    c.charset = base.charset;
    const QStringList faces = f.fontFamilies().toStringList();
    if (!faces.isEmpty() && !faces.front().isEmpty()) c.face = faces.front().toStdString();
    // Rounded because sizes are held as half points: 10.5 points give 21.
    if (f.hasProperty(QTextFormat::FontPointSize)) c.halfPoints = int(std::lround(f.fontPointSize() * 2));
    // The model knows just bold or not, so weights from DemiBold up count as bold.
    c.bold = f.fontWeight() >= QFont::DemiBold;
    c.italic = f.fontItalic();
    c.underline = f.fontUnderline();
    // rgb() sets the alpha bits as well; the mask leaves the model's 0xRRGGBB.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        c.color = int(f.foreground().color().rgb() & 0xFFFFFF);
    if (f.hasProperty(kCharSetProperty)) c.charset = f.intProperty(kCharSetProperty);
    if (f.hasProperty(kRaiseProperty)) {
        c.raise = f.intProperty(kRaiseProperty);
    } else if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
        c.raise = 6;
    } else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) {
        c.raise = -6;
    }
    return c;
}

void SetDocument(QTextDocument& target, const rtf::Document& doc) {
    target.clear();
    // The content that used the earlier names has just been cleared, so numbering can start again.
    target.setProperty("embeddedPictures", 0);
    QTextCursor c(&target);
    // Groups all insertions into one edit, so the layout is not brought up to date after each of
    // them.
    c.beginEditBlock();
    for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
        const rtf::Paragraph& para = doc.paragraphs[p];
        const QTextCharFormat first = para.runs.empty() ? QTextCharFormat() : ToQt(para.runs.front().format);
        // A cleared document still has one empty block. The first paragraph formats that block;
        // inserting one would leave an empty line on top.
        if (p == 0) {
            c.setBlockFormat(ToQt(para.format));
            c.setBlockCharFormat(first);
        } else {
            c.insertBlock(ToQt(para.format), first);
        }
        for (const rtf::Run& r : para.runs) {
            if (r.object)
                c.insertImage(ToQt(target, *r.object, r.format));
            else
                c.insertText(QString::fromStdString(r.text), ToQt(r.format));
        }
    }
    c.endEditBlock();
}

rtf::Document GetDocument(const QTextDocument& source) {
    const rtf::CharFormat base = DefaultFormat(source);
    rtf::Document doc;
    for (QTextBlock b = source.begin(); b.isValid(); b = b.next()) {
        rtf::Paragraph para;
        para.format = FromQt(b.blockFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            if (f.isImageFormat()) {
                // One object per position, even where Qt joined equal ones into a fragment.
                const rtf::Embedded e = FromQt(source, f.toImageFormat());
                // An image format covers one position for each picture in the fragment, so a
                // length of 3 gives three runs with the same object.
                for (int i = 0; i < frag.length(); ++i) para.runs.push_back(rtf::Run{FromQt(f, base), {}, e});
                continue;
            }
            rtf::CharFormat cf = FromQt(f, base);
            // Fragments whose Qt formats differ in something the model does not hold become one
            // run. Text is not joined to an object's run.
            if (!para.runs.empty() && !para.runs.back().object && para.runs.back().format == cf)
                para.runs.back().text += RunText(frag.text());
            else
                para.runs.push_back(rtf::Run{cf, RunText(frag.text()), {}});
        }
        // A block without fragments still gives a paragraph, so empty lines survive.
        doc.paragraphs.push_back(std::move(para));
    }
    return doc;
}

}  // namespace platform::ui
