/*
 * Tests opening, reading and rewriting image files on disk. Files are built from a header and a
 * known pixel pattern, some of them damaged on purpose, and what the library returns is compared
 * with that pattern or with the file's bytes from before. The library keeps a current image and a
 * last error between calls, so the order of calls within a test matters: an error has to be read
 * before the next call replaces it, and a refused file must leave the current image as it was.
 */
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/tests/ixo_test_files.h"
#include "platform/sys/paths.h"

namespace platform::ixo::test {
namespace {

using FileTest = IxoTest;

// The current image as bytes, two for each pixel. A failed copy is recorded but does not end the
// test, and the caller then gets whatever the buffer holds.
std::vector<std::uint8_t> CopyBits() {
    std::vector<std::uint8_t> out(8388608);
    EXPECT_EQ(IxoCopyIxoBits(out, 2048, 2048), 1);
    return out;
}

TEST_F(FileTest, OpensHeadersOfEveryLengthAndCopiesPixelsBitForBit) {
    const auto px = Pattern();
    // 512 is the shortest header accepted, and 1200 is no multiple of 512, so a reader that rounds
    // the length would shift the pixels.
    for (std::size_t length : {512u, 1024u, 1200u, 4096u}) {
        const std::string file = WriteImage(dir / "a.ixo", Header(length), px);
        ASSERT_EQ(IxoOpenFile(file, 0), 1) << length;
        const auto bits = CopyBits();
        EXPECT_EQ(std::string(bits.begin(), bits.end()), PixelBytes(px)) << length;
    }
}

TEST_F(FileTest, OpensWhenTheLengthFieldDisagreesWithTheFileSize) {
    // A 1024-byte header whose length field reads 512 (version byte 2), as old rewrites left them.
    std::string header = Header(1024);
    // Bytes 8 to 11 hold the length, low byte first, so 512 puts 2 into byte 9. A reader that went
    // by this field would start 512 bytes early and take header bytes for the first 256 pixels.
    Put32(header, 8, 512);
    const auto px = Pattern();
    ASSERT_EQ(IxoOpenFile(WriteImage(dir / "v2.ixo", header, px), 0), 1);
    const auto bits = CopyBits();
    EXPECT_EQ(std::string(bits.begin(), bits.end()), PixelBytes(px));
}

TEST_F(FileTest, ReducedFileOpensAsTheFullImage) {
    const auto small = Pattern(1024);
    ASSERT_EQ(IxoOpenFile(WriteImage(dir / "r.ixo", Header(1024, 1024), small), 0), 1);
    const auto bits = CopyBits();
    auto at = [&](int x, int y) {
        return bits[2 * (std::size_t(y) * 2048 + x)] | bits[2 * (std::size_t(y) * 2048 + x) + 1] << 8;
    };
    // Each stored pixel fills a 2 × 2 block: (700, 1301) comes from column 350 of row 650. The
    // corners (0, 0) and (1, 1) share one stored pixel.
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {2047, 2047}, {700, 1301}})
        EXPECT_EQ(at(x, y), small[std::size_t(y / 2) * 1024 + x / 2]) << x << "," << y;
    std::int32_t w = 0, h = 0, bitsPerSample = 0;
    EXPECT_EQ(IxoGetDimFromFile((dir / "r.ixo").string(), w, h, bitsPerSample), 1);
    // The size reported is that of the opened image, not the 1024 × 1024 stored in the file.
    EXPECT_EQ(w, 2048);
    EXPECT_EQ(h, 2048);
    EXPECT_EQ(bitsPerSample, 16);
}

struct BadFile {
    const char* name;
    std::string bytes;
    std::int32_t code;
};

TEST_F(FileTest, RefusesBadFilesAndKeepsThePreviousImage) {
    const auto px = Pattern();
    const std::string good = WriteImage(dir / "good.ixo", Header(1024), px);
    ASSERT_EQ(IxoOpenFile(good, 0), 1);

    std::string noMagic = Header(1024) + PixelBytes(px);
    noMagic[0] = 'X';
    // One byte short of the smallest header: 511 + 8388608 = 8389119.
    std::string shortHeader = Header(1024).substr(0, 511) + PixelBytes(px);  // 8,389,119 bytes
    const std::string pixelsCut = (Header(1024) + PixelBytes(px)).substr(0, 1024 + 8388608 / 2);
    std::string oddSize = Header(1024) + PixelBytes(px);
    // The file has its full length here, so the changed field at byte 16 alone has to cause the
    // refusal.
    Put32(oddSize, 16, 640);
    // The first bytes are judged before the length: an empty file is not an Ixo file at all, while
    // the three letters alone pass as one and fail as cut short.
    const BadFile cases[] = {
        {"empty", "", kErrNotIxo},
        {"magic only", "IXO", kErrTruncated},
        {"no magic", noMagic, kErrNotIxo},
        {"header below 512", shortHeader, kErrTruncated},
        {"pixels cut", pixelsCut, kErrTruncated},
        {"unknown size", oddSize, kErrFormat},
    };
    for (const BadFile& c : cases) {
        testkit::WriteBytes(dir / "bad.ixo", c.bytes);
        EXPECT_LT(IxoOpenFile((dir / "bad.ixo").string(), 0), 1) << c.name;
        std::int32_t code = 0;
        std::string text;
        EXPECT_EQ(IxoGetLastErr(code, text), 1) << c.name;
        EXPECT_EQ(code, c.code) << c.name << ": " << text;
        std::int32_t v = 0;
        // Comes after the error has been read, because this call fails too and sets an error of
        // its own.
        EXPECT_EQ(IxoGetDword((dir / "bad.ixo").string(), "Blinds", "Blind1", v), 0) << c.name;
    }
    EXPECT_LT(IxoOpenFile((dir / "missing.ixo").string(), 0), 1);
    const auto bits = CopyBits();
    EXPECT_EQ(std::string(bits.begin(), bits.end()), PixelBytes(px)) << "the good image stays current";
}

