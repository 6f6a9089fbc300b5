// The print pictures of the image shown: the slot pictures of the print pages and the
// picture handed to an outside print program.
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "core/event_log.h"
#include "core/file_helpers.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/imagetools/image_tools.h"
#include "workstation/imagetools/main_window_texts.h"

namespace imagetools {

namespace {

// A width of 1022 becomes 1024; zero stays zero.
std::int32_t RoundUpTo4(std::int32_t w) { return (w + 3) / 4 * 4; }

// The red parts of an RGB32 picture, top row first: the grey of a grey picture.
std::vector<std::uint8_t> Reds(const QImage& image) {
    std::vector<std::uint8_t> reds(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        // The cast holds only for 32-bit formats, so callers convert first. constScanLine does not
        // detach the image, which matters because the print texts call this while a painter is
        // open on it.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) reds[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)] = std::uint8_t(qRed(line[x]));
    }
    return reds;
}

}  // namespace

std::optional<SlotPictureResult> ImageTools::СоздатьКартинкуДляПечатиФормой1(const std::string& path,
                                                                             std::int32_t sharpen,
                                                                             std::int32_t gammaTenths,
                                                                             std::int32_t variant) {
    SlotPictureResult made = MakeSlotPicture(Views(), display_.state().LogTable, sharpen, gammaTenths, variant);
    // A failed write is logged and shown to the user here, so a caller getting nullopt need not
    // report it again.
    if (!WritePictureFile(path, kPrintSide, kPrintSide, made.picture.pixels)) {
        core::LogError(ctx_, "print picture not written", path);
        examstore::ShowBox(ctx_,
                           MainWindowText(ctx_, "PrintPictureNotWritten", "The print picture could not be written: ") + path,
                           platform::ui::MsgIcon::Critical);
        return std::nullopt;
    }
    return made;
}

QImage ImageTools::RenderedMainPicture() const {
    QImage shown = c_.Picture_Main->grab(QRect(0, 0, 1024, 1024)).toImage().convertToFormat(QImage::Format_RGB32);
    // A grab of another size is laid at the top left of a black square, so callers can index rows
    // and columns up to 1023 without asking for the size.
    if (shown.size() != QSize(1024, 1024)) {
        QImage whole(1024, 1024, QImage::Format_RGB32);
        whole.fill(Qt::black);
        // The temporary painter ends with this statement, before `whole` is handed on.
        QPainter(&whole).drawImage(0, 0, shown);
        shown = whole;
    }
    return shown;
}

// Draws the texts into a copy of the main picture, then cuts the field between the blinds out of
// that copy, so the display itself stays unchanged. False means an empty field or a failed write;
// no message is shown here.
bool ImageTools::СоздатьКартинкуДляПечатиВнешней(const std::string& path, const OutsidePrintTexts& texts) const {
    const PictureViews v = Views();
    const std::int32_t L = v.BlindLeftX, T = v.BlindTopY, R = v.BlindRightX, B = v.BlindBottomY;
    // Blinds at 1 and 1023 give W 1024 and n 1021, that is 1022 rows, since n is the last row's
    // index. W is 0 or less exactly when R does not exceed L.
    const std::int32_t W = RoundUpTo4(R - L), n = B - T - 1;
    if (W <= 0 || n < 0) return false;
    QImage picture = RenderedMainPicture();
    {
        // The inner block ends the painter, so all drawing is finished before the rows are read
        // below.
        QPainter p(&picture);
        QFont font("MS Sans Serif");
        font.setPointSizeF(9.75);
        p.setFont(font);
        const auto put = [&](std::int32_t x, std::int32_t y, const std::string& text) {
            // Each text's colour is chosen over the picture with the texts before it.
            const std::vector<std::uint8_t> reds = Reds(picture);
            const int k = НайтиЦвет(reds, picture.width(), picture.height(), x, y);
            p.setPen(QColor(k, k, k));
            // The rectangle is wider than the picture and no wrapping is asked for, so a long text
            // stays on one line and is cut at the picture's edge.
            p.drawText(QRect(x, y, 2048, 64), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
        };
        put(L + 20, T + 40, texts.surname);
        put(L + 20, T + 60, texts.firstName);
        put(L + 20, T + 80, texts.birthLine);
        put(R - 100, T + 40, texts.LangCode == "Rus" ? "Vesmar" : "'quorvel'");
        put(R - 100, T + 60, "Tarvix Roentgen");
        put(R - 100, T + 80, texts.xrayDate);
        const auto length = std::int32_t(QString::fromStdString(texts.institution).size());
        // Centres by an estimate of 4 pixels per character: 30 characters between 1 and 1023 start
        // at 1 + 451 = 452. A name too long for that starts 10 pixels from the left blind.
        put(L + std::max(10, (R - L - 4 * length) / 2), T + 20, texts.institution);
    }
    // The rows from the bottom blind up, each W wide; beyond the picture is 0.
    std::vector<std::uint8_t> out(std::size_t(W) * std::size_t(n + 1), 0);
    for (std::int32_t y = 0; y <= n; ++y) {
        // Output row 0 is the bottom blind's line and the last is T + 1, so the top blind's own
        // line is left out.
        const std::int32_t line = B - y;
        if (line < 0 || line > 1023) continue;
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(line));
        for (std::int32_t x = 0; x < W; ++x) {
            const std::int32_t c = L + x;
            // Rounding W up can step past the picture: with L 1 and W 1024 the last column would
            // be 1024, which stays 0.
            if (c < 0 || c > 1023) continue;
            out[std::size_t(y) * std::size_t(W) + std::size_t(x)] = std::uint8_t(qRed(row[c]));
        }
    }
    return WritePictureFile(path, W, n + 1, out);
}

}  // namespace imagetools
