// Around the rows: the shared width file, the captions, the row icons of a location, the
// preview of the current list and its turned and enlarged picture.
#include <gtest/gtest.h>

#include <QHeaderView>

#include "archiveviewer/shell/list_columns.h"
#include "archiveviewer/shell/preview_transform.h"
#include "archiveviewer/shell/tests/exam_list_station.h"
#include "platform/bitmap/bmp_encode.h"
#include "platform/sys/files.h"

namespace archiveviewer::testing {
namespace {

// These tests put examination lists on the test drives, load the main window and open list windows
// from it, then check what surrounds the rows. Widths travel between the column headers and
// Kwl.dat, a plain run of 16-bit values that the open windows share. The picture tests call
// RotateZoomPreview directly on files. The last test reaches it through the check boxes of a list
// window and reads the path handed over from windows->previews. Lists are written before the
// window that shows them is opened.
constexpr const char* kId = "0012004030510101010";

// Packs widths as the file holds them, two bytes each with the low byte first: 600 is 0x0258 and
// becomes 58 02. The cast to unsigned keeps the shift from carrying a sign.
std::string Widths(const std::vector<std::int16_t>& w) {
    std::string b;
    for (std::int16_t x : w) b += {char(std::uint16_t(x) & 0xFF), char(std::uint16_t(x) >> 8)};
    return b;
}
// The reverse of Widths(). An odd last byte is ignored, and an empty file gives an empty list.
std::vector<std::int16_t> StoredWidths(const fs::path& f) {
    const std::string b = testkit::ReadBytes(f);
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i + 1 < b.size(); i += 2)
        out.push_back(std::int16_t(std::uint8_t(b[i]) | std::uint8_t(b[i + 1]) << 8));
    return out;
}

class ExamListColumns : public ExamListStation {
  public:
    fs::path Kwl() const { return App() / "Kwl.dat"; }
};

TEST_F(ExamListColumns, TheWidthFileIsMadeCompletedAndLeftByTheLastWindowClosed) {
    WriteList("D", {Exam(kId, "IVANOVA")});
    WriteList("F", {Exam(kId, "IVANOVA")});
    // Removed so that opening the list has to make the file.
    fs::remove(Kwl());
    auto w = Load();
    Form_ArhData* a = OpenCurrent(*w);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(StoredWidths(Kwl()), std::vector<std::int16_t>(21, 1500)) << "made with defaults";
    // The file counts in twips and the header in pixels, 15 twips to a pixel: 1500 / 15 = 100.
    EXPECT_EQ(a->ListView1->header()->sectionSize(20), 100);

    // A short file keeps its widths and is completed with the default.
    a->Command_Close_Click();
    // Put in place after the close click, since a closing window stores its own widths over the
    // file.
    testkit::WriteBytes(Kwl(), Widths({600, 900, 300}));
    a = OpenCurrent(*w);
    ASSERT_NE(a, nullptr);
    // Column and file entry have the same index: entry 1 is 900, and 900 / 15 = 60. Entry 3 is
    // missing from the short file, so column 3 gets the default 100.
    EXPECT_EQ(a->ListView1->header()->sectionSize(1), 60);
    EXPECT_EQ(a->ListView1->header()->sectionSize(3), 100);
    auto expected = std::vector<std::int16_t>(21, 1500);
    expected[0] = 600, expected[1] = 900, expected[2] = 300;
    // Read while the window is still open: the file is completed on opening, not only on closing.
    EXPECT_EQ(StoredWidths(Kwl()), expected);

    // Two windows: the one closed last decides; a width beyond the file's range is kept at
    // its largest value.
    OpenTemporaryExamList(*w);
    Form_ArhData* b = Lists(*w).back();
    ASSERT_NE(b, a);
    // 3000 × 15 = 45000 does not fit a signed 16-bit value, so 32767 is stored.
    a->ListView1->header()->resizeSection(4, 3000);  // 45000 twips
    // Both windows are resized before either closes, so only the order of closing decides what
    // stays in the file.
    b->ListView1->header()->resizeSection(4, 150);
    a->Command_Close_Click();
    QApplication::processEvents();
    EXPECT_EQ(StoredWidths(Kwl())[4], 32767);
    b->Command_Close_Click();
    QApplication::processEvents();
    // 150 × 15 = 2250 replaces the 32767 left by the first window.
    EXPECT_EQ(StoredWidths(Kwl())[4], 2250);
    EXPECT_FALSE(fs::exists(App() / "Kwl.tmp"));

    // An unwritable temporary file leaves the widths as they were.
    fs::create_directories(App() / "Kwl.tmp");
    // A folder now has the temporary file's name, so that file cannot be opened for writing. The
    // call reports false and Kwl.dat keeps its contents.
    EXPECT_FALSE(SaveListWidths(*v, std::vector<int>(21, 15)));
    EXPECT_EQ(StoredWidths(Kwl())[4], 2250);
}

TEST_F(ExamListColumns, CaptionsComeFromTheLanguageFileAndAMissingKeyLeavesThemEmpty) {
    WriteList("D", {Exam(kId, "IVANOVA")});
    auto w = Load();
    Form_ArhData* list = OpenCurrent(*w);
    ASSERT_NE(list, nullptr);
    // Captures list by reference, so after the reassignment below it reads the new window, not the
    // closed one.
    auto caption = [&](int c) { return list->model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(); };
    EXPECT_EQ(caption(4), "Surname");
    EXPECT_EQ(caption(20), "ID");
    EXPECT_EQ(list->Menu_Image->text(), "Image of Selection");
    EXPECT_EQ(list->Menu_Restore->text(), "Restore");
    for (QAction* a : list->Menu_ShotcatMain->actions()) {
        if (a->isSeparator()) continue;
        EXPECT_FALSE(a->text().isEmpty()) << a->objectName().toStdString();
    }
    list->Command_Close_Click();
    // Deleted between two windows, because the captions are read when a list opens.
    fs::remove(App() / "Lang" / "Form_ArhData.Eng");
    list = OpenCurrent(*w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(caption(4), "");
    // This heading stays without the language file, so it does not depend on it.
    EXPECT_EQ(caption(20), "ID");
}

TEST_F(ExamListColumns, RowIconsComeFromTheLocationElseTheProgramFolder) {
    examstore::ExamRecord r = Exam(kId, "IVANOVA");
    WriteList("E", {r}, -1, "a1");
    auto w = Load();
    v->ArchivePaths[1] = "E:\\a1";
    const fs::path own = Drive("E") / "a1" / "Exams";
    QPixmap square(20, 20);
    square.fill(Qt::red);
    // Of these names only ZZQ.ico adds an icon: NPR is already taken by the built-in one and
    // ico.ico is left out. BAD.ico, written next, is no picture and is passed over.
    for (const char* name : {"NPR.ico", "ico.ico", "ZZQ.ico"}) square.save(QString::fromStdString((own / name).string()), "ICO");
    testkit::WriteBytes(own / "BAD.ico", "not a picture");
    OpenArchiveExamList(*w, "E:\\a1", 1);
    Form_ArhData* list = Lists(*w).back();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> keys;
    for (const auto& [k, icon] : list->ImageList1.images) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"NPR", "ZZQ"})) << "NPR stays the built-in one";
    EXPECT_EQ(list->RowIconKey(0), "NPR") << "a code the location has no icon for";
    list->Command_Close_Click();

    // Without icons of its own the location takes the program's.
    for (const char* name : {"NPR.ico", "ico.ico", "ZZQ.ico", "BAD.ico"}) fs::remove(own / name);
    OpenArchiveExamList(*w, "E:\\a1", 1);
    list = Lists(*w).back();
    ASSERT_NE(list, nullptr);
    const std::size_t programIcons = platform::FindFiles(v->ctx.AppPath + "\\ICO\\???.ico").size();
    EXPECT_GT(list->ImageList1.Count(), 1);
    // An upper limit, not an exact count, because a file that matches the pattern need not yield
    // an icon. The 1 is the built-in NPR.
    EXPECT_LE(std::size_t(list->ImageList1.Count()), programIcons + 1);
    const std::string code = list->WindowIndexRows[0].iconCode;
    // Which icons the program folder holds is left open: the row uses its own code if an icon was
    // loaded for it, else NPR.
    EXPECT_EQ(list->RowIconKey(0), list->ImageList1.Find(code).isNull() ? "NPR" : code);
}