TEST_F(FileTest, AnOpeningByResolvedPathActsOnTheFileAsAnOpeningByStoredPath) {
    const auto px = Pattern();
    WriteImage(dir / "Img.ixo", Header(1024), px);
    const auto resolved = platform::ResolvePath((dir / "img.IXO").string());
    ASSERT_EQ(resolved.filename(), "Img.ixo") << "a stored name finds the file in any letter case";
    ASSERT_EQ(IxoOpenResolvedFile(resolved, 1), 1);
    ASSERT_EQ(IxoSetGravaPrm(1500, 30000, 12000, 5400), 1) << "mode 1 stores the window in that file";
    // Opened again under another spelling and in mode 0, so the values read below come from the
    // file that the resolved path named.
    ASSERT_EQ(IxoOpenFile((dir / "IMG.ixo").string(), 0), 1);
    std::int32_t lo = 0, hi = 0, mid = 0, res = 0;
    ASSERT_EQ(IxoGetGravaPrm(lo, hi, mid, res), 1);
    EXPECT_EQ(std::vector<std::int32_t>({lo, hi, mid, res}), std::vector<std::int32_t>({1500, 30000, 12000, 5400}));

    EXPECT_EQ(IxoOpenResolvedFile(dir / "gone.ixo", 0), 0);
    std::int32_t code = 0;
    std::string text;
    EXPECT_EQ(IxoGetLastErr(code, text), 1);
    EXPECT_EQ(code, kErrOpen) << text;
    const auto bits = CopyBits();
    EXPECT_EQ(std::string(bits.begin(), bits.end()), PixelBytes(px)) << "the previous image stays current";
}

// The pixels as the band reader hands them over, gathered into one image.
bool ReadByBands(const std::filesystem::path& file, int rows, std::vector<std::uint16_t>& px, Error& err) {
    // Zeros first, so a band that is never handed over shows up as a difference from the whole
    // image.
    px.assign(std::size_t(2048) * 2048, 0);
    int next = 0;
    return ReadIxoBands(
        file, rows,
        [&](int first, const std::uint16_t* band) {
            // This reader hands the bands over from the top without a gap, each starting where the
            // last one ended. The copy takes full bands, so rows has to divide 2048.
            EXPECT_EQ(first, next);
            next = first + rows;
            std::copy(band, band + std::size_t(rows) * 2048, px.begin() + std::ptrdiff_t(first) * 2048);
        },
        err);
}

