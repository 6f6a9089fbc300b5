// Outside images made by DCMTK's own tools from 16-bit pixels written here (explicit and
// implicit little endian, a data set without preamble, an 8-bit file), read into the
// temporary Ixo image and opened from the book's file menu.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/files.h"
#include "platform/ui/file_dialog.h"
#include "testkit/temp_dir.h"
#include "workstation/exambook/outside_image.h"
#include "workstation/exambook/outside_open.h"
#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

using exambook::OutsideRead;

// A source pixel: never 0, so the border shows where the image ends.
std::uint16_t Source(std::size_t r, std::size_t c) { return std::uint16_t(1 + (r * 131 + c * 7) % 60000); }

// Builds DICOM files by writing the raw pixels and a text dump into its own folder and running
// dump2dcm on them. The files live only as long as the maker, and a name used twice overwrites the
// earlier file.
struct DicomMaker {
    // A DICOM file of width × height 16-bit pixels; `dumpOptions` choose the encoding.
    // `statedColumns` replaces the width in the Columns attribute; `extra` goes before the
    // image attributes.
    fs::path Make(const std::string& name, int width, int height, const std::string& dumpOptions = "+te",
                  bool withRows = true, const std::string& extra = "", int statedColumns = -1) {
        const fs::path raw = dir.path() / (name + ".raw"), dump = dir.path() / (name + ".txt"),
                       out = dir.path() / name;
        std::string pixels;
        pixels.reserve(std::size_t(width) * std::size_t(height) * 2);
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                // Low byte first, the order in which dump2dcm expects the OW data it reads from a
                // file.
                const std::uint16_t v = Source(std::size_t(r), std::size_t(c));
                pixels += char(v & 0xFF);
                pixels += char(v >> 8);
            }
        testkit::WriteBytes(raw, pixels);
        // The elements stand in ascending tag order, which is why extra goes between groups 0008
        // and 0028; an extra element has to belong there.
        std::string text = "(0008,0016) UI =SecondaryCaptureImageStorage\n(0008,0018) UI [1.2.3.4]\n" + extra +
                           "(0028,0002) US 1\n(0028,0004) CS [MONOCHROME2]\n";
        if (withRows) text += "(0028,0010) US " + std::to_string(height) + "\n";
        // The test is for 0 and above, not for a nonzero value, so that a file can state 0
        // columns; -1 keeps the true width. The pixel data always has the true width.
        text += "(0028,0011) US " + std::to_string(statedColumns >= 0 ? statedColumns : width) +
                "\n(0028,0100) US 16\n(0028,0101) US 16\n(0028,0102) US 15\n(0028,0103) US 0\n"
                "(7fe0,0010) OW =" + raw.string() + "\n";
        testkit::WriteBytes(dump, text);
        const std::string command = "dump2dcm -q " + dumpOptions + " " + dump.string() + " " + out.string();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a path. After a failure the caller still gets the path, and its
        // own checks fail next.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return out;
    }
    testkit::TempDir dir;
};

// Reads one pixel of the 2048 × 2048 area behind the header, low byte first. Row 512, column 512
// is pixel 1049088, so with the 1024-byte header its bytes start at 2099200. The casts to an
// unsigned byte keep a char above 127 from being extended with its sign.
std::uint16_t AreaValue(const std::string& image, std::size_t row, std::size_t column) {
    const std::size_t at = exambook::kOutsideHeaderSize + (row * 2048 + column) * 2;
    return std::uint16_t(std::uint8_t(image[at]) | (std::uint8_t(image[at + 1]) << 8));
}

