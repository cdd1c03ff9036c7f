// Checks a screenshot of the game at 720 x 1280 in play mode on the first level, once it has
// settled: the calm dark background, the board's blue nodes, green final node and pale arc in the
// middle, the menu buttons at the upper right and the move display at the upper left. Sample pixels, not a
// reference image, so a driver that shades a little differently still passes.
#include "platform/Screenshot.h"
#include "view/scene/SceneLook.h"

#include <cstdio>
#include <cstdlib>
#include <glm/common.hpp>
#include <string>

namespace
{

constexpr int Width = 720;
constexpr int Height = 1280;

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

std::string Describe(glm::u8vec4 p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// Pixels in [from, to) that pass the test.
template <typename Test>
int CountPixels(const Platform::Image& image, glm::ivec2 from, glm::ivec2 to, Test test)
{
    int count = 0;
    for (int y = from.y; y < to.y; ++y)
    {
        for (int x = from.x; x < to.x; ++x)
            count += test(image.At(x, y)) ? 1 : 0;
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
    const glm::ivec3 background = glm::ivec3(glm::round(glm::vec3(View::Scene::Look::Background) * 255.0f));
    {
        // Below the board, between the decorations: the calm dark background.
        const glm::u8vec4 p = image.At(Width / 2, Height - 60);
        const glm::ivec3 difference = glm::abs(glm::ivec3(p) - background);
        Check(difference.x <= 4 && difference.y <= 4 && difference.z <= 4,
              "the background below the board " + Describe(p));
        const int dark = CountPixels(image, {0, 0}, {Width, Height},
                                     [](glm::u8vec4 q) { return q.r < 60 && q.g < 60 && q.b < 70; });
        Check(dark > Width * Height / 2, "mostly dark (" + std::to_string(dark) + " dark pixels)");
    }
    {
        const glm::ivec2 from{0, Height / 4};
        const glm::ivec2 to{Width, Height * 3 / 4};
        const int blue = CountPixels(image, from, to,
                                     [](glm::u8vec4 q) { return q.b > 150 && q.b > q.r + 40 && q.g > q.r; });
        Check(blue > 3000, "blue nodes on the board (" + std::to_string(blue) + " pixels)");
        const int green = CountPixels(
            image, from, to, [](glm::u8vec4 q) { return q.g > 150 && q.g > q.r + 50 && q.g > q.b + 50; });
        Check(green > 1500, "the green final node (" + std::to_string(green) + " pixels)");
        const int arc =
            CountPixels(image, from, to, [](glm::u8vec4 q) { return q.r > 170 && q.g > 190 && q.b > 180; });
        Check(arc > 1500, "a pale arc (" + std::to_string(arc) + " pixels)");
    }
    {
        // The menu's level select button at the upper right and the restart button beside it.
        const int buttons = CountPixels(image, {Width / 2, 0}, {Width, Height / 8},
                                        [](glm::u8vec4 q) { return q.b > 110 && q.b > q.r + 50; });
        Check(buttons > 12000,
              "two blue buttons at the upper right (" + std::to_string(buttons) + " pixels)");
        // The move display at the upper left: its panel and its bright count.
        const int count = CountPixels(image, {0, 0}, {Width / 2, Height / 8},
                                      [](glm::u8vec4 q) { return q.r > 220 && q.g > 220 && q.b > 220; });
        Check(count > 300, "the move count at the upper left (" + std::to_string(count) + " bright pixels)");
    }
    return failures == 0 ? 0 : 1;
}
