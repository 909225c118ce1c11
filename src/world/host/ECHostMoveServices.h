#pragma once
// ECHostMoveServices: what the host player's moves use of the layers above the world: the movement
// tuning values, the game instance's shadow type, the on-screen joystick widget's deflection, and
// the move report to the game server. The start-up installs its implementation when the bootstrap
// wakes; Current() throws System::InvalidOperationException while none is installed.

#include <cstdint>
#include <optional>

#include "engine/math/Vector3.h"

namespace VornicEngine {
class GameObject;
}

// The host movement tuning values (the game's shared settings).
struct ECHostMoveTuning {
    float s_MoveRaiseHei = 1.5f;
    float s_MoveFreefallHei = 1.5f;
    float s_FlyGoundOff = 0.0f;
    float s_Gravity = -9.8f;
    float s_fFreeFallMaxSpeed = -15.0f;
    float s_fTraceForwardDist = 1.2f;
    float s_fPlayerMoveExt = 0.15f;
    float s_fPlayerTurnSpeed = 1000.0f;
    float s_fPlayerTurnSpeed_Fly = 600.0f;
    float s_fPlayerTurnSpeed_Jump = 180.0f;
};

// One move report as the behaviour computed it; the implementation adds the server time stamp and
// the move stamp and encodes it (the direction compressed, the speed in 8.8 fixed point, the use
// time in its 16-bit field).
struct ECHostMoveReport {
    VornicEngine::Vector3 pos;
    uint16_t flags = 0;
    float dirX = 0.0f;
    float dirZ = 1.0f;
    float speed = 0.0f;
    // Whole milliseconds the report covers (may exceed the wire field; it wraps there).
    int64_t useTimeMs = 0;
    bool skillMove = false;
};

class ECHostMoveServices {
public:
    // Report flags.
    static constexpr uint16_t FLAG_STOP = 0x40;
    static constexpr uint16_t FLAG_MOVE = 0x80;
    static constexpr uint16_t FLAG_FLY = 0x10;
    static constexpr uint16_t FLAG_FREEFALL = 0x08;
    static constexpr uint16_t FLAG_JUMP = 0x04;
    // The game instance's shadow type without shadows.
    static constexpr int32_t ShadowNone = 0;

    virtual ~ECHostMoveServices() = default;

    virtual ECHostMoveTuning Tuning() const = 0;
    virtual int32_t CurShadowType() const = 0;
    // The deflection of the joystick widget on `go` (x right, y up), or nothing when `go` carries
    // no joystick widget.
    virtual std::optional<VornicEngine::Vector3> JoyStickValue(VornicEngine::GameObject* go) const = 0;
    // Sends the report to the game server (dropped there while the session is not connected).
    virtual void SendMove(const ECHostMoveReport& report) = 0;

    static ECHostMoveServices& Current();
    static bool Installed() { return s_current != nullptr; }
    // Not owned; null removes it.
    static void Install(ECHostMoveServices* services) { s_current = services; }

private:
    static inline ECHostMoveServices* s_current = nullptr;
};
