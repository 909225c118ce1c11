#pragma once
// LiveToken: a flag shared with the callbacks a component leaves on other objects (a panel's
// clip-move callback, say), cleared when the component goes. The callbacks check it before they
// call the component. A copy of the component gets a token of its own, set.

#include <memory>

class LiveToken {
public:
    LiveToken() : m_alive(std::make_shared<bool>(true)) {}
    LiveToken(const LiveToken& /*other*/) : m_alive(std::make_shared<bool>(true)) {}
    LiveToken& operator=(const LiveToken&) = delete;
    ~LiveToken() { *m_alive = false; }

    void Clear() { *m_alive = false; }
    // What a callback keeps: true while the component lives.
    std::shared_ptr<const bool> Share() const { return m_alive; }

private:
    std::shared_ptr<bool> m_alive;
};
