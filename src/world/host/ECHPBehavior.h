#pragma once
// ECHPBehavior: the base of the host player's four moves (to a destination, by joystick, the
// automatic leg and the arc). It keeps the shared per-tick times and the shared push-move timer,
// solves the height (ground, flying limits, take-off into a free fall, landings), turns and banks
// the flying host, ends a move at its current position, and sends the move reports to the game
// server: one when a move is set up, more while it runs, and exactly one stop report at its end
// (from the move's own finish, or from OnRemoved when it is cancelled first).
//
// The sub-states: None (walking), StartFly (taking off), Flying, FreeFall and SpecJump. Landings
// and jump stops are told to the owner entity's script table.

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"
#include "world/entity/ECBehavior.h"
#include "world/host/ECHostMoveServices.h"

class ECHPBehavior : public ECBehavior {
    SYSTEM_TYPE(ECHPBehavior, ECBehavior, "ECHPBehavior")
public:
    using Vector3 = VornicEngine::Vector3;

    // The banking state of the flying host.
    struct GLIDEINFO {
        bool m_bGliding = false;
        float m_fGlideTime = 0.0f;
        float m_fGlideSpan = 0.0f;
        float m_fGlideAng = 0.0f;
        float m_fGlideVel = 0.0f;
        float m_fGlidePitch = 0.0f;
        float m_fCurPitch = 0.0f;
        void Reset() { *this = GLIDEINFO{}; }
    };

    // Degrees and seconds.
    static constexpr float pitch_ang_flysword = 15.0f;
    static constexpr float lean_max_ang = 25.0f;
    static constexpr float ang_vel_fly = 0.002f;
    static constexpr float pitch_co_flysword = pitch_ang_flysword / 180.0f;
    static constexpr float sidle_co = 0.5f;
    static constexpr float sidle_co_r = 1.0f - sidle_co;

    // Takes the owner's scene-object transform and looks the shadow plane up again.
    void SetECObj(ECObjectComponent* obj) override;
    bool Tick(float dt) override { return TickInternal(dt); }
    // Not replaced: a stop report unless one was sent, the banking cleared and the host set
    // upright. Replaced (reused in place): nothing is sent.
    void OnRemoved(bool replace) override;

    // Base: false without a live scene object; otherwise advances the times and the push-move
    // timer and returns true. Every move calls it first.
    virtual bool TickInternal(float dt);
    // Ends the move at the current position (snapped to the ground or the flying limits) with a
    // stop report; true.
    virtual bool OnMoveEnd();
    virtual void SyncPushMoveToServer(bool bStop);

    // At set-up: StartFly already high enough becomes Flying; FreeFall on the ground becomes None.
    void CheckSubType();
    // The height to put the host at for the probed position `pos`; see the move code for the out
    // values. fForceRaiseHigh < 0 probes the ground from s_MoveRaiseHei above.
    float CheckSetPosHeight(bool bAllowAutoFreefall, Vector3 pos, bool& bChangeToFreeFall, bool bCheckJumpStop,
                            bool& bJumpStopped, float& fGndHei, bool& bNeedSyncServer, bool& bMoveEnd, float fCurY,
                            float fMove, float fDist, float fForceRaiseHigh);
    void SetPos(const Vector3& pos, float fGndHei);
    void CheckSetTurnDir(Vector3 vDestDirH);
    void SetHostDirAndUp_FlyPush(Vector3 vMoveDir, float fDeltaTime);
    void SetHostDirAndUp_FlyGlide(float fMoveTime, Vector3 vMoveDir, float fDeltaTime);
    // The direction with its part running into the surface removed.
    static void ClipMoveDir(Vector3& outdir, const Vector3& indir, const Vector3& normal);

    // State, for the owner and tests.
    const Vector3& MoveDir() const { return m_vDir; }
    float Speed() const { return m_fSpeed; }
    float TimePlayed() const { return m_fTimePlayed; }
    bool IsSkillMove() const { return m_bIsSkillMove; }
    bool Finished() const { return m_bFinished; }
    const GLIDEINFO& GlideInfo() const { return m_GlideInfo; }
    float TurnVel() const { return m_fTurnVel; }
    float TotalTurnAngle() const { return m_fTotalTurnAngle; }
    VornicEngine::Transform* ShadowTrans() const;

protected:
    explicit ECHPBehavior(BehaviorType type) : ECBehavior(type) {}

    // The moved transform when it is alive, else null.
    VornicEngine::Transform* Trans() const;
    Vector3 Position() const;
    Vector3 Facing() const;
    static ECHostMoveTuning Tuning();
    bool InFlight() const { return m_eSubType == BehaviorSubType::StartFly || m_eSubType == BehaviorSubType::Flying; }
    // Turns the host about world up by `degrees` (positive turns forward towards right).
    void TurnAboutUp(float degrees);
    // The walk-map rule for a step from p to e: the real-reachable map decides; a walking host
    // (None) on a passable start cell must also stay on the movable map.
    bool StepAllowed(const Vector3& p, const Vector3& e) const;
    // The host's obstacle probe against the layer "Building", from p raised by 0.6 along dir.
    static bool ProbeBuilding(const Vector3& p, const Vector3& dir, float length, Vector3& normal);
    // In the special jump and the free fall: this tick's vertical speed U and step S, the direction
    // w of the motion along `dir` at speed v with U upwards, and the length L along w (at least
    // the horizontal step v × dt); true. False, with nothing changed, in the other states.
    bool BallisticMotion(const Vector3& dir, float v, float dt, Vector3& w, float& L, float& U, float& S,
                         bool& rising) const;
    // The move's one stop report: sent unless one was, and the move is finished from then on (a
    // removal from a notification inside the finishing tick sends it first).
    void SendStopReport();
    // False once the move was removed or cleared, typically by a script that a notification of this
    // tick called: the tick does no more work.
    bool StillRunning() const { return IsValid(); }
    // Stores what a move's set-up gives of the jump or fall.
    void SetJumpData(float fJumpOrFreefallDur, FlyUpDown eFlyUpDown, float JumpSpeedV, float JumpUpG, float JumpDownG,
                     float JumpMaxTime);
    // A special jump past its longest time (when it has one).
    bool JumpTimeOver() const { return m_fJumpMaxTime > 0.0f && m_fJumpOrFreefallDur > m_fJumpMaxTime; }

    Ref<VornicEngine::Transform> m_Trans;
    Ref<VornicEngine::Transform> m_ShadowTrans;
    Vector3 m_vDir{0.0f, 0.0f, 1.0f};
    Vector3 m_vLastSyncPos{};
    float m_fSpeed = 0.0f;
    float m_fTimePlayed = 0.0f;
    float m_fJumpSpeedV = 0.0f;
    float m_fJumpUpG = 0.0f;
    float m_fJumpDownG = 0.0f;
    float m_fJumpMaxTime = 0.0f;
    float m_fJumpOrFreefallDur = 0.0f;
    float m_fTurnVel = 0.0f;
    float m_fTotalTurnAngle = 0.0f;
    float m_fTotaltimeTurn = 0.0f;
    GLIDEINFO m_GlideInfo;
    bool m_bIsSkillMove = false;
    bool m_bFinished = false;
};

// y set to 0 and normalised; a vector already level is left as it is.
inline VornicEngine::Vector3 FlattenDir(VornicEngine::Vector3 v) {
    if (v.y != 0.0f) {
        v.y = 0.0f;
        v = v.normalized();
    }
    return v;
}