TEST(OutsideImage, TheImageIsCentredInTheArea) {
    DicomMaker m;
    const struct {
        int width, height;
        const char* encoding;
        std::size_t top, left;
    } cases[] = {
        {1024, 1024, "+te", 512, 512}, {1001, 1001, "+ti", 523, 523}, {2048, 2, "+te", 1022, 0},
        {2048, 2048, "+ti", 0, 0},     {3, 5, "+te", 1021, 1022},
    };
    // A side of 1001 pixels leaves 1047 spare and starts at 523, so the odd pixel of border falls
    // on the far side, 524 against 523.
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + c.encoding;
        std::string image;
        ASSERT_EQ(exambook::ReadOutsideImage(m.Make(what + ".dcm", c.width, c.height, c.encoding).string(), false,
                                             image),
                  OutsideRead::Ok)
            << what;
        // 1024 bytes of header and 2048 × 2048 pixels of two bytes, whatever the size of the
        // source.
        ASSERT_EQ(image.size(), 8389632u) << what;
        const std::size_t w = std::size_t(c.width), h = std::size_t(c.height);
        for (auto [r, col] : {std::pair<std::size_t, std::size_t>{0, 0}, {h - 1, w - 1}, {h / 2, w / 3}})
            EXPECT_EQ(AreaValue(image, c.top + r, c.left + col), Source(r, col)) << what;
        // A border is looked at only where the image leaves one. With top or left 0 the unsigned
        // subtraction would wrap round, and column 2048 would be read as column 0 of the next row.
        if (c.top > 0) {
            EXPECT_EQ(AreaValue(image, c.top - 1, c.left), 0) << what;
        }
        if (c.left > 0) {
            EXPECT_EQ(AreaValue(image, c.top, c.left - 1), 0) << what;
        }
        if (c.top + h < 2048) {
            EXPECT_EQ(AreaValue(image, c.top + h, c.left), 0) << what;
        }
        if (c.left + w < 2048) {
            EXPECT_EQ(AreaValue(image, c.top, c.left + w), 0) << what;
        }
    }
}

TEST(OutsideImage, TheHeaderIsTheMinimalIxoHeader) {
    std::string expected(1024, '\0');
    // Eight 32-bit numbers, written low byte first by the loops below: 4096 becomes 00 10 00 00.
    // The first is 0 only to hold the place of the signature, which then covers three of its bytes
    // and leaves the fourth 0. The rest of the 1024 bytes stays 0.
    const std::uint32_t fields[] = {0, 32, 1024, 0, 2048, 2048, 16, 4096};
    for (std::size_t i = 0; i < 8; ++i)
        for (std::size_t b = 0; b < 4; ++b) expected[i * 4 + b] = char((fields[i] >> (8 * b)) & 0xFF);
    expected.replace(0, 3, "IXO");
    EXPECT_EQ(exambook::OutsideImageHeader(), expected);
}

TEST(OutsideImage, BadFilesAreRefusedBeforeAnyPixelIsRead) {
    DicomMaker m;
    const fs::path truncated = m.Make("truncated.dcm", 64, 64);
    // The pixels alone need 64 × 64 × 2 = 8192 bytes, and the whole file is cut to 4096. The tags
    // stand before the pixels and survive the cut, so only the missing data can give the file
    // away.
    fs::resize_file(truncated, 64 * 64);  // the pixels the tags promise are not there
    // An 8-bit picture as DCMTK converts it: 64 × 64 bytes, not the 16-bit pixels asked for.
    QImage picture(64, 64, QImage::Format_Indexed8);
    // Entry i is grey level i, so the picture filled with index 90 is an even grey.
    QList<QRgb> greys;
    for (int i = 0; i < 256; ++i) greys.push_back(qRgb(i, i, i));
    picture.setColorTable(greys);
    picture.fill(90);
    const fs::path bmp = m.dir.path() / "picture.bmp";
    ASSERT_TRUE(picture.save(QString::fromStdString(bmp.string()), "BMP"));
    const fs::path eightBit = m.dir.path() / "eight_bit.dcm";
    const std::string command = "img2dcm -q -i BMP " + bmp.string() + " " + eightBit.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const struct {
        const char* what;
        fs::path file;
        OutsideRead result;
    } cases[] = {
        {"no Rows", m.Make("norows.dcm", 16, 16, "+te", false), OutsideRead::Bad},
        {"tags before byte 128 (no preamble)", m.Make("short.acr", 16, 16, "-F +ti"), OutsideRead::Bad},
        {"truncated", truncated, OutsideRead::Bad},
        {"Columns 0", m.Make("zero.dcm", 16, 16, "+te", true, "", 0), OutsideRead::Bad},
        {"8-bit pixels", eightBit, OutsideRead::Bad},
        {"4000 wide", m.Make("wide.dcm", 4000, 1), OutsideRead::TooLarge},
        {"missing", m.dir.path() / "none.dcm", OutsideRead::NotFound},
    };
    for (const auto& c : cases) {
        // A marker instead of an empty string: a refusal that cleared or partly filled the
        // caller's image would show.
        std::string image = "untouched";
        EXPECT_EQ(exambook::ReadOutsideImage(c.file.string(), false, image), c.result) << c.what;
        EXPECT_EQ(image, "untouched") << c.what;
    }
}

