// The image tools on the real main window of an installed program folder: side markers
// placed, dragged and burnt in by the crop with the blinds' frame, the label burnt from the
// picture it lies on, the crop's refusals and a write that fails for real, the copy to the
// clipboard, the picture the capture holds, the loupe switched off by a new picture, and
// the sharpening settings window.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QMouseEvent>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "testkit/screen_shot.h"
#include "workstation/exambook/exam_locks.h"
#include "workstation/imagetools/crop_burn.h"
#include "workstation/imagetools/drag_icons.h"
#include "workstation/imagetools/form_propertyshape.h"
#include "workstation/shell/small_dialogs.h"
#include "workstation/shell/tests/installed_station.h"

namespace imagetools {
namespace {

namespace fs = std::filesystem;
using shell_test::InstalledStation;

// The ixo library keeps its state outside any object the test owns, so it is reset on both sides
// of a test; otherwise the image one test worked on could still be current in the next.
struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

// The main window loaded on three examinations with images; the last one is shown.
struct Loaded {
    // The settings and the examinations must be in place before the window loads them. CutColor 5
    // is the grey the crop test looks for outside the blinds. EXPECT is used because ASSERT cannot
    // return from a constructor.
    explicit Loaded(const std::string& lang = "Eng") : st(lang) {
        st.ws.settings.LoginFlag = '0';
        st.ws.settings.CutColor = 5;
        st.WriteExposedList(3);
        w = std::make_unique<shell::Form_Main>(st.ws);
        EXPECT_EQ(w->Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    }
    ImageTools& tools() { return *st.ws.imageTools; }
    std::string Id(int row) const { return st.ws.store.ExamList[std::size_t(row)].ExamId; }
    fs::path File(int row) const { return st.Work() / "IXO" / (Id(row) + ".ixo"); }
    std::string Bytes(int row) const { return testkit::ReadBytes(File(row)); }
    // Selects the row and then runs the click handler. A row selected alone, as in the crop
    // refusals, leaves the old examination shown.
    void Choose(int row) {
        st.ws.book->SelectRow(row);
        st.ws.book->ListView_Exam_ItemClick(row);
    }
    bool Said(const std::string& text) const { return st.Shown().find(text) != std::string::npos; }

    // The member order matters. ixo is built first and destroyed last, so the library is reset
    // after the window is gone; w is destroyed first and so does not outlive the st.ws it works
    // on.
    IxoReset ixo;
    InstalledStation st;
    std::unique_ptr<shell::Form_Main> w;
};

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, modifiers);
    QApplication::sendEvent(w, &e);
}

// Positions are relative to the marker. The release repeats the position of the move though the
// marker may have shifted by then; the tests expect the distance to count once, so the release
// must not move it again.
void Drag(QWidget* marker, Qt::MouseButton button, QPoint by) {
    Mouse(marker, QEvent::MouseButtonPress, {10, 10}, button);
    Mouse(marker, QEvent::MouseMove, QPoint(10, 10) + by, button);
    Mouse(marker, QEvent::MouseButtonRelease, QPoint(10, 10) + by, button);
}

// Answers the next modal window with `act` once it is up.
void WhenModal(std::function<void(QWidget&)> act) {
    // Has to be set up before the action that opens the window: that action blocks in the window's
    // own event loop, where this timer fires. act must close the window or the test hangs. With no
    // modal window up nothing is done, and the timer is used up either way.
    QTimer::singleShot(0, [act] {
        if (QWidget* m = QApplication::activeModalWidget()) act(*m);
    });
}

std::uint8_t PixelByte(const std::string& file, std::size_t column, std::size_t row) {
    // The pixels are the tail of the file, so counting from the end works for any header length;
    // file must hold at least kIxoPixelBytes. column is in bytes and rows run from the top: screen
    // pixel (x, y) covers bytes 4x … 4x + 3 of rows 2y and 2y + 1.
    return std::uint8_t(file[file.size() - kIxoPixelBytes + row * kIxoRowBytes + column]);
}

TEST(ImageToolsWindow, MarkersPlacedDraggedAndBurntInByTheCrop) {
    Loaded l;
    shell::Form_Main& w = *l.w;
    const std::string before = l.Bytes(2);
    // Rotation 1 is put into the file so that the 0 read after the crop shows that the crop wrote
    // it.
    ASSERT_EQ(platform::IxoSetDword(l.File(2).string(), "Preprocessing", "Rotate", 1), 1);
    const std::size_t headerSize = before.size() - kIxoPixelBytes;

    // The first marker out freezes the picture: it is held and saved as MyPictE.bmp, the loupe
    // frame is disabled and the negative box hidden.
    w.Command_Lbl_Pict_L->click();
    ASSERT_FALSE(w.Lbl_Pict_LM->isHidden());
    EXPECT_EQ(w.Lbl_Pict_LM->pos(), QPoint(480, 500));
    EXPECT_TRUE(l.tools().MainPictureHeld());
    EXPECT_TRUE(fs::exists(l.st.App() / "Temp" / "MyPictE.bmp"));
    EXPECT_FALSE(w.Frame_OvLup->isEnabled());
    EXPECT_TRUE(w.Check_Negat->isHidden());
    // R while L is out: at its own start, the still picture not made again.
    fs::remove(l.st.App() / "Temp" / "MyPictE.bmp");
    w.Command_Lbl_Pict_R->click();
    EXPECT_EQ(w.Lbl_Pict_RM->pos(), QPoint(540, 500));
    EXPECT_FALSE(fs::exists(l.st.App() / "Temp" / "MyPictE.bmp"));

    // Only the right button drags; a Left past 1000 is not taken while Top follows.
    Drag(w.Lbl_Pict_LM, Qt::LeftButton, {40, 40});
    EXPECT_EQ(w.Lbl_Pict_LM->pos(), QPoint(480, 500));
    Drag(w.Lbl_Pict_LM, Qt::RightButton, {30, 20});
    EXPECT_EQ(w.Lbl_Pict_LM->pos(), QPoint(510, 520));
    // 540 + 461 = 1001 is refused for Left, yet Top goes from 500 to 504. The next drag adds 460
    // and lands exactly on the limit of 1000.
    Drag(w.Lbl_Pict_RM, Qt::RightButton, {461, 4});
    EXPECT_EQ(w.Lbl_Pict_RM->pos(), QPoint(540, 504));
    Drag(w.Lbl_Pict_RM, Qt::RightButton, {460, -4});
    EXPECT_EQ(w.Lbl_Pict_RM->pos(), QPoint(1000, 500));

    // The tool tabs stay on the first tab while a marker is out.
    w.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);

