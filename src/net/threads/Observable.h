#pragma once
// A subject that notifies its observers once per change, newest observer first. Observers are
// not owned; an observer removes itself before it goes away.

#include <cstdint>
#include <list>
#include <mutex>

#include "net/threads/Observer.h"

namespace VASK::Common {

class Observable {
public:
    virtual ~Observable() = default;

    // Appends `observer` unless it is already there; a null observer is an argument error.
    void addObserver(Observer* observer);
    void deleteObserver(Observer* observer);
    void deleteObservers();

    // When changed since the last notification: clears the change and calls every observer
    // (outside the lock, from the last added to the first). Otherwise calls nobody.
    void notifyObservers(System::Object* arg);
    void notifyObservers() { notifyObservers(nullptr); }

    bool hasChanged() const;
    int32_t countObservers() const;

protected:
    void setChanged();
    void clearChanged();

private:
    bool changed = false;
    std::list<Observer*> obs;
    mutable std::mutex olock;
};

}  // namespace VASK::Common
