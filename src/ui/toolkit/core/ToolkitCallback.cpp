/*
 * Builds, edits and runs ordered lists of shared callback entries. Entries are matched by address,
 * so two entries with the same function stay distinct, and one entry can sit in several lists. A
 * callback may edit the list that is running it, so the run loop checks its index against the list
 * after each call.
 */
#include "ui/toolkit/core/ToolkitCallback.h"

#include <algorithm>
#include <exception>

#include "engine/Debug.h"

bool ToolkitCallback::Execute() const {
    if (!callback) return false;
    callback();
    return true;
}

namespace CallbackLists {

Ref<ToolkitCallback> Add(CallbackList& list, ToolkitCallback::Callback callback, bool oneShot) {
    auto entry = MakeRef<ToolkitCallback>(std::move(callback), oneShot);
    list.push_back(entry);
    return entry;
}

void Add(CallbackList& list, const Ref<ToolkitCallback>& entry) {
    if (entry && !Contains(list, entry.Get())) list.push_back(entry);
}

void Set(CallbackList& list, const Ref<ToolkitCallback>& entry) {
    list.clear();
    if (entry) list.push_back(entry);
}

Ref<ToolkitCallback> Set(CallbackList& list, ToolkitCallback::Callback callback) {
    list.clear();
    return Add(list, std::move(callback));
}

// A null entry counts as not found, even when the list holds a null slot.
bool Remove(CallbackList& list, const ToolkitCallback* entry) {
    const auto at =
        std::find_if(list.begin(), list.end(), [&](const Ref<ToolkitCallback>& e) { return e.Get() == entry; });
    if (entry == nullptr || at == list.end()) return false;
    list.erase(at);
    return true;
}

bool Contains(const CallbackList& list, const ToolkitCallback* entry) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<ToolkitCallback>& e) { return e.Get() == entry; });
}

void Execute(CallbackList& list) {
    for (std::size_t i = 0; i < list.size();) {
        // This copy keeps the entry alive while its callback runs, even if the callback takes it
        // out of the list.
        const Ref<ToolkitCallback> entry = list[i];
        if (!entry) {
            ++i;
            continue;
        }
        try {
            entry->Execute();
        } catch (const std::exception& e) {
            VornicEngine::Debug::LogException(e);
        }
        // The callback may have shortened the list. With A, B, C and B removing itself at index 1,
        // C moves to index 1 and runs next; had C removed itself at index 2, the loop would end
        // here.
        if (i >= list.size()) break;
        // Removed or replaced meanwhile: the entry now at i runs next.
        if (list[i].Get() != entry.Get()) continue;
        // A one-shot entry goes even when its callback threw a logged exception. The index stays,
        // as the next entry moves into the gap.
        if (entry->oneShot) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool IsValid(const CallbackList& list) {
    return std::any_of(list.begin(), list.end(), [](const Ref<ToolkitCallback>& e) { return e && e->isValid(); });
}

}  // namespace CallbackLists
