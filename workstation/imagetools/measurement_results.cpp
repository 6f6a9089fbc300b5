// The measurements' results at the report's caret: length, angle, density profile, area
// and optical density.
#include <QPainter>

#include "core/file_helpers.h"
#include "core/language.h"
#include "platform/bitmap/save_image.h"
#include "workstation/display/wait_cursor.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/imagetools/main_window_texts.h"
#include "workstation/imagetools/measure_values.h"
#include "workstation/imagetools/measurements.h"
#include "workstation/imagetools/polygon_area.h"
#include "workstation/imagetools/profile_chart.h"

namespace imagetools {

// Looks the key up among the main form's messages in the current language. Callers write `return
// Message(...)` to report and leave in one step.
void Measurements::Message(const std::string& key, platform::ui::MsgIcon icon) const {
    examstore::ShowBox(ctx_, core::LangText(ctx_, "Form_Main", "Messages", key), icon);
}

// Called before text is written, so that the result takes the user's font; an empty name leaves
// the report's font as it is.
void Measurements::SetReportFont() {
    if (!ctx_.UserFont.empty()) report_.SetSelFontName(ctx_.UserFont);
}

// Without a link to ask, results go to the report; with one, its answer decides between the report
// and the result panel.
bool Measurements::IntoReport() const { return !links_.ShownReportSaved || links_.ShownReportSaved(); }

// Two spaces set the text off from the panel's edge; an empty text is passed on bare and so clears
// the panel. Without a panel the result is dropped.
void Measurements::ShowUnkeptResult(const std::string& text) const {
    if (w_.ResultPanel) w_.ResultPanel->setText(QString::fromStdString(text.empty() ? text : "  " + text));
}

// Takes both x values first, then both y values, unlike the angle method, which takes point after
// point.
void Measurements::РасчитатьВписатьДлину(float x1, float x2, float y1, float y2) {
    const Calibration c = ChooseCalibration(settings_, s_.window.ImageResolution, English());
    const double length = MeasuredLength(x1, x2, y1, y2, s_.FullResolutionOn, c);
    if (!IntoReport()) return ShowUnkeptResult(MeasureText(length) + " " + c.unit);
    SetReportFont();
    // Selected text is written back in front of the value, so a selection is extended and not
    // replaced: with "Size" selected and 12.5 sm measured, the report reads "Size 12.5 sm ".
    report_.SetSelText(report_.SelText() + " " + MeasureText(length));
    report_.SetSelText(" " + c.unit + " ");
}

void Measurements::ВычислитьВписатьУгол(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                       float y4) {
    // An angle unit type of "0" gives degrees; any other text gives radians. A line without length
    // ends in its own message before anything is written.
    const AngleResult a = MeasureAngle(x1, y1, x2, y2, x3, y3, x4, y4, settings_.AngleUnitType != "0");
    if (a.kind == AngleResult::FirstLineZero) return Message("String1045", platform::ui::MsgIcon::None);
    if (a.kind == AngleResult::SecondLineZero) return Message("String1046", platform::ui::MsgIcon::None);
    if (!IntoReport()) return ShowUnkeptResult(a.acute + " (" + a.supplement + ") " + settings_.AngleUnitName);
    SetReportFont();
    report_.SetSelText(report_.SelText() + " " + a.acute + " (" + a.supplement + ") ");
    // The unit's name is shifted by the offset from the settings; going back to 0 before the final
    // space keeps the text that follows on the baseline.
    report_.SetSelCharOffset(settings_.AngleUnitOffset);
    report_.SetSelText(settings_.AngleUnitName);
    report_.SetSelCharOffset(0);
    report_.SetSelText(" ");
}

void Measurements::ВставитьПрофильВПротокол() {
    // The chart samples the 1024 view between profileEnds_, and LineClick sets those ends just in
    // that view, so full resolution is refused first.
    if (s_.FullResolutionOn) return Message("String1047", platform::ui::MsgIcon::Critical);
    const ProfileChart chart = BuildProfileChart(s_.ViewBuffer1024, profileEnds_[0].x, profileEnds_[0].y,
                                                 profileEnds_[1].x, profileEnds_[1].y);
    switch (chart.status) {
        case ProfileChart::ZeroLength:
            return Message("String1048", platform::ui::MsgIcon::Question);
        case ProfileChart::TooLong:
            return Message("String1049", platform::ui::MsgIcon::Question);
        case ProfileChart::TooShort:
            return;  // no end mark: nothing is inserted
        case ProfileChart::Built:
            break;
    }
    // Tested after the chart's status, so a line of unusable length still gets its message when
    // the report takes no results.
    if (!IntoReport()) return;  // a chart has no place outside the report
    const std::string file = ctx_.AppPath + "\\Temp\\Profile.bmp";
    core::DeleteFileForce(file);
    // A result below 1 counts as a failed save, and nothing is inserted.
    if (platform::SaveImage(file, kProfileWidth, kProfileHeight, chart.bytes, 1) < 1) return;
    if (report_.SelLength() > 0) report_.SetSelStart(report_.SelStart() + 1);
    if (!report_.InsertPictureFile(file)) return;
    report_.SetSelText(report_.SelText() + "\r\n");
}

void Measurements::РасчитатьВписатьПлощадь() {
    display::WaitCursor wait;
    // Choosing the area mode sets the anchor back to 0, 0 and the first vertex fills it. Both
    // coordinates must be zero or less to be refused: a polygon begun at (0, 50) goes on.
    if (markAnchor_.x <= 0 && markAnchor_.y <= 0) return Message("String1017", platform::ui::MsgIcon::Critical);
    const std::string stripsFailed =
        MainWindowText(ctx_, "String1073", "Error 300010: Area is bad for calculate it's square");
    const bool full = s_.FullResolutionOn;
    // In full resolution an empty span is passed instead of the view's pixels; the area is still
    // counted, but no density is taken from it.
    const PolygonCount count =
        CountPolygon(polygon_, full ? std::span<const std::uint8_t>() : std::span<const std::uint8_t>(s_.ViewBuffer1024));
    if (!count.stripsMade) {
        examstore::ShowBox(ctx_, stripsFailed, platform::ui::MsgIcon::Warning);
        return;
    }
    {
        // The strips are painted on the image that already carries the polygon's sides. The block
        // closes the painter before Show turns the image into a pixmap.
        if (persistent_.isNull()) persistent_ = picture_.isNull() ? s_.picture.copy() : picture_;
        QPainter g(&persistent_);
        g.setPen(QPen(QColor(255, 0, 0), 1));
        for (const AreaStrip& s : count.strips) g.drawLine(s.first, s.line, s.last, s.line);
    }
    Show(persistent_);
    const std::string nothingCounted =
        MainWindowText(ctx_, "String1074", "Error 300011: Area is bad for calculate it's square");
    // Checked after the strips are shown, so the user sees what was filled even when it holds no
    // pixels.
    if (count.pixels <= 0) {
        examstore::ShowBox(ctx_, nothingCounted, platform::ui::MsgIcon::None);
        return;
    }
    const Calibration c = ChooseCalibration(settings_, s_.window.ImageResolution, English());
    const double area = MeasuredArea(count.pixels, full, c);
    if (!IntoReport()) {
        // The panel takes plain text, so the square and the plus-minus are single characters here;
        // the report below builds both from formatting.
        std::string text = MeasureText(area) + " " + c.unit + "\u00b2";
        if (!full) {
            const Density d = DensityOf(count);
            text += ", o.d.=" + std::to_string(d.mean) + "\u00b1" + std::to_string(d.spread);
        }
        return ShowUnkeptResult(text);
    }
    SetReportFont();
    report_.SetSelText(report_.SelText() + " " + MeasureText(area));
    report_.SetSelText(" " + c.unit + " ");
    // The square is an ordinary 2 raised by the offset, which is reset before the next space.
    report_.SetSelCharOffset(60);
    report_.SetSelText("2");
    report_.SetSelCharOffset(0);
    report_.SetSelText(" ");
    if (full) return;  // no density of image pixels
    const Density d = DensityOf(count);
    report_.SetSelText(report_.SelText() + ", o.d.=" + std::to_string(d.mean));
    // An underlined plus stands for the plus-minus sign; the underline is switched off again
    // before the spread is written.
    report_.SetSelUnderline(true);
    report_.SetSelText("+");
    report_.SetSelUnderline(false);
    report_.SetSelText(std::to_string(d.spread) + " ");
}

}  // namespace imagetools
