#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace View::Control
{

// A value of an analytics event: a text, a 64-bit integer or a double.
using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter
{
    std::string Name;
    AnalyticsValue Value;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// An event's parameters, in the order they are sent.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// The analytics service as the game sees it: it takes custom events, each a name and its
// parameters, and never answers. Called on the main thread; sending never waits for the service.
class AnalyticsService
{
public:
    virtual ~AnalyticsService() = default;

    virtual void CustomEvent(std::string name, AnalyticsParameters parameters) = 0;

protected:
    AnalyticsService() = default;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;
};

// The event of a completed level, with its parameters in their order: the level's name, the moves
// of the play that won it, the level's best score, the time spent on it in seconds and its wins.
inline constexpr std::string_view LevelCompleteEvent = "tarvex.level.complete";

AnalyticsParameters LevelCompleteParameters(std::string levelName, std::int64_t moves,
                                            std::int64_t movesBestScore, double timeElapsed,
                                            std::int64_t winCount);

} // namespace View::Control
