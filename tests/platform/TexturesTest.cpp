#include "platform/Textures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Platform
{
namespace
{

struct Rgba
{
    int Shade = 0; // red channel: 255 on the white body, dark on the rim
    int Alpha = 0;
};

Rgba At(const std::vector<std::uint8_t>& pixels, int x, int y)
{
    const auto index = (static_cast<std::size_t>(y) * Textures::Size + static_cast<std::size_t>(x)) * 4;
    return {pixels[index], pixels[index + 3]};
}

TEST(TexturesTest, EveryNamedImageIsDrawnAndOthersAreNot)
{
    for (const char* name : {"Circle", "SoftCircle", "Ring", "White", "Cursor", "CursorHot", "CursorHand"})
    {
        EXPECT_TRUE(Textures::Knows(name)) << name;
        EXPECT_EQ(Textures::Pixels(name).size(),
                  static_cast<std::size_t>(Textures::Size * Textures::Size * 4))
            << name;
    }
    EXPECT_FALSE(Textures::Knows("Hand"));
    EXPECT_TRUE(Textures::Pixels("").empty());
}

TEST(TexturesTest, TheHandPointsUpWithItsFingertipWhereItSays)
{
    const std::vector<std::uint8_t> hand = Textures::Pixels("CursorHand");
    const Textures::Pixel tip = Textures::HandFingertip;
    int opaque = 0;
    int top = Textures::Size;
    for (int y = 0; y < Textures::Size; ++y)
    {
        for (int x = 0; x < Textures::Size; ++x)
        {
            if (At(hand, x, y).Alpha < 128)
                continue;
            ++opaque;
            top = std::min(top, y);
            // Above the folded fingers there is only the index finger.
            if (y < 21)
            {
                EXPECT_LE(std::abs(x - tip.X), 7) << "at " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(top, tip.Y) << "the fingertip is the highest point";
    EXPECT_GT(At(hand, tip.X, tip.Y).Alpha, 200);
    // A hand-sized silhouette, not a speck or a block.
    EXPECT_GT(opaque, Textures::Size * Textures::Size / 4);
    EXPECT_LT(opaque, Textures::Size * Textures::Size * 2 / 3);
    // White inside, a dark rim, so it shows on light and dark boards alike.
    EXPECT_EQ(At(hand, tip.X, 16).Shade, 255);
    EXPECT_EQ(At(hand, 40, 52).Shade, 255) << "the palm";
    const Rgba side = At(hand, tip.X - 5, 16);
    EXPECT_GT(side.Alpha, 200);
    EXPECT_LT(side.Shade, 100);
}

} // namespace
} // namespace Platform
