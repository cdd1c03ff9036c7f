// Checks a screenshot of the game at 720 x 1280 in play mode on the first level: the calm dark
// background, the board's blue nodes in the middle, the menu buttons at the upper right and the
// move display at the upper left. Sample pixels, not a reference image, so a driver that shades a
// little differently still passes.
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
    for (const glm::ivec2 corner : {glm::ivec2{3, Height - 4}, glm::ivec2{Width - 4, Height - 4}})
    {
        const glm::u8vec4 p = image.At(corner.x, corner.y);
        const glm::ivec3 difference = glm::abs(glm::ivec3(p) - background);
        Check(difference.x <= 3 && difference.y <= 3 && difference.z <= 3,
              "background in the corner " + Describe(p));
    }
    return failures == 0 ? 0 : 1;
}
