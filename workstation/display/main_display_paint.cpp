// The main picture, the tool tabs and the data volume of the work folders.
#include <QApplication>
#include <QPixmap>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "core/control_text.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/helper/gui_draw.h"
#include "platform/sys/numtext.h"
#include "workstation/display/data_volume.h"
#include "workstation/display/main_display.h"

namespace display {

namespace {

constexpr int kShown = 1024;

// The 1:1 case: a 1024 × 1024 window of a view (lowest line first) lying wholly inside it.
struct OneToOneWindow {
    const std::uint8_t* first = nullptr;  // the window's lowest line
    std::size_t stride = 0;
};

// The window at (x, y) of a `side` × `side` view, when the picture is the 32-bit picture
// of the display and the window lies wholly inside the view; the general drawing otherwise.
std::optional<OneToOneWindow> OneToOne(const QImage& dc, std::span<const std::uint8_t> view, int side, int x, int y) {
    if (dc.format() != QImage::Format_RGB32 || dc.width() != kShown || dc.height() != kShown) return std::nullopt;
    if (x < 0 || y < 0 || x + kShown > side || y + kShown > side) return std::nullopt;
    if (view.size() < std::size_t(side) * std::size_t(side)) return std::nullopt;
    return OneToOneWindow{view.data() + std::size_t(y) * std::size_t(side) + std::size_t(x), std::size_t(side)};
}

// The grey value of every byte of the window, when they all hold one: the view of an image
// not shown is so, and its picture is one colour.
std::optional<std::uint8_t> OneGrey(const OneToOneWindow& w) {
    const std::uint8_t value = *w.first;
    for (int j = 0; j < kShown; ++j) {
        const std::uint8_t* line = w.first + std::size_t(j) * w.stride;
        // Each byte equal to the one after it, and the first to the value.
        if (line[0] != value || std::memcmp(line, line + 1, kShown - 1) != 0) return std::nullopt;
    }
    return value;
}

QRgb GreyOf(const std::array<std::uint8_t, 256>& lut, std::uint8_t v) { return qRgb(lut[v], lut[v], lut[v]); }

// The window drawn row by row through the lookup table.
void DrawOneToOne(QImage& dc, const OneToOneWindow& w, const std::array<std::uint8_t, 256>& lut) {
    std::array<QRgb, 256> grey;
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = GreyOf(lut, std::uint8_t(i));
    for (int j = 0; j < kShown; ++j) {
        // The top line of the picture shows the window's highest line.
        const std::uint8_t* src = w.first + std::size_t(kShown - 1 - j) * w.stride;
        auto* line = reinterpret_cast<QRgb*>(dc.scanLine(j));
        for (int i = 0; i < kShown; ++i) line[i] = grey[src[i]];
    }
}

}  // namespace

void MainDisplay::Picture_Main_Paint() {
    if (s_.PicturesHeld) {
        s_.PicturePaintOwed = true;
        return;
    }
    const auto& lut = s_.DisplayLut;
    // The view shown, and the window of it (at x, y, w wide) that fills the picture.
    struct Source {
        std::span<const std::uint8_t> view;
        int side, x, y, w;
    };
    Source from{s_.ViewBuffer1024, kShown, 0, 0, kShown};
    if (s_.SmallPictureShown && s_.ViewBuffer512.size() == 512 * 512)
        from = {s_.ViewBuffer512, 512, 0, 0, 512};
    else if (s_.FullResolutionOn && s_.ViewBuffer2048.size() == 2048 * 2048)
        from = {s_.ViewBuffer2048, 2048, int(platform::RoundHalfEven(s_.PanLeft)),
                int(platform::RoundHalfEven(s_.PanTop)), kShown};
    // The small picture is enlarged, never drawn 1:1.
    const std::optional<OneToOneWindow> window =
        from.w == kShown ? OneToOne(s_.pictureBehind, from.view, from.side, from.x, from.y) : std::nullopt;
    const std::optional<std::uint8_t> grey = window ? OneGrey(*window) : std::nullopt;
    // A picture of one colour that the label still shows, of the same colour, is this one.
    if (grey && oneColourKey_ != 0 && oneColour_ == GreyOf(lut, *grey) &&
        c_.Picture_Main->pixmap().cacheKey() == oneColourKey_)
        return;
    // Every path below draws the whole picture, so what the one behind held does not matter.
    std::swap(s_.picture, s_.pictureBehind);
    QImage& dc = s_.picture;
    if (grey) {
        dc.fill(GreyOf(lut, *grey));
    } else if (window) {
        DrawOneToOne(dc, *window, lut);
    } else {
        dc.fill(QColor(64, 64, 64));
        platform::GuiDrawImgWithPal(dc, from.view, from.side, from.side, from.x, from.y, from.w, from.w, 0, 0,
                                    kShown, kShown, lut);
    }
    c_.Picture_Main->setPixmap(QPixmap::fromImage(dc));
    oneColourKey_ = grey ? c_.Picture_Main->pixmap().cacheKey() : 0;
    oneColour_ = grey ? GreyOf(lut, *grey) : 0;
}

void MainDisplay::HoldPictures(bool held) {
    s_.PicturesHeld = held;
    if (held) return;
    // The library still holds the image last shown, so its histogram is the one owed.
    if (std::exchange(s_.FineHistogramOwed, false)) DrawFineHistogram();
    if (std::exchange(s_.PicturePaintOwed, false)) Picture_Main_Paint();
}

void MainDisplay::SSTab1_Click(int) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    auto toTab0 = [this] {
        c_.SSTab1->setCurrentIndex(0);
        c_.Command_MedicalDisc->show();
        c_.Command_PrintPictureSpec->hide();
        c_.Command_ExportImageSpec->hide();
    };
    const bool bookShown = n_.ExamBookShown && n_.ExamBookShown();
    if (c_.SSTab1->currentIndex() != 0 &&
        (bookShown || (settings_.TabAnalyseAssEnabled != 1 && settings_.UserMode == 3))) {
        toTab0();  // turning the tab raises this handler again
        return;
    }
    if (!c_.Lbl_Pict_LM->isHidden() || !c_.Lbl_Pict_RM->isHidden()) {
        const bool was = c_.SSTab1->blockSignals(true);
        toTab0();
        c_.SSTab1->blockSignals(was);
        return;
    }
    if (c_.SSTab1->currentIndex() == 0) {
        if (n_.ГруппуРентгенометрияДеАктивировать) n_.ГруппуРентгенометрияДеАктивировать();
        if (n_.ГруппыРентгенометрииДеАктивировать) n_.ГруппыРентгенометрииДеАктивировать();
        c_.Frame_Palette->show();
        if (n_.ВыключитьЛупу) n_.ВыключитьЛупу();
        c_.Command_Screen->hide();
        c_.Command_PrintPictureSpec->hide();
        c_.Command_ExportImageSpec->hide();
        c_.Command_MedicalDisc->show();
        return;
    }
    c_.Command_MedicalDisc->hide();
    if (n_.ГруппыРентгенометрииДеАктивировать) n_.ГруппыРентгенометрииДеАктивировать();
    if (n_.ГруппуРентгенометрияВИсходноеСостояние) n_.ГруппуРентгенометрияВИсходноеСостояние();
    c_.Command_Screen->show();
    const std::string info = c_.Label_InfoFrame->text().toStdString();
    const bool noImage =
        info == Caption("Caption1005") || (core::IniGetIntSave(ctx_, "VIEW", "XRayOrName", 0) == 1 &&
                                           info == SubItem(2) + "  " + SubItem(3) + "\r\n" + SubItem(12));
    if (noImage) {
        if (n_.FrameOvLupEnabled) n_.FrameOvLupEnabled(false);
        if (n_.FrameServiseEnabled) n_.FrameServiseEnabled(false);
        if (n_.FrameXRayMessEnabled) n_.FrameXRayMessEnabled(false);
    }
}