    const display::BlindPositions b = l.st.ws.mainDisplay->state().blinds;
    ASSERT_FALSE(w.Command_Crop->isHidden());
    w.Command_Crop->click();
    ASSERT_TRUE(l.Said("You are sure, what want to cut part of the image?")) << l.st.Shown();
    EXPECT_EQ(l.st.boxes.shown().back().defaultButton, platform::ui::MsgDefault::Second);
    const std::string after = l.Bytes(2);
    ASSERT_EQ(after.size(), before.size());
    // L at (510, 520): stem from byte column 2051, row 1064; R at Left 1000.
    EXPECT_EQ(PixelByte(after, 2051, 1064), 250);
    // L's corner is at byte 4 · 510 = 2040, row 2 · 520 = 1040; this point lies 103 bytes and 90
    // rows inside it. R's corner is at (4000, 1000), and its point below has the same offset of 11
    // and 24 as L's stem.
    EXPECT_EQ(PixelByte(after, 2143, 1130), 250);
    EXPECT_EQ(PixelByte(after, 4011, 1024), 250);
    // The frame outside the blinds.
    EXPECT_EQ(PixelByte(after, 0, 1000), 5);
    // The blind's own column and line belong to the frame, not to the open area.
    EXPECT_EQ(PixelByte(after, 4 * std::size_t(b.BlindLeftX), 1000), 5);
    EXPECT_EQ(PixelByte(after, 2000, 2 * std::size_t(b.BlindTopY)), 5);
    EXPECT_EQ(PixelByte(after, 2000, 2047), 5);
    // Elsewhere the pixels as they were.
    for (std::size_t c : {std::size_t(1000), std::size_t(3000)})
        EXPECT_EQ(PixelByte(after, c, 1500), PixelByte(before, c, 1500)) << c;
    // The old header, with rotation 0 and the blinds and window of the screen in it.
    EXPECT_EQ(after.substr(0, 32), before.substr(0, 32));
    // −1 is no expected result, so a read that leaves its variable alone fails the check.
    std::int32_t rotate = -1, blind1 = -1, blind3 = -1;
    platform::IxoGetDword(l.File(2).string(), "Preprocessing", "Rotate", rotate);
    platform::IxoGetDword(l.File(2).string(), "Blinds", "Blind1", blind1);
    platform::IxoGetDword(l.File(2).string(), "Blinds", "Blind3", blind3);
    EXPECT_EQ(rotate, 0);
    EXPECT_EQ(blind1, b.BlindLeftX);
    EXPECT_EQ(blind3, b.BlindRightX);
    std::int32_t low = 0, high = 0, mid = 0, res = 0;
    // This call names no file, so its values depend on the state the library was left in by the
    // calls before it.
    platform::IxoGetGravaPrm(low, high, mid, res);
    EXPECT_EQ(low, l.st.ws.mainDisplay->state().window.DisplayMin);
    EXPECT_EQ(high, l.st.ws.mainDisplay->state().window.DisplayMax);
    EXPECT_EQ(headerSize, after.size() - kIxoPixelBytes);
    // The markers are gone and the tools are back.
    EXPECT_TRUE(w.Lbl_Pict_LM->isHidden());
    EXPECT_TRUE(w.Lbl_Pict_RM->isHidden());
    EXPECT_FALSE(l.tools().MainPictureHeld());
    EXPECT_TRUE(w.Frame_OvLup->isEnabled());
    EXPECT_FALSE(w.Check_Negat->isHidden());
}

