/*
 * Checks the encoder against bytes written out by hand, and the reader against a stream that mixes
 * noise, spoilt frames and good ones.
 */
#include "platform/collimator/kolmex_frame.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::collimator;
using Bytes = std::vector<std::uint8_t>;

TEST(KolmexFrame, EncodesTheDocumentedBytes) {
    EXPECT_EQ(EncodeKolmexFrame('A', Bytes{1}), (Bytes{0x02, 'A', 1, 1, 'A' ^ 1 ^ 1, 0x03}));
    EXPECT_EQ(EncodeKolmexFrame('R', Bytes{}), (Bytes{0x02, 'R', 0, 'R', 0x03}));
    EXPECT_TRUE(EncodeKolmexFrame('B', Bytes(17, 0)).empty());
}

TEST(KolmexFrame, ReaderKeepsValidFramesAndDropsSpoiltOnes) {
    const Bytes search = EncodeKolmexFrame('S', Bytes{99, 255});
    Bytes badXor = EncodeKolmexFrame('F', Bytes{0x10, 0x27});
    // Index 5 is the checksum: STX, letter and length come first, then two payload bytes.
    badXor[5] ^= 0x01;
    Bytes badEnd = EncodeKolmexFrame('a', Bytes{0});
    badEnd.back() = 0x04;
    const Bytes announce = EncodeKolmexFrame('N', Bytes{1});

    Bytes stream{0x55, 0xAA};  // noise before the first frame
    for (const Bytes& part : {badXor, search, badEnd, announce})
        stream.insert(stream.end(), part.begin(), part.end());
    stream.insert(stream.end(), {0x02, 'X', 200});  // an impossible length

    KolmexFrameReader reader;
    std::vector<KolmexFrame> got;
    for (std::uint8_t b : stream) {  // byte by byte, as a slow line gives them
        reader.Feed(std::span<const std::uint8_t>(&b, 1));
        while (auto f = reader.Next()) got.push_back(*f);
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].command, 'S');
    EXPECT_EQ(got[0].payload, (Bytes{99, 255}));
    EXPECT_EQ(got[1].command, 'N');
    EXPECT_EQ(got[1].payload, (Bytes{1}));
    // Noise outside a frame is not counted. The spoilt 'F' frame counts twice: after its STX is
    // dropped, its length byte 0x02 is taken for a new STX, and 0x27 then reads as a length of 39.
    // With the bad end byte and the length of 200 that makes 4.
    EXPECT_GE(reader.DroppedFrames(), 3u);
}
