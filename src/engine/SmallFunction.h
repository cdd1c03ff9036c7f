/*
 * Stores a callable as raw bytes inside the object, next to a pointer to a static table of three
 * functions built for its type: call, move and destroy. That pointer is also the state: null means
 * empty, with no live target in the bytes. Construction fills both, a move carries the target over
 * and empties the source, and Reset or the destructor ends the target's life. A call goes straight
 * through the table, so it needs a non-empty object.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine
{

template <typename Signature, std::size_t Capacity = 32> class SmallFunction;

// A move-only callable that keeps its target inside itself and never allocates. A target larger
// than Capacity bytes does not compile; capture a pointer or a reference to bigger state instead
// (a std::function fits, and may allocate on its own).
template <typename R, typename... Args, std::size_t Capacity> class SmallFunction<R(Args...), Capacity>
{
public:
    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}

    // Leaves SmallFunction itself out, so that a move picks the move constructor instead of
    // wrapping one wrapper in another.
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, SmallFunction> &&
                                                      std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    SmallFunction(F&& function) // NOLINT: implicit on purpose, like std::function
    {
        using Target = std::decay_t<F>;
        static_assert(sizeof(Target) <= Capacity, "callable too large for SmallFunction: capture less");
        static_assert(alignof(Target) <= alignof(std::max_align_t), "callable over-aligned");
        // Moves here are noexcept, so a target that threw while moving would end the program.
        static_assert(std::is_nothrow_move_constructible_v<Target>, "callable must be nothrow movable");
        if constexpr (std::is_pointer_v<Target> || std::is_member_pointer_v<Target>)
        {
            // A null function pointer leaves the object empty, so operator bool gives false for
            // it.
            if (function == nullptr)
                return;
        }
        ::new (static_cast<void*>(_storage)) Target(std::forward<F>(function));
        _ops = &OpsFor<Target>::ops;
    }

    SmallFunction(SmallFunction&& other) noexcept { MoveFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept
    {
        // Without this test a self-move would destroy the target before moving it.
        if (this != &other)
        {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    void Reset() noexcept
    {
        if (_ops != nullptr)
        {
            _ops->destroy(_storage);
            _ops = nullptr;
        }
    }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    R operator()(Args... args) const
    {
        // The cast lets a const SmallFunction call a target that changes its own state, such as a
        // mutable lambda.
        return _ops->invoke(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

private:
    struct Ops
    {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <typename Target> struct OpsFor
    {
        static R Invoke(void* p, Args&&... args)
        {
            return (*static_cast<Target*>(p))(std::forward<Args>(args)...);
        }
        static void Move(void* from, void* to) noexcept
        {
            ::new (to) Target(std::move(*static_cast<Target*>(from)));
            // The source's life ends here, so MoveFrom just clears its table pointer and must not
            // call destroy.
            static_cast<Target*>(from)->~Target();
        }
        static void Destroy(void* p) noexcept { static_cast<Target*>(p)->~Target(); }
        static constexpr Ops ops{&Invoke, &Move, &Destroy};
    };

    // Needs this object to be empty, since a live target in _storage would be overwritten without
    // its destructor.
    void MoveFrom(SmallFunction& other) noexcept
    {
        if (other._ops != nullptr)
        {
            other._ops->move(other._storage, _storage);
            _ops = other._ops;
            other._ops = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity];
    const Ops* _ops = nullptr;
};

} // namespace Engine