TEST(OutsideImage, TagsAreFoundAcrossTheReadBlocks) {
    testkit::TempDir dir;
    // Columns straddling the first block of the scan, Rows far behind it.
    std::string bytes(exambook::kTagScanBlock * 3, '\x01');
    // The Columns tag takes the last bytes of the first block but one, and its value, 8 bytes
    // after the start of the tag, falls at offset 3 of the second block. A scan that looked at
    // each block by itself would find the tag without its value.
    const std::size_t columnsAt = exambook::kTagScanBlock - 5, rowsAt = exambook::kTagScanBlock * 2 + 1000;
    bytes.replace(columnsAt, 4, "\x28\x00\x11\x00", 4);
    bytes[columnsAt + 8] = char(0x34);
    bytes[columnsAt + 9] = char(0x82);  // high bit set: read unsigned
    bytes.replace(rowsAt, 4, "\x28\x00\x10\x00", 4);
    bytes[rowsAt + 8] = 7;
    bytes[rowsAt + 9] = 0;
    const fs::path file = dir.path() / "scan.bin";
    testkit::WriteBytes(file, bytes);
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(exambook::FindTagsValue(f, exambook::kColumnsTag), 0x8234);
    EXPECT_EQ(exambook::FindTagsValue(f, exambook::kRowsTag), 7);
    // A tag the file does not hold gives -1, which no 16-bit value can be mistaken for.
    EXPECT_EQ(exambook::FindTagsValue(f, {0x28, 0x00, 0x12, 0x00}), -1);
    std::fclose(f);
    // The 16-bit Columns value above 32767 does not fit the area.
    std::string image;
    // 0x8234 is 33332, more than the 2048 columns of the area. Read as signed it would be -32204
    // and would pass a check for the upper limit alone.
    EXPECT_EQ(exambook::ReadOutsideImage(file.string(), false, image), OutsideRead::TooLarge);

    // Of two occurrences close together (one step of the scan), the first counts.
    std::string twice(4096, '\x28');
    // The tags start at 1000 and 1004, so their values lie at 1008 and 1012: 5 for the first and 6
    // for the second. The filler is the tag's own first byte, which makes every other position a
    // false start for the scan.
    twice.replace(1000, 10, "\x28\x00\x11\x00\x28\x00\x11\x00\x05\x00", 10);
    twice.replace(1012, 2, "\x06\x00", 2);
    testkit::WriteBytes(file, twice);
    f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(exambook::FindTagsValue(f, exambook::kColumnsTag), 5);  // not 6, the value of the one at 1004
    std::fclose(f);

    // A tag may start 10 bytes before the end at the latest, in the first read or a later one.
    for (const std::size_t size :
         {std::size_t(200), exambook::kTagScanBlock + 3, exambook::kTagScanBlock * 2 + 1000}) {
        // A tag needs 10 bytes, the last two being its value. At 10 from the end the value is the
        // last two filler bytes, 0x2828; at 9 only one of them is left and the tag does not count.
        // In the file of one block and 3 bytes the tag starts 7 bytes before the block ends and
        // its value lies in the next.
        for (const std::size_t fromEnd : {std::size_t(10), std::size_t(9)}) {
            std::string tail(size, '\x28');
            tail.replace(size - fromEnd, 4, "\x28\x00\x11\x00", 4);
            testkit::WriteBytes(file, tail);
            std::FILE* g = std::fopen(file.c_str(), "rb");
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(exambook::FindTagsValue(g, exambook::kColumnsTag), fromEnd == 10 ? 0x2828 : -1)
                << size << " " << fromEnd;
            std::fclose(g);
        }
    }
}

