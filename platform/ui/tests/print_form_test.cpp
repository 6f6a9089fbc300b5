#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

#include "platform/ui/print_form.h"
#include "testkit/pdf_raster.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"

namespace {

// Each test has its own application, as the other tests of this program do.
struct WithApp {
    int argc = 0;
    QApplication app{argc, nullptr};
};

using platform::ui::FormElement;
using platform::ui::FormElementKind;
using platform::ui::PrintForm;

// A 4 × 2 inch form: a black box, a grey picture stretched into a frame that clips it, a
// picture at 15 twips a pixel, a red line and a text, to print at its designed sizes.
PrintForm SampleForm() {
    PrintForm form(QSize(5760, 2880), Qt::white);
    FormElement box;
    box.name = "Box";
    box.place = QRect(1440, 0, 720, 720);
    box.back = Qt::black;
    form.Add(box);

    FormElement frame;
    frame.name = "Frame";
    frame.place = QRect(2880, 1440, 1440, 1440);
    frame.back = Qt::white;
    form.Add(frame);
    FormElement grey;
    grey.name = "Grey";
    grey.kind = FormElementKind::Picture;
    grey.parent = "Frame";
    grey.place = QRect(720, 0, 1440, 1440);  // half of it lies outside the frame
    grey.stretch = true;
    grey.picture = QImage(8, 8, QImage::Format_Grayscale8);
    grey.picture.fill(QColor(128, 128, 128));
    form.Add(grey);

    FormElement pixels;
    pixels.name = "Pixels";
    pixels.kind = FormElementKind::Picture;
    pixels.place = QRect(0, 1440, 1440, 1440);
    pixels.picture = QImage(48, 48, QImage::Format_Grayscale8);  // 48 × 15 = 720 twips
    pixels.picture.fill(QColor(60, 60, 60));
    form.Add(pixels);

    form.Add(FormElement::Line("Red", 0, 1000, 5760, 1000, Qt::red));
    FormElement text;
    text.name = "Caption";
    text.kind = FormElementKind::Text;
    text.place = QRect(2880, 0, 2880, 400);
    text.text = "Volkova Anna";
    text.font.setPointSizeF(12);
    form.Add(text);
    return form;
}

TEST(PrintForm, PrintsAtItsSizeInTwipsWithVectorTextAndClippedPictures) {
    if (!testkit::HavePdfRaster()) GTEST_SKIP() << "poppler-utils is not installed";
    WithApp app;
    testkit::TempDir dir;
    const auto pdf = dir / "form.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(platform::ui::PrintFormOn(SampleForm(), printer));

    const QImage page = testkit::RasterPdfPage(pdf);
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 2480, 2);  // A4 at 300 dpi
    auto grey = [&](double x, double y) { return qGray(testkit::PixelAtTwips(page, x, y)); };
    EXPECT_LT(grey(1800, 360), 10);     // inside the box
    EXPECT_GT(grey(1300, 360), 245);    // left of it
    EXPECT_GT(grey(2260, 360), 245);    // right of it: 720 twips wide
    EXPECT_NEAR(grey(3960, 2160), 128, 4);  // the picture inside its frame
    EXPECT_GT(grey(4500, 2160), 245);       // its half beyond the frame is cut off
    EXPECT_NEAR(grey(360, 1800), 60, 4);    // a picture at 15 twips a pixel: 720 twips
    EXPECT_GT(grey(900, 1800), 245);
    const QRgb red = testkit::PixelAtTwips(page, 3000, 1000);
    EXPECT_GT(qRed(red), 200);
    EXPECT_LT(qGreen(red), 80);

    const testkit::ToolRun text = testkit::RunTool({"pdftotext", pdf.string(), "-"});
    EXPECT_NE(text.output.find("Volkova Anna"), std::string::npos) << text.output;
}

TEST(PrintForm, PlacesFollowParentsAndHiddenParentsHideTheirElements) {
    WithApp app;
    PrintForm form = SampleForm();
    EXPECT_EQ(form.PlaceOnForm(form["Grey"]), QRect(3600, 1440, 1440, 1440));
    EXPECT_TRUE(form.Shown(form["Grey"]));
    form["Frame"].visible = false;
    EXPECT_FALSE(form.Shown(form["Grey"]));
    EXPECT_THROW(form["Missing"], std::out_of_range);
}

}  // namespace
