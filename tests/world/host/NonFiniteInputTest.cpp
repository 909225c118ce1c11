// Every float a script may hand the world's movers, host moves, timers, regions and the follow
// camera, set to a value that is no number, infinite, zero, negative or huge, then frames run
// (under the address and undefined-behaviour sanitizers): nothing crashes or hangs, and a host that
// starts and aims at finite places stays at finite places.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>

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

// A move to a place that is not finite, or so far that its distance is not, is never reached: it
// ends where the entity stands and reports its end. A plain move to a finite but far place (1e19
// away, where a step is lost in the rounding of the remaining distance) ends at its destination.
TEST_F(NonFiniteInputTest, MovesToPlacesNeverReachedEndAndReport) {
    struct Mover {
        const char* name;
        std::function<void(ECObjectComponent*, const Vector3& dest, OnBehaviorFinsh done)> install;
    };
    const Mover movers[] = {
        {"move", [](ECObjectComponent* e, const Vector3& dest,
                    OnBehaviorFinsh done) { e->AddMoveBehavior(BehaviorSubType::None, dest, 2, std::move(done)); }},
        {"host move",
         [](ECObjectComponent* e, const Vector3& dest, OnBehaviorFinsh done) {
             e->AddHPMoveBehavior(false, BehaviorSubType::None, 0, FlyUpDown::None, dest, 2, false, std::move(done), 0,
                                  0, 0, 0, false);
         }},
    };
    struct Place {
        Vector3 dest;
        bool staysPut;  // else it ends at the destination (the plain move only)
    };
    const Place places[] = {
        {{kNan, 0, 8}, true},  {{5, 0, kNan}, true},   {{kInf, 0, 8}, true},   {{5, 0, -kInf}, true},
        {{1e30f, 0, 8}, true}, {{5, 0, -1e30f}, true}, {{1e19f, 0, 5}, false},
    };
    for (const Mover& m : movers) {
        for (const Place& p : places) {
            if (!p.staysPut && &m != &movers[0]) continue;
            SCOPED_TRACE(std::string(m.name) + " to (" + std::to_string(p.dest.x) + ", " + std::to_string(p.dest.z) +
                         ")");
            Host({5, 0, 5});
            int ended = 0;
            m.install(m_host, p.dest, [&](BehaviorFinishState) { ++ended; });
            Step(20);
            EXPECT_EQ(ended, 1);
            EXPECT_TRUE(Finite(HostPos()));
            if (p.staysPut) {
                EXPECT_EQ(HostPos().x, 5.0f);
                EXPECT_EQ(HostPos().z, 5.0f);
            } else {
                EXPECT_EQ(HostPos(), p.dest);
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

// The pose setters take angles, positions and reference points that are not finite or are huge:
// the directions, angles, distance and position stay finite, and a finite pose set after them holds.
TEST_F(NonFiniteInputTest, TheFollowCameraPoseSettersKeepItFinite) {
    const auto finiteCamera = [](const CECGameCamCtrl& cam) {
        return Finite(cam.GetRealDir()) && Finite(cam.GetRealUp()) && Finite(cam.GetRealRight()) &&
               Finite(cam.Position()) && std::isfinite(cam.GetCurYawDeg()) && std::isfinite(cam.GetCurPitchDeg()) &&
               std::isfinite(cam.GetCurRollDeg()) && std::isfinite(cam.GetDestYawDeg()) &&
               std::isfinite(cam.GetCurDist());
    };
    struct Pose {
        const char* name;
        std::function<void(CECGameCamCtrl&, float v)> set;
    };
    const Pose poses[] = {
        {"yaw",
         [](CECGameCamCtrl& c, float v) {
             c.SetEulerAngle({10, v, 0}, {9000000, 0, 0});
         }},
        {"pitch and roll",
         [](CECGameCamCtrl& c, float v) {
             c.SetEulerAngle({v, 30, v}, {9000000, 0, 0});
         }},
        {"reference point",
         [](CECGameCamCtrl& c, float v) {
             c.SetEulerAngle({10, 30, 0}, {v, v, v});
         }},
        {"position",
         [](CECGameCamCtrl& c, float v) {
             c.SetPosAndEulerAngle({v, 1, v}, {10, 30, 0}, {0, 0, 5});
         }},
        {"all three",
         [](CECGameCamCtrl& c, float v) {
             c.SetPosAndEulerAngle({v, v, v}, {v, v, v}, {v, 0, 0});
         }},
    };
    for (const Pose& p : poses) {
        for (const float v : kValues) {
            SCOPED_TRACE(std::string(p.name) + " = " + std::to_string(v));
            CECGameCamCtrl cam;
            cam.SetPosition({1, 2, 3});
            p.set(cam, v);
            EXPECT_TRUE(finiteCamera(cam));
            for (int i = 0; i < 5; ++i) cam.Tick(0.1f);
            EXPECT_TRUE(finiteCamera(cam));
            cam.SetPosAndEulerAngle({4, 5, 6}, {10, 90, 0}, {9000000, 0, 0});
            EXPECT_EQ(cam.Position(), Vector3(4, 5, 6));
            EXPECT_FLOAT_EQ(cam.GetCurYawDeg(), 90.0f);
            EXPECT_NEAR(cam.GetRealDir().x, std::cos(10.0f * 3.14159265f / 180.0f), 1e-5f);
        }
    }
}

}  // namespace
}  // namespace HostTest