TEST(ImageToolsWindow, RemovingMarkersGivesTheToolsBackOnlyWhenBothAreGone) {
    Loaded l;
    shell::Form_Main& w = *l.w;
    w.Command_Lbl_Pict_L->click();
    w.Command_Lbl_Pict_R->click();
    Mouse(w.Lbl_Pict_LM, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton);
    EXPECT_TRUE(w.Lbl_Pict_LM->isHidden());
    EXPECT_FALSE(w.Frame_OvLup->isEnabled());
    EXPECT_TRUE(l.tools().MainPictureHeld());
    Mouse(w.Lbl_Pict_RM, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton);
    EXPECT_TRUE(w.Frame_OvLup->isEnabled());
    EXPECT_FALSE(l.tools().MainPictureHeld());
    EXPECT_FALSE(w.Check_Negat->isHidden());

    // With the full resolution or the structure filter on: the warning, nothing placed.
    w.Check_HFFrame->setChecked(true);
    w.Command_Lbl_Pict_L->click();
    EXPECT_TRUE(w.Lbl_Pict_LM->isHidden());
    EXPECT_TRUE(l.Said("Switch off controls of transformation of image!")) << l.st.Shown();
}

TEST(ImageToolsWindow, LabelIsBurntFromThePictureItLiesOnUnlessRemoved) {
    // Both runs place the label; the second also double-clicks it away. It is then only hidden:
    // TextLabelPlaced() stays true and the crop still runs, but must leave the pixels under it
    // alone.
    for (bool removed : {false, true}) {
        Loaded l;
        shell::Form_Main& w = *l.w;
        const std::string before = l.Bytes(2);
        w.Check_Text->setChecked(true);
        EXPECT_EQ(w.Picture_Main->cursor().shape(), Qt::BitmapCursor);
        // Set up before the press, because the press opens the text window and returns only when
        // that is closed. The cast is unchecked, so Form_Text has to be the window that comes up.
        WhenModal([](QWidget& m) {
            auto& text = static_cast<shell::Form_Text&>(m);
            text.Text1->setPlainText("Wi");
            text.Command_OK->click();
        });
        Mouse(w.Picture_Main, QEvent::MouseButtonPress, {300, 400}, Qt::LeftButton);
        ASSERT_TRUE(l.tools().TextLabelPlaced()) << removed;
        ASSERT_FALSE(w.Lbl_Text->isHidden());
        EXPECT_EQ(w.Lbl_Text->pos(), QPoint(300, 400));
        EXPECT_EQ(w.Lbl_Text->text(), "Wi");
        if (removed) Mouse(w.Lbl_Text, QEvent::MouseButtonDblClick, {3, 3}, Qt::LeftButton);
        EXPECT_EQ(w.Lbl_Text->isHidden(), removed);
        EXPECT_TRUE(l.tools().TextLabelPlaced());
        w.Command_Crop->click();
        const std::string after = l.Bytes(2);
        // The label's black background near its bottom right corner burns 255 − 0.
        const std::size_t x = 300 + 230, y = 400 + 88;
        if (removed) {
            EXPECT_EQ(PixelByte(after, 4 * x, 2 * y), PixelByte(before, 4 * x, 2 * y));
        } else {
            for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(PixelByte(after, 4 * x + k, 2 * y + 1), 255) << k;
            // Somewhere in the letters the white burns 0.
            bool letter = false;
            // Searches 80 × 40 screen pixels from the label's corner, as the exact strokes depend
            // on the font. White gives 255 − 255 = 0.
            for (std::size_t e = 0; e < 80 && !letter; ++e)
                for (std::size_t f = 0; f < 40 && !letter; ++f)
                    letter = PixelByte(after, 4 * (300 + e), 2 * (400 + f)) == 0;
            EXPECT_TRUE(letter);
        }
        EXPECT_FALSE(l.tools().TextLabelPlaced());
        EXPECT_FALSE(w.Check_Text->isChecked());
        EXPECT_TRUE(w.Lbl_Text->isHidden());
    }
}