TEST(OutsideImage, AcrValuesAreInvertedAndHalved) {
    // Each result is half of 65535 - v, with a half rounded to the even number: 0 gives 32767.5
    // and so 32768, while 2 gives 32766.5 and so 32766. Plain rounding up would fail at 2 and at
    // 65534, cutting off at 0 and at 32768.
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {0, 32768}, {1, 32767}, {2, 32766}, {3, 32766}, {32768, 16384}, {65534, 0}, {65535, 0},
    };
    for (const auto& [v, expected] : cases) EXPECT_EQ(exambook::AcrValue(v), expected) << v;
    // A brighter source value may never come out above a darker one. The counter is wider than 16
    // bits because a 16-bit one would wrap at 65535 and the loop would not end.
    for (std::uint32_t v = 1; v <= 65535; ++v)
        ASSERT_LE(exambook::AcrValue(std::uint16_t(v)), exambook::AcrValue(std::uint16_t(v - 1))) << v;

    // A set without preamble whose tags lie past byte 128; the border turns 32768 as well.
    DicomMaker m;
    // The 120 characters push Rows and Columns past byte 128; a set written with the same options
    // but without them is refused as Bad.
    const std::string longName = "(0010,4000) LT [" + std::string(120, 'A') + "]\n";
    const fs::path acr = m.Make("plain.ACR", 8, 4, "-F +ti", true, longName);
    std::string image;
    ASSERT_EQ(exambook::ReadOutsideImage(acr.string(), true, image), OutsideRead::Ok);
    EXPECT_EQ(AreaValue(image, 0, 0), 32768);
    // 8 × 4 pixels start at column 1020 and row 1022. The first source pixel is 1 and turns into
    // 32767, just one below the border, so an offset wrong by one pixel to the left or upwards is
    // still seen.
    EXPECT_EQ(AreaValue(image, 1022, 1020), exambook::AcrValue(Source(0, 0)));
}

// The temporary image replaces whatever stood under its name, whole and writable; where it
// cannot be written nothing is left.
TEST(OutsideImage, TemporaryFileIsWrittenWholeOverAnyOldOne) {
    testkit::TempDir dir;
    const fs::path file = dir.path() / "dcm_ixo_tmp.ixo";
    std::string image = exambook::OutsideImageHeader();
    image.resize(exambook::kOutsideFileSize, '\x5A');
    // Both are views into image, which must not be changed or resized while they are in use. They
    // are handed over separately but have to come out as one file equal to image.
    const std::string_view header = std::string_view(image).substr(0, exambook::kOutsideHeaderSize),
                           area = std::string_view(image).substr(exambook::kOutsideHeaderSize);
    // What stands under the name before the write. The longer file has 4096 bytes too many, so a
    // write that did not cut it would leave a tail and fail the comparison of the whole content.
    const std::pair<const char*, std::function<void()>> before[] = {
        {"none", [] {}},
        {"a longer file", [&] { testkit::WriteBytes(file, std::string(exambook::kOutsideFileSize + 4096, '\x01')); }},
        {"a read-only file",
         [&] {
             testkit::WriteBytes(file, "old");
             platform::SetAttributes(file.string(), platform::kAttrReadOnly);
         }},
    };
    for (const auto& [what, make] : before) {
        fs::remove(file);
        make();
        EXPECT_TRUE(exambook::WriteOutsideImageFile(file.string(), header, area)) << what;
        EXPECT_EQ(testkit::ReadBytes(file), image) << what;
        const auto attributes = platform::GetAttributes(file.string());
        ASSERT_TRUE(attributes.has_value()) << what;
        EXPECT_FALSE(*attributes & platform::kAttrReadOnly) << what;
    }
    const fs::path nowhere = dir.path() / "gone" / "dcm_ixo_tmp.ixo";
    EXPECT_FALSE(exambook::WriteOutsideImageFile(nowhere.string(), header, area));
    EXPECT_FALSE(fs::exists(nowhere));
}