// A 512 × 512 preview whose pixel (r, c) of stored row r is (r + 3c) mod 256.
std::vector<std::uint8_t> Ramp() {
    // Neighbouring values differ by 1 from row to row and by 3 from column to column, so swapped
    // axes or a mirrored picture give other bytes.
    std::vector<std::uint8_t> p(512u * 512u);
    for (int r = 0; r < 512; ++r)
        for (int c = 0; c < 512; ++c) p[std::size_t(r) * 512 + std::size_t(c)] = std::uint8_t((r + 3 * c) % 256);
    return p;
}
// Reads an n × n 8-bit bitmap in the order its rows are stored. Pixels start at 1078 = 14 + 40 +
// 256 × 4: file header, info header and palette. Rows need no padding since 256 and 512 are
// multiples of 4. The index is unchecked, so n must be the picture's real size.
std::vector<std::uint8_t> StoredPixels(const fs::path& f, int n) {
    const std::string b = testkit::ReadBytes(f);
    std::vector<std::uint8_t> out;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) out.push_back(std::uint8_t(b[1078 + std::size_t(r) * std::size_t(n) + std::size_t(c)]));
    return out;
}

TEST_F(ExamListColumns, ThePreviewTransformPixelForPixel) {
    const fs::path src = tmp_.path() / "m.bmp", dst = tmp_.path() / "RotImage.bmp";
    const auto s = Ramp();
    testkit::WriteBytes(src, platform::bitmap::EncodeGreyBmp(512, 512, s));
    auto S = [&](int r, int c) { return s[std::size_t(r) * 512 + std::size_t(c)]; };
    for (bool zoom : {false, true}) {
        for (int rot : {0, 1, 2, 3}) {
            // Without zoom, rotation 0 is a plain file copy, which is checked after the loops.
            if (!zoom && rot == 0) continue;
            SCOPED_TRACE(std::to_string(rot) + (zoom ? " zoomed" : ""));
            ASSERT_EQ(RotateZoomPreview(src.string(), dst.string(), rot, zoom), 1);
            // Zoom takes the middle half, rows and columns 128 to 383, as a 256 × 256 picture. n
            // is the result's side, o the offset into the source and l the last index.
            const int n = zoom ? 256 : 512, o = zoom ? 128 : 0, l = n - 1;
            const auto t = StoredPixels(dst, n);
            int wrong = 0;
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) {
                    // Looks up, for each result pixel, the source pixel it must come from.
                    // Unzoomed with rotation 1, result (0, 0) comes from S(0, 511), which is 1533
                    // mod 256 = 253; with rotation 3 it comes from S(511, 0), which is 255.
                    const int want = rot == 1   ? S(c + o, l - r + o)
                                     : rot == 2 ? S(l - r + o, l - c + o)
                                     : rot == 3 ? S(l - c + o, r + o)
                                                : S(r + o, c + o);
                    // Counted, so that a wrong turn gives one failure and not up to 262144.
                    wrong += t[std::size_t(r) * std::size_t(n) + std::size_t(c)] != want;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
    // Zoom off: rotation 0 copies whatever the file is, another rotation copies a bitmap.
    testkit::WriteBytes(tmp_.path() / "odd.bin", "anything");
    EXPECT_EQ(RotateZoomPreview((tmp_.path() / "odd.bin").string(), dst.string(), 0, false), 1);
    EXPECT_EQ(testkit::ReadBytes(dst), "anything");
    // 7 is none of the turns 1 to 3, so without zoom the bitmap arrives unchanged.
    EXPECT_EQ(RotateZoomPreview(src.string(), dst.string(), 7, false), 1);
    EXPECT_EQ(testkit::ReadBytes(dst), testkit::ReadBytes(src));
}

TEST_F(ExamListColumns, EachCodeOfThePreviewTransformFromARealBadFile) {
    const fs::path dst = tmp_.path() / "RotImage.bmp";
    const std::string good = platform::bitmap::EncodeGreyBmp(512, 512, Ramp());
    std::string palette16 = good;
    // Bytes 10 and 11 are the low half of the header's pixel offset. 0x0076 = 118 = 14 + 40 + 16 ×
    // 4 takes the place of 1078.
    palette16[10] = char(0x76), palette16[11] = char(0x00);  // pixels at 118: a 16-colour palette
    // A well-formed bitmap, wrong only in its size.
    const std::vector<std::uint8_t> small(256u * 256u, 9);
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file
        int rotation;
        bool zoom;
        std::string target;
        // The value returned, which is 1 on success and otherwise tells which step failed.
        std::int32_t code;
    };
    // The folder "none" is never made, so no file can be created there.
    const std::string noFolder = (tmp_.path() / "none" / "RotImage.bmp").string();
    // The whole bitmap has 1078 + 262144 = 263222 bytes, so a cut at 100000 keeps the headers and
    // palette intact and only the pixels run short. The last two cases have no zoom and fail in
    // the copy, with separate codes for rotation 0 and for a number that is no turn.
    const Case cases[] = {
        {"missing source", "", 1, true, dst.string(), 1015},
        {"not a bitmap", "GIF89a" + std::string(2000, '\0'), 1, false, dst.string(), 1016},
        {"other palette", palette16, 1, false, dst.string(), 1016},
        {"256 square", platform::bitmap::EncodeGreyBmp(256, 256, small), 2, false, dst.string(), 1017},
        {"pixels cut", good.substr(0, 100000), 3, true, dst.string(), 10171},
        {"target not writable", good, 1, true, noFolder, 1018},
        {"copy of rotation 0 fails", "", 0, false, dst.string(), 10181},
        {"copy of rotation 5 fails", good, 5, false, noFolder, 10182},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path src = tmp_.path() / "src.bmp";
        // The case before may have left its file here, and an empty entry must mean that there is
        // none.
        fs::remove(src);
        if (!c.bytes.empty()) testkit::WriteBytes(src, c.bytes);
        EXPECT_EQ(RotateZoomPreview(src.string(), c.target, c.rotation, c.zoom), c.code);
    }
}

TEST_F(ExamListColumns, TheItemClickShowsThePreviewOfTheCurrentListOnly) {
    // Only the first examination gets a bitmap below. The last row is the one selected on opening,
    // so the first preview has an empty path.
    const std::string second = "0012004030611111111";
    WriteList("D", {Exam(kId, "IVANOVA"), Exam(second, "PETROVA")});
    WriteList("F", {Exam(kId, "IVANOVA")});
    fs::create_directories(Drive("D") / "BMP");
    testkit::WriteBytes(Drive("D") / "BMP" / ("m" + std::string(kId) + ".bmp"),
                        platform::bitmap::EncodeGreyBmp(512, 512, Ramp()));
    auto w = Load();
    w->show();
    Form_ArhData* list = OpenCurrent(*w);
    ASSERT_NE(list, nullptr);
    list->ListView1_ItemClick(0);
    EXPECT_TRUE(windows->previews.empty()) << "nothing while the preview is closed";
    list->Check_Preview->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called by hand.
    list->Check_Preview_Click();
    EXPECT_TRUE(v->PreviewShown);
    EXPECT_TRUE(list->Check_Zoom->isEnabled());
    ASSERT_EQ(windows->previews.size(), 1u);
    EXPECT_EQ(windows->previews.back(), "") << "the selected last row has no preview";
    // Selecting a row is enough to hand over its preview; no separate click is needed.
    list->SelectRow(0);
    EXPECT_EQ(windows->previews.back(), "D:\\BMP\\m" + std::string(kId) + ".bmp");
    list->Check_Zoom->setChecked(true);
    list->Check_Zoom_Click();
    // Zoom shows a changed copy in the Temp folder, so the path is no longer the stored bitmap's.
    EXPECT_EQ(windows->previews.back(), v->ctx.AppPath + "\\Temp\\RotImage.bmp");
    EXPECT_TRUE(fs::exists(App() / "Temp" / "RotImage.bmp"));

    OpenTemporaryExamList(*w);
    Form_ArhData* tmp = Lists(*w).back();
    const std::size_t before = windows->previews.size();
    tmp->ListView1_ItemClick(0);
    EXPECT_EQ(windows->previews.size(), before) << "an other list never shows a preview";

    // The preview closed by other means: the timer clears the boxes.
    v->PreviewShown = false;
    // Called directly, so the test need not wait for the timer to fire.
    list->Timer1_Timer();
    EXPECT_FALSE(list->Check_Preview->isChecked());
    EXPECT_FALSE(list->Check_Zoom->isEnabled());
}

}  // namespace
}  // namespace archiveviewer::testing
