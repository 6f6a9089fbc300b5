// The print pages: a 4-up page printed to a 600 dpi PDF beside drawing only its four slot
// pictures on the same printer, and one slot's section written and read back beside loading
// that slot's 708 × 708 picture for its tile.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <vector>

#include "bench/offscreen_app.h"
#include "core/app_context.h"
#include "platform/ui/print_form.h"
#include "testkit/temp_dir.h"
#include "workstation/printing/print_data_file.h"
#include "workstation/printing/print_page_form.h"
#include "workstation/printing/print_slot_writer.h"

namespace {

using printing::PageLayout;

// Draws a diagonal grey ramp that wraps at 256. The seed shifts it by 37 levels, so the slots get
// different pictures: seed 0 starts at 0 in the top left corner, seed 3 at 111.
QImage SlotPicture(int seed) {
    QImage img(708, 708, QImage::Format_Grayscale8);
    // Rows are reached through scanLine because QImage may pad them; the buffer is not to be taken
    // as one run of pixels.
    for (int y = 0; y < 708; ++y)
        for (int x = 0; x < 708; ++x) img.scanLine(y)[x] = std::uint8_t((x + y + 37 * seed) % 256);
    return img;
}

// Gives a printer that writes to a file, so no real device is involved. The resolution is set here
// because it has to be fixed before a painter opens on the printer.
std::unique_ptr<QPrinter> PdfPrinter(const std::filesystem::path& file) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(600);
    printer->setOutputFileName(QString::fromStdString(file.string()));
    return printer;
}

void FourUpPagePrinted(benchmark::State& state) {
    // Qt's printing and font code needs the application object, so this comes before any printer
    // or page is made.
    bench::App();
    testkit::TempDir dir;
    platform::ui::PrintForm page = printing::BuildPrintPage(PageLayout::Four, "");
    printing::ApplyPageCaptions(page, PageLayout::Four, "City Hospital 3", "Eng");
    // The page is filled once, outside the loop; a round times only the printer's setup and the
    // printing.
    for (int slot = 0; slot < 4; ++slot) printing::SetTilePicture(page, PageLayout::Four, slot, SlotPicture(slot));
    for (auto _ : state) {
        // A new printer for each round, since a finished PDF is not drawn on again. Each round
        // replaces the same file.
        auto printer = PdfPrinter(dir / "page.pdf");
        benchmark::DoNotOptimize(platform::ui::PrintFormOn(page, *printer));
    }
}
BENCHMARK(FourUpPagePrinted)->Unit(benchmark::kMillisecond);

// The anchor: the same four pictures at the same places, nothing else.
void FourSlotPicturesOnly(benchmark::State& state) {
    bench::App();
    testkit::TempDir dir;
    std::vector<QImage> pictures;
    for (int slot = 0; slot < 4; ++slot) pictures.push_back(SlotPicture(slot));
    for (auto _ : state) {
        auto printer = PdfPrinter(dir / "pictures.pdf");
        // Puts the origin at the paper's corner instead of the printable area's, so the offsets
        // below count from the edge of the sheet.
        printer->setFullPage(true);
        QPainter painter(printer.get());
        // Turns 1440ths of an inch into printer dots. At 600 dpi k is about 0.417, so 600 becomes
        // 250 dots and 5310 becomes 2212.5.
        const double k = printer->resolution() / 1440.0;
        // Odd slots go to the right column, slots 2 and 3 to the lower row. Slot 3 thus lands at
        // 6120, 8400, which is 2550, 3500 in dots.
        for (int slot = 0; slot < 4; ++slot)
            painter.drawImage(QRectF((slot % 2 ? 6120 : 600) * k, (slot < 2 ? 1800 : 8400) * k, 5310 * k, 5310 * k),
                              pictures[std::size_t(slot)]);
        // Ending the painter completes the PDF, so that work falls inside the timed round and
        // before the printer is destroyed.
        benchmark::DoNotOptimize(painter.end());
    }
}
BENCHMARK(FourSlotPicturesOnly)->Unit(benchmark::kMillisecond);

// Holds what one slot needs: the picture file on disk, an examination record and the source
// values. Both slot benchmarks build their own.
struct SlotFolder {
    SlotFolder() {
        // Must precede the save below: QImage::save does not create folders and reports failure
        // only by its return value, which is not read here.
        std::filesystem::create_directories(dir / "TempPrint");
        ctx.AppPath = dir.path().string();
        SlotPicture(1).save(QString::fromStdString((dir / "TempPrint" / "picture_print1.bmp").string()), "BMP");
        exam = examstore::BlankExamRecord();
        exam.surname = "Volkova", exam.firstName = "Anna", exam.xrayDate = "31012024", exam.kv = 70, exam.mas = 125;
        // Filled before source takes it and not resized afterwards, which holds whether
        // source.picture copies the pixels or only views them.
        picture.assign(708 * 708, 120);
        source.LangCode = "Eng", source.DisplayMin = 1000, source.DisplayMax = 3001, source.PrintScale = 1.45;
        source.picture = picture;
    }
    testkit::TempDir dir;
    core::AppContext ctx;
    examstore::ExamRecord exam;
    std::vector<std::uint8_t> picture;
    printing::SlotSource source;
};

void SlotWrittenAndRead(benchmark::State& state) {
    bench::App();
    SlotFolder f;
    for (auto _ : state) {
        // The record is built inside the loop, so its making is timed with the write. Every round
        // writes the same slot, so only the first meets a folder without it.
        printing::WriteSlotRecord(f.ctx, PageLayout::Four, 1, printing::MakeSlotRecord(f.exam, f.source, PageLayout::Four));
        benchmark::DoNotOptimize(printing::ReadSlotRecord(f.ctx, PageLayout::Four, 1));
    }
}
BENCHMARK(SlotWrittenAndRead)->Unit(benchmark::kMillisecond);

// The anchor: the slot's picture loaded for its tile.
void SlotPictureLoaded(benchmark::State& state) {
    bench::App();
    SlotFolder f;
    // Must name the file that SlotFolder saved. QImage gives a null image for a missing file,
    // without an error, and the loop would then time a failed open.
    const QString file = QString::fromStdString((f.dir / "TempPrint" / "picture_print1.bmp").string());
    for (auto _ : state) benchmark::DoNotOptimize(QImage(file));
}
BENCHMARK(SlotPictureLoaded)->Unit(benchmark::kMillisecond);

}  // namespace
