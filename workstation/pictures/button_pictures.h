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

// The ring buffer window's pictures, laid into ICO\ (no language of their own).
std::vector<ButtonPicture> RingBufferPictures();

// The sex boxes' pictures (not given, female, male), laid into ICO\ (no language of their
// own); the files in the order of the boxes Check_Sex(0) … (2).
inline constexpr const char* kSexBoxPictureFiles[3] = {"SexUnknown.bmp", "SexFemale.bmp", "SexMale.bmp"};
std::vector<ButtonPicture> SexBoxPictures();

// The histogram window's pictures, laid into ICO\ (no language of their own): the scale
// buttons "HistUp.bmp", "HistDown.bmp", "HistRestore.bmp", the markers "HistMin.bmp" and
// "HistMax.bmp" (16 × 16, the value at six pixels from the left edge), the marker strip's
// scale "HistScale.bmp" (1025 × 17, a tick every 1000 values), the automatic window's
// 9 × 8 "HistAuto.bmp" and the window icon "HistIcon.bmp".
std::vector<ButtonPicture> HistogramWindowPictures();

// The measurement group's pictures, laid into ICO\ (no language of their own): the mode
// buttons "MessDist.bmp", "MessAngle.bmp", "MessArea.bmp", "MessProfile.bmp",
// "MessSegment.bmp", "MessOff.bmp", the erase button "MessErase.bmp", the object
// selection's "BinRestore.bmp" and "BinClose.bmp" (22 × 22), and the pointers over the
// picture "PointerLin.png", "PointerAngle.png", "PointerProf.png", "PointerPoly.png" and
// "PointerPan.png" (32 × 32, hot spot at the centre).
std::vector<ButtonPicture> MeasurementPictures();
// The report toolbar's button pictures, laid into ICO\ (no language of their own), one per
// key, as "Report<key>.bmp".
inline constexpr const char* kReportToolbarKeys[] = {"Title",    "PatData",  "InsTemp", "Norm", "InsImage",
                                                     "RecSound", "Clear",    "Print",   "Word"};
std::vector<ButtonPicture> ReportToolbarPictures();
// The request panel's toolbar pictures, laid into ICO\ by their keys: "task_load.bmp"
// (take the request) and "task_del.bmp" (delete it), 20 × 20.
std::vector<ButtonPicture> RequestToolbarPictures();
// The archive viewer's toolbar and tool-row pictures, laid into ICO\ as "Viewer<key>.bmp"
// (20 × 20): the image viewer's keys, the bitmap viewer's (a subset) and the report window's.
inline constexpr const char* kViewerPictureKeys[] = {
    "Rotate", "ZoomIn", "ZoomOut",   "Negat",     "Trans",      "Ench",       "Smooth",    "Undo",
    "Property", "Lin",  "Angle",     "Save",      "Print",      "Copy",       "Bold",      "Italic",
    "Underline", "AlignLeft", "AlignCentre", "AlignRight", "Word", "SaveAs", "Paste"};
std::vector<ButtonPicture> ViewerPictures();
// The recording window's record, stop and play buttons ("RecordStart.bmp", "RecordStop.bmp",
// "RecordPlay.bmp"), the new-template dialog's icon ("NewTemplate.bmp") and the norm
// template's button ("TemplateNorm.bmp").
std::vector<ButtonPicture> TemplateAndRecordPictures();

// A 32 × 32 examination icon with its name (up to three characters) written on it.
// The print setup's empty slot and wedge strip, and the page wedge's test patterns
// (PrintPatch<n>.bmp, n = 11 … 14 and 16), all loaded from ICO\.
std::vector<ButtonPicture> PrintSetupPictures();
QImage WedgePattern(int patch);

QImage ExamIcon(const QString& name);

// Faces the main window draws on its own controls.
QImage XRayButtonFace(int size);          // the exposure button: radiation sign on amber
QImage CaptionBarPicture(int width, int height);
QImage CloseFace(int width, int height);
QImage RefreshFace(int size);
QImage PreviewFace(int size);
QImage LoupeFace(int size);
QImage HistogramFace(int size);           // the histogram option: bars rising to a peak
QImage TextToolFace(int size);            // the text tool: a letter and a caret
QImage CopyFace(int size);                // the copy to the clipboard: two sheets
// The pointer of the text tool over the picture, 32 × 32 with its hot spot at the centre.
QImage TextPointerPicture();
// The pointer while the loupe is dragged: four arrows round its centre, 32 × 32, hot spot
// at the centre.
QImage LoupeDragPointerPicture();
QImage SearchFace(int size);              // a patient search: magnifier over a card

// The indicators of the right column by their image-list keys: "list_none", "list_ok"
// (the waiting list empty or holding examinations), "req_none", "req_ok" (no request link,
// a working one), "lamp_on", "lamp_off" (new worklist items or none). A null image for
// another key.
QImage IndicatorPicture(const std::string& key, int size);

// The login window's maker picture: the product name on the bar's colours.
QImage CompanyPicture(int width, int height);

}  // namespace pictures
