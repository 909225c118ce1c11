/*
 * Stores, compares and runs callback entries, singly or in lists. An entry is either a stored
 * callback, marked by mRawDelegate, or a target and a method name; the setters drop whatever
 * belonged to the previous form, so the two do not mix. The list operations build on the
 * single-entry ones: adding and removing decide by Equals, and running goes through the entry's
 * own Execute. They accept a null list pointer and skip null items. Lists own their entries
 * through Ref, so the raw pointers handed back are only for use while the list, or another Ref,
 * still holds the entry.
 */
#include "ui/toolkit/events/EventDelegate.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SendMessageOptions.h"

using VornicEngine::IsAlive;
using VornicEngine::MonoBehaviour;

System::Object* EventDelegate::Parameter::value() const {
    return mValue.Get() != nullptr ? mValue.Get() : static_cast<System::Object*>(obj.Get());
}

const System::Type& EventDelegate::Parameter::type() const {
    return mValue.Get() != nullptr ? mValue->GetType() : System::Object::StaticType();
}

// A null callback leaves the entry cleared, with mRawDelegate false, so isValid reports false. The
// oneShot flag keeps its value, because Clear does not reset it.
void EventDelegate::Set(Callback call) {
    Clear();
    if (call) {
        mCachedCallback = std::move(call);
        mRawDelegate = true;
    }
}

void EventDelegate::Set(MonoBehaviour* target, std::string methodName) {
    Clear();
    mTarget = Ref<MonoBehaviour>(target);
    mMethodName = std::move(methodName);
}

void EventDelegate::Clear() {
    mTarget = {};
    mMethodName.clear();
    mParameters.clear();
    mCachedCallback = nullptr;
    mRawDelegate = false;
}

// The method name survives a change of target, but the parameters go, as they do in SetmethodName.
void EventDelegate::Settarget(MonoBehaviour* target) {
    mTarget = Ref<MonoBehaviour>(target);
    mCachedCallback = nullptr;
    mRawDelegate = false;
    mParameters.clear();
}

void EventDelegate::SetmethodName(std::string name) {
    mMethodName = std::move(name);
    mParameters.clear();
    mCachedCallback = nullptr;
    mRawDelegate = false;
}

// A stored callback is enough by itself. The other form needs a target that is still alive, so an
// entry can turn invalid without being touched, when its component is destroyed.
bool EventDelegate::isValid() const {
    if (mRawDelegate && mCachedCallback) return true;
    return IsAlive(mTarget.Get()) && !mMethodName.empty();
}

// Unlike isValid, this asks nothing about the method name; a stored callback counts as enabled.
bool EventDelegate::isEnabled() const {
    if (mRawDelegate && mCachedCallback) return true;
    if (!IsAlive(mTarget.Get())) return false;
    return mTarget->enabled();
}

bool EventDelegate::Execute() {
    if (!isValid()) return false;
    if (mRawDelegate) {
        mCachedCallback();
        return true;
    }
    // Every component on the target's object with a handler of that name runs it; the name is
    // looked up at each call.
    Ref<MonoBehaviour> target = mTarget;
    // The message goes out through the local reference, since a handler may clear or replace
    // mTarget during the send. The result is true even when no component had a handler for the
    // name.
    if (VornicEngine::GameObject* go = target->gameObject()) {
        go->SendMessage(mMethodName, nullptr, VornicEngine::SendMessageOptions::DontRequireReceiver);
    }
    return true;
}

// A destroyed target is compared as null on both sides. Null as the argument equals an entry that
// is not valid, which the list operations rely on.
bool EventDelegate::Equals(const System::Object* other) const {
    if (other == nullptr) return !isValid();
    const auto* del = System::As<EventDelegate>(other);
    if (del == nullptr) return false;
    const VornicEngine::Object* a = IsAlive(mTarget.Get()) ? mTarget.Get() : nullptr;
    const VornicEngine::Object* b = IsAlive(del->mTarget.Get()) ? del->mTarget.Get() : nullptr;
    return a == b && mMethodName == del->mMethodName;
}

int32_t EventDelegate::Hash() {
    // The text hash of the class name, the same for every entry.
    static const int32_t hash = [] {
        // This is 32-bit FNV-1a; the unsigned type makes the multiplication wrap. A constant hash
        // agrees with Equals for equal entries and does not change when an entry's target or name
        // does.
        uint32_t h = 2166136261u;
        for (char c : std::string("EventDelegate")) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        return static_cast<int32_t>(h);
    }();
    return hash;
}

int32_t EventDelegate::GetHashCode() const { return Hash(); }

