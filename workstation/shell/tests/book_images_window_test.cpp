// Images and previews in the installed main window, by the user's path: a marker release,
// a bar drag, Refresh preview of the book's menu, a thumbnail choice and an exposure each
// rewrite both previews with the window shown; Open... shows a DICOM file without touching the
// book; Restore database brings an image without a row back.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "core/language.h"
#include "installed_station.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "workstation/exposure/organ_image_params.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/ini.h"
#include "workstation/exambook/outside_open.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

struct BookImagesWindow : ::testing::Test {
    void SetUp() override { platform::ixo::ResetIxoLibrary(); }
    void TearDown() override { platform::ixo::ResetIxoLibrary(); }

    // The main window on three exposed examinations (unless the list is written already),
    // the file menu shown, the flat image store on with gif small previews.
    std::unique_ptr<shell::Form_Main> Open(InstalledStation& st) {
        if (!fs::exists(st.Work() / "Exams" / "exams.dat")) st.WriteExposedList(3);
        for (const auto& [key, value] : {std::pair{"ShowFileMenu", "1"}})
            platform::WriteProfileString(st.ws.ctx.MainIniPath, "TEST", key, value, st.ws.ctx.codePage);
        st.ws.settings.LoginFlag = '0';
        st.ws.settings.ExtendedArc = 1;
        st.ws.settings.ExtArcImageType = "gif";
        auto dialogs = std::make_unique<platform::ui::ScriptedFileDialogs>();
        this->dialogs = dialogs.get();
        st.ws.fileDialogs = std::move(dialogs);
        auto w = st.LoadMainWindow();
        EXPECT_TRUE(w) << st.Shown();
        if (w) w->show();
        QApplication::processEvents();
        return w;
    }
    platform::ui::ScriptedFileDialogs* dialogs = nullptr;
};

// The 512 preview's pixels, and what the library renders of the current image with the
// window the display shows.
std::string PreviewPixels(InstalledStation& st, const std::string& id) {
    const fs::path file = st.Work() / "BMP" / ("m" + id + ".bmp");
    return fs::exists(file) ? testkit::ReadBytes(file).substr(1078) : std::string();
}
std::string Rendered(InstalledStation& st) {
    display::DisplayWindow w = st.ws.mainDisplay->state().window;
    std::vector<std::uint8_t> pixels(512 * 512);
    platform::IxoMakeBmpBits(pixels, 2048, 2048, 4, 1, w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution);
    return std::string(pixels.begin(), pixels.end());
}

// The small preview's pixels, bottom row first as the library renders them.
std::string SmallPixels(const fs::path& gif) {
    const QImage image = QImage(QString::fromStdString(gif.string())).convertToFormat(QImage::Format_Grayscale8);
    std::string out;
    for (int y = image.height() - 1; y >= 0; --y)
        out.append(reinterpret_cast<const char*>(image.constScanLine(y)), std::size_t(image.width()));
    return out;
}
// The small preview is a picture for people: turned round where the examination's organ
// program shows it negative, as the screen does.
std::string RenderedSmall(InstalledStation& st) {
    display::DisplayWindow w = st.ws.mainDisplay->state().window;
    std::vector<std::uint8_t> pixels(256 * 256);
    platform::IxoMakeBmpBits(pixels, 2048, 2048, 8, 1, w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution);
    const examstore::ExamRecord& r = st.ws.store.ExamList[std::size_t(st.ws.store.CurExamIndex)];
    if (exposure::OrganNegativeDefault(st.ws.ctx, r.organNumber, r.projectionNumber))
        for (std::uint8_t& v : pixels) v = std::uint8_t(255 - v);
    return std::string(pixels.begin(), pixels.end());
}

// A drag of a control by the mouse: pressed at its middle, moved by `by`, let go.
void Drag(QWidget* control, QPoint by) {
    const QPoint from = control->rect().center(), to = from + by;
    QTest::mousePress(control, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), control->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(control, &move);
    QTest::mouseRelease(control, Qt::LeftButton, {}, to);
}

