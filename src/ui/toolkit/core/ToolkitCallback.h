#pragma once
// ToolkitCallback: one entry of a toolkit callback list (the finish list of a tween, the submit
// list of an input field): a plain no-argument callback with a one-shot mark. Entries are
// reference objects, so a list knows an entry again by identity; a callback itself has no
// equality. CallbackLists holds the list operations: Execute runs every entry in order, reading
// the count afresh at each step (callbacks may add and remove entries), logs a failing callback
// and goes on, and drops a one-shot entry that is still in its place after it ran.

#include <functional>
#include <vector>

#include "system/Object.h"
#include "system/Ref.h"

class ToolkitCallback : public System::Object {
    SYSTEM_TYPE(ToolkitCallback, System::Object, "ToolkitCallback")
public:
    using Callback = std::function<void()>;

    ToolkitCallback() = default;
    explicit ToolkitCallback(Callback cb, bool oneShot_ = false) : callback(std::move(cb)), oneShot(oneShot_) {}

    Callback callback;
    bool oneShot = false;

    bool isValid() const { return static_cast<bool>(callback); }
    // Runs the callback; false (nothing run) when there is none. A failure passes to the caller.
    bool Execute() const;
};

using CallbackList = std::vector<Ref<ToolkitCallback>>;

namespace CallbackLists {

// Appends a new entry for the callback and returns it.
Ref<ToolkitCallback> Add(CallbackList& list, ToolkitCallback::Callback callback, bool oneShot = false);
// Appends the entry unless the list holds it already.
void Add(CallbackList& list, const Ref<ToolkitCallback>& entry);
// Empties the list and puts the one entry in.
void Set(CallbackList& list, const Ref<ToolkitCallback>& entry);
Ref<ToolkitCallback> Set(CallbackList& list, ToolkitCallback::Callback callback);
// Takes the entry out; true when it was there.
bool Remove(CallbackList& list, const ToolkitCallback* entry);
bool Contains(const CallbackList& list, const ToolkitCallback* entry);
void Execute(CallbackList& list);
// Some entry holds a callback.
bool IsValid(const CallbackList& list);

}  // namespace CallbackLists
