#pragma once
// The report's document model in a QTextDocument and back. What Qt has no place for (a
// run's character set and raise, a picture's original bytes and shown size, a sound's
// WAV) rides in format properties, so that a report read, shown and written again keeps
// every byte of it. Panel pixels are 15 twips.
#include <QImage>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>

#include "platform/ui/rtf_document.h"

namespace platform::ui {

inline constexpr int kTwipsPerPixel = 15;

// Properties of a character format. The character set is the one the font menus set.
inline constexpr int kCharSetProperty = QTextFormat::UserProperty + 1;
inline constexpr int kRaiseProperty = QTextFormat::UserProperty + 2;        // half points
inline constexpr int kPictureBytesProperty = QTextFormat::UserProperty + 3;  // PNG or JPEG
inline constexpr int kPictureJpegProperty = QTextFormat::UserProperty + 4;
inline constexpr int kSoundProperty = QTextFormat::UserProperty + 5;  // WAV bytes
inline constexpr int kShownWidthProperty = QTextFormat::UserProperty + 6;   // twips, 0 natural
inline constexpr int kShownHeightProperty = QTextFormat::UserProperty + 7;

// The picture as a resource of its own, so that a later one of the same file name does not
// change it; the name to put in its image format.
QUrl AddPictureResource(QTextDocument& doc, const QImage& picture);

// Replaces the document's content.
void SetDocument(QTextDocument& target, const rtf::Document& doc);
rtf::Document GetDocument(const QTextDocument& source);

// One character format in both directions (text runs only).
QTextCharFormat ToQt(const rtf::CharFormat& f);
// What the format leaves unset (typed text takes the document's default font) comes from
// `base`.
rtf::CharFormat FromQt(const QTextCharFormat& f, const rtf::CharFormat& base = {});

// The face, size and character set of text without a format of its own: the document's
// default font and its "defaultCharSet" property.
rtf::CharFormat DefaultFormat(const QTextDocument& doc);

}  // namespace platform::ui
