// The patient view a double-click builds in the main window's panel: who counts as the same
// patient, the nodes and thumbnails of the examinations with and without small previews,
// and the reduced pictures.
#include <gtest/gtest.h>

#include "archiveviewer/shell/patient_view.h"
#include "archiveviewer/shell/tests/exam_list_station.h"
#include "platform/bitmap/bmp_encode.h"

namespace archiveviewer::testing {
namespace {

constexpr const char* kGif = "0012004030510101010";  // small preview as .gif
constexpr const char* kBmp = "0012004030611111111";  // only as .bmp
constexpr const char* kNone = "0012004030712121212";  // none

class PatientView : public ExamListStation {
  public:
    void SmallPreview(const std::string& id, const char* ext, std::uint8_t grey) {
        const fs::path dir = Drive("D") / "BMPS" / id.substr(3, 6);
        fs::create_directories(dir);
        const std::vector<std::uint8_t> pixels(256u * 256u, grey);
        // A bitmap under the .gif name too, as old discs hold them.
        testkit::WriteBytes(dir / ("s" + id + ext), platform::bitmap::EncodeGreyBmp(256, 256, pixels));
    }
    static std::vector<std::string> Nodes(MDIForm1& w) {
        std::vector<std::string> out;
        QTreeWidgetItem* root = w.TreeView1->topLevelItem(0);
        if (!root) return out;
        out.push_back(root->data(0, Qt::UserRole).toString().toStdString() + "|" + root->text(0).toStdString());
        for (int i = 0; i < root->childCount(); ++i)
            out.push_back(root->child(i)->data(0, Qt::UserRole).toString().toStdString() + "|" +
                          root->child(i)->text(0).toStdString());
        return out;
    }
    static std::vector<std::string> Strip(MDIForm1& w) {
        std::vector<std::string> out;
        for (int i = 1; i <= w.OvImageList1->count(); ++i) out.push_back(w.OvImageList1->KeyOf(i));
        return out;
    }
    static std::vector<std::string> Images(MDIForm1& w) {
        std::vector<std::string> out;
        for (const auto& [k, icon] : w.ImageList3.images) out.push_back(k);
        return out;
    }
};

TEST_F(PatientView, ThePatientsExaminationsWithAndWithoutPreviews) {
    examstore::ExamRecord noDate = Exam("0012004030813131313", "IVANOVA");
    noDate.imageTaken = 0;
    WriteList("D", {Exam(kGif, "IVANOVA"), Exam("0012004030914141414", "PETROVA"), Exam(kBmp, "IVANOVA"),
                    Exam(kNone, "IVANOVA"), Exam("0012004031015151515", "IVANOVA", "ANNA", "SERGEEVNA"), noDate});
    SmallPreview(kGif, ".gif", 100);
    SmallPreview(kBmp, ".bmp", 50);
    auto w = Load();
    Form_ArhData* list = OpenCurrent(*w);
    ASSERT_NE(list, nullptr);
    list->SelectRow(0);
    list->ListView1_DblClick();
    const std::string zone = list->SubItem(3, 1);
    EXPECT_EQ(Nodes(*w), (std::vector<std::string>{"Patient|Double click to here",
                                                   std::string("node") + kGif + "|2004/03/05",
                                                   std::string("node") + kBmp + "|2004/03/06",
                                                   std::string("node") + kNone + "|2004/03/07 " + zone +
                                                       " icon is not found"}))
        << "another second name is another patient; no X-ray date, no node";
    EXPECT_EQ(Strip(*w), (std::vector<std::string>{kGif, kBmp, "Not found"}));
    EXPECT_EQ(Images(*w), (std::vector<std::string>{"double", "patient", std::string("icon") + kGif,
                                                    std::string("icon") + kBmp}));
    EXPECT_EQ(w->Label1->text().toStdString(), "Current Examinations");
    EXPECT_EQ(w->Label3->text().toStdString(), "2004/03/05  IVANOVA ANNA 1961/11/07 " + list->SubItem(0, 8) + "  ");
    EXPECT_EQ(w->Label4->text().toStdString(), list->SubItem(0, 1));
    EXPECT_TRUE(fs::exists(App() / "Temp" / "tmprip.bmp"));
    // The reduced preview of the last examination with a picture is the one left.
    const std::string reduced = testkit::ReadBytes(App() / "Temp" / "tmpri.bmp");
    ASSERT_GT(reduced.size(), 1078u);
    EXPECT_EQ(std::uint8_t(reduced[1078]), 50);

    // Another row of the same patient in the same window changes nothing.
    QTreeWidgetItem* root = w->TreeView1->topLevelItem(0);
    list->SelectRow(2);
    list->ListView1_DblClick();
    EXPECT_EQ(w->TreeView1->topLevelItem(0), root);
    // The patient with the other second name gets a view of their own.
    list->SelectRow(4);
    list->ListView1_DblClick();
    EXPECT_EQ(Nodes(*w).size(), 2u);
}

TEST_F(PatientView, AnotherWindowRebuildsAndAFailedPictureTakesTheCard) {
    WriteList("D", {Exam(kGif, "IVANOVA")});
    WriteList("F", {Exam(kGif, "IVANOVA")});
    SmallPreview(kGif, ".gif", 100);
    auto w = Load();
    Form_ArhData* cur = OpenCurrent(*w);
    ASSERT_NE(cur, nullptr);
    cur->ListView1_DblClick();
    QTreeWidgetItem* first = w->TreeView1->topLevelItem(0);
    ASSERT_NE(first, nullptr);
    OpenTemporaryExamList(*w);
    Form_ArhData* tmp = Lists(*w).back();
    fs::remove(App() / "Temp" / "tmpri.bmp");
    fs::create_directories(App() / "Temp" / "tmpri.bmp");  // cannot be written
    tmp->SelectRow(0);
    tmp->ListView1_DblClick();
    EXPECT_NE(w->TreeView1->topLevelItem(0), first);
    EXPECT_EQ(w->Label1->text().toStdString(), "Temporary Examinations");
    ASSERT_EQ(Nodes(*w).size(), 2u);
    const QIcon card = w->ImageList3.Find("patient");
    const QIcon icon = w->ImageList3.Find(std::string("icon") + kGif);
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(128).toImage(), card.pixmap(128).toImage()) << "the card stands in for the picture";
    EXPECT_EQ(Strip(*w), std::vector<std::string>{kGif});
}

TEST_F(PatientView, AnEmptyListBuildsNoView) {
    WriteList("D", {Exam(kGif, "IVANOVA")});
    auto w = Load();
    Form_ArhData* list = OpenCurrent(*w);
    ASSERT_NE(list, nullptr);
    list->WindowFoundRows.clear();
    list->FillFoundRows(0);
    list->ListView1_DblClick();
    EXPECT_EQ(w->TreeView1->topLevelItemCount(), 0);
    EXPECT_TRUE(w->Label1->text().isEmpty());
}

TEST(PatientPictures, BlocksAverageWithHalvesToEvenBottomRowFirst) {
    QImage uniform(256, 256, QImage::Format_RGB32);
    uniform.fill(qRgb(77, 0, 0));
    EXPECT_EQ(ReducedPixels(uniform), std::vector<std::uint8_t>(128u * 128u, 77));
    struct Block {
        int a, b, c, d, want;
    };
    for (const Block k : {Block{0, 0, 1, 1, 0}, Block{1, 1, 1, 2, 1}, Block{1, 1, 2, 2, 2}, Block{3, 3, 3, 4, 3},
                          Block{255, 255, 255, 255, 255}}) {
        QImage img(256, 256, QImage::Format_RGB32);
        img.fill(Qt::black);
        img.setPixel(0, 0, qRgb(k.a, 200, 200));
        img.setPixel(1, 0, qRgb(k.b, 0, 0));
        img.setPixel(0, 1, qRgb(k.c, 0, 0));
        img.setPixel(1, 1, qRgb(k.d, 0, 0));
        const auto out = ReducedPixels(img);
        EXPECT_EQ(out[127u * 128u], k.want) << k.a << k.b << k.c << k.d << ": the top-left pixel is stored last";
        EXPECT_EQ(out[0], 0);
    }
    // A picture smaller than 256 × 256 counts as 0 outside it; none gives all 0.
    QImage small(2, 2, QImage::Format_RGB32);
    small.fill(qRgb(8, 0, 0));
    const auto out = ReducedPixels(small);
    EXPECT_EQ(out[127u * 128u], 8);
    EXPECT_EQ(out[127u * 128u + 1], 0);
    EXPECT_EQ(ReducedPixels(QImage()), std::vector<std::uint8_t>(128u * 128u, 0));
}

// Previews come as palette or grey pictures, read without converting them: each must reduce
// exactly as its colours do, for every remainder of the four-value sums.
TEST(PatientPictures, PaletteAndGreyPicturesReduceAsTheirColours) {
    QList<QRgb> grey, inverted, shortTable;
    for (int i = 0; i < 256; ++i) grey.push_back(qRgb(i, i, i)), inverted.push_back(qRgb(255 - i, 9, 9));
    for (int i = 0; i < 16; ++i) shortTable.push_back(qRgb(i * 17, 0, 0));
    struct Case {
        const char* name;
        int w, h;
        QImage::Format format;
        QList<QRgb> table;
        int levels;
    };
    for (const Case& c : {Case{"grey palette", 256, 256, QImage::Format_Indexed8, grey, 256},
                          Case{"grey format", 256, 256, QImage::Format_Grayscale8, {}, 256},
                          Case{"other palette", 256, 256, QImage::Format_Indexed8, inverted, 256},
                          Case{"short palette", 256, 256, QImage::Format_Indexed8, shortTable, 16},
                          Case{"wider", 300, 260, QImage::Format_Indexed8, grey, 256},
                          Case{"odd and small", 101, 57, QImage::Format_Indexed8, grey, 256}}) {
        QImage img(c.w, c.h, c.format);
        if (!c.table.isEmpty()) img.setColorTable(c.table);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) img.scanLine(y)[x] = uchar((x * 37 + y * 101 + x * y) % c.levels);
        EXPECT_EQ(ReducedPixels(img), ReducedPixels(img.convertToFormat(QImage::Format_RGB32))) << c.name;
    }
}

}  // namespace
}  // namespace archiveviewer::testing
