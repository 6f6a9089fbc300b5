// The warning list in the window's rich text box: a build with faults leaves the heading
// and the lines in their colours, and archive2.log holds the box's plain text.
#include <gtest/gtest.h>

#include <QApplication>

#include "archive_station.h"
#include "archivewriter/selection/disc_image_build.h"
#include "archivewriter/selection/tests/qt_app.h"
#include "archivewriter/selection/warning_list_box.h"

namespace selection_test {
namespace {

// Passes every call on to the RecordingWindow except Warnings, which returns the given list; the
// build's warnings therefore land in a real text box while the rest is still recorded. Both
// objects are held by reference and must outlive this one.
class BoxWindow final : public selection::DiscBuildWindow {
  public:
    explicit BoxWindow(RecordingWindow& w, selection::WarningList& list) : w_(w), list_(list) {}
    void SetBusyPointer(bool b) override { w_.SetBusyPointer(b); }
    void SetProgressRange(std::int32_t m) override { w_.SetProgressRange(m); }
    std::int32_t ProgressMax() const override { return w_.ProgressMax(); }
    void SetProgressValue(std::int32_t v) override { w_.SetProgressValue(v); }
    void PaintTimerShape(std::uint32_t rgb) override { w_.PaintTimerShape(rgb); }
    void ShowCountText(const std::string& t) override { w_.ShowCountText(t); }
    void MarkStepDone(int step, const std::string& c) override { w_.MarkStepDone(step, c); }
    void DisableBeginButton() override { w_.DisableBeginButton(); }
    std::string DiscLabelCaption() const override { return w_.DiscLabelCaption(); }
    selection::WarningList& Warnings() override { return list_; }
    // `second` is handed on by reference, so what the recording window puts there reaches the
    // build.
    std::int32_t ВосстановитьPreview(const std::string& id, std::int32_t& second) override {
        return w_.ВосстановитьPreview(id, second);
    }
    std::string НайтиЗону(std::int32_t n) override { return w_.НайтиЗону(n); }
    std::string НайтиПроекцию(std::int32_t n) override { return w_.НайтиПроекцию(n); }

  private:
    RecordingWindow& w_;
    selection::WarningList& list_;
};

TEST(WarningListBox, ABuildWithFaultsInTheWindowsBox) {
    // Qt needs the application object before the first widget is made.
    QtApp();
    ArchiveStation s;
    s.settings.MessageOnlyCriticalError = 0;
    platform::ui::RichTextBox box;
    box.SetCodePage(s.ctx.codePage);
    // Text from before the build, which must be gone afterwards: the full comparison below would
    // show it in front of the heading.
    box.setPlainText("left from the intake checks");
    selection::WarningListBox list(box);
    BoxWindow window(s.window, list);
    s.AddExam("1002025030814100711");
    s.AddExam("1002025030814100712");
    // One examination loses its report and the other its preview picture. The first gives the red
    // line and the second the black one, and the build still ends with GoOn.
    fs::remove(s.Work() / "RTF" / "1002025030814100711.rtf");
    fs::remove(s.Work() / "BMP" / "m1002025030814100712.bmp");
    selection::DiscBuildEnv env{s.ctx, s.settings, window, s.dictionaries, s.captions, s.state, s.exams};
    selection::DiscImageBuild build(env);
    ASSERT_EQ(build.КопированиеДанныхСПроверкой(), selection::BuildEnd::GoOn);

    const std::string red = "Frame 0012: Petrov                         - report is missing";
    const std::string black = "F: Frame 0012: Petrov                         - preview rebuilt";
    // Comparing the whole text also fixes the order of the lines, the empty line after the heading
    // and the CRLF line ends, both in the box and in the log.
    const std::string text = "Errors & Warning (file 'archive2.log'):\r\n\r\n" + red + "\r\n" + black + "\r\n";
    EXPECT_EQ(list.PlainText(), text);
    EXPECT_EQ(testkit::ReadBytes(s.App() / "Error" / "archive2.log"), text);
    platform::ui::RichTextCaret caret = box.Caret();
    // The position is looked up in the box's own text because Qt ends a line there with one
    // character, while `text` uses two: the red line starts at 41 in the box but at 43 in `text`.
    // The texts are ASCII, so byte offsets equal character positions. `part` must occur in the
    // box.
    const auto colourAt = [&](const std::string& part) {
        const std::size_t at = box.toPlainText().toStdString().find(part);
        caret.SetSelStart(int(at));
        caret.SetSelLength(int(part.size()));
        return box.SelColor();
    };
    EXPECT_EQ(colourAt("Errors & Warning"), 0x000000);
    EXPECT_EQ(colourAt("report is missing"), 0xFF0000);
    EXPECT_EQ(colourAt("preview rebuilt"), 0x000000);
}

}  // namespace
}  // namespace selection_test