// Open... from the book: the chosen file becomes the current image, the book stays as it is.
struct OpenBook {
    // The current image belongs to the Ixo library and not to this object, so the library is reset
    // here and again in the destructor; otherwise an image opened by one test would still be
    // current in the next.
    OpenBook() : st(work.path(), 1, 1) {
        platform::ixo::ResetIxoLibrary();
        MakeWorkFolder(work.path());
        for (int n = 1; n <= 3; ++n) st.Add(Exam(n, "Orlov"));
        st.Save();
        st.Load();
        st.display->blinds = {40, 50, 900, 1000};
        // The hook holds this, so the object has to stay where it was built. Of the three hooks
        // only the last is set, and shown counts its calls.
        open = std::make_unique<exambook::OutsideOpen>(st.ctx, *st.book, dialogs,
                                                       exambook::OpenFileHooks{{}, {}, [this] { ++shown; }});
    }
    ~OpenBook() { platform::ixo::ResetIxoLibrary(); }
    std::int32_t Blind(const std::string& file, const char* key) const {
        // Starts at -1, which is none of the blinds used here, so a key that was not read is not
        // taken for a match.
        std::int32_t v = -1;
        platform::IxoGetDword(file, "Blinds", key, v);
        return v;
    }
    testkit::TempDir work;
    BookStation st;
    platform::ui::ScriptedFileDialogs dialogs;
    std::unique_ptr<exambook::OutsideOpen> open;
    int shown = 0;
};

TEST(OutsideOpenCommand, ADicomFileBecomesTheCurrentImageAndTheBookStays) {
    OpenBook b;
    DicomMaker m;
    const std::string rowsBefore = b.st.Cell(1, 2) + b.st.Cell(2, 11);
    const std::string current = b.st.store.ShownExamId;
    const std::string listBefore = testkit::ReadBytes(fs::path(b.st.ctx.WorkPath) / "Exams" / "exams.dat");
    // The blanks around the name are deliberate: the command has to drop them before it looks for
    // the file.
    b.dialogs.Answer("  " + m.Make("chest.dcm", 1024, 1024).string() + " ");
    b.open->Menu_OpenFile_Click();
    EXPECT_EQ(b.dialogs.filters(), std::vector<std::string>{exambook::kOpenFileFilter});
    const std::string temp = b.st.ctx.AppPath + "/" + exambook::kOutsideImageName;
    EXPECT_EQ(fs::file_size(temp), 8389632u);
    // The book keeps the path with a backslash, while the file itself is reached with a slash; the
    // two strings are not interchangeable in a comparison.
    EXPECT_EQ(b.st.book->CurImagePath, b.st.ctx.AppPath + "\\" + exambook::kOutsideImageName);
    EXPECT_EQ(b.Blind(temp, "Blind1"), 40);
    EXPECT_EQ(b.Blind(temp, "Blind4"), 1000);
    EXPECT_EQ(b.shown, 1);
    std::vector<std::uint8_t> current16(2048 * 2048 * 2);
    ASSERT_EQ(platform::IxoCopyIxoBits(current16, 2048, 2048), 1);
    // The library hands out the pixels without the header, so this offset is 2098176, 1024 less
    // than in the file. A 1024 × 1024 image starts at row and column 512.
    const std::size_t at = (512 * 2048 + 512) * 2;
    EXPECT_EQ(current16[at] | (current16[at + 1] << 8), Source(0, 0));
    // Neither the book nor its current examination changed.
    EXPECT_EQ(b.st.Cell(1, 2) + b.st.Cell(2, 11), rowsBefore);
    EXPECT_EQ(b.st.store.ShownExamId, current);
    EXPECT_EQ(testkit::ReadBytes(fs::path(b.st.ctx.WorkPath) / "Exams" / "exams.dat"), listBefore);
    EXPECT_TRUE(b.st.boxes.shown().empty()) << b.st.Shown();
}

