// Not a test: pictures of the report tab for a person to look at, in Russian and English,
// holding formatted text, a picture and a sound. Run by hand on a screen of
// 1600 × 1200 × 24 (e.g. under Xvfb with QT_QPA_PLATFORM=xcb) with
// --gtest_also_run_disabled_tests --gtest_filter='*ReportScreens*'; the pictures go to
// $XR_SCREENSHOT_DIR (default /tmp) as report_tab_<language>.png.
#include <gtest/gtest.h>

#include <QImage>

#include "testkit/screen_shot.h"
#include "workstation/report/tests/report_station.h"

namespace report_test {
namespace {

TEST(ReportScreens, DISABLED_ReportTab) {
    for (const std::string lang : {"Rus", "Eng"}) {
        ReportStation r(lang);
        ASSERT_TRUE(r.w) << r.st.Shown();
        r.w->move(0, 0);
        r.w->show();
        r.w->SSTab2->setCurrentIndex(2);
        platform::ui::RichTextBox& box = r.box();
        platform::ui::RichTextCaret caret = box.Caret();
        box.ClearAll();
        box.SetSelAlignment(platform::rtf::Alignment::Centre);
        box.SetSelBold(true);
        box.SetSelFontSize(14);
        caret.SetSelText(lang == "Rus" ? "Рентгенография грудной клетки\r\n" : "Chest radiograph\r\n");
        box.SetSelAlignment(platform::rtf::Alignment::Left);
        box.SetSelBold(false);
        box.SetSelFontSize(12);
        caret.SetSelText(lang == "Rus" ? "Площадь тени 4 см" : "Shadow area 4 cm");
        box.SetSelCharOffset(60);
        caret.SetSelText("2");
        box.SetSelCharOffset(0);
        box.SetSelUnderline(true);
        box.SetSelColor(0xC00000);
        caret.SetSelText(lang == "Rus" ? ", без патологии." : ", no pathology.");
        box.SetSelUnderline(false);
        box.SetSelColor(0);
        caret.SetSelText("\r\n");
        const std::string picture = (r.st.App() / "Temp" / "shot.bmp").string();
        QImage shade(160, 120, QImage::Format_Grayscale8);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) shade.setPixel(x, y, qRgb(x + y / 2, x + y / 2, x + y / 2));
        shade.save(QString::fromStdString(picture), "BMP");
        caret.InsertPictureFile(picture);
        caret.SetSelText(" ");
        box.InsertSound("RIFF\x24\0\0\0WAVE");
        testkit::Settle();
        EXPECT_TRUE(testkit::ShootScreen("report_tab", lang));
        // The report menu over the toolbar.
        emit r.w->Toolbar1->customContextMenuRequested(QPoint(40, 10));
        testkit::Settle();
        EXPECT_TRUE(testkit::ShootScreen("report_menu", lang));
        r.w->Menuc->Menu_ReportEdit->hide();
    }
}

}  // namespace
}  // namespace report_test
