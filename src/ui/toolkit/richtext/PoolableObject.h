#pragma once
// Kestrane::PoolableObject: the base of every object the rich-text engine takes from a pool. A pooled
// object remembers the pool it came from (`_handler`); Dispose gives it back there once, and a second
// Dispose, or one on an object that never came from a pool, does nothing. Main thread.

#include "system/Object.h"

namespace Kestrane {

class OP_Base;
class PoolableObject;

// The return callback of a pool: hands the object back to the pool it is bound to.
class ObjectPoolHandler {
public:
    ObjectPoolHandler() = default;
    explicit ObjectPoolHandler(OP_Base* pool) : m_pool(pool) {}
    void operator()(PoolableObject* obj) const;
    explicit operator bool() const { return m_pool != nullptr; }

private:
    OP_Base* m_pool = nullptr;
};

class PoolableObject : public System::Object {
    SYSTEM_TYPE(PoolableObject, System::Object, "Kestrane.PoolableObject")
public:
    // Returns the object to its pool when it came from one; otherwise nothing happens.
    virtual void Dispose();
    virtual void OnAcquire() = 0;
    virtual void OnRelease() = 0;

    void SetPoolHandler(ObjectPoolHandler handler) { _handler = handler; }
    // True while the object is out of a pool (acquired and not yet disposed).
    bool IsAcquired() const { return static_cast<bool>(_handler); }

protected:
    ObjectPoolHandler _handler;
};

}  // namespace Kestrane
