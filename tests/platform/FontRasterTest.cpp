/*
 * Checks how text bytes become code points and how FontRaster draws text into an RGBA image. The
 * drawing test opens the text cache's default font and measures where the ink lies, through the
 * alpha channel. Its limits are loose ranges rather than exact pixels, so they do not pin down one
 * font's glyph shapes.
 */
#include "platform/FontRaster.h"

#include "platform/TextCache.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Platform::FontRaster;
using Platform::TextImage;

std::unique_ptr<FontRaster> OpenFont()
{
    std::string error;
    // Open reports failure through a null pointer and the error text. The expectation below does
    // not stop the test, so the caller must check the pointer before using it.
    auto font = FontRaster::Open(Platform::TextCache::DefaultFontPath(), error);
    EXPECT_NE(font, nullptr) << error;
    return font;
}

// The columns that hold any ink in rows [top, bottom).
std::pair<int, int> InkColumns(const TextImage& image, int top, int bottom)
{
    // The limits start crossed over, so rows without ink give {Width, -1}.
    int first = image.Width;
    int last = -1;
    for (int y = top; y < bottom; ++y)
    {
        for (int x = 0; x < image.Width; ++x)
        {
            // The fourth byte of each pixel is its alpha; coverage of 64 or less, such as the
            // faint rim of a glyph, does not count as ink.
            if (image.Rgba[static_cast<std::size_t>((y * image.Width + x) * 4 + 3)] > 64)
            {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

} // namespace

// Text bytes become code points; each byte that is not UTF-8 becomes U+FFFD, and reading goes on.
TEST(FontRaster, DecodesUtf8AndReplacesWhatIsBroken)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<char32_t> expected;
    };
    // Each byte of a broken sequence is replaced on its own: E2 82 before z gives two U+FFFD, and
    // z is still read. C0 AF is a two-byte spelling of the slash, ED A0 80 would be U+D800, and F4
    // 90 80 80 would be U+110000.
    const Case cases[] = {
        {"plain ASCII", "Ab", {U'A', U'b'}},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82", {0xE9, 0x20AC, 0x1F642}},
        {"a lone continuation byte", "a\x80z", {U'a', 0xFFFD, U'z'}},
        {"a sequence cut short at the end", "a\xE2\x82", {U'a', 0xFFFD, 0xFFFD}},
        {"a sequence cut short by ASCII", "\xE2\x82z", {0xFFFD, 0xFFFD, U'z'}},
        {"an overlong form", "\xC0\xAF!", {0xFFFD, 0xFFFD, U'!'}},
        {"a surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"a byte that starts nothing", "\xFF", {0xFFFD}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Platform::DecodeUtf8(c.text), c.expected) << c.what;
    }
}

// White glyphs with coverage as alpha; lines one under the other, the shorter ones placed by the
// alignment; empty text and a missing font give nothing.
TEST(FontRaster, DrawsLinesWhereTheAlignmentPutsThem)
{
    const auto font = OpenFont();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->Render("", 32).Rgba.empty());

    const TextImage one = font->Render("Tarvex", 32);
    ASSERT_GT(one.Width, 60);
    EXPECT_GE(one.Height, 32);
    EXPECT_LE(one.Height, 48);
    ASSERT_EQ(one.Rgba.size(), static_cast<std::size_t>(one.Width * one.Height * 4));
    // Colour is white even at the corner pixel; only alpha tells ink from background.
    EXPECT_EQ(one.Rgba[0], 255);
    EXPECT_GT(InkColumns(one, 0, one.Height).second, 0) << "the text has ink";
    EXPECT_GT(font->Render("Tarvex", 64).Width, one.Width * 3 / 2) << "a larger size is wider";

    const TextImage left = font->Render("Long line\nab", 32, FontRaster::Alignment::Left);
    const TextImage right = font->Render("Long line\nab", 32, FontRaster::Alignment::Right);
    const TextImage centre = font->Render("Long line\nab", 32, FontRaster::Alignment::Centre);
    EXPECT_GT(left.Height, one.Height * 3 / 2) << "two lines are taller than one";
    EXPECT_EQ(left.Width, right.Width);
    // The second line begins about halfway down. Two more rows keep clear of the first line, whose
    // g reaches below the baseline.
    const int secondTop = left.Height / 2 + 2;
    const auto [leftFirst, leftLast] = InkColumns(left, secondTop, left.Height);
    const auto [rightFirst, rightLast] = InkColumns(right, secondTop, right.Height);
    const auto [centreFirst, centreLast] = InkColumns(centre, secondTop, centre.Height);
    // Six pixels allow for the blank margin beside a glyph.
    EXPECT_LT(leftFirst, 6);
    EXPECT_GT(rightLast, right.Width - 6);
    EXPECT_GT(centreFirst, leftFirst + 10);
    EXPECT_LT(centreLast, rightLast - 10);

    std::string error;
    EXPECT_EQ(FontRaster::Open("/no/such/font.ttf", error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FontRaster::Open("/etc/hostname", error), nullptr) << "a file that is no font";
}
