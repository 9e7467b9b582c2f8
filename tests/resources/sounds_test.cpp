// The two wave sounds: RIFF WAVE images in mono 8-bit PCM at their rates and lengths, which
// start and end on the silent level and never touch the limits of the sample range.
#include "resource_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

struct SoundCase {
    const char* name;
    std::uint32_t rate;
    std::uint32_t dataLength;
    std::size_t fileSize;
};

struct Chunk {
    std::size_t at = 0, size = 0;
};

// The walk starts at 12, past the RIFF tag, the size field and the WAVE tag. A step covers the
// 8-byte chunk header plus the payload rounded up to even, so 1195 bytes advance it by 8 + 1196.
// An absent chunk gives offset 0 and size 0, so callers test the size before they read at the
// offset.
Chunk findChunk(const std::vector<BYTE>& b, const char* id)
{
    for (std::size_t at = 12; at + 8 <= b.size(); at += 8 + ((restest::readDword(b, at + 4) + 1) & ~1u))
        if (std::memcmp(&b[at], id, 4) == 0)
            return {at + 8, restest::readDword(b, at + 4)};
    return {};
}

class Sound : public ::testing::TestWithParam<SoundCase> { };

TEST_P(Sound, IsMonoEightBitPcmOfItsLength)
{
    const SoundCase& c = GetParam();
    std::vector<BYTE> b = restest::resourceBytes(c.name, "WAVE");
    ASSERT_EQ(b.size(), c.fileSize);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(restest::readDword(b, 4), b.size() - 8);
    EXPECT_EQ(std::memcmp(&b[8], "WAVE", 4), 0);
    Chunk fmt = findChunk(b, "fmt ");
    // An absent chunk has size 0 and stops the test here, before the RIFF header could be read as
    // format fields.
    ASSERT_GE(fmt.size, 16u);
    EXPECT_EQ(restest::readWord(b, fmt.at), 1u) << "PCM";
    EXPECT_EQ(restest::readWord(b, fmt.at + 2), 1u) << "channels";
    EXPECT_EQ(restest::readDword(b, fmt.at + 4), c.rate);
    EXPECT_EQ(restest::readDword(b, fmt.at + 8), c.rate) << "bytes per second";
    EXPECT_EQ(restest::readWord(b, fmt.at + 12), 1u) << "block align";
    EXPECT_EQ(restest::readWord(b, fmt.at + 14), 8u) << "bits";
    Chunk data = findChunk(b, "data");
    ASSERT_EQ(data.size, c.dataLength);
    // Checked before the iterators are formed, so that the sample range lies inside the vector.
    ASSERT_LE(data.at + data.size, b.size());
    auto first = b.begin() + data.at, last = first + data.size;
    // Samples of 8 bits are unsigned, with silence at 128 in the middle of 0 to 255.
    EXPECT_EQ(*first, 128) << "starts silent";
    EXPECT_EQ(*(last - 1), 128) << "ends silent";
    auto [low, high] = std::minmax_element(first, last);
    EXPECT_GT(*low, 0) << "no clipping";
    EXPECT_LT(*high, 255) << "no clipping";
    EXPECT_GT(*high - *low, 100) << "audible";
}

INSTANTIATE_TEST_SUITE_P(Waves, Sound,
                         ::testing::Values(SoundCase{"Sound00", 22050, 16918, 16976},
                                           SoundCase{"Sound01", 11025, 1195, 1248}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
