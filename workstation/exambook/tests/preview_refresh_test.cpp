// The preview refresh on real files: both reduced pictures rendered from the exam's Ixo
// image with the given window, the small one in its month folder, backups where they are
// kept, and nothing written for archive data, a read-only station or a held exam.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/phantom.h"
#include "testkit/temp_dir.h"
#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

// 14 bytes of file header + 40 of info header + 256 palette entries of 4 bytes = 1078. Rows of 512
// or 256 pixels are multiples of four, so they carry no padding and the rest of the file compares
// directly with the library's pixels.
constexpr std::size_t kBmpPixels = 1078;  // 8-bit BMP: header and grey palette

// A missing file reads as an empty string, so a comparison with expected contents fails instead of
// the read.
std::string Bytes(const fs::path& file) {
    return fs::exists(file) ? testkit::ReadBytes(file) : std::string();
}

// The 8-bit picture of `side` pixels a side that the library renders from `image`.
std::string Rendered(const fs::path& image, int reduction, display::DisplayWindow w) {
    // IxoMakeBmpBits takes no image argument: it renders what the library has open, so the open
    // must come first. Reduction 4 gives 2048 / 4 = 512 pixels a side, reduction 8 gives 256.
    EXPECT_GE(platform::IxoOpenFile(image.string(), 0), 1);
    const std::size_t side = 2048 / std::size_t(reduction);
    std::vector<std::uint8_t> pixels(side * side);
    EXPECT_GE(platform::IxoMakeBmpBits(pixels, 2048, 2048, reduction, 1, w.DisplayMin, w.DisplayMax, w.DisplayMid,
                                       w.ImageResolution),
              1);
    return std::string(pixels.begin(), pixels.end());
}

// A one-exam station in a temporary folder of its own, with a real image file under the exam's
// identifier. Tests change settings through st after construction and then call Refresh(); the
// expected pixels come from the same image and window through Rendered().
struct PreviewBook {
    explicit PreviewBook(const std::string& id = "001200903251405300") : st(work.path(), 1, 1) {
        // The library's state outlives a test, so it is reset here and again in the destructor;
        // otherwise an image opened by an earlier test could still be the current one.
        platform::ixo::ResetIxoLibrary();
        MakeWorkFolder(work.path());
        st.s.ExtendedArc = 1;
        st.s.ExtArcImageType = "gif";
        st.s.BackupPath = (work.path() / "Backup").string();
        examstore::ExamRecord r = Exam(1, "Orlov");
        r.ExamId = id + "1";
        examId = r.ExamId;
        st.Add(r);
        st.Save();
        image = work.path() / "IXO" / (examId + ".ixo");
        platform::ixo::Error err;
        EXPECT_TRUE(platform::ixo::WriteIxoFile(image, platform::ixo::NewHeader(),
                                                platform::ixo::MakeChestPhantom(3).pixels, false, err));
        st.Load();
        // The book fills the window: the refresh opens the image itself.
        st.book->Panel().Command_ShowListExam->setToolTip("book view");
    }
    ~PreviewBook() { platform::ixo::ResetIxoLibrary(); }
    fs::path Preview() const { return work.path() / "BMP" / ("m" + examId + ".bmp"); }
    // Characters 3 to 8 of the identifier are year and month: 001200903251405300 gives 200903. The
    // root is the flat store or the backup folder, which share this layout.
    fs::path Small(const std::string& ext, const fs::path& root) const {
        return root / "BMPS" / examId.substr(3, 6) / ("s" + examId + "." + ext);
    }
    fs::path Big() const { return work.path() / "Big"; }
    fs::path Backup() const { return work.path() / "Backup"; }
    void Refresh() {
        // Whatever the refresh does to its argument, window stays what the tests later render
        // with.
        display::DisplayWindow copy = window;
        st.book->RefreshPreview(copy);
    }

