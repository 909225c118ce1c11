#pragma once
// LazyHandler<F>: a handler (a std::function) whose storage is made the first time one is set, so a
// widget with several handlers that are rarely set pays a pointer for each, not the handler's full
// size. It reads and is set like the std::function it holds: test it, call it, assign a callable or
// null. Once made, the storage stays (emptied by null), so a handler that replaces or clears itself
// while it runs does what it would do to a std::function member.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

template <typename F>
class LazyHandler {
public:
    LazyHandler() = default;
    LazyHandler(std::nullptr_t) {}  // NOLINT: made from null like a std::function
    template <typename U>
    requires(!std::is_same_v<std::decay_t<U>, LazyHandler> && std::is_constructible_v<F, U&&>)
        LazyHandler(U&& f) {  // NOLINT: made from a callable like a std::function
        Set(F(std::forward<U>(f)));
    }
    LazyHandler(const LazyHandler& other) : m_function(other ? std::make_unique<F>(*other.m_function) : nullptr) {}
    LazyHandler(LazyHandler&&) noexcept = default;
    ~LazyHandler() = default;
    LazyHandler& operator=(const LazyHandler& other) {
        if (this != &other) Set(other.function());
        return *this;
    }
    LazyHandler& operator=(LazyHandler&& other) noexcept {
        if (this != &other) Set(std::move(other).Take());
        return *this;
    }
    LazyHandler& operator=(std::nullptr_t) {
        if (m_function) *m_function = nullptr;
        return *this;
    }
    template <typename U>
    requires(!std::is_same_v<std::decay_t<U>, LazyHandler> && std::is_constructible_v<F, U&&>) LazyHandler& operator=(
        U&& f) {
        Set(F(std::forward<U>(f)));
        return *this;
    }

    explicit operator bool() const { return m_function && static_cast<bool>(*m_function); }
    template <typename... A>
    decltype(auto) operator()(A&&... args) const {
        return (*m_function)(std::forward<A>(args)...);
    }
    // The handler; an empty one when none is set.
    const F& function() const {
        static const F kNone;
        return m_function ? *m_function : kNone;
    }

private:
    void Set(F f) {
        if (m_function) {
            *m_function = std::move(f);
        } else if (f) {
            m_function = std::make_unique<F>(std::move(f));
        }
    }
    F Take() && { return m_function ? std::move(*m_function) : F(); }

    std::unique_ptr<F> m_function;
};