// Every way a person changes what an examination looks like, one after the other on one
// book of one patient: each leaves both previews of the examination it shows as the
// library renders its image with the window the display shows, and the new one in
// Image_Frame.
TEST_F(BookImagesWindow, EveryPathRewritesBothPreviewsWithTheWindowShown) {
    InstalledStation st("Eng");
    st.WriteExposedList(3, false, [](examstore::ExamRecord& r, int) { r.surname = "Orlov"; });
    auto w = Open(st);
    auto previews = [&](const std::string& id) {
        return std::pair{st.Work() / "BMP" / ("m" + id + ".bmp"),
                         fs::path(st.ws.ctx.BigExamsPath) / "BMPS" / id.substr(3, 6) / ("s" + id + ".gif")};
    };
    auto shownId = [&] { return st.ws.store.ShownExamId.substr(0, 19); };

    const std::vector<std::pair<std::string, std::function<void()>>> paths = {
        {"maximum marker", [&] { Drag(st.ws.displayControls.Image_Max, {-40, 0}); }},
        {"window bar", [&] { Drag(st.ws.displayControls.Image_WinLevelMed, {0, 30}); }},
        {"Refresh preview", [&] { w->Menuc->Item("Menu_RefreshPreview")->trigger(); }},
        {"thumbnail",
         [&] {
             // The patient's examinations get small pictures; a choice of another row lists
             // them in the strip, and the first one is chosen there.
             const std::vector<std::uint8_t> grey(256 * 256, 100);
             for (int i = 0; i < 3; ++i)
                 ASSERT_EQ(platform::SaveImage(previews(st.ws.store.ExamList[i].ExamId).second.string(), 256, 256,
                                               grey, 0),
                           1);
             w->ListView_Exam->SelectRow(1);
             emit w->ListView_Exam->clicked(w->ListView_Exam->Model().index(1, 0));
             ASSERT_EQ(w->OvImageList1->count(), 3);
             fs::remove(previews(st.ws.store.ExamList[0].ExamId).first);
             fs::remove(previews(st.ws.store.ExamList[0].ExamId).second);
             QListWidget* strip = w->OvImageList1;
             QTest::mouseClick(strip->viewport(), Qt::LeftButton, {},
                               strip->visualItemRect(strip->item(0)).center());
             EXPECT_EQ(shownId(), st.ws.store.ExamList[0].ExamId);
         }},
        {"exposure",
         [&] {
             // A new examination, taken on the simulated camera.
             w->Command_AddString->click();
             ASSERT_EQ(st.ws.store.ExamCount, 4) << st.Shown();
             st.ReadyCamera();
             st.ws.settings.LoginFlag = '1';
             w->Command_XRay->click();
             EXPECT_EQ(st.ws.store.ExamList[3].imageTaken, 1) << st.Shown();
             EXPECT_EQ(shownId(), st.ws.store.ExamList[3].ExamId);
         }},
    };
    for (const auto& [name, act] : paths) {
        SCOPED_TRACE(name);
        const std::string before = shownId();
        fs::remove(previews(before).first);
        fs::remove(previews(before).second);
        w->Image_Frame->clear();
        act();
        const auto [preview, small] = previews(shownId());
        const std::string pixels = PreviewPixels(st, shownId());
        ASSERT_EQ(pixels.size(), 512u * 512u);
        EXPECT_EQ(pixels, Rendered(st));
        ASSERT_TRUE(fs::exists(small));
        EXPECT_EQ(SmallPixels(small), RenderedSmall(st));
        EXPECT_FALSE(w->Image_Frame->pixmap().isNull());
    }
    EXPECT_EQ(st.EmptyBoxes(), 0) << st.Shown();
}