    // Must be declared before st, which is built from its path; it is then also destroyed after
    // the station.
    testkit::TempDir work;
    BookStation st;
    std::string examId;
    fs::path image;
    display::DisplayWindow window{2000, 12000, 7000, 0};
};

TEST(PreviewRefresh, BothPicturesAreTheImageRenderedWithTheWindow) {
    PreviewBook b;
    fs::create_directories(b.Small("bmp", b.Big()).parent_path());
    testkit::WriteBytes(b.Small("bmp", b.Big()), "older small preview");
    b.Refresh();
    const std::string preview = Bytes(b.Preview());
    // 1078 + 262144 bytes. An ASSERT, because the substr below throws on a file shorter than the
    // header.
    ASSERT_EQ(preview.size(), kBmpPixels + 512 * 512);
    EXPECT_EQ(preview.substr(kBmpPixels), Rendered(b.image, 4, b.window));
    EXPECT_EQ(Bytes(b.Small("gif", b.Big())).substr(0, 6), "GIF89a");
    EXPECT_FALSE(fs::exists(b.Small("bmp", b.Big()))) << "the gif replaces the bmp";
    // The frame shows exactly what the written preview holds.
    const QImage file(QString::fromStdString(b.Preview().string()));
    ASSERT_FALSE(file.isNull());
    // QImage equality also compares the pixel format, hence the conversion on both sides.
    EXPECT_EQ(b.st.book->Panel().Image_Frame->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              file.convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(fs::exists(b.Backup())) << "no backups kept";

    // A small preview in bmp is the 256 render.
    b.st.s.ExtArcImageType = "bmp";
    // The other direction: bmp is now the wanted type, and the gif of the first refresh has to go.
    b.Refresh();
    EXPECT_EQ(Bytes(b.Small("bmp", b.Big())).substr(kBmpPixels), Rendered(b.image, 8, b.window));
    EXPECT_FALSE(fs::exists(b.Small("gif", b.Big())));
}

TEST(PreviewRefresh, TheSmallPreviewGoesToTheMonthOfTheIdentifier) {
    PreviewBook b("001200702251405300");
    b.Refresh();
    // The month is spelled out here, so the expectation does not lean on the substr in Small().
    EXPECT_TRUE(fs::exists(b.Big() / "BMPS" / "200702" / ("s" + b.examId + ".gif")));
}

TEST(PreviewRefresh, BackupsOnlyOutsideTemporaryData) {
    PreviewBook b;
    // Stays on through both refreshes; only the second, with TempArchiveMode off, is expected to
    // leave backup copies.
    b.st.s.UseBackup = 1;
    b.st.store.TempArchiveMode = true;
    b.Refresh();
    EXPECT_TRUE(fs::exists(b.Preview()));
    EXPECT_FALSE(fs::exists(b.Backup() / "BMP" / ("m" + b.examId + ".bmp")));

    b.st.store.TempArchiveMode = false;
    fs::create_directories(b.Backup() / "BMP");
    b.Refresh();
    EXPECT_EQ(Bytes(b.Backup() / "BMP" / ("m" + b.examId + ".bmp")), Bytes(b.Preview()));
    EXPECT_EQ(Bytes(b.Small("gif", b.Backup())), Bytes(b.Small("gif", b.Big())));
}

TEST(PreviewRefresh, NothingIsWrittenWhereThePicturesMustStay) {
    const struct {
        const char* what;
        std::function<void(PreviewBook&)> set;
    } cases[] = {
        {"archive data", [](PreviewBook& b) { b.st.store.ArchiveMode = true; }},
        {"a read-only station", [](PreviewBook& b) { b.st.s.ReadOnlyMode = 1; }},
        {"an exam another station holds", [](PreviewBook& b) { b.st.book->ExamLockedElsewhere = true; }},
        {"the image deleted in the book view", [](PreviewBook& b) { fs::remove(b.image); }},
        {"an image that does not open", [](PreviewBook& b) { testkit::WriteBytes(b.image, "not an image"); }},
        // The temporaries made while the image renders go again.
        {"no current image to render in the image view",
         [](PreviewBook& b) { b.st.book->Panel().Command_ShowListExam->setToolTip(QString()); }},
    };
    // A book for each case, so no mode or deleted image carries over to the next. The last case
    // also needs the constructor's library reset, since an image still open could be rendered.
    for (const auto& c : cases) {
        PreviewBook b;
        testkit::WriteBytes(b.Preview(), "old preview");
        // An 8 × 8 picture stands out from the 512 pixel preview, so its size alone tells whether
        // the frame was touched.
        QPixmap shown(8, 8);
        b.st.book->Panel().Image_Frame->setPixmap(shown);
        c.set(b);
        b.Refresh();
        EXPECT_EQ(Bytes(b.Preview()), "old preview") << c.what;
        // Just the old preview in the folder: a temporary left behind would make it two.
        EXPECT_EQ(std::distance(fs::directory_iterator(b.Preview().parent_path()), fs::directory_iterator()), 1)
            << c.what;
        EXPECT_FALSE(fs::exists(b.Big() / "BMPS")) << c.what;
        EXPECT_EQ(b.st.book->Panel().Image_Frame->pixmap().size(), QSize(8, 8)) << c.what;
    }
}

TEST(PreviewRefresh, WithoutTheFlatStoreOnlyThe512PreviewIsMade) {
    PreviewBook b;
    b.st.s.ExtendedArc = 0;
    fs::create_directories(b.Small("gif", b.Big()).parent_path());
    // Not a real gif: a small preview written or cleared away by the refresh would change these
    // bytes.
    testkit::WriteBytes(b.Small("gif", b.Big()), "kept");
    b.Refresh();
    EXPECT_TRUE(fs::exists(b.Preview()));
    EXPECT_EQ(Bytes(b.Small("gif", b.Big())), "kept");
}

// Refreshes one after another, as in the restore: each one's previews are complete and alone in
// their places, and the last ones, with the frame's picture, are those of the last window.
TEST(PreviewRefresh, RefreshesInARowLeaveTheLastWindowsPreviewsAlone) {
    PreviewBook b;
    const fs::path month = b.Small("gif", b.Big()).parent_path();
    fs::create_directories(month);
    testkit::WriteBytes(b.Small("bmp", b.Big()), "older small preview");
    b.Refresh();
    EXPECT_FALSE(fs::exists(b.Small("bmp", b.Big()))) << "the gif replaces the bmp";

    // Differs from the window of the first two refreshes, so pictures left over from them would
    // not match.
    const display::DisplayWindow last{3000, 9000, 6000, 0};
    b.Refresh();
    b.window = last;
    b.Refresh();
    EXPECT_EQ(std::distance(fs::directory_iterator(month), fs::directory_iterator()), 1)
        << "no temporary stays";
    const QImage gif(QString::fromStdString(b.Small("gif", b.Big()).string()));
    // Asserted before the loop, which reads pixels up to 255, 255.
    ASSERT_EQ(gif.size(), QSize(256, 256));
    const std::string rendered = Rendered(b.image, 8, last);  // bottom row first
    std::string shown;
    // QImage counts rows from the top, so y runs down from 255 to match the render. For a grey
    // pixel of value v, qGray gives v back: (11 + 16 + 5) × v / 32.
    for (int y = 255; y >= 0; --y)
        for (int x = 0; x < 256; ++x) shown.push_back(char(qGray(gif.pixel(x, y))));
    EXPECT_EQ(shown, rendered) << "the last refresh's window";
    EXPECT_EQ(Bytes(b.Preview()).substr(kBmpPixels), Rendered(b.image, 4, last));
    const QImage file(QString::fromStdString(b.Preview().string()));
    EXPECT_EQ(b.st.book->Panel().Image_Frame->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              file.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace exambook_test
