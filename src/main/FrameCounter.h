#pragma once
// A stand-in scene content until the bootstrap arrives: one behaviour that counts the frames it is
// updated in, proving the Player drives the scene.

#include <cstdint>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

namespace GameClient {

class FrameCounter final : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FrameCounter, VornicEngine::MonoBehaviour, "GameClient.FrameCounter")
    COMPONENT_COPY(FrameCounter)
public:
    int64_t updates() const { return m_updates; }

protected:
    void Update() override { ++m_updates; }

private:
    // The frames this one was updated in; a copy counts its own.
    VornicEngine::NotCopied<int64_t> m_updates{0};
};

}  // namespace GameClient