TEST(ImageToolsWindow, TextToolRefusedWhileTheFullResolutionIsShown) {
    Loaded l;
    // The flag is set straight in the display state, so the check box for the full resolution
    // plays no part. The refusal shows as the tool's own box going back to unchecked.
    l.st.ws.mainDisplay->state().FullResolutionOn = true;
    l.w->Check_Text->setChecked(true);
    EXPECT_FALSE(l.w->Check_Text->isChecked());
    EXPECT_TRUE(l.w->Lbl_Text->isHidden());
    EXPECT_NE(l.w->Picture_Main->cursor().shape(), Qt::BitmapCursor);
}

TEST(ImageToolsWindow, CropRefusalsLeaveEveryFileAsItWas) {
    struct Case {
        const char* name;
        std::function<void(Loaded&)> arrange;
        const char* message;
    } cases[] = {
        {"another exam's row selected", [](Loaded& l) { l.w->ListView_Exam->SelectRow(0); },
         "The selected examination is not the one shown"},
        {"another station holds the exam",
         [](Loaded& l) {
             core::StationSettings& s = l.st.ws.settings;
             s.ConsoleNum = 2;
             s.ConsoleCur = 2;
             s.UserMode = 2;
             // Console 1 takes its lock on the shared folder the way it does.
             core::StationSettings first = s;
             first.ConsoleCur = 1;
             bool heldThere = false;
             exambook::ПроверитьЗафиксироватьИсследование(l.st.ws.ctx, first, l.st.ws.Mode(), l.Id(2),
                                                          heldThere);
             // ASSERT in this lambda leaves the lambda only, not the test.
             ASSERT_FALSE(heldThere);
             // Examination 2 is already shown, so it is left and chosen again to make the station
             // ask for the lock anew and find it taken.
             l.Choose(1);
             l.Choose(2);
             ASSERT_TRUE(l.st.ws.book->ExamLockedElsewhere) << l.st.Shown();
         },
         "Another station holds this examination"},
        {"read-only station", [](Loaded& l) { l.st.ws.settings.ReadOnlyMode = 1; }, "cannot be changed"},
        {"header writes off", [](Loaded& l) { l.st.ws.settings.ReplaceHeaderOff = 1; }, "cannot be changed"},
    };
    for (const Case& c : cases) {
        Loaded l;
        c.arrange(l);
        l.w->Command_Lbl_Pict_L->click();
        // A case may refuse the marker already. Its state is noted rather than required, and has
        // to be the same after the crop.
        const bool markerShown = !l.w->Lbl_Pict_LM->isHidden();
        // files[0] belongs to the row selected in the first case, files[1] to examination 2, the
        // one shown.
        const std::string files[] = {l.Bytes(0), l.Bytes(2)};
        // Drops the messages from the arranging and the marker, so what is found below was said by
        // the crop.
        l.st.boxes.Clear();
        // Called directly, as click() does nothing on a disabled button and would then not reach
        // the refusal in the handler.
        l.tools().Command_Crop_Click();
        EXPECT_TRUE(l.Said(c.message)) << c.name << ": " << l.st.Shown();
        EXPECT_FALSE(l.Said("You are sure")) << c.name;
        EXPECT_EQ(l.Bytes(0), files[0]) << c.name;
        EXPECT_EQ(l.Bytes(2), files[1]) << c.name;
        EXPECT_EQ(!l.w->Lbl_Pict_LM->isHidden(), markerShown) << c.name;
    }
}