std::vector<std::uint8_t> CurrentBits() {
    std::vector<std::uint8_t> bits(2048 * 2048 * 2);
    EXPECT_EQ(platform::IxoCopyIxoBits(bits, 2048, 2048), 1);
    return bits;
}

std::vector<std::uint8_t> CurrentView() {
    std::vector<std::uint8_t> view(1024 * 1024);
    // Set afresh on each call, so that two views are made from the same numbers and differ only if
    // the images do, even if the library writes into these variables.
    std::int32_t lo = 1000, hi = 16000, mid = 0, res = 0;
    EXPECT_EQ(platform::IxoMakeBmpBits(view, 2048, 2048, 2, 1, lo, hi, mid, res), 1);
    return view;
}

// The command leaves the temporary file and the current image that writing the temporary
// image, setting the blinds in the file and opening it give; a file that cannot be written
// leaves the image shown before.
TEST(OutsideOpenCommand, TheTemporaryImageIsTheOneWrittenWithItsBlindsAndOpened) {
    OpenBook b;
    DicomMaker m;
    // Kept in the maker's folder, away from the temporary image, so the command cannot overwrite
    // what it is compared with.
    const fs::path reference = m.dir.path() / "reference.ixo";
    const fs::path temp = fs::path(b.st.ctx.AppPath) / exambook::kOutsideImageName;
    const std::string longName = "(0010,4000) LT [" + std::string(120, 'A') + "]\n";
    const struct {
        const char* name;
        int width, height;
        const char* encoding;
        std::string extra;
    } cases[] = {
        {"full.dcm", 2048, 2048, "+te", ""},
        {"centred.dcm", 1001, 1001, "+ti", ""},
        {"narrow.dcm", 3, 2047, "+te", ""},
        {"plain.ACR", 8, 4, "-F +ti", longName},
    };
    for (const auto& c : cases) {
        const fs::path source = m.Make(c.name, c.width, c.height, c.encoding, true, c.extra);
        std::string image;
        // The second argument turns the values as for an ACR file. It follows the extension here
        // because the command is given nothing but the file name.
        ASSERT_EQ(exambook::ReadOutsideImage(source.string(), std::string(c.name).ends_with("ACR"), image),
                  OutsideRead::Ok)
            << c.name;
        const std::string_view bytes = image;
        ASSERT_TRUE(exambook::WriteOutsideImageFile(reference.string(), bytes.substr(0, exambook::kOutsideHeaderSize),
                                                    bytes.substr(exambook::kOutsideHeaderSize)));
        // The same four numbers as the display's blinds in OpenBook. The files are compared byte
        // for byte, so the two places must be changed together.
        for (const auto& [key, value] : {std::pair{"Blind1", 40}, {"Blind2", 50}, {"Blind3", 900}, {"Blind4", 1000}})
            ASSERT_EQ(platform::IxoSetDword(reference.string(), "Blinds", key, value), 1);
        ASSERT_EQ(platform::IxoOpenFile(reference.string(), 1), 1);
        // Taken before the command runs, since it replaces the library's current image.
        const std::vector<std::uint8_t> pixels = CurrentBits(), view = CurrentView();

        b.dialogs.Answer(source.string());
        b.open->Menu_OpenFile_Click();
        EXPECT_EQ(testkit::ReadBytes(temp), testkit::ReadBytes(reference)) << c.name;
        EXPECT_TRUE(CurrentBits() == pixels) << c.name;
        EXPECT_TRUE(CurrentView() == view) << c.name;
    }
    EXPECT_EQ(b.shown, int(std::size(cases)));
    EXPECT_TRUE(b.st.boxes.shown().empty()) << b.st.Shown();

    const std::vector<std::uint8_t> shownBefore = CurrentBits();
    fs::remove(temp);
    // A folder with something in it now has the temporary image's name, so the file can be neither
    // opened for writing nor put in place by a simple removal.
    fs::create_directories(temp / "in the way");
    b.dialogs.Answer(m.Make("unwritten.dcm", 64, 64).string());
    b.open->Menu_OpenFile_Click();
    EXPECT_EQ(b.st.Shown(), "File is bad");
    EXPECT_TRUE(CurrentBits() == shownBefore);
    // The count stays at the four successful opens: the hook is not called for a failure.
    EXPECT_EQ(b.shown, int(std::size(cases)));
}