TEST_F(BookImagesWindow, OpenShowsADicomFileAndTheBookStays) {
    InstalledStation st("Rus");
    auto w = Open(st);
    testkit::TempDir outside;
    const fs::path raw = outside.path() / "px.raw", dump = outside.path() / "d.txt",
                   dicom = outside.path() / "chest.dcm";
    testkit::WriteBytes(raw, std::string(256 * 256 * 2, '\x40'));
    testkit::WriteBytes(dump, "(0008,0016) UI =SecondaryCaptureImageStorage\n(0028,0010) US 256\n"
                              "(0028,0011) US 256\n(0028,0100) US 16\n(7fe0,0010) OW =" +
                                  raw.string() + "\n");
    ASSERT_EQ(std::system(("dump2dcm -q +te " + dump.string() + " " + dicom.string()).c_str()), 0);
    const std::string listBefore = testkit::ReadBytes(st.Work() / "Exams" / "exams.dat");
    const std::string shownBefore = st.ws.store.ShownExamId;
    const int rows = w->ListView_Exam->RowCount();
    dialogs->Answer(dicom.string());
    QAction* open = w->Menuc->Item("Menu_OpenFile");
    ASSERT_TRUE(open->isVisible());
    open->trigger();
    EXPECT_EQ(fs::file_size(st.App() / exambook::kOutsideImageName), 8389632u);
    std::vector<std::uint8_t> current(2048 * 2048 * 2);
    ASSERT_EQ(platform::IxoCopyIxoBits(current, 2048, 2048), 1);
    EXPECT_EQ(current[(1024 * 2048 + 1024) * 2], 0x40);  // the middle is the opened image
    EXPECT_EQ(testkit::ReadBytes(st.Work() / "Exams" / "exams.dat"), listBefore);
    EXPECT_EQ(st.ws.store.ShownExamId, shownBefore);
    EXPECT_EQ(w->ListView_Exam->RowCount(), rows);
    EXPECT_EQ(st.EmptyBoxes(), 0) << st.Shown();
}

TEST_F(BookImagesWindow, RestoreDatabaseBringsBackAnImageWithoutARow) {
    InstalledStation st("Eng");
    auto w = Open(st);
    // A copy of an examination's image under an identifier the book does not hold.
    const std::string id = st.ws.store.ExamList[0].ExamId;
    const std::string lost = id.substr(0, 15) + "9999";
    const fs::path image = st.Work() / "IXO" / (lost + ".ixo");
    fs::copy_file(st.Work() / "IXO" / (id + ".ixo"), image);
    ASSERT_GT(examstore::WriteExamHeaderText(st.ws.ctx, image.string(),
                                             examstore::BuildExamHeaderBlock(st.ws.store.ExamList[0])),
              0);
    auto* count = w->findChild<QLabel*>("Label_ExamInList");
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(count->text().endsWith(" 3")) << count->text().toStdString();
    w->Menuc->Item("Menu_RestoreCurDatFile")->trigger();
    EXPECT_EQ(st.ws.store.ExamCount, 4);
    EXPECT_TRUE(count->text().endsWith(" 4")) << count->text().toStdString();
    EXPECT_GE(st.ws.book->FindRowById(lost), 0);
    EXPECT_EQ(fs::file_size(st.Work() / "Exams" / "exams.dat"), 284u + 4 * 1116u);
    EXPECT_EQ(st.EmptyBoxes(), 0) << st.Shown();
}