TEST(ImageToolsWindow, FailedRewriteKeepsTheImageAndSaysSo) {
    Loaded l;
    l.w->Command_Lbl_Pict_L->click();
    const std::string before = l.Bytes(2);
    // The limit is set in a child process because a lowered hard limit cannot be raised again
    // without privilege and would spoil later tests. The child has its own copy of the window but
    // shares the files on disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file-size limit holds for root too; the write fails instead of killing us.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024 * 1024, 1024 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        l.w->Command_Crop->click();
        // A test failure recorded in the child does not reach the parent, so both findings go into
        // the exit code.
        const bool said = l.Said("The image file could not be written");
        const bool markersKept = !l.w->Lbl_Pict_LM->isHidden();
        // _exit runs no destructors and no exit handlers, so the child neither goes on with the
        // remaining tests nor cleans up what the parent still uses.
        _exit(said && markersKept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(l.Bytes(2), before);
}

TEST(ImageToolsWindow, BadHeaderVersionIsRepairedAndThePixelsKept) {
    Loaded l;
    // Examination 2's file with a header of 1200 bytes whose version byte says 2.
    std::string bytes = l.Bytes(2);
    std::string header = bytes.substr(0, bytes.size() - kIxoPixelBytes);
    header.resize(1200, '\0');
    header[8] = char(0xB0);
    // Read low byte first, B0 02 is 688, while B0 04, expected after the repair, is 1200, the
    // length the header has here.
    header[9] = 2;
    const std::string pixels = bytes.substr(bytes.size() - kIxoPixelBytes);
    testkit::WriteBytes(l.File(2), header + pixels);
    l.w->Command_Lbl_Pict_R->click();
    l.tools().Command_Crop_Click();
    EXPECT_TRUE(l.Said("Error 100102: Header is bad")) << l.st.Shown();
    // The repair parks the library on the installed blank image, a valid one of its own.
    platform::ixo::IxoImage parked;
    platform::ixo::Error err;
    EXPECT_TRUE(platform::ixo::ReadIxoFile(l.st.App() / "pure.ixo", true, parked, err)) << err.text;
    const std::string after = l.Bytes(2);
    // The header is mended at the same length, with byte 9 back to 4 and no marker burnt into the
    // pixels. The marker stays out, as this crop did not go through.
    ASSERT_EQ(after.size(), 1200 + kIxoPixelBytes);
    EXPECT_EQ(after[9], 4);
    EXPECT_EQ(after.substr(1200), pixels);
    EXPECT_FALSE(l.w->Lbl_Pict_RM->isHidden());
}

TEST(ImageToolsWindow, CopyPutsTheReportPictureOnTheClipboard) {
    Loaded l;
    ASSERT_TRUE(l.w->Command_CopyImage->isEnabled());
    QGuiApplication::clipboard()->clear();
    l.w->Command_CopyImage->click();
    const QImage copied = QGuiApplication::clipboard()->image();
    const GreyPicture want = ReportPicture(l.tools().Views());
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), QSize(want.width, want.height));
    // GreyPicture starts at the bottom line and QImage at the top, so pixels[0] is found in the
    // last row.
    EXPECT_EQ(qRed(copied.pixel(0, want.height - 1)), want.pixels[0]);
    EXPECT_TRUE(fs::exists(l.st.App() / "Temp" / "tmpf2.bmp"));
}

TEST(ImageToolsWindow, CaptureHoldsThePictureThroughTheOneRendering) {
    Loaded l;
    acquisition::XRayLinks& x = l.st.ws.xrayLinks;
    ASSERT_TRUE(x.holdMainPicture());
    EXPECT_FALSE(x.holdMainPicture());
    const std::string file = testkit::ReadBytes(l.st.App() / "Temp" / "MyPictE.bmp");
    const std::vector<std::uint8_t>& shown = l.tools().Pictures().DisplayPicture();
    // 1078 = 14 + 40 + 256 · 4, the two bitmap headers and the palette. Rows of 1024 need no
    // filler, so file and memory compare byte for byte. The size has to hold before std::equal,
    // which does not check the file's end.
    ASSERT_EQ(file.size(), 1078u + shown.size());
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), file.begin() + 1078,
                           [](std::uint8_t a, char b) { return a == std::uint8_t(b); }));
    x.releaseMainPicture();
    EXPECT_FALSE(l.tools().MainPictureHeld());
}

