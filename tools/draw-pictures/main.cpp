// Draws the pictures of an installation into <ICO folder>: ICO\Rus\ and ICO\Eng\ with the
// captions of each language's main-window file, the image tools' pictures and the
// examination icons <name>.ico that the catalogue names; with a fourth argument also the
// login window's maker picture, and beside it the head and mask of the drag icons
// (ico32.beg, ico32.end), which belong in the program folder too.
//   draw-pictures <Lang folder> <organ.ini> <ICO folder> [<PicCompany.gif>]
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>
#include <string>

#include "core/layout_font.h"
#include "platform/bitmap/save_image.h"
#include "platform/sys/ini.h"
#include "workstation/pictures/body_figure.h"
#include "workstation/pictures/button_pictures.h"
#include "workstation/pictures/output_pictures.h"
#include "workstation/pictures/drag_icon_files.h"

namespace fs = std::filesystem;

namespace {

// Captions and icon names both come through here. The empty default makes a missing key an empty
// string, and fromStdString reads UTF-8, so the lookup has to deliver UTF-8 whatever code page cp
// names for the file.
QString Text(const fs::path& file, const char* section, const char* key, platform::CodePage cp) {
    std::string value;
    platform::GetProfileString(file.string(), section, key, "", value, cp);
    return QString::fromStdString(value);
}

// Qt writes the file in the named format. A failure is reported and returned rather than thrown,
// so the caller can go on with the remaining pictures.
bool Save(const QImage& image, const fs::path& file, const char* format) {
    if (image.save(QString::fromStdString(file.string()), format)) return true;
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return false;
}

// The image library's GIF writer takes bottom-up rows of blue, green and red.
bool SaveGif(const QImage& image, const fs::path& file) {
    // RGB888 fixes the layout at three bytes a pixel, red first, which the index arithmetic in the
    // loop below relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<std::uint8_t> bgr;
    bgr.reserve(std::size_t(rgb.width()) * std::size_t(rgb.height()) * 3);
    for (int y = rgb.height() - 1; y >= 0; --y) {
        // Each row is fetched through constScanLine because QImage pads rows to a multiple of four
        // bytes: 134 pixels need 402 bytes but occupy 404. The output vector gets the 402 pixel
        // bytes without the padding.
        const uchar* row = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) bgr.insert(bgr.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
    }
    // Only a return value of 1 counts as success.
    if (platform::SaveImage(file.string(), rgb.width(), rgb.height(), bgr, 1) == 1) return true;
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return false;
}

// The flush comes before the test because a buffered write can seem to succeed and fail only when
// the bytes reach the disk. A file that could not be opened fails the same test.
bool WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (out.flush()) return true;
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return false;
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 when at least one picture could not be written and
// 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s <Lang folder> <organ.ini> <ICO folder> [<PicCompany.gif>]\n", argv[0]);
        return 2;
    }
    // Has to be set before the application object exists, since Qt picks its platform plugin while
    // constructing it. With the offscreen plugin the tool runs on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Stands after the application object, which Qt's fonts depend on, and before the first
    // caption is drawn.
    core::SubstituteLayoutFont();
    const fs::path lang = argv[1], organ = argv[2], out = argv[3];
    bool ok = true;
    for (const char* code : {"Rus", "Eng"}) {
        // Each language's file has its own code page, so it is looked up for each pass instead of
        // once.
        const platform::CodePage cp = platform::CodePageForLang(code);
        const fs::path file = lang / (std::string("Form_Main.") + code);
        pictures::ButtonCaptions c;
        c.book = Text(file, "Command", "Command_ShowListExam_C", cp);
        c.image = Text(file, "SSTab", "Tab0_C", cp);
        c.newExam = Text(file, "Command", "Command_AddString_C", cp);
        c.refresh = Text(file, "Menu", "Menu_RefreshList_C", cp);
        c.data = Text(file, "Command", "Command_DataExam_C", cp);
        c.exportData = Text(file, "Command", "Command_Export_C", cp);
        c.exit = Text(file, "Command", "Command_Exit_C", cp);
        // This also creates the ICO folder itself as the parent, so the pictures written straight
        // into it further down find it in place.
        fs::create_directories(out / code);
        // Save stands to the left of && here and below, so it runs even after an earlier failure;
        // with the operands swapped, one bad file would silently skip the rest.
        for (const pictures::ButtonPicture& p : pictures::LanguagePictures(c))
            ok = Save(p.image, out / code / p.file, "BMP") && ok;
    }
    // These pictures carry no language captions, so they go once into the ICO folder itself. The
    // extension in each file name picks the format: .png gives PNG, any other name BMP.
    for (const auto& set : {pictures::RingBufferPictures(), pictures::SexBoxPictures(),
                            pictures::HistogramWindowPictures(), pictures::MeasurementPictures(),
                            pictures::ReportToolbarPictures(), pictures::RequestToolbarPictures(),
                            pictures::TemplateAndRecordPictures(), pictures::ViewerPictures(),
                            pictures::PrintSetupPictures(), pictures::OutputPictures()})
        for (const pictures::ButtonPicture& p : set)
            ok = Save(p.image, out / p.file, p.file.ends_with(".png") ? "PNG" : "BMP") && ok;
    ok = Save(pictures::TextToolFace(20), out / "text20.bmp", "BMP") && ok;
    ok = Save(pictures::CopyFace(20), out / "copy20.bmp", "BMP") && ok;
    ok = Save(pictures::TextPointerPicture(), out / "pointer_text.png", "PNG") && ok;
    ok = Save(pictures::BodyFigurePicture(), out / pictures::kBodyFigureFile, "BMP") && ok;
    // Every icon name of the catalogue, examination by projection.
    std::set<std::string> names;
    // Tries 99 × 9 = 891 keys, from ExamProjectionIcon01_01 to ExamProjectionIcon99_09; absent
    // ones come back empty and are skipped.
    for (int e = 1; e < 100; ++e) {
        for (int p = 1; p < 10; ++p) {
            char key[32];
            std::snprintf(key, sizeof key, "ExamProjectionIcon%02d_%02d", e, p);
            std::string name;
            platform::GetProfileString(organ.string(), "IconEP", key, "", name, platform::CodePage::Cp1251);
            // Only the first three characters name the icon, so "abcd" and "abce" would both
            // become "abc". The set keeps one of each, and the icon is drawn once however many
            // keys share it.
            if (!name.empty()) names.insert(name.substr(0, 3));
        }
    }
    for (const std::string& name : names)
        ok = Save(pictures::ExamIcon(QString::fromStdString(name)), out / (name + ".ico"), "ICO") && ok;
    // Image1 of the login window: 2010 x 330 twips.
    if (argc == 5) {
        fs::create_directories(fs::path(argv[4]).parent_path());
        // At 96 dpi a pixel is 15 twips, so 2010 / 15 = 134 wide and 330 / 15 = 22 high.
        ok = SaveGif(pictures::CompanyPicture(134, 22), argv[4]) && ok;
        const fs::path folder = fs::path(argv[4]).parent_path();
        ok = WriteBytes(folder / "ico32.beg", pictures::IconHeadBytes()) && ok;
        ok = WriteBytes(folder / "ico32.end", pictures::IconMaskBytes()) && ok;
    }
    return ok ? 0 : 1;
}
