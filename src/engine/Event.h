#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{

// The token a subscription returns; hand it back to Unsubscribe. A default token names nothing.
class Subscription
{
public:
    constexpr Subscription() = default;
    constexpr explicit Subscription(std::uint64_t value) : _value(value) {}
    constexpr std::uint64_t Value() const { return _value; }
    constexpr bool IsValid() const { return _value != 0; }
    friend constexpr bool operator==(Subscription, Subscription) = default;

private:
    std::uint64_t _value = 0;
};

// A multicast event. Handlers run in the order they subscribed. Subscribing or unsubscribing from
// inside a handler is safe: a handler added during a raise is first called by the next raise, and
// one removed during a raise is not called again, not even later in the same raise.
template <typename... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler)
    {
        const Subscription token{++_lastToken};
        _entries.push_back(Entry{token.Value(), std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    // False when the token was not (or no longer) subscribed.
    bool Unsubscribe(Subscription token)
    {
        for (auto& entry : _entries)
        {
            if (token.IsValid() && entry.token == token.Value())
            {
                entry.token = 0;
                ++_removed;
                if (_raising == 0)
                    Compact();
                return true;
            }
        }
        return false;
    }

    // Whether anyone listens. Callers whose arguments are costly to build test this first.
    bool HasListeners() const { return _entries.size() > _removed; }
    std::size_t ListenerCount() const { return _entries.size() - _removed; }

    // Calls every handler subscribed before this call began; does nothing when nobody listens.
    void Raise(Args... args)
    {
        if (!HasListeners())
            return;
        ++_raising;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (_entries[i].token == 0)
                continue;
            // Keeps the handler alive even if it unsubscribes itself while it runs.
            const std::shared_ptr<Handler> handler = _entries[i].handler;
            (*handler)(args...);
        }
        if (--_raising == 0 && _removed != 0)
            Compact();
    }

    void Clear()
    {
        for (auto& entry : _entries)
        {
            if (entry.token != 0)
            {
                entry.token = 0;
                ++_removed;
            }
        }
        if (_raising == 0)
            Compact();
    }

private:
    struct Entry
    {
        std::uint64_t token = 0;
        std::shared_ptr<Handler> handler;
    };

    void Compact()
    {
        std::erase_if(_entries, [](const Entry& entry) { return entry.token == 0; });
        _removed = 0;
    }

    std::vector<Entry> _entries;
    std::uint64_t _lastToken = 0;
    std::size_t _removed = 0;
    int _raising = 0;
};

} // namespace Engine
