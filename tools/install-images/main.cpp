// Writes the images a program folder ships into <folder>:
//   1KSMPTE.DCM  our screen test pattern as a DICOM secondary-capture image whose
//                1024 × 1024 8-bit pixels end the file (the special test reads its last
//                megabyte);
//   pure.ixo     a blank reduced image, the parking image made current while an image's
//                header is repaired, until the first capture leaves its raw frame there.
//   install-images <folder>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <dcmtk/dcmdata/dctk.h>

#include "platform/ixofile/ixo_format.h"
#include "tools/install-images/test_pattern.h"

namespace fs = std::filesystem;

namespace {

// Fixed identifiers (UUID-derived, root 2.25), so every build writes the same file.
constexpr const char* kStudyUid = "2.25.240521737186393853016094736541329731901";
constexpr const char* kSeriesUid = "2.25.240521737186393853016094736541329731902";
constexpr const char* kInstanceUid = "2.25.240521737186393853016094736541329731903";

bool WritePattern(const fs::path& file) {
    const std::vector<std::uint8_t> pixels = tools::DrawTestPattern();
    DcmFileFormat ff;
    DcmDataset* ds = ff.getDataset();
    const auto put = [&](const DcmTagKey& tag, const char* value) { return ds->putAndInsertString(tag, value).good(); };
    const auto put16 = [&](const DcmTagKey& tag, Uint16 value) { return ds->putAndInsertUint16(tag, value).good(); };
    bool ok = put(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage) && put(DCM_SOPInstanceUID, kInstanceUid) &&
              put(DCM_StudyInstanceUID, kStudyUid) && put(DCM_SeriesInstanceUID, kSeriesUid) &&
              put(DCM_Modality, "OT") && put(DCM_ConversionType, "SYN") && put(DCM_PatientName, "Test^Pattern") &&
              put(DCM_PatientID, "1KSMPTE") && put(DCM_SeriesNumber, "1") && put(DCM_InstanceNumber, "1") &&
              put16(DCM_SamplesPerPixel, 1) && put(DCM_PhotometricInterpretation, "MONOCHROME2") &&
              put16(DCM_Rows, tools::kPatternSide) && put16(DCM_Columns, tools::kPatternSide) &&
              put16(DCM_BitsAllocated, 8) && put16(DCM_BitsStored, 8) && put16(DCM_HighBit, 7) &&
              put16(DCM_PixelRepresentation, 0) &&
              ds->putAndInsertUint8Array(DCM_PixelData, pixels.data(), unsigned(pixels.size())).good();
    if (!ok) {
        std::fprintf(stderr, "cannot build the test pattern's data set\n");
        return false;
    }
    const OFCondition saved = ff.saveFile(file.c_str(), EXS_LittleEndianExplicit);
    if (saved.good()) return true;
    std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), saved.text());
    return false;
}

bool WriteParkingImage(const fs::path& file) {
    std::string header = platform::ixo::NewHeader();
    platform::ixo::SetLayoutFields(header, true);
    const std::vector<std::uint16_t> pixels(std::size_t(platform::ixo::kReducedSide) * platform::ixo::kReducedSide, 0);
    platform::ixo::Error err;
    if (platform::ixo::WriteIxoFile(file, header, pixels, true, err)) return true;
    std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), err.text.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: install-images <folder>\n");
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code ec;
    fs::create_directories(folder, ec);
    return WritePattern(folder / "1KSMPTE.DCM") && WriteParkingImage(folder / "pure.ixo") ? 0 : 1;
}
