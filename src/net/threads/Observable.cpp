/*
 * Keeps a list of distinct observers and a change flag under one mutex. A notification consumes
 * the flag and works from a snapshot, so calls without a new setChanged in between reach nobody.
 */
#include "net/threads/Observable.h"

#include <algorithm>
#include <vector>

#include "system/Exception.h"

namespace VASK::Common {

void Observable::addObserver(Observer* observer) {
    if (observer == nullptr) throw System::ArgumentNullException("Add null observer (Parameter 'Observer')");
    std::lock_guard guard(olock);
    if (std::find(obs.begin(), obs.end(), observer) == obs.end()) obs.push_back(observer);
}

void Observable::deleteObserver(Observer* observer) {
    std::lock_guard guard(olock);
    obs.remove(observer);
}

void Observable::deleteObservers() {
    std::lock_guard guard(olock);
    obs.clear();
}

void Observable::notifyObservers(System::Object* arg) {
    std::vector<Observer*> copy;
    {
        std::lock_guard guard(olock);
        if (!changed) return;
        copy.assign(obs.begin(), obs.end());
        // Cleared before the callbacks run, so a change marked during an update survives for the
        // next notification.
        changed = false;
    }
    // The lock is released by now because it is not recursive: an update may itself add or remove
    // observers without deadlocking.
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) (*it)->update(this, arg);
}

bool Observable::hasChanged() const {
    std::lock_guard guard(olock);
    return changed;
}

int32_t Observable::countObservers() const {
    std::lock_guard guard(olock);
    return static_cast<int32_t>(obs.size());
}

void Observable::setChanged() {
    std::lock_guard guard(olock);
    changed = true;
}

void Observable::clearChanged() {
    std::lock_guard guard(olock);
    changed = false;
}

}  // namespace VASK::Common
