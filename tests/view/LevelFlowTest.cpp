// The level flow around the level list: the reward gate in front of list mode (and its survival
// across a restart of the game on the same data folder), the advertisement results, wins moving on
// to the next level with its analytics line, restarts, the menu's turn holding play mode back, the
// translation of the scene's labels, and levels whose board cannot be built.
#include "FlowScene.h"
#include "LevelStoreFolder.h"
#include "core/game/GameBoard.h"
#include "engine/LogCapture.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/TapRecognizer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace
{

using FlowTest::FlowGame;
using FlowTest::PackText;
using View::Control::ShowResult;

// Gives a pack of simple levels numbered from 0, so a level's index is also the number the tests
// use for it. A count of 0 gives an empty pack.
std::vector<Core::Game::Level> Squares(int count)
{
    std::vector<Core::Game::Level> levels;
    for (int i = 0; i < count; ++i)
        levels.push_back(FlowTest::Square(i));
    return levels;
}

// Counts the info lines with this text, so a test can demand that a message appears exactly once.
std::size_t Infos(const Engine::LogCapture& log, const std::string& text)
{
    return log.Count(Engine::LogLevel::Info, text);
}

TEST(LevelFlow, TheOfferPanelStandsBeforeTheListUntilAVideoIsWatchedToTheEndAlsoAfterARestart)
{
    // Declared before the games, so the folder outlives them. The inner block ends the first game
    // before the second opens the same data.
    Testing::LevelStoreFolder folder(PackText(Squares(4), 1));
    Engine::LogCapture log;
    {
        FlowGame game(folder.Path());
        game.Run(1.0f);
        EXPECT_EQ(game.nav->WiredButtons(), 7u);
        // Level 1 is the one the pack starts on, so its board is the one whose input must go off
        // and on.
        auto* input = game.scroll->LevelObject(1)->GetComponent<View::Control::BoardInput>();
        ASSERT_TRUE(input->Enabled());

        // A fresh install: the level select button shows the offer panel, which turns the board's
        // input off, and nothing else.
        game.Press(*game.levelSelect);
        game.world.Advance(FlowTest::Frame);
        EXPECT_TRUE(game.seeTips->ActiveSelf());
        EXPECT_FALSE(game.scroll->ScrollEnabled());
        EXPECT_EQ(game.scroll->HookedLevel(), 1);
        // The board lies behind the panel and must not react while the offer is open, although its
        // level stays hooked.
        EXPECT_FALSE(input->Enabled());
        EXPECT_TRUE(game.scroll->InputBlocked());

        // Declined: the panel goes, the input comes back, nothing is stored.
        game.Press(*game.seeNo);
        game.world.Advance(FlowTest::Frame);
        EXPECT_FALSE(game.seeTips->ActiveSelf());
        EXPECT_TRUE(input->Enabled());
        // Declining must leave no trace in the preferences, or the gate might open without a
        // video.
        EXPECT_FALSE(game.preferences.HasKey("RewardVideoC"));
        EXPECT_FALSE(game.ads->IsShowing());

        // Accepted: the panel goes and the video runs; the input stays off while it shows.
        game.Run(0.6f); // the level select button's motion
        game.Press(*game.levelSelect);
        game.Run(0.6f);
        ASSERT_TRUE(game.seeTips->ActiveSelf());
        game.Press(*game.seeOk);
        game.world.Advance(FlowTest::Frame);
        EXPECT_FALSE(game.seeTips->ActiveSelf());
        ASSERT_TRUE(game.ads->IsShowing());
        game.world.Advance(FlowTest::Frame);
        EXPECT_FALSE(input->Enabled());
        game.Run(FlowGame::VideoLength + 0.2f);
        EXPECT_FALSE(game.ads->IsShowing());
        EXPECT_EQ(Infos(log, "the ad was successfully shown"), 1u);
        // The stored value is what unlocks the list. It is written when the video ends, and the
        // second game below depends on it.
        EXPECT_EQ(game.preferences.GetInt("RewardVideoC"), 2);
        EXPECT_TRUE(input->Enabled());

        game.Run(0.6f);
        game.Press(*game.levelSelect);
        game.world.Advance(FlowTest::Frame);
        // The same button now opens the list directly, with no offer in between.
        EXPECT_TRUE(game.scroll->ScrollEnabled());
        EXPECT_FALSE(game.seeTips->ActiveSelf());
    }
    // The game started again on the same data folder: a new world, new stores.
    FlowGame again(folder.Path());
    again.Run(1.0f);
    EXPECT_EQ(again.scroll->SelectedLevel(), 1);
    // Only the saved preference can open the list here, as this game has shown no video.
    again.scroll->EnableScroll();
    EXPECT_TRUE(again.scroll->ScrollEnabled());
    EXPECT_FALSE(again.seeTips->ActiveSelf());
}

TEST(LevelFlow, ASkippedOrMissingVideoLeavesTheListLocked)
{
    Testing::LevelStoreFolder folder(PackText(Squares(2)));
    Engine::LogCapture log;
    {
        FlowGame game(folder.Path());
        game.Run(0.5f);
        // The scroll's methods are called directly, without the buttons and their motion. The list
        // is locked, so this call shows the offer, and SeeOk accepts it.
        game.scroll->EnableScroll();
        game.scroll->SeeOk();
        ASSERT_TRUE(game.ads->IsShowing());
        game.Run(0.3f);
        // Closing the video early counts as skipped: nothing is stored, and the next try meets the
        // offer again.
        game.ads->Close();
        EXPECT_EQ(Infos(log, "the ad was skipped before reaching the end"), 1u);
        EXPECT_FALSE(game.preferences.HasKey("RewardVideoC"));
        game.scroll->EnableScroll();
        EXPECT_TRUE(game.seeTips->ActiveSelf());
        EXPECT_FALSE(game.scroll->ScrollEnabled());
    }
    // An ad service without a game identifier is never ready: SeeOk only hides the panel.
    log.Clear();
    FlowGame game(folder.Path(), "");
    game.Run(0.5f);
    game.scroll->EnableScroll();
    game.scroll->SeeOk();
    EXPECT_FALSE(game.seeTips->ActiveSelf());
    EXPECT_FALSE(game.ads->IsShowing());
    game.Run(0.5f);
    // No line about an ad may appear, because a video that never started has no result to report.
    for (const Engine::LogEntry& entry : log.Entries())
        EXPECT_EQ(entry.Text.find("the ad"), std::string::npos) << entry.Text;
    EXPECT_FALSE(game.preferences.HasKey("RewardVideoC"));
}

// Hands each result straight to the handler, so no video has to run.
TEST(LevelFlow, ShowResultsAreLoggedAndOnlyAFinishedVideoUnlocks)
{
    struct Case
    {
        ShowResult result;
        const char* message;
        bool unlocks;
    };
    const Case cases[] = {
        {ShowResult::Failed, "the ad failed to be shown", false},
        {ShowResult::Skipped, "the ad was skipped before reaching the end", false},
        {ShowResult::Finished, "the ad was successfully shown", true},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own folder, so an unlock stored by one cannot reach another.
        Testing::LevelStoreFolder folder(PackText(Squares(2)));
        FlowGame game(folder.Path());
        Engine::LogCapture log;
        game.scroll->HandleShowResult(c.result);
        EXPECT_EQ(Infos(log, c.message), 1u) << c.message;
        // Compares two truth values: the stored value must be 2 exactly when the case unlocks.
        EXPECT_EQ(game.preferences.GetInt("RewardVideoC") == 2, c.unlocks) << c.message;
    }
}

TEST(LevelFlow, AnInterstitialShowsWhenReadyAndSaysSoWhenNot)
{
    Testing::LevelStoreFolder folder(PackText(Squares(2)));
    FlowGame game(folder.Path(), "");
    Engine::LogCapture log;
    game.scroll->ShowInterstitialAd();
    EXPECT_EQ(Infos(log, "Interstitial ad not ready at the moment! Please try again later!"), 1u);

    FlowGame ready(folder.Path());
    // The ad service needs some time before it is ready to show anything.
    ready.Run(0.5f);
    ready.scroll->ShowInterstitialAd();
    EXPECT_TRUE(ready.ads->IsShowing());
    EXPECT_TRUE(ready.scroll->InputBlocked());
}

TEST(LevelFlow, WhileAVideoShowsTheListTakesNoPanOrTap)
{
    Testing::LevelStoreFolder folder(PackText(Squares(4), 1));
    FlowGame game(folder.Path());
    // Unlocking first makes sure that the reward gate does not keep the list from opening.
    game.Unlock();
    game.EnterList();
    game.scroll->ShowInterstitialAd();
    ASSERT_TRUE(game.ads->IsShowing());
    // The video's panel takes the presses itself; the list ignores what the recognizers report.
    const float height = game.scroll->ListHeight();
    game.scroll->OnPan(Engine::Pan{{360.0f, 900.0f}, {0.0f, 300.0f}});
    // An unchanged height alone could also mean that a pan had begun without moving yet, so the
    // panning state is checked as well.
    EXPECT_FLOAT_EQ(game.scroll->ListHeight(), height);
    EXPECT_FALSE(game.scroll->IsPanning());
    game.scroll->OnTap(Engine::Tap{{360.0f, 640.0f}});
    EXPECT_TRUE(game.scroll->ScrollEnabled());
    game.Run(FlowGame::VideoLength + 0.2f);
    ASSERT_FALSE(game.ads->IsShowing());
    const float after = game.scroll->ListHeight();
    game.scroll->OnPan(Engine::Pan{{360.0f, 900.0f}, {0.0f, 300.0f}});
    // The same pan works once the video is over. Its 300 units move the list by 3, but never
    // beyond the top, hence the minimum.
    EXPECT_NEAR(game.scroll->ListHeight(), std::min(after + 3.0f, game.scroll->ListTop()), 1e-4f);
}

TEST(LevelFlow, AWinBuildsTheNextLevelHalfASecondLaterAndSlidesToItAfterOneSecond)
{
    Testing::LevelStoreFolder folder(PackText(Squares(8), 5));
    FlowGame game(folder.Path());
    // Lets the starting board finish its appear wave before it is played.
    game.Run(3.0f);
    ASSERT_TRUE(game.State(5)->HasPuzzle());
    const float centre5 = game.scroll->SlotCentre(5);
    const float centre6 = game.scroll->SlotCentre(6);
    ASSERT_FLOAT_EQ(game.scroll->ListHeight(), centre5);

    // Gives the time of the win, or nothing if the level could not be won. The times below are
    // measured from it.
    const std::optional<double> won = game.WinSelected();
    ASSERT_TRUE(won.has_value());
    const double t0 = *won;
    // Selection and hook move to the next level at once, although its board does not exist yet.
    // Until it does, neither board takes input.
    EXPECT_EQ(game.scroll->SelectedLevel(), 6);
    EXPECT_EQ(game.scroll->HookedLevel(), 6);
    EXPECT_FALSE(game.State(5)->BoardEnabled());
    EXPECT_FALSE(game.State(6)->BoardEnabled());
    // The win was saved through the hooked board's state event.
    EXPECT_EQ(Core::Game::Levels::BuildLevel(5, false)->Metadata().WinCount(), 1);

    // Steps until the clock has reached t. The small margin keeps rounding in the summed frame
    // times from adding one frame too many.
    const auto runUntil = [&](double t)
    {
        while (game.Now() + 1e-9 < t)
            game.world.Advance(FlowTest::Frame);
    };
    runUntil(t0 + 0.45);
    // The checks at 0.45 s and 0.52 s enclose the half second after which the next board is built.
    EXPECT_FALSE(game.Built(6));
    runUntil(t0 + 0.52);
    EXPECT_TRUE(game.Built(6));
    EXPECT_TRUE(game.State(6)->BoardEnabled());
    EXPECT_EQ(game.State(6)->CurrentLevel(), 6);
    runUntil(t0 + 0.98);
    EXPECT_FLOAT_EQ(game.scroll->ListHeight(), centre5);
    runUntil(t0 + 1.25);
    // A quarter of a second into the slide the list must be clearly away from both ends, so a jump
    // instead of a slide would fail here.
    EXPECT_GT(game.scroll->ListHeight(), centre5 + 0.5f);
    EXPECT_LT(game.scroll->ListHeight(), centre6 - 0.5f);
    runUntil(t0 + 1.52);
    EXPECT_FLOAT_EQ(game.scroll->ListHeight(), centre6);
    EXPECT_EQ(Core::Game::Levels::CurrentLevelNum(), 5); // until a move on level 6 is saved
}

// With no level after it, the last one follows itself: the selection stays, the board is built
// anew half a second later, and the list has nowhere to slide.
TEST(LevelFlow, AWinOnTheLastLevelReplaysIt)
{
    Testing::LevelStoreFolder folder(PackText(Squares(3), 2));
    FlowGame game(folder.Path());
    game.Run(3.0f);
    const float centre = game.scroll->ListHeight();
    const std::optional<double> won = game.WinSelected();
    ASSERT_TRUE(won.has_value());
    EXPECT_EQ(game.scroll->SelectedLevel(), 2);
    EXPECT_EQ(game.scroll->HookedLevel(), 2);
    game.Run(0.6f);
    EXPECT_TRUE(game.Built(2));
    EXPECT_TRUE(game.State(2)->BoardEnabled());
    // No moves but one win: the board starts over while the level's record is kept.
    EXPECT_EQ(game.State(2)->NumMoves(), 0);
    EXPECT_EQ(game.State(2)->Metadata().WinCount(), 1);
    game.Run(1.5f);
    EXPECT_FLOAT_EQ(game.scroll->ListHeight(), centre);
    // And it can be won again.
    game.Run(2.0f);
    EXPECT_TRUE(game.WinSelected().has_value());
    EXPECT_EQ(Core::Game::Levels::BuildLevel(2, false)->Metadata().WinCount(), 2);
}

TEST(LevelFlow, TheListStaysClosedUntilTheLevelAfterAWinIsBuilt)
{
    Testing::LevelStoreFolder folder(PackText(Squares(3), 0));
    FlowGame game(folder.Path());
    // Without this the reward gate would also refuse the list, and the test could not tell the two
    // reasons apart.
    game.Unlock();
    game.Run(3.0f);
    ASSERT_TRUE(game.WinSelected().has_value());
    // Opening the list now would leave level 1 to be built, and enabled, in list mode.
    game.scroll->EnableScroll();
    EXPECT_FALSE(game.scroll->ScrollEnabled());
    game.Run(0.6f);
    EXPECT_TRUE(game.State(1)->BoardEnabled());
    game.scroll->EnableScroll();
    EXPECT_TRUE(game.scroll->ScrollEnabled());
    // Opening the list turns the board's input off, which is why the list had to wait for the
    // build that turns it on.
    EXPECT_FALSE(game.State(1)->BoardEnabled());
}

TEST(LevelFlow, AWinSendsOneAnalyticsLineWithTheLevelsNameAndMoves)
{
    Testing::LevelStoreFolder folder(PackText(Squares(2)));
    FlowGame game(folder.Path());
    game.Run(3.0f);
    ASSERT_TRUE(game.WinSelected().has_value());
    // Read from the won board, so the number expected in the line is the one really played.
    const std::int64_t moves = game.State(0)->NumMoves();
    ASSERT_GT(moves, 0);
    // Writes out what is still held back, so the file can be read while the game is running.
    game.analytics->Flush();

    std::ifstream in(game.analytics->FilePath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    // Matches the whole line, so an extra, missing or reordered field fails. Best score and win
    // count are both 0: on a first win the line carries the level's record from before that win.
    // The elapsed time varies, so just its form is checked, with an exponent allowed.
    const std::regex expected(
        R"(\{"time":"[0-9T:.\-]+Z","event":"tarvex\.level\.complete","parameters":)"
        R"(\{"level\.name":"Square 0","level\.moves":)" +
        std::to_string(moves) +
        R"(,"level\.movesBestScore":0,"level\.timeElapsed":[0-9.e\-]+,"level\.winCount":0\}\})");
    EXPECT_TRUE(std::regex_match(lines[0], expected)) << lines[0];
}

TEST(LevelFlow, RestartRebuildsThePlayedLevelOnlyInPlayMode)
{
    Testing::LevelStoreFolder folder(PackText(Squares(3), 1));
    FlowGame game(folder.Path());
    game.Unlock();
    game.Run(3.0f);
    // The puzzle's address stands for the board: a rebuilt board has another puzzle, an untouched
    // one keeps it.
    const Core::Game::Puzzle* before = game.State(1)->Puzzle();
    game.scroll->RestartLevel();
    EXPECT_NE(game.State(1)->Puzzle(), before);
    EXPECT_EQ(game.State(1)->CurrentLevel(), 1);

    game.scroll->EnableScroll();
    const Core::Game::Puzzle* listed = game.State(1)->Puzzle();
    // In list mode the same call must do nothing, since no level is being played.
    game.scroll->RestartLevel();
    EXPECT_EQ(game.State(1)->Puzzle(), listed);
}

TEST(LevelFlow, LeavingListModeWaitsForTheMenusTurn)
{
    Testing::LevelStoreFolder folder(PackText(Squares(3), 1));
    FlowGame game(folder.Path());
    game.Unlock();
    game.Run(1.0f);
    game.scroll->EnableScroll(); // the menu turns to its back face: 0.2 s delay, 0.6 s turn
    ASSERT_TRUE(game.nav->IsTweening());
    game.Run(0.4f);
    // At 0.4 s the menu is still turning, so the request is dropped, not remembered: the list
    // stays open and no level is hooked.
    game.scroll->DisableScroll(0.0f);
    EXPECT_TRUE(game.scroll->ScrollEnabled());
    EXPECT_EQ(game.scroll->HookedLevel(), -1);
    // 0.9 s after the list was opened, past the 0.8 s of delay and turn, so the same request now
    // succeeds and hooks level 1 again.
    game.Run(0.5f);
    ASSERT_FALSE(game.nav->IsTweening());
    game.scroll->DisableScroll(0.0f);
    EXPECT_FALSE(game.scroll->ScrollEnabled());
    EXPECT_EQ(game.scroll->HookedLevel(), 1);
    // Entered right after start: a second press of the level select button is refused while the
    // menu turns, so the list stays open.
    FlowGame fresh(folder.Path());
    fresh.Unlock();
    fresh.scroll->EnableScroll();
    fresh.Run(0.3f);
    fresh.scroll->EnableScroll();
    EXPECT_TRUE(fresh.scroll->ScrollEnabled());
}

struct LocalizationCase
{
    const char* name;
    const char* language;
    std::vector<std::pair<std::string, std::string>> texts; // the pack's texts in "fr"
    std::array<const char*, 4> labels;                      // music, sfx, credit, version
    const char* warning;                                    // the warning's first line, or null
};

class LevelFlowLocalization : public testing::TestWithParam<LocalizationCase>
{
};

TEST_P(LevelFlowLocalization, TheScenesLabelsTakeThePacksLanguage)
{
    const LocalizationCase& c = GetParam();
    auto localization = std::make_shared<Core::Game::PackLocalization>();
    // Only French texts are put into the pack, so any other language is missing from it.
    auto& fr = (*localization)["fr"];
    for (const auto& [key, text] : c.texts)
        fr[key] = text;
    Testing::LevelStoreFolder folder(PackText(Squares(1), 0, c.language, localization));
    // Opened before the game is built, because the labels are translated while the scene is set
    // up; they are read below without a single frame.
    Engine::LogCapture log;
    FlowGame game(folder.Path());
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(game.labels[i]->Text(), c.labels[i]) << i;
    std::vector<std::string> warnings;
    for (const Engine::LogEntry& entry : log.Entries())
    {
        // The scene's warning, not the title panel's (which names the level).
        const std::string scene = std::string("Failed to apply localization for ") + c.language + "\n";
        if (entry.Level == Engine::LogLevel::Warning && entry.Text.starts_with(scene))
            warnings.push_back(entry.Text);
    }
    if (c.warning == nullptr)
    {
        // The message is evaluated only when the check fails, and then the list is not empty, so
        // front() has an element to give.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        return;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with(std::string(c.warning) + "\n")) << warnings[0];
    // More text than the first line and its line break means that a reason follows.
    EXPECT_GT(warnings[0].size(), std::string(c.warning).size() + 1); // with what went wrong
}

const std::vector<std::pair<std::string, std::string>> FullFrench{
    {"music", "Musique"}, {"sfx", "Sons"}, {"credit", "Crédits"}, {"version", "Édition"}};

// Labels are translated in the order music, sfx, credit, version, and the first missing key ends
// the work. Without "credit" the first two turn French, while "version" stays English although its
// text is there. A missing language changes no label. The default language skips the translation
// altogether, so it gives no warning even with French texts present.
INSTANTIATE_TEST_SUITE_P(
    Languages, LevelFlowLocalization,
    testing::Values(
        LocalizationCase{"DefaultTouchesNothing",
                         "default",
                         FullFrench,
                         {"Music", "Sound", "Credits", "Version"},
                         nullptr},
        LocalizationCase{
            "EveryLabelTranslated", "fr", FullFrench, {"Musique", "Sons", "Crédits", "Édition"}, nullptr},
        LocalizationCase{"AMissingKeyStopsThereAndWarns",
                         "fr",
                         {{"music", "Musique"}, {"sfx", "Sons"}, {"version", "Édition"}},
                         {"Musique", "Sons", "Credits", "Version"},
                         "Failed to apply localization for fr"},
        LocalizationCase{"AMissingLanguageWarns",
                         "de",
                         FullFrench,
                         {"Music", "Sound", "Credits", "Version"},
                         "Failed to apply localization for de"}),
    [](const testing::TestParamInfo<LocalizationCase>& param) { return std::string(param.param.name); });

TEST(LevelFlow, ALevelWhoseBoardCannotBeBuiltIsPassedOver)
{
    Testing::LevelStoreFolder folder(
        PackText({FlowTest::Square(0), FlowTest::Broken(1), FlowTest::Square(2), FlowTest::Broken(3)}, 0));
    Engine::LogCapture log;
    FlowGame game(folder.Path());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Failed to create level (1)"), 1u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Failed to create level (3)"), 1u);
    // Its object stays in the list, with an empty slot of no height.
    EXPECT_EQ(game.scroll->LevelObject(1), nullptr);
    EXPECT_NE(game.mainView->FindChild("PuzzleGame (1)"), nullptr);
    // Level 2 begins where level 0 ends, so the empty slot leaves no gap in the list.
    EXPECT_EQ(game.scroll->LevelBounds(2).first, game.scroll->LevelBounds(0).second);
    // The top is set by level 2, the last one that could be built; level 3 does not raise it.
    EXPECT_FLOAT_EQ(game.scroll->ListTop(), game.scroll->LevelBounds(2).second - 1.5f);

    // Browsing: level 2 is level 0's neighbour, built as a preview, and the selection goes
    // straight to it.
    game.Unlock();
    game.EnterList();
    EXPECT_TRUE(game.Built(2));
    // One pan has to carry the selection from 0 to 2, without stopping at the level that has no
    // board.
    game.Pan({700.0f, 0.0f});
    game.Run(4.0f);
    EXPECT_EQ(game.scroll->SelectedLevel(), 2);
    // Back to level 0 and play: a win there moves on to level 2, and a win on level 2, the last
    // level that exists, replays it.
    game.Pan({-700.0f, 0.0f});
    game.Run(4.0f);
    ASSERT_EQ(game.scroll->SelectedLevel(), 0);
    // Back to play mode, since a level can be won only there; the run after it leaves time for the
    // menu and the board.
    game.scroll->DisableScroll(0.0f);
    game.Run(3.0f);
    ASSERT_TRUE(game.WinSelected().has_value());
    EXPECT_EQ(game.scroll->SelectedLevel(), 2);
    game.Run(3.0f);
    EXPECT_TRUE(game.State(2)->BoardEnabled());
    ASSERT_TRUE(game.WinSelected().has_value());
    // Level 3 follows in the pack but has no board, so level 2 counts as the last and is played
    // again.
    EXPECT_EQ(game.scroll->SelectedLevel(), 2);
    game.Run(1.0f);
    EXPECT_TRUE(game.Built(2));
}

// The game must not fall back to level 0: that board exists but stays disabled, and no level is
// hooked.
TEST(LevelFlow, StartingOnALevelThatCannotBeBuiltLeavesTheShellWithoutABoard)
{
    Testing::LevelStoreFolder folder(PackText({FlowTest::Square(0), FlowTest::Broken(1)}, 1));
    Engine::LogCapture log;
    FlowGame game(folder.Path());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Failed to start at level (1)"), 1u);
    EXPECT_EQ(game.scroll->HookedLevel(), -1);
    EXPECT_FALSE(game.State(0)->BoardEnabled());
    // The gate is opened first, so the list staying closed below comes from the missing board and
    // not from the offer.
    game.Unlock();
    game.Run(1.0f);
    game.scroll->EnableScroll();
    // With no board to rebuild, the restart must simply do nothing.
    game.scroll->RestartLevel();
    game.Run(1.0f);
    EXPECT_FALSE(game.scroll->ScrollEnabled());
}

} // namespace
