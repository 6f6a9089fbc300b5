// The main picture, the tool tabs and the data volume of the work folders.
#include <QApplication>
#include <QPixmap>
#include <array>
#include <cmath>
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

// The 1:1 case: a 1024 × 1024 window of a view (lowest line first) lying wholly inside it,
// drawn row by row through the lookup table. False when the window is not wholly inside or
// the picture is not the 32-bit picture of the display; the general drawing is used then.
bool DrawOneToOne(QImage& dc, std::span<const std::uint8_t> view, int side, int x, int y,
                  const std::array<std::uint8_t, 256>& lut) {
    if (dc.format() != QImage::Format_RGB32 || dc.width() != kShown || dc.height() != kShown) return false;
    if (x < 0 || y < 0 || x + kShown > side || y + kShown > side) return false;
    if (view.size() < std::size_t(side) * std::size_t(side)) return false;
    std::array<QRgb, 256> grey;
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = qRgb(lut[i], lut[i], lut[i]);
    for (int j = 0; j < kShown; ++j) {
        // The top line of the picture shows the window's highest line.
        const std::uint8_t* src = view.data() + std::size_t(y + kShown - 1 - j) * std::size_t(side) + std::size_t(x);
        auto* line = reinterpret_cast<QRgb*>(dc.scanLine(j));
        for (int i = 0; i < kShown; ++i) line[i] = grey[src[i]];
    }
    return true;
}

}  // namespace

void MainDisplay::Picture_Main_Paint() {
    if (s_.PicturesHeld) {
        s_.PicturePaintOwed = true;
        return;
    }
    // Every path below draws the whole picture, so what the one behind held does not matter.
    std::swap(s_.picture, s_.pictureBehind);
    QImage& dc = s_.picture;
    auto general = [&dc](std::span<const std::uint8_t> view, int side, int x, int y, int w, const auto& lut) {
        dc.fill(QColor(64, 64, 64));
        platform::GuiDrawImgWithPal(dc, view, side, side, x, y, w, w, 0, 0, kShown, kShown, lut);
    };
    if (s_.SmallPictureShown && s_.ViewBuffer512.size() == 512 * 512) {
        general(s_.ViewBuffer512, 512, 0, 0, 512, s_.DisplayLut);
    } else if (s_.FullResolutionOn && s_.ViewBuffer2048.size() == 2048 * 2048) {
        const int x = int(platform::RoundHalfEven(s_.PanLeft)), y = int(platform::RoundHalfEven(s_.PanTop));
        if (!DrawOneToOne(dc, s_.ViewBuffer2048, 2048, x, y, s_.DisplayLut))
            general(s_.ViewBuffer2048, 2048, x, y, kShown, s_.DisplayLut);
    } else if (!DrawOneToOne(dc, s_.ViewBuffer1024, kShown, 0, 0, s_.DisplayLut)) {
        general(s_.ViewBuffer1024, kShown, 0, 0, kShown, s_.DisplayLut);
    }
    c_.Picture_Main->setPixmap(QPixmap::fromImage(dc));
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

void MainDisplay::BeginDataVolumeCount() {
    volumeAhead_.reset();
    if (settings_.ConsoleCur != 1) return;
    // The list file and its neighbours in Exams change in place during a load: they are
    // counted when the count is shown.
    std::vector<std::string> ahead = DataVolumeFolders(ctx_);
    std::vector<std::string> atTheEnd{ahead.back()};
    ahead.pop_back();
    volumeAhead_ = std::make_unique<DataVolumeAhead>(std::move(ahead), std::move(atTheEnd), settings_.ClusterDataSize);
}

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
        std::unique_ptr<DataVolumeAhead> ahead = std::move(volumeAhead_);
        // A count begun for other folders (the work folder changed since) is not this one.
        if (!ahead || ahead->Cluster() != settings_.ClusterDataSize || ahead->Folders() != DataVolumeFolders(ctx_)) {
            ahead = std::make_unique<DataVolumeAhead>(std::vector<std::string>{}, DataVolumeFolders(ctx_),
                                                      settings_.ClusterDataSize);
        }
        s_.DataVolume = ahead->Total();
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
