#pragma once
// The pictures of the workstation's buttons, drawn rather than stored: the per-language
// bitmaps laid into <program folder>\ICO\<language>\ at installation, the examination
// icons of <program folder>\ICO\, and the faces the main window's controls carry
// themselves. One look for all: the caption bar's dark blue, white lettering, plain glyphs.
#include <QImage>
#include <QString>
#include <string>
#include <vector>

namespace pictures {

// A per-language bitmap of the installation and its file name.
struct ButtonPicture {
    std::string file;
    QImage image;
};

// Every bitmap the windows load from ICO\<language>\, drawn with the given captions; a
// caption the caller has none for is left out of the picture.
struct ButtonCaptions {
    QString book, image, newExam, refresh, data, exportData, exit;
};
std::vector<ButtonPicture> LanguagePictures(const ButtonCaptions& captions);

// A 32 × 32 examination icon with its name (up to three characters) written on it.
QImage ExamIcon(const QString& name);

// Faces the main window draws on its own controls.
QImage XRayButtonFace(int size);          // the exposure button: radiation sign on amber
QImage CaptionBarPicture(int width, int height);
QImage CloseFace(int width, int height);
QImage RefreshFace(int size);
QImage PreviewFace(int size);
QImage LoupeFace(int size);

}  // namespace pictures
