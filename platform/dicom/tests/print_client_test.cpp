// A film printed on dcmprscp: the images it keeps are ours, sample by sample; a printer that
// is not there or refuses our title gives its code. Image samples become film samples
// through their window and polarity.
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/dicom/print_client.h"
#include "testkit/dicom_peers.h"
#include "testkit/temp_dir.h"

namespace platform::dicom {
namespace {

namespace fs = std::filesystem;

struct Printer {
    testkit::TempDir dir;
    int port = testkit::FreeTcpPort();
    testkit::PeerProcess server;
    Printer() { server = testkit::StartPrintServer(dir.path().string(), port); }
    Peer peer() const { return Peer{"127.0.0.1", port, "PRINTSCP", "Tarvix", 10000}; }
    // The images the printer kept, by their size.
    std::map<std::pair<int, int>, std::vector<Uint16>> Kept() const {
        std::map<std::pair<int, int>, std::vector<Uint16>> kept;
        for (const auto& e : fs::recursive_directory_iterator(dir / "db")) {
            if (!e.is_regular_file() || e.path().extension() == ".dat") continue;
            DcmFileFormat f;
            if (f.loadFile(e.path().c_str()).bad()) continue;
            DcmDataset& d = *f.getDataset();
            Uint16 rows = 0, columns = 0;
            const Uint16* samples = nullptr;
            unsigned long count = 0;
            if (d.findAndGetUint16(DCM_Rows, rows).bad() || d.findAndGetUint16(DCM_Columns, columns).bad() ||
                d.findAndGetUint16Array(DCM_PixelData, samples, &count).bad())
                continue;
            kept[{rows, columns}] = std::vector<Uint16>(samples, samples + count);
        }
        return kept;
    }
};

// Film samples of 0 … 4095 in no order a printer could make up.
FilmImage Image(int rows, int columns, std::uint32_t seed) {
    FilmImage image{rows, columns, {}};
    for (int i = 0; i < rows * columns; ++i) image.samples.push_back(std::uint16_t((i + seed) * 2654435761u >> 20));
    return image;
}

TEST(PrintClient, TwoImagesOnAFilmReachThePrinterSampleBySample) {
    Printer printer;
    ASSERT_TRUE(printer.server.Listening());
    FilmSettings film;
    film.displayFormat = "STANDARD\\1,2";
    const std::vector<FilmImage> images{Image(48, 64, 1), Image(30, 20, 2)};
    ASSERT_EQ(PrintFilm(printer.peer(), film, images), kNetOk);
    const auto kept = printer.Kept();
    for (const FilmImage& image : images) {
        const auto it = kept.find({image.rows, image.columns});
        ASSERT_NE(it, kept.end()) << image.rows << " × " << image.columns;
        ASSERT_EQ(it->second.size(), image.samples.size());
        for (std::size_t i = 0; i < image.samples.size(); ++i)
            ASSERT_EQ(it->second[i], image.samples[i]) << i;
    }
}

TEST(FilmSamples, WindowOntoTheWholeFilmRangeAndPolarity) {
    const std::vector<std::uint16_t> samples{0, 999, 1000, 1500, 2000, 2001, 65535};
    EXPECT_EQ(FilmSamples(samples, 1000, 2000, false),
              (std::vector<std::uint16_t>{0, 0, 0, 2048, 4095, 4095, 4095}));
    EXPECT_EQ(FilmSamples(samples, 1000, 2000, true),
              (std::vector<std::uint16_t>{4095, 4095, 4095, 2047, 0, 0, 0}));
    // No window (high not above low): the pictures' default 1000 … 16000.
    EXPECT_EQ(FilmSamples({1000, 8500, 16000}, 3000, 3000, false), (std::vector<std::uint16_t>{0, 2048, 4095}));
}

TEST(PrintClient, AbsentOrRefusingPrinters) {
    Printer printer;
    ASSERT_TRUE(printer.server.Listening());
    const Peer closed{"127.0.0.1", testkit::FreeTcpPort(), "PRINTSCP", "Tarvix", 2000};
    const std::vector<FilmImage> images{Image(4, 4, 3)};
    EXPECT_EQ(PrintFilm(Peer{}, {}, images), kNetNotConfigured);
    EXPECT_EQ(PrintFilm(closed, {}, images), kNetNoConnection);
    // A layout the printer does not offer.
    FilmSettings four;
    four.displayFormat = "STANDARD\\4,4";
    EXPECT_EQ(PrintFilm(printer.peer(), four, images), kNetRefusedStatus);
}

}  // namespace
}  // namespace platform::dicom
