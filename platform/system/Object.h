#pragma once
// System::Object: the root of every reference class. It carries an intrusive, atomic reference
// count (held through Ref<T>) and a run-time System::Type.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "system/Type.h"

namespace System {

class Object {
public:
    Object() = default;
    // A copy is a new object: its reference count starts at zero, whatever held the original.
    Object(const Object&) : Object() {}
    // Assignment copies a class's values, never the count.
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    static const Type& StaticType() {
        static const Type s_type("System.Object", nullptr);
        return s_type;
    }
    virtual const Type& GetType() const { return StaticType(); }

    // The full type name unless a class says more.
    virtual std::string ToString() const { return GetType().FullName(); }
    // Identity unless a class defines value equality.
    virtual bool Equals(const Object* other) const { return this == other; }
    virtual int32_t GetHashCode() const;

    // Reference counting. An object made with MakeRef starts at zero and lives while a Ref holds it.
    void AddRef() const noexcept { m_refCount.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept {
        if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    int32_t RefCount() const noexcept { return m_refCount.load(std::memory_order_relaxed); }

    // The classes' own type test: true when this object is a T or derives from it.
    template <typename T>
    bool Is() const {
        return GetType().IsSubclassOrSame(T::StaticType());
    }

private:
    mutable std::atomic<int32_t> m_refCount{0};
};

// Tests the run-time type and casts; null when `obj` is null or not a T.
template <typename T, typename U>
T* As(U* obj) {
    return obj != nullptr && obj->template Is<T>() ? static_cast<T*>(obj) : nullptr;
}
template <typename T, typename U>
const T* As(const U* obj) {
    return obj != nullptr && obj->template Is<T>() ? static_cast<const T*>(obj) : nullptr;
}

}  // namespace System