// The restore opens and shows every image it brings back, one after the other; what stays on
// screen is what a click on the row it ends on shows: picture, fine histogram and bar.
TEST_F(BookImagesWindow, RestoreDatabaseEndsShowingItsLastRowAsAClickWould) {
    InstalledStation st("Eng");
    auto w = Open(st);
    const examstore::ExamRecord taken = st.ws.store.ExamList[0];
    // Two images of their own, unlike the book's, so that a picture left over shows.
    for (std::uint32_t seed : {5u, 7u}) {
        const fs::path image = st.Work() / "IXO" / (taken.ExamId.substr(0, 15) + std::to_string(9990 + seed) + ".ixo");
        platform::ixo::Error err;
        ASSERT_TRUE(platform::ixo::WriteIxoFile(image, platform::ixo::NewHeader(),
                                                platform::ixo::MakeChestPhantom(seed).pixels, false, err));
        ASSERT_GT(examstore::WriteExamHeaderText(st.ws.ctx, image.string(), examstore::BuildExamHeaderBlock(taken)),
                  0);
    }
    w->Menuc->Item("Menu_RestoreCurDatFile")->trigger();
    ASSERT_EQ(st.ws.store.ExamCount, 5);
    auto shown = [&] {
        std::vector<QImage> out;
        for (QLabel* l : {w->Picture_Main, w->Picture_Hist, w->Picture_WinLevel}) out.push_back(l->pixmap().toImage());
        return out;
    };
    const std::vector<QImage> afterRestore = shown();
    const int row = st.ws.book->Panel().ListView_Exam->CurrentRow();
    ASSERT_GE(row, 0);
    // Away and back: a click on the current row itself changes nothing.
    st.ws.book->SelectRow(row == 0 ? 1 : 0);
    st.ws.book->ListView_Exam_ItemClick(row == 0 ? 1 : 0);
    for (QLabel* l : {w->Picture_Main, w->Picture_Hist, w->Picture_WinLevel}) l->clear();
    st.ws.book->SelectRow(row);
    st.ws.book->ListView_Exam_ItemClick(row);
    const std::vector<QImage> afterClick = shown();
    for (std::size_t i = 0; i < afterClick.size(); ++i) {
        ASSERT_FALSE(afterClick[i].isNull()) << i;
        EXPECT_TRUE(afterRestore[i] == afterClick[i]) << i;
    }
}

// Three images of the first row's patient in IXO, not yet in the book, with their blocks.
void ThreeImagesOfTheFirstPatient(InstalledStation& st, std::vector<std::string>& ids) {
    const examstore::ExamRecord patient = st.ws.store.ExamList[0];
    for (std::uint32_t seed : {3u, 4u, 5u}) {
        ids.push_back(patient.ExamId.substr(0, 15) + std::to_string(9990 + seed));
        const fs::path image = st.Work() / "IXO" / (ids.back() + ".ixo");
        platform::ixo::Error err;
        ASSERT_TRUE(platform::ixo::WriteIxoFile(image, platform::ixo::NewHeader(),
                                                platform::ixo::MakeChestPhantom(seed).pixels, false, err));
        ASSERT_GT(examstore::WriteExamHeaderText(st.ws.ctx, image.string(), examstore::BuildExamHeaderBlock(patient)),
                  0);
    }
}

// Every image the restore brings back leaves its files as if it had been clicked on its
// own: reports of the rows it left (into the spelling a report already has), both previews,
// and a thumbnail strip that shows the patient's images restored before. No temporary stays.
TEST_F(BookImagesWindow, RestoreDatabaseLeavesEachImagesFilesAndNoTemporary) {
    InstalledStation st("Eng");
    auto w = Open(st);
    std::vector<std::string> ids;
    ASSERT_NO_FATAL_FAILURE(ThreeImagesOfTheFirstPatient(st, ids));
    // A report kept under another spelling is the one shown and saved again.
    const fs::path kept = st.Work() / "RTF" / (ids[0] + ".RTF");
    testkit::WriteBytes(kept, "{\\rtf1\\ansi Kept report\\par}");
    w->Menuc->Item("Menu_RestoreCurDatFile")->trigger();
    ASSERT_EQ(st.ws.store.ExamCount, 6);
    const std::string month = ids[0].substr(3, 6);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_TRUE(fs::exists(st.Work() / "BMP" / ("m" + ids[i] + ".bmp")));
        EXPECT_TRUE(fs::exists(st.Big() / "BMPS" / month / ("s" + ids[i] + ".gif")));
        // The last row is still current: its report is saved when it is left.
        if (i + 1 < ids.size()) {
            EXPECT_TRUE(fs::exists(st.Work() / "RTF" / (ids[i] + (i == 0 ? ".RTF" : ".rtf"))));
            EXPECT_TRUE(fs::exists(st.Big() / "TXT" / month / (ids[i] + ".txt")));
        }
    }
    // The strip is made as the last row becomes current, before its own previews are.
    std::vector<std::string> strip;
    for (int n = 1; !w->OvImageList1->KeyOf(n).empty(); ++n) strip.push_back(w->OvImageList1->KeyOf(n));
    EXPECT_EQ(strip, std::vector<std::string>(ids.begin(), ids.end() - 1));
    for (const fs::path& root : {st.App(), st.Work(), st.Big()})
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
            EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
    EXPECT_FALSE(fs::exists(st.Work() / "RTF" / (ids[0] + ".rtf")));
    EXPECT_NE(testkit::ReadBytes(st.Big() / "TXT" / month / (ids[0] + ".txt")).find("Kept report"), std::string::npos);
    EXPECT_EQ(st.EmptyBoxes(), 0) << st.Shown();
}

