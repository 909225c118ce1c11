// Every float a script may hand the world's movers, host moves, timers, regions and the follow
// camera, set to a value that is no number, infinite, zero, negative or huge, then frames run
// (under the address and undefined-behaviour sanitizers): nothing crashes or hangs, and a host that
// starts and aims at finite places stays at finite places.
#include <cmath>
#include <functional>
#include <limits>

#include "HostFixture.h"
#include "world/camera/CECGameCamCtrl.h"

namespace HostTest {
namespace {

const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const float kValues[] = {kNan, kInf, -kInf, 0.0f, -3.0f, 1e30f, -1e30f};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class NonFiniteInputTest : public HostFixture {};

struct Setter {
    const char* name;
    // Installs something on the entity with the float v in one place.
    std::function<void(ECObjectComponent*, float v)> install;
    // The destination or direction stays finite, so the entity must too.
    bool staysFinite;
};

TEST_F(NonFiniteInputTest, MoversHostMovesTimersAndRegionsTakeAnyFloat) {
    const auto none = OnBehaviorFinsh{};
    const Setter setters[] = {
        {"move speed",
         [&](ECObjectComponent* e, float v) {
             e->AddMoveBehavior(BehaviorSubType::None, {8, 0, 8}, v, none);
         },
         true},
        {"move destination",
         [&](ECObjectComponent* e, float v) {
             e->AddMoveBehavior(BehaviorSubType::None, {v, 0, 8}, 2, none);
         },
         false},
        {"turn speed",
         [&](ECObjectComponent* e, float v) {
             e->AddTurnBehavior({1, 0, 0}, v, none);
         },
         true},
        {"turn direction",
         [&](ECObjectComponent* e, float v) {
             e->AddTurnBehavior({v, 0, 1}, 90, none);
         },
         true},
        {"jump height",
         [&](ECObjectComponent* e, float v) {
             e->AddJumpBehavior(1, {8, 0, 8}, false, v, 1, 0.5f, none);
         },
         true},
        {"jump times",
         [&](ECObjectComponent* e, float v) {
             e->AddJumpBehavior(1, {8, 0, 8}, false, 2, v, v, none);
         },
         true},
        {"charge time",
         [&](ECObjectComponent* e, float v) {
             e->AddChargeBehavior(false, 1, BehaviorSubType::None, {8, 0, 8}, v, none, v, v, v, v);
         },
         true},
        {"host move speed",
         [&](ECObjectComponent* e, float v) {
             e->AddHPMoveBehavior(false, BehaviorSubType::None, 0, FlyUpDown::None, {8, 0, 8}, v, false, none, 0, 0, 0,
                                  0, false);
         },
         true},
        {"host jump",
         [&](ECObjectComponent* e, float v) {
             e->AddHPMoveBehavior(false, BehaviorSubType::SpecJump, v, FlyUpDown::None, {8, 0, 8}, 2, false, none, v, v,
                                  v, v, false);
         },
         true},
        {"host fall",
         [&](ECObjectComponent* e, float v) {
             e->AddHPMoveBehavior(false, BehaviorSubType::FreeFall, v, FlyUpDown::None, {8, 0, 8}, 2, false, none, 0, 0,
                                  0, 0, true);
         },
         true},
        {"host flight",
         [&](ECObjectComponent* e, float v) {
             e->AddHPMoveBehavior(false, BehaviorSubType::Flying, 0, FlyUpDown::Up, {8, 5, 8}, v, false, none, 0, 0, 0,
                                  0, false);
         },
         true},
        {"automatic leg",
         [&](ECObjectComponent* e, float v) {
             e->AddHPAutoMoveBehavior(false, BehaviorSubType::None, 0, FlyUpDown::None, {8, 0, 8}, v, none, v, v, v, v);
         },
         true},
        {"arc speed",
         [&](ECObjectComponent* e, float v) {
             e->AddHPArcMoveBehavior(false, BehaviorSubType::None, {8, 0, 5}, {6.5f, 0, 5}, v, none);
         },
         true},
        {"arc speed changed",
         [&](ECObjectComponent* e, float v) {
             e->AddHPArcMoveBehavior(false, BehaviorSubType::None, {8, 0, 5}, {6.5f, 0, 5}, 2, none);
             e->ChangeHPArcMoveSpeed(v);
         },
         true},
        {"timer", [&](ECObjectComponent* e, float v) { e->AddTimer(v, false, 0, 0); }, true},
        {"timer delay",
         [&](ECObjectComponent* e, float v) {
             const int32_t id = e->AddTimer(1, false, 0, 0);
             e->DelayTimer(id, v, v);
             e->ResetTimer(id, v);
         },
         true},
        {"region", [&](ECObjectComponent* e, float v) { e->AddRegion(1, v, -v, v, v); }, true},
    };
    for (const Setter& s : setters) {
        for (const float v : kValues) {
            SCOPED_TRACE(std::string(s.name) + " = " + std::to_string(v));
            Host({5, 0, 5});
            s.install(m_host, v);
            Step(20);
            if (s.staysFinite) {
                EXPECT_TRUE(Finite(HostPos()));
                EXPECT_TRUE(Finite(HostTrans()->forward()));
            }
            DropHost();
        }
    }
}

TEST_F(NonFiniteInputTest, TheFollowCameraTakesAnyFloat) {
    for (const float v : kValues) {
        SCOPED_TRACE(v);
        CECGameCamCtrl cam;
        cam.SetMinMaxDist(v, v);
        cam.SetDefaultFOV(v);
        cam.ChangeFovDist(v, true, v);
        cam.ChangePosOffset({v, v, v}, true, v);
        cam.SetPosition({v, 0, 0});
        cam.SetEulerAngle({v, v, v}, {0, 0, 1});
        for (int i = 0; i < 10; ++i) cam.Tick(0.1f);
        cam.Tick(v);
    }
}

}  // namespace
}  // namespace HostTest
