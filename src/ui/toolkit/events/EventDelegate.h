#pragma once
// EventDelegate: the toolkit's callback record. An entry either wraps a plain no-argument callback
// or names a target component and a message name (sent to the target's object, where every
// component with a handler of that name runs it). Callback lists (vectors of entries, which may
// hold null items) hang on buttons, toggles, tweens, key bindings and event triggers; the static
// operations run, fill and empty them. A list run reads the count again at every step, so callbacks
// may add or remove entries while it runs; one-shot entries leave the list after their first run.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "system/Object.h"
#include "system/Ref.h"

class EventDelegate : public System::Object {
    SYSTEM_TYPE(EventDelegate, System::Object, "EventDelegate")
public:
    // A callback with no arguments. Two callbacks are equal when they call the same method on the
    // same object (Of<&Class::Method>(obj)); a closure is equal only to its own copies.
    class Callback {
    public:
        Callback() = default;
        Callback(std::nullptr_t) {}  // NOLINT: a null callback reads as nullptr
        explicit Callback(std::function<void()> fn) : m_fn(std::move(fn)), m_closureId(m_fn ? ++s_lastId : 0) {}
        template <auto Method, typename C>
        static Callback Of(C* obj) {
            Callback c;
            c.m_fn = [obj] { (obj->*Method)(); };
            c.m_target = obj;
            c.m_method = &MethodTag<Method>;
            return c;
        }
        explicit operator bool() const { return static_cast<bool>(m_fn); }
        void operator()() const { m_fn(); }
        bool operator==(const Callback& other) const {
            if (!m_fn || !other.m_fn) return !m_fn && !other.m_fn;
            if (m_method != nullptr) return m_method == other.m_method && m_target == other.m_target;
            return other.m_method == nullptr && m_closureId == other.m_closureId;
        }

    private:
        template <auto Method>
        static inline const char MethodTag = 0;
        static inline uint64_t s_lastId = 0;
        std::function<void()> m_fn;
        const void* m_target = nullptr;
        const void* m_method = nullptr;
        uint64_t m_closureId = 0;
    };

    // A parameter record set in the editor or in code: kept and copied, never passed to a call.
    class Parameter : public System::Object {
        SYSTEM_TYPE(Parameter, System::Object, "EventDelegate.Parameter")
    public:
        Parameter() = default;
        Parameter(Ref<VornicEngine::Object> o, std::string f) : obj(std::move(o)), field(std::move(f)) {}
        explicit Parameter(Ref<System::Object> value) : mValue(std::move(value)) {}

        Ref<VornicEngine::Object> obj;
        std::string field;
        Ref<System::Object> mValue;

        // mValue when set, else obj.
        System::Object* value() const;
        // The run-time type of mValue, or the general object type without one.
        const System::Type& type() const;
    };

    using List = std::vector<Ref<EventDelegate>>;

    EventDelegate() = default;
    explicit EventDelegate(Callback call) { Set(std::move(call)); }
    EventDelegate(VornicEngine::MonoBehaviour* target, std::string methodName) { Set(target, std::move(methodName)); }

    Ref<VornicEngine::MonoBehaviour> mTarget;
    std::string mMethodName;  // empty: none
    std::vector<Ref<Parameter>> mParameters;
    bool oneShot = false;
    Callback mCachedCallback;
    bool mRawDelegate = false;

    void Set(Callback call);
    void Set(VornicEngine::MonoBehaviour* target, std::string methodName);
    void Clear();

    VornicEngine::MonoBehaviour* target() const { return mTarget.Get(); }
    void Settarget(VornicEngine::MonoBehaviour* target);
    const std::string& methodName() const { return mMethodName; }
    void SetmethodName(std::string name);
    const std::vector<Ref<Parameter>>& parameters() const { return mParameters; }
    // Nothing is resolved ahead of the call: the message name is looked up when it is sent.
    void Cache() {}

    bool isValid() const;
    bool isEnabled() const;
    // Runs the entry; false when it is not valid. A callback's exception passes to the caller.
    bool Execute();

    bool Equals(const System::Object* other) const override;
    bool Equals(const Callback& call) const { return call == mCachedCallback; }
    int32_t GetHashCode() const override;
    // "[delegate]", "Type/Method", "Type/[delegate]", or empty for an entry with neither target nor
    // callback (null in the scripts).
    std::string ToString() const override;

    static bool IsValid(const Callback& call) { return static_cast<bool>(call); }

    // ---- Callback lists -------------------------------------------------------------------------
    static void Execute(List* list);
    static bool IsValid(const List* list);
    static EventDelegate* Set(List* list, Callback call);
    static void Set(List* list, Ref<EventDelegate> del);
    static EventDelegate* Add(List* list, Callback call, bool oneShot = false);
    static void Add(List* list, EventDelegate* del) { Add(list, del, del != nullptr && del->oneShot); }
    static void Add(List* list, EventDelegate* del, bool oneShot);
    static bool Remove(List* list, const Callback& call);
    static bool Remove(List* list, const EventDelegate* del);

private:
    static int32_t Hash();
};
