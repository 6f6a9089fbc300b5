// The storage client's data set: the steps in order against a client that keeps what it is
// given (the network client itself comes with the DICOM network).
#include <gtest/gtest.h>

#include <vector>

#include "dicom_station.h"

namespace dicom_test {
namespace {

struct KeptClient final : dicom::StorageClient {
    // A list and not a map: a tag set twice stays visible twice, in the order of the calls.
    std::vector<std::pair<std::uint32_t, std::string>> tags;
    // -1 means that no pixels were offered.
    std::int64_t pixelBytes = -1;
    // Any value but 0 makes the client refuse the pixels, and the same value has to appear in the
    // error text.
    std::int32_t refusePixels = 0;
    int newDataSets = 0, sends = 0;
    std::int32_t SetTagValue(std::string_view text, std::uint32_t tag, std::int16_t number) override {
        // Checked on every call, so each test here also proves that no attribute is sent with
        // another number.
        EXPECT_EQ(number, 0);
        tags.emplace_back(tag, std::string(text));
        return 0;
    }
    std::int32_t SetImageData(const std::uint8_t*, std::int64_t bytes, std::int32_t, std::int32_t,
                              std::int16_t) override {
        pixelBytes = bytes;
        return refusePixels;
    }
    std::int32_t NewDataSet() override { return ++newDataSets, 0; }
    std::int32_t Send(std::int16_t) override { return ++sends, 0; }
    std::vector<std::string> Values(std::uint32_t tag) const {
        std::vector<std::string> v;
        for (const auto& [t, text] : tags)
            if (t == tag) v.push_back(text);
        return v;
    }
};

TEST(StorageDataSet, SendsTheShownExaminationWithItsCommentAndInversion) {
    DicomStation s;
    s.AddExam("0012025030814100000");
    // Spaces and a line break surround the text to show that the comment is trimmed at both ends.
    s.files.env().reportText = [](const examstore::ExamRecord&) { return "  Report text \r\n"; };
    KeptClient client;
    ASSERT_EQ(s.files.CreateDICOM_Storage_Tobe(&client, true), 1);
    EXPECT_EQ(client.newDataSets, 1);
    EXPECT_EQ(client.sends, 1);
    EXPECT_EQ(client.pixelBytes, 2048 * 2048 * 2);
    EXPECT_EQ(client.Values(0x00204000), std::vector<std::string>{"Report text"});
    EXPECT_EQ(client.Values(0x00280004), std::vector<std::string>{"MONOCHROME2"});
    EXPECT_EQ(client.Values(0x00100010), std::vector<std::string>{"Petrov^Ivan^Ilyich"});

    // Settings changed between two calls take effect in the second without a new station.
    s.Set("DICOM", "StorageCSUInverse", "1");
    s.Set("DICOM", "ImageCommentType", "1");
    KeptClient inverted;
    ASSERT_EQ(s.files.CreateDICOM_Storage_Tobe(&inverted, true), 1);
    // The inversion is set as a second value over the first, so the order matters: the later
    // MONOCHROME1 is the one that counts.
    EXPECT_EQ(inverted.Values(0x00280004), (std::vector<std::string>{"MONOCHROME2", "MONOCHROME1"}));
    // With this comment type the examination's region and projection take the place of the report.
    EXPECT_EQ(inverted.Values(0x00204000), std::vector<std::string>{"Грудная клетка / Прямая"});
    // A file of the same examination still carries the report.
    ASSERT_EQ(s.files.CreateDICOM_File((s.dir / "a.dcm").string(), 0), 1);
    EXPECT_EQ(testkit::DumpDicom((s.dir / "a.dcm").string()).Value("0020,4000"), "Report text");
    // The file holds one value for the tag, the later one, since the inversion setting reaches
    // files as well.
    EXPECT_EQ(testkit::DumpDicom((s.dir / "a.dcm").string()).Value("0028,0004"), "MONOCHROME1");
}

TEST(StorageDataSet, NothingIsSentWithoutStorageImageOrAcceptedPixels) {
    DicomStation s;
    s.AddExam("0012025030814100000");
    KeptClient client;
    // The switch is looked at before the client is used, so not even a data set is begun. A null
    // client gives the same -1.
    EXPECT_EQ(s.files.CreateDICOM_Storage_Tobe(&client, false), -1);
    EXPECT_EQ(s.boxes.shown().at(0).text, "Error of DICOM Storage SCU, boolStorageCQUUse is False");
    EXPECT_EQ(client.newDataSets, 0);
    EXPECT_EQ(s.files.CreateDICOM_Storage_Tobe(nullptr, true), -1);

    client.refusePixels = 7;
    // Drops the earlier box so that at(0) below is the one from this call.
    s.boxes.Clear();
    EXPECT_EQ(s.files.CreateDICOM_Storage_Tobe(&client, true), -1);
    EXPECT_EQ(client.sends, 0);
    EXPECT_EQ(s.boxes.shown().at(0).text, "Error of DICOM File Set, SetImageData=7");

    fs::remove(s.Work() / "IXO" / "0012025030814100000.ixo");
    KeptClient none;
    // A missing image has its own result, -2, and is noticed before the data set is begun.
    EXPECT_EQ(s.files.CreateDICOM_Storage_Tobe(&none, true), -2);
    EXPECT_EQ(none.newDataSets, 0);
}

}  // namespace
}  // namespace dicom_test
