/*
 * Supplies the host player's movement code with tuning values and joystick input, and turns its
 * move reports into network commands. SendMove builds a command through MakeCommand, then passes
 * it to the injected sender or, when there is none, to the game session. The shared instance has
 * no sender, so its moves go to the session.
 */
#include "app/startup/ECHostMoveLink.h"

#include "app/services/ECUtility.h"
#include "app/startup/ECGameInst.h"
#include "app/timers/ECTimeManager.h"
#include "engine/core/GameObject.h"
#include "net/game/ECGameSession.h"
#include "ui/UIJoystick.h"

ECHostMoveLink::ECHostMoveLink(Sender send) : m_send(std::move(send)) {}

ECHostMoveLink& ECHostMoveLink::Instance() {
    static ECHostMoveLink instance;
    return instance;
}

// Copies the current values on each call, so a later change in ECUtility shows only in the next
// copy.
ECHostMoveTuning ECHostMoveLink::Tuning() const {
    ECHostMoveTuning t;
    t.s_MoveRaiseHei = ECUtility::s_MoveRaiseHei;
    t.s_MoveFreefallHei = ECUtility::s_MoveFreefallHei;
    t.s_FlyGoundOff = ECUtility::s_FlyGoundOff;
    t.s_Gravity = ECUtility::s_Gravity;
    t.s_fFreeFallMaxSpeed = ECUtility::s_fFreeFallMaxSpeed;
    t.s_fTraceForwardDist = ECUtility::s_fTraceForwardDist;
    t.s_fPlayerMoveExt = ECUtility::s_fPlayerMoveExt;
    t.s_fPlayerTurnSpeed = ECUtility::s_fPlayerTurnSpeed;
    t.s_fPlayerTurnSpeed_Fly = ECUtility::s_fPlayerTurnSpeed_Fly;
    t.s_fPlayerTurnSpeed_Jump = ECUtility::s_fPlayerTurnSpeed_Jump;
    return t;
}

int32_t ECHostMoveLink::CurShadowType() const { return static_cast<int32_t>(ECGameInst::CurShadowType()); }

std::optional<VornicEngine::Vector3> ECHostMoveLink::JoyStickValue(VornicEngine::GameObject* go) const {
    const UIJoystick* stick = go != nullptr ? go->GetComponent<UIJoystick>() : nullptr;
    // No object and no joystick both give an empty optional, which stays distinct from a stick at
    // rest.
    if (stick == nullptr) return std::nullopt;
    return static_cast<const VornicEngine::Vector3&>(stick->JoyStickValue);
}

std::unique_ptr<VASK::player_move> ECHostMoveLink::MakeCommand(const ECHostMoveReport& report) {
    std::unique_ptr<VASK::player_move> cmd =
        report.skillMove ? std::make_unique<VASK::player_skill_move>() : std::make_unique<VASK::player_move>();
    const uint16_t dir = ECUtility::CompressDirH2(report.dirX, report.dirZ);
    cmd->pos = {report.pos.x, report.pos.y, report.pos.z};
    cmd->timestamp = ECGameInst::Instance().TimeMgr.GetSeverTimeStampDelta();
    cmd->flags = report.flags;
    cmd->move_dir = dir;
    // For example, 70000 ms is sent as 70000 - 65536 = 4464.
    cmd->use_time = static_cast<uint16_t>(report.useTimeMs);  // wraps modulo 65536
    // In 8.8 fixed point a speed of 5.5 becomes 5.5 * 256 = 1408.
    cmd->speed = static_cast<uint16_t>(ECUtility::FLOATTOFIX8(report.speed));
    cmd->move_stamp = ECTimeManager::MoveStampSn;
    cmd->face_dir = report.skillMove ? 0 : dir;
    return cmd;
}

void ECHostMoveLink::SendMove(const ECHostMoveReport& report) {
    // The command is destroyed when this method returns, so a sender that defers its work must
    // copy it rather than keep the reference.
    const std::unique_ptr<VASK::player_move> cmd = MakeCommand(report);
    if (m_send)
        m_send(*cmd);
    else
        ECGameSession::Instance().SendGameData(*cmd);
}
