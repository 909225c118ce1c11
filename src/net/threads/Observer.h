#pragma once
// Something an Observable notifies.

namespace System {
class Object;
}

namespace VASK::Common {

class Observable;

class Observer {
public:
    virtual ~Observer() = default;
    virtual void update(Observable* observable, System::Object* arg) = 0;
};

}  // namespace VASK::Common