TEST(OutsideOpenCommand, MessagesAndIxoFilesOpenedAsTheyAre) {
    OpenBook b;
    DicomMaker m;
    b.dialogs.Answer((m.dir.path() / "gone.dcm").string());
    b.open->Menu_OpenFile_Click();
    b.dialogs.Answer(m.Make("norows.dcm", 16, 16, "+te", false).string());
    b.open->Menu_OpenFile_Click();
    b.dialogs.Answer(m.Make("wide.dcm", 4000, 1).string());  // does not fit: ends quietly
    b.open->Menu_OpenFile_Click();
    b.open->Menu_OpenFile_Click();  // Cancel
    // Four commands but two messages: the image that does not fit and the cancelled dialog add
    // none.
    EXPECT_EQ(b.st.Shown(), "File is not found|File is bad");
    EXPECT_FALSE(fs::exists(b.st.ctx.AppPath + "/" + exambook::kOutsideImageName));
    EXPECT_EQ(b.shown, 0);

    // An Ixo file in capitals opens directly with the blinds on screen; a read-only one keeps its own.
    const fs::path ixo = m.dir.path() / "OUTSIDE.IXO";
    platform::ixo::Error err;
    ASSERT_TRUE(platform::ixo::WriteIxoFile(ixo, platform::ixo::NewHeader(),
                                            std::vector<std::uint16_t>(platform::ixo::kPixelCount, 500), false, err));
    b.dialogs.Answer(ixo.string());
    b.open->Menu_OpenFile_Click();
    // The file is opened where it lies, under its own path and not through the temporary image.
    EXPECT_EQ(b.st.book->CurImagePath, ixo.string());
    EXPECT_EQ(b.Blind(ixo.string(), "Blind2"), 50);
    // Different from the blinds already stored, so a write into the read-only file would show as 1
    // instead of 50.
    b.st.display->blinds = {1, 1, 1023, 1023};
    platform::SetAttributes(ixo.string(), platform::kAttrReadOnly);
    b.dialogs.Answer(ixo.string());
    b.open->Menu_OpenFile_Click();
    EXPECT_EQ(b.Blind(ixo.string(), "Blind2"), 50);
    // The read-only file counts as well: failing to store the blinds does not stop the image from
    // being shown.
    EXPECT_EQ(b.shown, 2);
    // Takes the read-only mark off again before the maker's folder is removed at the end of the
    // test.
    platform::SetAttributes(ixo.string(), platform::kAttrArchive);
}

}  // namespace
}  // namespace exambook_test