// A report the restore saves on its way that cannot be written keeps what stands there and
// is told once, its text kept in the Error folder, as any failed save; the other reports of
// the run are still saved.
TEST_F(BookImagesWindow, RestoreDatabaseTellsOfAReportItCouldNotSave) {
    InstalledStation st("Eng");
    auto w = Open(st);
    std::vector<std::string> ids;
    ASSERT_NO_FATAL_FAILURE(ThreeImagesOfTheFirstPatient(st, ids));
    const std::string month = ids[1].substr(3, 6);
    const fs::path inTheWay = st.Big() / "TXT" / month / (ids[1] + ".txt");
    fs::create_directories(inTheWay / "a folder");
    const std::size_t before = st.boxes.shown().size();
    w->Menuc->Item("Menu_RestoreCurDatFile")->trigger();
    ASSERT_EQ(st.ws.store.ExamCount, 6);
    ASSERT_EQ(st.boxes.shown().size(), before + 1) << st.Shown();
    EXPECT_EQ(st.boxes.shown().back().text, st.ws.ctx.ErrorText + "1019" + st.ws.ctx.AddressText);
    EXPECT_TRUE(fs::is_directory(inTheWay / "a folder"));
    for (const fs::path& saved : {st.Work() / "RTF" / (ids[0] + ".rtf"), st.Work() / "RTF" / (ids[1] + ".rtf"),
                                  st.Big() / "TXT" / month / (ids[0] + ".txt")})
        EXPECT_TRUE(fs::is_regular_file(saved)) << saved;
    // The editor's text of it is kept in the Error folder.
    bool kept = false;
    for (const fs::directory_entry& e : fs::directory_iterator(st.App() / "Error"))
        kept |= e.path().filename().string().starts_with(ids[1] + "_");
    EXPECT_TRUE(kept);
}

// The preview under the X-ray button shows in the book view only, and no other control
// of the window lies over it there.
TEST_F(BookImagesWindow, ImageFrameShowsInTheBookViewClearOfOtherControls) {
    InstalledStation st("Rus");
    auto w = Open(st);
    auto onWindow = [&](const QWidget* c) { return QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()); };
    w->Menuc->Item("Menu_RefreshPreview")->trigger();  // the shown examination's preview
    for (int view = 0; view < 2; ++view) {
        w->Command_ShowListExam->click();
        QApplication::processEvents();
        const bool book = !w->Picture_Main->isVisible();
        SCOPED_TRACE(book ? "book view" : "image view");
        EXPECT_EQ(w->Image_Frame->isVisible(), book);
        if (!book) continue;
        EXPECT_FALSE(w->Image_Frame->pixmap().isNull());
        const QRect frame = onWindow(w->Image_Frame);
        for (const QWidget* c : w->findChildren<QWidget*>()) {
            if (c->objectName().isEmpty() || !c->isVisible() || c == w->Image_Frame ||
                c->isAncestorOf(w->Image_Frame) || w->Image_Frame->isAncestorOf(c))
                continue;
            const QRect both = frame.intersected(onWindow(c));
            EXPECT_FALSE(both.width() > 1 && both.height() > 1) << c->objectName().toStdString();
        }
    }
}

