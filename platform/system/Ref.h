#pragma once
// Ref<T>: an owning, intrusive pointer to a System::Object. MakeRef<T>(...) makes one.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "system/Object.h"

namespace System {

template <typename T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    // Adopts a raw pointer by adding a reference; the object may already be held elsewhere.
    explicit Ref(T* ptr) noexcept : m_ptr(ptr) {
        if (m_ptr) m_ptr->AddRef();
    }
    Ref(const Ref& other) noexcept : Ref(other.m_ptr) {}
    Ref(Ref&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) noexcept : Ref(static_cast<T*>(other.Get())) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : m_ptr(other.Detach()) {}
    ~Ref() {
        if (m_ptr) m_ptr->Release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }

    T* Get() const noexcept { return m_ptr; }
    T* operator->() const noexcept { return m_ptr; }
    T& operator*() const noexcept { return *m_ptr; }
    explicit operator bool() const noexcept { return m_ptr != nullptr; }

    void Reset() noexcept { Ref().swap(*this); }
    void swap(Ref& other) noexcept { std::swap(m_ptr, other.m_ptr); }
    // Gives up ownership without releasing.
    T* Detach() noexcept { return std::exchange(m_ptr, nullptr); }
    // Takes over a reference the caller already owns (one that Detach gave up), without adding one.
    static Ref Adopt(T* ptr) noexcept {
        Ref ref;
        ref.m_ptr = ptr;
        return ref;
    }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.m_ptr == b.m_ptr; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.m_ptr == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.m_ptr == b; }

private:
    T* m_ptr = nullptr;
};

template <typename T, typename... Args>
Ref<T> MakeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// Run-time checked cast between Refs; null when the object is not a T.
template <typename T, typename U>
Ref<T> RefAs(const Ref<U>& ref) {
    return Ref<T>(As<T>(ref.Get()));
}

// The same cast, taking over `ref`'s reference (no count changes): `ref` is left null when the object is a
// T, and untouched otherwise.
template <typename T, typename U>
Ref<T> RefMoveAs(Ref<U>& ref) {
    if (T* p = As<T>(ref.Get())) {
        ref.Detach();
        return Ref<T>::Adopt(p);
    }
    return nullptr;
}

}  // namespace System

template <typename T>
struct std::hash<System::Ref<T>> {
    std::size_t operator()(const System::Ref<T>& ref) const noexcept { return std::hash<T*>()(ref.Get()); }
};

// The client's code uses Ref and MakeRef unqualified.
using System::MakeRef;
using System::Ref;
