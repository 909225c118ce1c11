#pragma once
// VornicEngine::ResetOnCopy<T>: a member of class type that a copy of its object does not take: the
// copy starts as T{}, as NotCopied starts a member made without an initial value. It keeps no room
// for an initial value (NotCopied keeps a pointer to one beside T, to start a copy from the member's
// initializer), so a member that an object reads every frame (a list, a reference) takes the room of
// a T alone.
//
// T itself is the base, so its members are at hand; its copy constructor is explicit, as NotCopied's.

#include <utility>

namespace VornicEngine {

template <typename T>
class ResetOnCopy : public T {
public:
    ResetOnCopy() = default;
    explicit ResetOnCopy(const ResetOnCopy& /*other*/) : T() {}
    ResetOnCopy& operator=(const ResetOnCopy&) = delete;
    template <typename U>
    ResetOnCopy& operator=(U&& value) {
        T::operator=(std::forward<U>(value));
        return *this;
    }

    T& get() { return *this; }
    const T& get() const { return *this; }
};

}  // namespace VornicEngine