std::string EventDelegate::ToString() const {
    if (!IsAlive(mTarget.Get())) return mRawDelegate ? "[delegate]" : std::string();
    std::string typeName = mTarget->GetType().FullName();
    // Keeps what follows the last dot, so "A.B.Widget" with method "Go" gives "Widget/Go". A name
    // whose only dot comes first stays whole.
    const size_t dot = typeName.rfind('.');
    if (dot != std::string::npos && dot > 0) typeName = typeName.substr(dot + 1);
    if (mMethodName.empty()) return typeName + "/[delegate]";
    return typeName + "/" + mMethodName;
}

namespace {

// The exception's inner one when it carries one, else itself.
void LogFailure(const std::exception& e) {
    // Rethrowing is the way to reach the nested exception; without one the call returns and the
    // outer exception is logged. Only one level is unwrapped.
    try {
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        VornicEngine::Debug::LogException(inner);
        return;
    }
    VornicEngine::Debug::LogException(e);
}

}  // namespace

// The index moves on only when the entry at it stays in place. With A, a one-shot B and C, B runs
// at index 1 and is erased, C slides into index 1 and runs next. The vector itself must outlive
// the run, as it is read again after each callback.
void EventDelegate::Execute(List* list) {
    if (list == nullptr) return;
    for (size_t i = 0; i < list->size();) {
        // This reference keeps the entry alive while it runs, even if its callback takes it out of
        // the list.
        Ref<EventDelegate> del = (*list)[i];
        if (del.Get() == nullptr) {
            ++i;
            continue;
        }
        try {
            // A failing callback is logged and does not stop the entries after it. The result is
            // ignored, so a one-shot entry that is not valid is erased too.
            del->Execute();
        } catch (const std::exception& e) {
            LogFailure(e);
        }
        // The callback may have shortened the list, so the index is checked before it is used
        // again.
        if (i >= list->size()) break;
        // The entry removed itself (or was replaced): what took its place runs next.
        if ((*list)[i].Get() != del.Get()) continue;
        if (del->oneShot) {
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// One valid entry is enough for true; an empty list gives false.
bool EventDelegate::IsValid(const List* list) {
    if (list == nullptr) return false;
    for (const auto& del : *list) {
        if (del.Get() != nullptr && del->isValid()) return true;
    }
    return false;
}

EventDelegate* EventDelegate::Set(List* list, Callback call) {
    if (list == nullptr) return nullptr;
    auto del = MakeRef<EventDelegate>(std::move(call));
    list->clear();
    list->push_back(del);
    return del.Get();
}

// The entry is taken by value, so one that was already in this list survives the clear.
void EventDelegate::Set(List* list, Ref<EventDelegate> del) {
    if (list == nullptr) return;
    list->clear();
    list->push_back(std::move(del));
}

// No duplicates are added: an equal entry is returned as it is, and its oneShot flag is not
// changed to the one passed here.
EventDelegate* EventDelegate::Add(List* list, Callback call, bool oneShot) {
    if (list == nullptr) {
        VornicEngine::Debug::LogWarning("Attempting to add a callback to a list that's null");
        return nullptr;
    }
    for (const auto& del : *list) {
        if (del.Get() == nullptr) continue;
        // A null callback equals an entry that is not valid (Equals(null)).
        const bool same = call ? del->Equals(call) : del->Equals(static_cast<const System::Object*>(nullptr));
        if (same) return del.Get();
    }
    auto del = MakeRef<EventDelegate>(std::move(call));
    del->oneShot = oneShot;
    list->push_back(del);
    return del.Get();
}

void EventDelegate::Add(List* list, EventDelegate* del, bool oneShot) {
    if (del == nullptr) return;
    // An entry without a usable target and name is added by its callback alone, and a null list is
    // then reported by that overload.
    if (del->mRawDelegate || !IsAlive(del->mTarget.Get()) || del->mMethodName.empty()) {
        Add(list, del->mCachedCallback, oneShot);
        return;
    }
    if (list == nullptr) {
        VornicEngine::Debug::LogWarning("Attempting to add a callback to a list that's null");
        return;
    }
    for (const auto& existing : *list) {
        if (existing.Get() != nullptr && existing->Equals(del)) return;
    }
    // The list gets its own entry, so a later change of target or name on the caller's one does
    // not reach it.
    auto copy = MakeRef<EventDelegate>(del->mTarget.Get(), del->mMethodName);
    copy->oneShot = oneShot;
    copy->mParameters = del->mParameters;  // a new array holding the same parameter records
    list->push_back(copy);
}

bool EventDelegate::Remove(List* list, const Callback& call) {
    if (list == nullptr) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& del = (*list)[i];
        if (del.Get() != nullptr && del->Equals(call)) {
            // Only the first match goes. The reference into the vector is no longer usable after
            // the erase, hence the return at once.
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

// A null argument removes the first entry that is not valid, following Equals.
bool EventDelegate::Remove(List* list, const EventDelegate* other) {
    if (list == nullptr) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& del = (*list)[i];
        if (del.Get() != nullptr && del->Equals(other)) {
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}
