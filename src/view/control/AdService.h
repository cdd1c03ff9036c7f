#pragma once

#include "engine/Event.h"

#include <functional>
#include <string>
#include <string_view>

namespace View::Control
{

// How a shown advertisement ended. The values are those the ad service reports.
enum class ShowResult : int
{
    Failed = 0,   // not ready, or it could not be shown
    Skipped = 1,  // closed before its end
    Finished = 2, // watched to the end
};

// The advertisement service as the game sees it: the level list starts it with the game's
// identifier and shows the rewarded video (and, when the scene asks, an interstitial one) through
// it. Every call is made, and every result reported, on the main thread.
class AdService
{
public:
    // The rewarded placement's name.
    static constexpr std::string_view RewardedPlacement = "rewardedVideo";

    using ShowCallback = std::function<void(ShowResult)>;

    virtual ~AdService() = default;

    // Starts the service for the game with this identifier (issued by the ad service). In test mode
    // it shows test advertisements.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // Whether an advertisement can be shown now: for the default placement, or a named one.
    virtual bool IsReady() const = 0;
    virtual bool IsReady(std::string_view placementId) const = 0;
    // Shows the default placement; its result goes nowhere.
    virtual void Show() = 0;
    // Shows a named placement and reports how it ended, once. A placement that is not ready, or that
    // cannot be shown, reports Failed at once.
    virtual void Show(std::string_view placementId, ShowCallback callback) = 0;

    // An advertisement covers the game: board input and the level list's pan and tap are off while
    // this holds.
    virtual bool IsShowing() const = 0;
    // Raised with true when an advertisement comes up and with false when it has gone.
    Engine::Event<bool> ShowingChanged;

protected:
    AdService() = default;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;
};

// What the level list writes to the log when a rewarded video ends.
constexpr std::string_view ShowResultMessage(ShowResult result)
{
    switch (result)
    {
    case ShowResult::Failed:
        return "the ad failed to be shown";
    case ShowResult::Skipped:
        return "the ad was skipped before reaching the end";
    case ShowResult::Finished:
        return "the ad was successfully shown";
    }
    return "the ad failed to be shown";
}

// What the level list writes when the scene asks for an interstitial video and none is ready.
inline constexpr std::string_view InterstitialNotReadyMessage =
    "Interstitial ad not ready at the moment! Please try again later!";

// The preference key that unlocks the level list for good, and its value once a rewarded video
// was watched to the end.
inline constexpr std::string_view RewardVideoKey = "RewardVideoC";
inline constexpr int RewardVideoWatched = 2;

} // namespace View::Control