namespace {

// The folders of the data volume, in the order the count adds them.
std::vector<std::string> DataVolumeFolders(const core::AppContext& ctx) {
    std::vector<std::string> folders;
    for (const char* folder : {"BMP", "Dat", "IXO", "RTF", "WAV", "Exams"}) folders.push_back(ctx.WorkPath + "\\" + folder);
    return folders;
}

}  // namespace

void MainDisplay::ПодсчитатьОтобразитьОбъемДанныхВесь() {
    const int rows = c_.ListView_Exam ? c_.ListView_Exam->RowCount() : 0;
    int taken = 0, described = 0;
    const std::string firstResult =
        core::TrimAtControl(core::LangText(ctx_, "Form_DataExam", "Global", "Message2001"));
    for (int i = 0; i < rows; ++i) {
        if (!core::TrimAtControl(c_.ListView_Exam->Text(i, 1)).empty()) ++taken;
        if (core::TrimAtControl(c_.ListView_Exam->Text(i, 10)) != firstResult) ++described;
    }
    auto set = [](QLabel* l, const std::string& t) { l->setText(QString::fromStdString(t)); };
    set(c_.Label_ExamInList, Caption("Caption1006") + " " + std::to_string(rows));
    set(c_.Label_MakingFrame, Caption("Caption1007") + " " + std::to_string(taken));
    set(c_.Label_PrepImage, Caption("Caption1008") + " " + std::to_string(described));
    // The settings hold the sizes as currency values (scaled by 10,000).
    const std::int64_t critical = settings_.ArchiveCriticalSize / platform::kCurrencyScale;
    const std::int64_t warning = settings_.ArchiveWarningSize / platform::kCurrencyScale;
    // Millions of bytes, exactly as set: currency (four decimals) over 10^6 is ten decimals.
    set(c_.Label_CriticalSizeValue, platform::FormatScaled(settings_.ArchiveCriticalSize, 10) + " Mb");
    if (settings_.ConsoleCur != 1) {
        set(c_.Label_DataSizeValue, "No data");
        return;
    }
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        s_.DataVolume = 0;
        for (const std::string& folder : DataVolumeFolders(ctx_)) {
            std::int64_t total = 0;
            ВычислитьОбъемДанныхВКаталоге(folder, settings_.ClusterDataSize, total);
            s_.DataVolume += total;
        }
        QApplication::restoreOverrideCursor();
    }
    set(c_.Label_DataSizeValue,
        std::to_string(std::int64_t(platform::RoundHalfEven(double(s_.DataVolume) / 1000000.0))) + " Mb");
    const VolumeWarnings w = JudgeVolume(s_.DataVolume, {critical, warning}, s_.OverCriticalWarned);
    if (w.nearLimit && c_.Command_XRay->isEnabled() && c_.Command_AddString->isEnabled())
        Message(core::LangText(ctx_, "Form_Main", "Messages", "String1059"), 0);
    if (w.overCritical) {
        if (!store_.ArchiveMode) Message(core::LangText(ctx_, "Form_Main", "Messages", "String1051"), 0);
        if (settings_.UserMode != 2) {
            c_.Command_XRay->setEnabled(false);
            c_.Command_AddString->setEnabled(false);
        }
    }
    if (w.overWarning) {
        for (QLabel* l :
             {c_.Label_DataSizeValue, c_.Label_CriticalSizeValue, c_.Label_DataSize, c_.Label_CriticalSize})
            l->setStyleSheet("color: red;");
    }
}

}  // namespace display
