#pragma once
// VornicEngine::NotCopied<T>: a member that a copy of its object does not take. The copy starts with
// the value the member was made with (its initializer, or T{}; a T that cannot be copied at all
// starts as T{}), as a new object would. A component kind marks so what describes the original's
// own life rather than its settings: what it is doing now, a slot it holds in shared accounting, a
// handler that serves the original.
//
// It reads and writes like a T: a number converts to and from one, a class T is its base. Its own
// copy constructor is explicit, so `auto x = member;` or passing it by value does not compile
// instead of quietly giving the initial value; read it with get() or as a T. It is no callable
// itself: call a handler through get(), or through a copy taken as the handler's type.

#include <memory>
#include <type_traits>
#include <utility>

namespace VornicEngine {

template <typename T, bool = std::is_class_v<T>>
class NotCopied;

namespace detail {

// The value of a number, flag, enumeration or raw pointer member and what reads and writes it like
// a T (Self: the member's own class, which says what a copy starts with).
template <typename T, typename Self>
class MemberValue {
public:
    T& get() { return m_value; }
    const T& get() const { return m_value; }
    operator T&() { return m_value; }              // NOLINT: reads as a T
    operator const T&() const { return m_value; }  // NOLINT: reads as a T
    T operator->() const requires std::is_pointer_v<T> { return m_value; }
    Self& operator=(T value) {
        m_value = value;
        return self();
    }
    Self& operator+=(T d) {
        m_value += d;
        return self();
    }
    Self& operator-=(T d) {
        m_value -= d;
        return self();
    }
    Self& operator++() {
        ++m_value;
        return self();
    }
    Self& operator--() {
        --m_value;
        return self();
    }

protected:
    MemberValue() = default;
    explicit MemberValue(T value) : m_value(value) {}
    MemberValue(const MemberValue&) = default;
    MemberValue& operator=(const MemberValue&) = default;
    ~MemberValue() = default;

private:
    Self& self() { return static_cast<Self&>(*this); }
    T m_value{};
};

}  // namespace detail

// A number, flag, enumeration or raw pointer.
template <typename T>
class NotCopied<T, false> : public detail::MemberValue<T, NotCopied<T, false>> {
    using Base = detail::MemberValue<T, NotCopied<T, false>>;

public:
    NotCopied() = default;
    NotCopied(T initial) : Base(initial), m_initial(initial) {}  // NOLINT: made from a T like a T
    explicit NotCopied(const NotCopied& other) : Base(other.m_initial), m_initial(other.m_initial) {}
    NotCopied& operator=(const NotCopied&) = delete;
    using Base::operator=;

private:
    T m_initial{};
};

// A class (a Ref, a list, a timer list): T itself is the base, so its members are at hand. Almost
// every such member starts as T{}: the value it was made with is kept apart, on the heap, only when
// one was given, so a member that starts empty costs its object one pointer beside T, not a second T.
template <typename T>
class NotCopied<T, true> : public T {
    static constexpr bool kKeepsInitial = std::is_copy_constructible_v<T>;
    struct None {};

public:
    NotCopied() = default;
    NotCopied(T initial)  // NOLINT: made from a T like a T
        requires kKeepsInitial : T(initial),
                                 m_initial(std::make_unique<T>(std::move(initial))) {}
    explicit NotCopied(const NotCopied& other) requires kKeepsInitial
        : T(other.m_initial ? T(*other.m_initial) : T{}),
          m_initial(other.m_initial ? std::make_unique<T>(*other.m_initial) : nullptr) {}
    explicit NotCopied(const NotCopied& /*other*/) requires(!kKeepsInitial) : T() {}
    NotCopied& operator=(const NotCopied&) = delete;
    template <typename U>
    NotCopied& operator=(U&& value) {
        T::operator=(std::forward<U>(value));
        return *this;
    }

    T& get() { return *this; }
    const T& get() const { return *this; }
    // Not callable itself: a handler taken as a T (`Handler h = member;`) is a copy of the handler,
    // where a callable member would be copied whole by std::function, and so reset.
    template <typename... A>
    void operator()(A&&...) const = delete;

private:
    // Null when the member was made without a value (it started as T{}).
    [[no_unique_address]] std::conditional_t<kKeepsInitial, std::unique_ptr<T>, None> m_initial{};
};

}  // namespace VornicEngine
