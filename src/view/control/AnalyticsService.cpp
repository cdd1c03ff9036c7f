/*
 * Builds the parameter list that goes with the LevelCompleteEvent name.
 */
#include "view/control/AnalyticsService.h"

#include <utility>

namespace View::Control
{

AnalyticsParameters LevelCompleteParameters(std::string levelName, std::int64_t moves,
                                            std::int64_t movesBestScore, double timeElapsed,
                                            std::int64_t winCount)
{
    AnalyticsParameters parameters;
    parameters.reserve(5);
    // The order of these calls is the order in which the parameters are sent, and each argument's
    // type picks the variant's alternative: text, integer or double.
    parameters.push_back({"level.name", std::move(levelName)});
    parameters.push_back({"level.moves", moves});
    parameters.push_back({"level.movesBestScore", movesBestScore});
    parameters.push_back({"level.timeElapsed", timeElapsed});
    parameters.push_back({"level.winCount", winCount});
    return parameters;
}

} // namespace View::Control