TEST_F(FileTest, TheBandReadersGiveThePixelsAndTheErrorsOfTheWholeRead) {
    WriteImage(dir / "full.ixo", Header(1200), Pattern());
    WriteImage(dir / "reduced.ixo", Header(1024, 1024), Pattern(1024));
    std::string cut = Header(1024) + PixelBytes(Pattern());
    // One byte missing at the very end: the header and nearly all pixels are there, so bands may
    // be handed over before the read fails.
    cut.resize(cut.size() - 1);
    testkit::WriteBytes(dir / "cut.ixo", cut);
    testkit::WriteBytes(dir / "empty.ixo", "");
    for (const char* name : {"full.ixo", "reduced.ixo", "cut.ixo", "empty.ixo", "missing.ixo"}) {
        IxoImage whole;
        Error wholeErr, bandErr;
        // The whole read is the reference: the band readers must succeed for the same files, and
        // fail with the same code for the others.
        const bool read = ReadIxoFile(dir / name, true, whole, wholeErr);
        for (int rows : {2, 64}) {
            std::vector<std::uint16_t> px;
            EXPECT_EQ(ReadByBands(dir / name, rows, px, bandErr), read) << name;
            if (read) EXPECT_TRUE(px == whole.pixels) << name << " rows " << rows;
            else EXPECT_EQ(bandErr.code, wholeErr.code) << name;
            // Read into place: each band shown once where it lies (by several threads, in any
            // order), the same whole image.
            IxoImage inPlace;
            Error inPlaceErr;
            std::mutex shownLock;
            std::vector<int> shown;
            const bool got = ReadIxoFile(
                dir / name, rows,
                [&](int first, const std::uint16_t* band) {
                    // The pointer must lie inside the image being filled, at row first, so the
                    // pixel vector has to have its full size before the first band is shown.
                    const bool inItsPlace = band == inPlace.pixels.data() + std::size_t(first) * 2048;
                    // Bands arrive on several threads at once, and push_back on a shared vector
                    // needs the lock.
                    const std::lock_guard lock(shownLock);
                    EXPECT_TRUE(inItsPlace) << first;
                    shown.push_back(first);
                },
                inPlace, inPlaceErr);
            EXPECT_EQ(got, read) << name;
            if (read) {
                // Sorted because the order of arrival is open. Comparing the full lists then finds
                // a band that is missing as well as one shown twice; with 64 rows they are the 32
                // starts 0, 64 … 1984.
                std::sort(shown.begin(), shown.end());
                std::vector<int> everyBand;
                for (int first = 0; first < 2048; first += rows) everyBand.push_back(first);
                EXPECT_EQ(shown, everyBand) << name;
                EXPECT_TRUE(inPlace.pixels == whole.pixels) << name << " rows " << rows;
                EXPECT_EQ(inPlace.header, whole.header) << name;
                EXPECT_EQ(inPlace.reduced, whole.reduced) << name;
            } else {
                EXPECT_EQ(inPlaceErr.code, wholeErr.code) << name;
            }
        }
    }
}

TEST_F(FileTest, ErrorIsClearedByTheNextCall) {
    std::int32_t code = 0, v = 0;
    std::string text;
    EXPECT_EQ(IxoOpenFile((dir / "missing.ixo").string(), 0), 0);
    EXPECT_EQ(IxoGetLastErr(code, text), 1);
    EXPECT_EQ(code, kErrOpen);
    EXPECT_EQ(IxoGetLastErr(code, text), 1) << "reading the error does not consume it";
    ASSERT_EQ(IxoOpenFile(WriteImage(dir / "a.ixo", Header(1024), Pattern()), 1), 1);
    EXPECT_EQ(IxoGetLastErr(code, text), 0);
    // Opening the file succeeded and cleared the error; a key that the header does not hold then
    // sets a new one.
    EXPECT_EQ(IxoGetDword((dir / "a.ixo").string(), "Blinds", "Blind1", v), 0);
    EXPECT_EQ(IxoGetLastErr(code, text), 1);
    EXPECT_EQ(code, kErrNotFound);
}

TEST_F(FileTest, FailedWriteLeavesTheOldFileAndReportsFailure) {
    std::filesystem::create_directory(dir / "ro");
    const std::string file = WriteImage(dir / "ro" / "a.ixo", Header(1024), Pattern());
    const std::string before = testkit::ReadBytes(file);
    std::vector<std::uint8_t> buffer(8388608);
    // Context 0 is loaded and the file opened in mode 1 while the folder can still be written, so
    // each call below has its data ready and fails at the write itself.
    ASSERT_EQ(IxoLoadFileX(0, buffer, 8388608, file, 1), 1);
    ASSERT_EQ(IxoOpenFile(file, 1), 1);

    // The error is read first, while it is still that of the refused call. Then the file must hold
    // its old bytes and be the one entry in its folder.
    auto expectRefused = [&](const char* what) {
        std::int32_t code = 0;
        std::string text;
        EXPECT_EQ(IxoGetLastErr(code, text), 1) << what;
        EXPECT_EQ(code, kErrWrite) << what;
        EXPECT_EQ(testkit::ReadBytes(file), before) << what;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "ro"), {}), 1)
            << what << ": no temporary left";
    };
    // A read-only folder (archive media), then a read-only file in a writable one.
    ::chmod((dir / "ro").c_str(), 0555);
    EXPECT_EQ(IxoSetDword(file, "Blinds", "Blind1", 7), 0);
    expectRefused("SetDword");
    EXPECT_EQ(IxoSetString(file, "Other", "PatExam", "x"), 0);
    expectRefused("SetString");
    EXPECT_EQ(IxoSetGravaPrm(10, 20, 15, 0), 0);
    expectRefused("SetGravaPrm");
    EXPECT_EQ(IxoSaveFileX(0, file), 0);
    expectRefused("SaveFileX");
    EXPECT_EQ(IxoReduce(file), 0);
    expectRefused("Reduce");
    ::chmod((dir / "ro").c_str(), 0755);
    ::chmod(file.c_str(), 0444);
    // The folder can be written again by now, and renaming a new file over the old one asks for
    // rights on the folder alone. The refusal therefore has to come from the mode of the file
    // itself.
    EXPECT_EQ(IxoSetDword(file, "Blinds", "Blind1", 7), 0);
    expectRefused("read-only file");
}

}  // namespace
}  // namespace platform::ixo::test
