#pragma once
// The pages of a printed PDF as pictures, made by poppler's pdftoppm at 300 dpi, for
// tests that check what a printer would put on paper: places in twips become pixels by
// 300 / 1440. Header only: its users link Qt's Gui themselves.
#include <QImage>
#include <QStandardPaths>
#include <cmath>
#include <filesystem>
#include <string>

#include "testkit/run_tool.h"

namespace testkit {

inline constexpr int kRasterDpi = 300;

inline bool HavePdfRaster() { return !QStandardPaths::findExecutable("pdftoppm").isEmpty(); }

// Page `page` (from 1) of the PDF; a null image when pdftoppm fails.
inline QImage RasterPdfPage(const std::filesystem::path& pdf, int page = 1) {
    const std::filesystem::path prefix = pdf.parent_path() / (pdf.stem().string() + "-raster");
    const ToolRun run = RunTool({"pdftoppm", "-r", std::to_string(kRasterDpi), "-png", "-singlefile", "-f",
                                 std::to_string(page), "-l", std::to_string(page), pdf.string(), prefix.string()});
    if (run.exitCode != 0) return {};
    return QImage(QString::fromStdString(prefix.string() + ".png"));
}

// The pixel at a place given in twips from the page's corner.
inline int TwipsToRaster(double twips) { return int(std::lround(twips * kRasterDpi / 1440.0)); }
inline QRgb PixelAtTwips(const QImage& page, double x, double y) {
    return page.pixel(TwipsToRaster(x), TwipsToRaster(y));
}

}  // namespace testkit
