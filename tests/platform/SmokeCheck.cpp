// Checks a screenshot of the demo scene at 720 x 1280: the background, the nodes, arcs and fields
// where the scene puts them, in their colours, and the text. Sample pixels, not a reference image,
// so a driver that shades a little differently still passes.
#include "app/DemoScene.h"
#include "platform/Screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <glm/common.hpp>
#include <string>

namespace
{

using namespace App::DemoScene;

constexpr int Width = 720;
constexpr int Height = 1280;
constexpr float PixelsPerUnit = Height / (2.0f * CameraSize);

int failures = 0;

void Check(bool ok, const std::string& what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok)
    {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        ++failures;
    }
}

glm::ivec2 PixelOf(glm::vec2 world)
{
    const glm::vec2 offset = (world - glm::vec2(CameraPosition)) * PixelsPerUnit;
    return {static_cast<int>(Width / 2.0f + offset.x), static_cast<int>(Height / 2.0f - offset.y)};
}

std::string Describe(glm::u8vec4 p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

int CountPixels(const Platform::Image& image, glm::ivec2 from, glm::ivec2 to, int level)
{
    int count = 0;
    for (int y = from.y; y < to.y; ++y)
    {
        for (int x = from.x; x < to.x; ++x)
        {
            const glm::u8vec4 p = image.At(x, y);
            count += p.r > level && p.g > level && p.b > level ? 1 : 0;
        }
    }
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s screenshot.png\n", argv[0]);
        return 2;
    }
    const Platform::Image image = Platform::ReadPng(argv[1]);
    if (image.Size != glm::ivec2(Width, Height))
    {
        std::fprintf(stderr, "FAILED: expected a %d x %d image, got %d x %d\n", Width, Height, image.Size.x,
                     image.Size.y);
        return 1;
    }
    const glm::ivec3 background = glm::ivec3(glm::round(glm::vec3(Background) * 255.0f));
    for (const glm::ivec2 corner : {glm::ivec2{3, 3}, glm::ivec2{Width - 4, 3}, glm::ivec2{3, Height - 4},
                                    glm::ivec2{Width - 4, Height - 4}})
    {
        const glm::u8vec4 p = image.At(corner.x, corner.y);
        const glm::ivec3 difference = glm::abs(glm::ivec3(p) - background);
        Check(difference.x <= 3 && difference.y <= 3 && difference.z <= 3,
              "background in the corner " + Describe(p));
    }
    for (const glm::vec2 node : IslandNodes)
    {
        const glm::ivec2 at = PixelOf(node);
        const glm::u8vec4 p = image.At(at.x, at.y);
        Check(p.r > 150 && p.r > p.g + 40 && p.g > p.b + 20,
              "an orange node at its grid point " + Describe(p));
        // Round: well outside its radius, diagonally, nothing orange.
        const glm::ivec2 off = PixelOf(node + glm::vec2{NodeSize * 0.62f, NodeSize * 0.62f});
        const glm::u8vec4 q = image.At(off.x, off.y);
        Check(!(q.r > 150 && q.r > q.g + 40), "the node is round, not square " + Describe(q));
    }
    {
        const glm::ivec2 at = PixelOf(FinalNode);
        const glm::u8vec4 p = image.At(at.x, at.y);
        Check(p.g > p.r + 50 && p.b > p.r + 50, "the final node in cyan " + Describe(p));
    }
    {
        const glm::ivec2 at = PixelOf((IslandNodes[0] + IslandNodes[1]) * 0.5f);
        const glm::u8vec4 p = image.At(at.x, at.y);
        Check(p.r > 150 && p.g > 150 && p.b > 130, "a light arc between the lower nodes " + Describe(p));
    }
    {
        const glm::ivec2 at = PixelOf((IslandNodes[1] + IslandNodes[3]) * 0.5f);
        const glm::u8vec4 p = image.At(at.x, at.y);
        Check(p.b > background.z + 25 && p.b > p.r + 20 && p.b < 200,
              "a see-through field on the right column " + Describe(p));
    }
    {
        const glm::ivec2 from = PixelOf(TitlePosition + glm::vec2{-3.0f, 0.8f});
        const glm::ivec2 to = PixelOf(TitlePosition + glm::vec2{3.0f, -0.8f});
        const int bright = CountPixels(image, from, to, 230);
        Check(bright > 1500, "the title in white (" + std::to_string(bright) + " bright pixels)");
        const int elsewhere =
            CountPixels(image, {0, PixelOf({0.0f, 7.5f}).y}, {Width, PixelOf({0.0f, 6.5f}).y}, 230);
        Check(elsewhere == 0, "nothing white above the board (" + std::to_string(elsewhere) + ")");
    }
    {
        const int hint = CountPixels(image, {0, Height * 9 / 10}, {Width, Height * 96 / 100}, 150);
        Check(hint > 200, "the hint on the screen (" + std::to_string(hint) + " light pixels)");
    }
    return failures == 0 ? 0 : 1;
}
