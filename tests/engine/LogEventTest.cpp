/*
 * Writes messages to the log and raises events, then compares what came out with what went in. The
 * log tests read entries back through a capture object that records level and text while it lives.
 * The event tests let handlers append to a local list, so its contents show who ran and in what
 * order.
 */
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/LogCapture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Engine::LogCapture;
using Engine::LogEntry;
using Engine::LogLevel;

TEST(LogTest, TextsPassThroughUnchangedAtTheirLevel)
{
    LogCapture capture;
    Engine::Log::Info("Push");
    Engine::Log::Warning("Requested level is outside of bounds, ignoring request");
    Engine::Log::Error(
        "The game board for level {0} is in an invalid format"); // braces are text, not a pattern
    // A line break inside a message does not split it: this call still gives one entry.
    Engine::Log::Warning("Failed to apply localization for de\nno such key: music");
    EXPECT_EQ(capture.Entries(),
              (std::vector<LogEntry>{
                  {LogLevel::Info, "Push"},
                  {LogLevel::Warning, "Requested level is outside of bounds, ignoring request"},
                  {LogLevel::Error, "The game board for level {0} is in an invalid format"},
                  {LogLevel::Warning, "Failed to apply localization for de\nno such key: music"}}));
    // Count matches level and text together, so the single "Push" counts for Info and not for
    // Warning.
    EXPECT_EQ(capture.Count(LogLevel::Info, "Push"), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Push"), 0u);
}

TEST(LogTest, CapturesNestAndStopWhenGone)
{
    LogCapture outer;
    {
        LogCapture inner;
        Engine::Log::Info("Pull");
        EXPECT_EQ(inner.Entries().size(), 1u);
        // Clearing the inner capture empties only its own list. The outer one also received "Pull"
        // and still holds it at the end.
        inner.Clear();
        EXPECT_TRUE(inner.Entries().empty());
    }
    Engine::Log::Info("Push");
    EXPECT_EQ(outer.Entries(), (std::vector<LogEntry>{{LogLevel::Info, "Pull"}, {LogLevel::Info, "Push"}}));
}

TEST(EventTest, HandlersRunInSubscriptionOrderAndNobodyListeningIsFine)
{
    Engine::Event<int> changed;
    EXPECT_FALSE(changed.HasListeners());
    changed.Raise(1);
    std::vector<std::string> calls;
    changed.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    changed.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    changed.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
    EXPECT_EQ(changed.ListenerCount(), 2u);
}

TEST(EventTest, ChangesDuringARaiseAreSafe)
{
    Engine::Event<> raised;
    std::vector<std::string> calls;
    Engine::Subscription self;
    Engine::Subscription later;
    // The handler reads both subscriptions by reference, because their values are assigned only
    // after each Subscribe returns.
    self = raised.Subscribe(
        [&]
        {
            calls.push_back("self");
            EXPECT_TRUE(raised.Unsubscribe(self));  // leaves while running
            EXPECT_TRUE(raised.Unsubscribe(later)); // and takes a later one with it
            raised.Subscribe([&] { calls.push_back("new"); });
        });
    later = raised.Subscribe([&] { calls.push_back("later"); });
    raised.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"})) << "no removed handler runs; a new one waits";
    // This raise reaches only the handler added during the first one, so just "new" is appended.
    raised.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "new"}));
    EXPECT_FALSE(raised.Unsubscribe(self)) << "gone already";
    // A default-made subscription matches no handler.
    EXPECT_FALSE(raised.Unsubscribe(Engine::Subscription{}));
    raised.Clear();
    EXPECT_FALSE(raised.HasListeners());
}

} // namespace