// The items of the book's and the file menu that reach these commands, and the messages
// of Open..., have their texts in both languages: Refresh preview the language file's,
// the others their own.
TEST_F(BookImagesWindow, NewItemsAndMessagesHaveTextsInBothLanguages) {
    for (const char* lang : {"Rus", "Eng"}) {
        SCOPED_TRACE(lang);
        InstalledStation st(lang);
        auto w = Open(st);
        for (const char* item : {"Menu_OpenFile", "Menu_RestoreDatFile", "Menu_RestoreCurDatFile", "Menu_RefreshPreview"}) {
            QAction* a = w->Menuc->Item(item);
            ASSERT_NE(a, nullptr) << item;
            EXPECT_TRUE(a->isVisible()) << item;
            EXPECT_FALSE(a->text().trimmed().isEmpty()) << item;
        }
        const std::string refresh = core::LangText(st.ws.ctx, "Form_Main", "Menu", "Menu_RefreshPreview_C");
        EXPECT_FALSE(refresh.empty());
        EXPECT_EQ(w->Menuc->Item("Menu_RefreshPreview")->text().toStdString(), refresh);

        // A file that is gone, and one without the size attributes.
        testkit::TempDir outside;
        testkit::WriteBytes(outside.path() / "bad.dcm", std::string(4096, '\x11'));
        for (const fs::path& file : {outside.path() / "gone.dcm", outside.path() / "bad.dcm"}) {
            dialogs->Answer(file.string());
            w->Menuc->Item("Menu_OpenFile")->trigger();
        }
        ASSERT_GE(st.boxes.shown().size(), 2u);
        const auto& shown = st.boxes.shown();
        EXPECT_EQ(shown[shown.size() - 2].text, "File is not found");
        EXPECT_EQ(shown.back().text, "File is bad");
        EXPECT_EQ(st.EmptyBoxes(), 0) << st.Shown();
    }
}

// A start on an empty list: with the repair marker of an earlier run the book is rebuilt
// from the images before anything else; without it a new examination is started.
TEST_F(BookImagesWindow, EmptyListIsRebuiltFromTheImagesWhenTheRepairMarkerIsThere) {
    for (const bool marker : {true, false}) {
        SCOPED_TRACE(marker ? "marker" : "no marker");
        InstalledStation st("Rus");
        st.WriteList(0);
        std::vector<std::string> ids;
        for (int i = 0; i < 2; ++i) {
            examstore::ExamRecord r;
            r.ExamId = examstore::MakeExamId("001", {2025, 1, 1, 9, i, 0, 0});
            r.surname = "Restored" + std::to_string(i);
            const fs::path image = st.Work() / "IXO" / (r.ExamId + ".ixo");
            platform::ixo::Error err;
            ASSERT_TRUE(platform::ixo::WriteIxoFile(image, platform::ixo::NewHeader(),
                                                    platform::ixo::MakeChestPhantom(std::uint32_t(i + 1)).pixels,
                                                    false, err));
            ASSERT_GT(examstore::WriteExamHeaderText(st.ws.ctx, image.string(), examstore::BuildExamHeaderBlock(r)), 0);
            ids.push_back(r.ExamId);
        }
        if (marker) testkit::WriteBytes(st.App() / "Error" / "idb.dat", "");
        auto w = Open(st);
        EXPECT_FALSE(fs::exists(st.App() / "Error" / "idb.dat"));
        if (marker) {
            ASSERT_EQ(st.ws.store.ExamCount, 2) << st.Shown();
            for (const std::string& id : ids) EXPECT_GE(st.ws.book->FindRowById(id), 0) << id;
            EXPECT_EQ(st.ws.store.ExamList[0].surname.substr(0, 9), "Restored0");
            EXPECT_EQ(fs::file_size(st.Work() / "Exams" / "exams.dat"), 284u + 2 * 1116u);
        } else {
            ASSERT_EQ(st.ws.store.ExamCount, 1) << st.Shown();  // the new examination
            for (const std::string& id : ids) EXPECT_LT(st.ws.book->FindRowById(id), 0) << id;
        }
        EXPECT_EQ(w->ListView_Exam->RowCount(), st.ws.store.ExamCount);
        EXPECT_EQ(st.EmptyBoxes(), 0) << st.Shown();
    }
}

}  // namespace
}  // namespace shell_test
