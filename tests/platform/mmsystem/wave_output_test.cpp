// sndPlaySound on images in the layer's own memory: one whose RIFF sizes claim more than its
// block holds is refused, never played past the block's end.
#include "host/headless/headless_backend.h"
#include "platform/kernel.h"
#include "platform/mmsystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A RIFF/WAVE image of 8-bit mono silence whose header claims `claimed` bytes of samples.
std::vector<std::uint8_t> waveClaiming(std::uint32_t samples, std::uint32_t claimed)
{
    std::vector<std::uint8_t> image(44 + samples, 128);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            image[at + i] = std::uint8_t(v >> (8 * i));
    };
    std::memcpy(image.data(), "RIFFxxxxWAVEfmt ", 16);
    put32(4, 36 + claimed);
    put32(16, 16);
    put32(20, 1 | (1 << 16)); // PCM, mono
    put32(24, 11025);
    put32(28, 11025);
    put32(32, 1 | (8 << 16)); // 1 byte a frame, 8 bits
    std::memcpy(image.data() + 36, "data", 4);
    put32(40, claimed);
    return image;
}

struct BlockCase {
    const char* name;
    std::uint32_t samples;
    std::uint32_t claimed;
    std::size_t blockBytes; // 0: the image's own size
    bool plays;
};

void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }

const BlockCase blockCases[] = {
    {"whole", 1000, 1000, 0, true},
    {"block_larger_than_the_image", 1000, 1000, 2000, true},
    {"sizes_past_the_block", 1000, 60000, 0, false},
    {"block_shorter_than_the_header", 1000, 1000, 8, false},
};

class SoundsInBlocks : public testing::TestWithParam<BlockCase> { };

TEST_P(SoundsInBlocks, PlayOnlyWhatFitsTheirBlock)
{
    const BlockCase& c = GetParam();
    platform::host::HeadlessBackend host(platform::host::HeadlessConfig{}, [] {});
    platform::host::setBackend(&host);
    std::vector<std::uint8_t> image = waveClaiming(c.samples, c.claimed);
    std::size_t blockBytes = c.blockBytes ? c.blockBytes : image.size();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(blockBytes));
    ASSERT_TRUE(block);
    auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
    std::memcpy(bytes, image.data(), std::min(blockBytes, image.size()));
    EXPECT_EQ(sndPlaySound(reinterpret_cast<LPCSTR>(bytes), SND_ASYNC | SND_NODEFAULT | SND_MEMORY),
              c.plays ? TRUE : FALSE);
    EXPECT_EQ(host.sounds().played().size(), c.plays ? 1u : 0u);
    GlobalUnlock(block);
    GlobalFree(block);
    platform::host::setBackend(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, SoundsInBlocks, testing::ValuesIn(blockCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
