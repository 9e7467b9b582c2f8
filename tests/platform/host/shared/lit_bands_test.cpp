// What of a change reaches a window that is black wherever nothing lit was shown: on a
// 24 x 20 picture in bands of 8 rows, the rectangles sent for a change after earlier ones.
#include "host/shared/lit_bands.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace platform::host;
using platform::Surface;

namespace {

struct Lit {
    int x, y;
    std::uint32_t colour; // 0 turns the pixel black again
};

struct Step {
    std::vector<Lit> pixels; // set before the change is presented
    std::vector<RECT> changed;
    std::vector<RECT> sent;
    bool clearedFirst = false; // the window was cleared before the change
};

struct LitCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const LitCase& c, std::ostream* out) { *out << c.name; }

const RECT whole{0, 0, 24, 20};

class LitBandsTest : public testing::TestWithParam<LitCase> { };

TEST_P(LitBandsTest, SendsWhatIsLitOrWasShownLit)
{
    Surface picture = Surface::makeColour(24, 20);
    LitBands bands;
    int number = 0;
    for (const Step& step : GetParam().steps) {
        if (step.clearedFirst)
            bands.clear();
        for (const Lit& pixel : step.pixels)
            picture.colour[std::size_t(pixel.y * 24 + pixel.x)] = pixel.colour;
        std::vector<RECT> sent = bands.needed(picture, step.changed);
        ASSERT_EQ(sent.size(), step.sent.size()) << "step " << number;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            const RECT &a = sent[i], &b = step.sent[i];
            EXPECT_TRUE(a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom)
                << "step " << number << " rectangle " << i << ": " << a.left << "," << a.top << "," << a.right << ","
                << a.bottom;
        }
        ++number;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LitBandsTest,
    testing::Values(LitCase{"ABlackPictureSendsNothing", {{{}, {whole}, {}}}},
                    LitCase{"ALitPixelSendsTheColumnsOfItsBand",
                            {{{{5, 9, 0xFFFFFF}, {7, 12, 0x10}}, {whole}, {{5, 8, 8, 16}}}}},
                    // A pixel shown lit and then black again must be covered, though black now.
                    LitCase{"WhatWasShownLitIsSentAgainWhenItGoesBlack",
                            {{{{5, 9, 0xFFFFFF}}, {whole}, {{5, 8, 6, 16}}},
                             {{{5, 9, 0}}, {{0, 8, 24, 16}}, {{5, 8, 6, 16}}},
                             {{}, {{10, 0, 24, 20}}, {}}}},
                    // Bands of the same columns, one under another, go as one rectangle; a change is
                    // cut to the rectangle it was asked for.
                    LitCase{"BandsOfTheSameColumnsJoin",
                            {{{{2, 1, 0x1}, {20, 1, 0x1}, {2, 9, 0x1}, {20, 9, 0x1}, {2, 17, 0x1}, {20, 17, 0x1}},
                              {whole},
                              {{2, 0, 21, 20}}},
                             {{}, {{4, 0, 8, 12}}, {{4, 0, 8, 12}}},
                             {{}, {{22, 0, 24, 20}}, {}}}},
                    // A small change goes as it came; a large one as one box when lit for the most
                    // part, as its bands when mostly black. (An eighth of the picture is 60 pixels.)
                    LitCase{"ASmallChangeGoesAsItCame", {{{{5, 9, 0x1}}, {{4, 8, 10, 12}}, {{4, 8, 10, 12}}}}},
                    LitCase{"AMostlyLitChangeGoesAsOneBox",
                            {{{{2, 1, 0x1}, {20, 1, 0x1}, {3, 9, 0x1}, {19, 9, 0x1}}, {whole}, {{2, 0, 21, 16}}}}},
                    LitCase{"AMostlyBlackChangeGoesAsItsBands",
                            {{{{2, 1, 0x1}, {20, 17, 0x1}}, {whole}, {{2, 0, 3, 8}, {20, 16, 21, 20}}}}},
                    LitCase{"AfterAClearOnlyWhatIsLitIsSent",
                            {{{{3, 3, 0x1}, {15, 3, 0x1}}, {whole}, {{3, 0, 16, 8}}},
                             {{{15, 3, 0}}, {whole}, {{3, 0, 4, 8}}, true}}}),
    [](const testing::TestParamInfo<LitCase>& info) { return std::string(info.param.name); });

} // namespace