TEST(ImageToolsWindow, NewPictureSwitchesTheLoupeOff) {
    Loaded l;
    l.w->Check_HF->setChecked(true);
    l.w->Check_Zoom->setChecked(true);
    l.w->Command_OvLup->setToolTip("on");
    l.Choose(1);
    EXPECT_FALSE(l.w->Check_HF->isChecked());
    EXPECT_FALSE(l.w->Check_Zoom->isChecked());
    EXPECT_EQ(l.w->Command_OvLup->toolTip().toStdString(), l.st.ws.values.OvLupTip0);
    EXPECT_TRUE(l.w->Image_Lupa->isHidden());
}

TEST(ImageToolsWindow, SharpeningSettingsFromTheLoupeButtonsRightButton) {
    Loaded l;
    // A value that is no number and, below, an empty one: 100 for KoefS and 35 for Apert are
    // expected in their place. The last letter of a key is the Kind it belongs to.
    platform::WriteProfileString(l.st.ws.ctx.MainIniPath, "Processing", "KoefSL", "abc",
                                 l.st.ws.ctx.codePage);
    platform::WriteProfileString(l.st.ws.ctx.MainIniPath, "Processing", "ApertS", "", l.st.ws.ctx.codePage);
    SharpenParameters& p = l.st.ws.values.SharpenParams;

    // A left click never opens it.
    bool opened = false;
    WhenModal([&opened](QWidget& m) {
        opened = m.objectName() == "Form_PropertyShape";
        static_cast<QDialog&>(m).reject();
    });
    Mouse(l.w->Command_OvLup, QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton);
    Mouse(l.w->Command_OvLup, QEvent::MouseButtonRelease, {4, 4}, Qt::LeftButton);
    // Lets the waiting timer run while no window is up. Left pending, it would fire in the next
    // window and reject it.
    QApplication::processEvents();
    EXPECT_FALSE(opened);

    // A right click opens it on the set in use; choosing the other one reads its keys.
    auto choose = [&](bool small) {
        std::string selectedAtOpen;
        WhenModal([&](QWidget& m) {
            auto& f = static_cast<Form_PropertyShape&>(m);
            // The letters do not follow the option names: Option_SmallStructures goes with Kind L
            // and Option_BigStructures with S.
            selectedAtOpen = f.Option_SmallStructures->isChecked() ? "L" : "S";
            (small ? f.Option_SmallStructures : f.Option_BigStructures)->click();
            f.Command_OK->click();
        });
        // The window opens on the release, and the call returns only after the callback has
        // pressed OK, so selectedAtOpen is filled by then.
        Mouse(l.w->Command_OvLup, QEvent::MouseButtonRelease, {4, 4}, Qt::RightButton);
        return selectedAtOpen;
    };
    EXPECT_EQ(choose(false), "L");
    EXPECT_EQ(p.Kind, "S");
    EXPECT_EQ(p.Apert, 35);
    EXPECT_EQ(p.Shift, 128);
    EXPECT_EQ(choose(true), "S");
    EXPECT_EQ(p.Kind, "L");
    EXPECT_EQ(p.KoefS, 100);
}

TEST(ImageToolsWindow, BuiltInTextsGoBackIntoTheShippedLanguageFile) {
    Loaded l;
    const fs::path lang = l.st.App() / "Lang";
    // A value of one blank has to count as missing, so that the built-in text is shown and written
    // back.
    for (const char* key : {"String1063", "String1072"})
        platform::WriteProfileString((lang / "Form_Main.Eng").string(), "Messages", key, " ",
                                     l.st.ws.ctx.codePage);
    l.w->Check_BigResolution->setChecked(true);
    l.w->Command_Lbl_Pict_L->click();
    EXPECT_TRUE(l.Said("Switch off controls of transformation of image!")) << l.st.Shown();
    ByteGrid out(10, 10);
    // The rectangle from (0, 0) to (9, 9) sits in the corner of the picture, which brings the
    // second message.
    l.tools().ВычислитьЧетко(0, 0, 9, 9, {5, 100, 100, 0}, out);
    EXPECT_TRUE(l.Said("Move loope (magnifier) to image centre!")) << l.st.Shown();
    EXPECT_EQ(core::LangText(l.st.ws.ctx, "Form_Main", "Messages", "String1063"),
              "Switch off controls of transformation of image!");
    EXPECT_EQ(core::LangText(l.st.ws.ctx, "Form_Main", "Messages", "String1072"),
              "Move loope (magnifier) to image centre!");
    int mainFiles = 0;
    // Both spellings are counted, since on a file system that tells case apart a write-back under
    // the other one would make a second English file.
    for (const auto& e : fs::directory_iterator(lang))
        mainFiles += e.path().stem() == "Form_Main" || e.path().stem() == "Form_main";
    EXPECT_EQ(mainFiles, 2);  // .Rus and .Eng, no second English one
}

TEST(ImageToolsWindow, SettingsWindowAndToolButtonsAsAPersonSeesThem) {
    for (const char* lang : {"Rus", "Eng"}) {
        Loaded l(lang);
        SharpenParameters p;
        // f has the main window as parent but lives on the stack. Declared after l, it is
        // destroyed first and leaves the parent's child list, so the parent does not delete it
        // again.
        Form_PropertyShape f(l.st.ws.ctx, p, l.w.get());
        f.show();
        EXPECT_EQ(testkit::Lines(l.st.Faults(f, "Form_PropertyShape")), "") << lang;
        EXPECT_FALSE(f.windowTitle().isEmpty()) << lang;
        for (const char* key : {"String1063", "String1064", "String1072"})
            EXPECT_FALSE(core::LangText(l.st.ws.ctx, "Form_Main", "Messages", key).empty())
                << lang << " " << key;
        l.w->show();
        EXPECT_EQ(testkit::Lines(l.st.Faults(*l.w->Frame_Text, "Form_Main")), "") << lang;
        EXPECT_FALSE(l.w->Check_Text->icon().isNull());
        EXPECT_FALSE(l.w->Command_CopyImage->icon().isNull());
        for (const char* picture :
             {"ICO/text20.bmp", "ICO/copy20.bmp", "ICO/pointer_text.png", "ico32.beg", "ico32.end"})
            EXPECT_TRUE(fs::exists(l.st.App() / picture)) << picture;
        // An icon file is head, pixels and mask joined, so both parts must have exactly the
        // expected length.
        EXPECT_EQ(fs::file_size(l.st.App() / "ico32.beg"), kIconHeadBytes);
        EXPECT_EQ(fs::file_size(l.st.App() / "ico32.end"), kIconMaskBytes);
    }
}

// Not a test: pictures for a person's look at the markers and label on the picture, the
// picture after the crop and the sharpening settings, in Russian and English. Run by hand
// on a screen of 1600 × 1200 × 24 (Xvfb, QT_QPA_PLATFORM=xcb) with
// --gtest_also_run_disabled_tests --gtest_filter='*ImageToolsScreens*'; the pictures go to
// $XR_SCREENSHOT_DIR (default /tmp).
TEST(ImageToolsScreens, DISABLED_MarkersLabelCropAndSettings) {
    for (const char* lang : {"Rus", "Eng"}) {
        Loaded l(lang);
        shell::Form_Main& w = *l.w;
        w.move(0, 0);
        w.show();
        testkit::Settle();
        w.Command_Lbl_Pict_L->click();
        w.Command_Lbl_Pict_R->click();
        Drag(w.Lbl_Pict_RM, Qt::RightButton, {300, 120});
        w.Check_Text->setChecked(true);
        WhenModal([](QWidget& m) {
            auto& text = static_cast<shell::Form_Text&>(m);
            text.Text1->setPlainText("Sin. 12.03");
            text.Command_OK->click();
        });
        Mouse(w.Picture_Main, QEvent::MouseButtonPress, {160, 120}, Qt::LeftButton);
        EXPECT_TRUE(testkit::ShootScreen("imagetools_markers_label", lang));
        w.Command_Crop->click();
        EXPECT_TRUE(testkit::ShootScreen("imagetools_after_crop", lang));
        // The shot is taken inside the callback, as the release below blocks until the window
        // closes.
        WhenModal([lang](QWidget& m) {
            EXPECT_TRUE(testkit::ShootScreen("imagetools_propertyshape", lang));
            static_cast<QDialog&>(m).accept();
        });
        Mouse(w.Command_OvLup, QEvent::MouseButtonRelease, {4, 4}, Qt::RightButton);
    }
}

}  // namespace
}  // namespace imagetools
