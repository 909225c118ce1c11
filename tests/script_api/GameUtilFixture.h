#pragma once
// The GameUtil library in a real VM with the binding registration run, the app's world services
// (entity timers and regions), a manual clock, and a start-up interface of the test's own: two real
// global timer lists, a real time manager, the real screen-sleep arbiter, the engine's ground
// heights, a recorder of the walk-map and jump queries, and a crash counter.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../bridge/BridgeFixture.h"
#include "app/device/SleepTimeoutManager.h"
#include "app/services/ECUtility.h"
#include "app/startup/ECWorldServicesLink.h"
#include "app/timers/ECTimeManager.h"
#include "app/timers/ECTimerList.h"
#include "bindings/Lua_Register.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Player.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "world/entity/ECBehaviorCache.h"
#include "support/LogCapture.h"
#include "world/entity/ECObjectComponent.h"

namespace ScriptApiTest {

// The bootstrap's stand-in: a behaviour that only runs routines.
class RoutineOwner : public VornicEngine::MonoBehaviour {};

class TestHost : public GameUtilHost {
public:
    using Vector3 = VornicEngine::Vector3;

    TestHost() {
        ECTimerList::RegisterTimerList(&frameTimers, nullptr);
        ECTimerList::RegisterTimerList(&lateTimers, nullptr);
    }
    ~TestHost() override {
        ECTimerList::UnregisterTimerList(&frameTimers);
        ECTimerList::UnregisterTimerList(&lateTimers);
    }
    int32_t AddTimer(float ttl, bool bOnce, int32_t cb, int32_t cbparam, bool bLateUpdate) override {
        return (bLateUpdate ? lateTimers : frameTimers).AddTimer(ttl, bOnce, cb, cbparam);
    }
    void RemoveTimer(int32_t id) override {
        frameTimers.RemoveTimer(id);
        lateTimers.RemoveTimer(id);
    }
    void ResetTimer(int32_t id) override {
        frameTimers.ResetTimer(id, -1.0f);
        lateTimers.ResetTimer(id, -1.0f);
    }
    void SetTimer(int32_t id, float fNextPlayTime) override {
        frameTimers.SetTimer(id, fNextPlayTime);
        lateTimers.SetTimer(id, fNextPlayTime);
    }
    std::string GetAllTimerDebugInfo() const override { return ECTimerList::GetAllDebugInfo(); }
    int32_t GetServerGMTTime() const override { return timeMgr.GetServerGMTTime(); }
    int32_t GetTimeError() const override { return timeMgr.GetTimeError(); }
    int32_t GetServerTimeThisWeek(int32_t d, int32_t h, int32_t m, bool utc) const override {
        return timeMgr.GetServerTimeThisWeek(d, h, m, utc);
    }
    double GetMillisecondsFromEpoch() const override { return ECTimeManager::GetMillisecondsFromEpoch(); }
    double GetMillisecondsFromStart() const override { return millisecondsFromStart; }
    double ServerDeltaTime() const override { return ECTimeManager::ServerDeltaTime; }
    void SetServerDeltaTime(double value) override { ECTimeManager::ServerDeltaTime = value; }
    void SetTimeZoneBias(int32_t bias) override { timeMgr.SetTimeZoneBias(bias); }
    void SetCoolDownData(int32_t index, float current, float maximum) override {
        timeMgr.SetCoolDownData(index, current, maximum);
    }
    bool GetCoolDownData(int32_t index, float& current, float& maximum) const override {
        Ref<CoolDownItem> item = timeMgr.GetCoolDownData(index);
        if (!item) return false;
        current = item->CurTime;
        maximum = item->MaxTime;
        return true;
    }
    int32_t AddSleepTimeoutController() override { return SleepTimeoutManager::Instance().addController(); }
    void SetSleepTimeoutController(int32_t id, int32_t priority, int32_t type) override {
        SleepTimeoutManager::Instance().setController(id, priority, type);
    }
    void RemoveSleepTimeoutController(int32_t id) override { SleepTimeoutManager::Instance().removeController(id); }
    VornicEngine::MonoBehaviour& RoutineHost() override {
        if (routineHost == nullptr) {
            routineObject = MakeRef<VornicEngine::GameObject>("bootstrap");
            routineHost = routineObject->AddComponent<RoutineOwner>();
        }
        return *routineHost;
    }
    void SetReleaseAllFlag() override { ++releaseAll; }
    int32_t SupportPlaneRaycastMask() const override { return ECUtility::supportplaneraycastmask(); }
    void SetSupportPlaneRaycastMask(int32_t mask) override { ECUtility::Setsupportplaneraycastmask(mask); }
    float GetSupportPlaneHeight(const Vector3& vPos, float fRadius) const override {
        return ECUtility::GetSupportPlaneHeight(vPos, fRadius);
    }
    float GetPreciseSupportHeiByPos(const Vector3& curPos, float ext, float h1, float h2, float hf) const override {
        calls += "precise " + Text(curPos) + " " + Text(ext) + " " + Text(h1) + " " + Text(h2) + " " + Text(hf) + ";";
        return 4.5f;
    }
    float GetDestPosHeightFromCurPos(const Vector3& d, const Vector3& c, float split, float ext, float h1, float h2,
                                     float hf) const override {
        calls += "dest " + Text(d) + " " + Text(c) + " " + Text(split) + " " + Text(ext) + " " + Text(h1) + " " +
                 Text(h2) + " " + Text(hf) + ";";
        return 2.5f;
    }
    Vector3 GetDestJumpPos(const Vector3& vStart, const Vector3& vSpeedH, float total_time, float upward_time,
                           float up_height, float down_height, float fSplitTime, float& retUpHei, float& retUpTime,
                           float& retTotalTime) const override {
        calls += "jump " + Text(vStart) + " " + Text(vSpeedH) + " " + Text(total_time) + " " + Text(upward_time) + " " +
                 Text(up_height) + " " + Text(down_height) + " " + Text(fSplitTime) + " " + Text(retUpHei) + " " +
                 Text(retUpTime) + " " + Text(retTotalTime) + ";";
        retUpHei = 1.5f;
        retUpTime = 0.25f;
        retTotalTime = 0.75f;
        return {7, 8, 9};
    }
    bool CheckLinePointAvailable(bool real, const Vector3& a, const Vector3& b, Vector3& stop) const override {
        calls +=
            "line " + std::string(real ? "true" : "false") + " " + Text(a) + " " + Text(b) + " " + Text(stop) + ";";
        stop = {5, 6, 7};
        return false;
    }
    bool CheckArcPointAvailable(bool real, const Vector3& a, const Vector3& b, const Vector3& axis) const override {
        calls += "arc " + std::string(real ? "true" : "false") + " " + Text(a) + " " + Text(b) + " " + Text(axis) + ";";
        return true;
    }
    void StaticBatching(VornicEngine::GameObject* go) override { calls += "batch " + go->name() + ";"; }
    void SimuCrash() override { ++crashes; }

    static std::string Text(float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
    static std::string Text(const Vector3& v) { return "(" + Text(v.x) + "," + Text(v.y) + "," + Text(v.z) + ")"; }

    ECTimerList frameTimers;
    ECTimerList lateTimers;
    ECTimeManager timeMgr;
    double millisecondsFromStart = 0.0;
    int crashes = 0;
    int releaseAll = 0;
    // The geometry queries that have no engine scene to answer from here, as they were asked.
    mutable std::string calls;
    Ref<VornicEngine::GameObject> routineObject;
    VornicEngine::MonoBehaviour* routineHost = nullptr;
};

// The app's world services with the frame's time and delta of the test's own frames (the bootstrap
// keeps them in the running client).
class TestWorld : public ECWorldServicesLink {
public:
    float DeltaTime() const override { return dt; }
    float CurTime() const override { return now; }
    float dt = 0.0f;
    float now = 0.0f;
};

class GameUtilFixture : public BridgeTest::BridgeFixture {
protected:
    void SetUp() override {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Player::Instance().Reset();
        BridgeFixture::SetUp();
        LuaGenerated::Lua_Register::Initialize(L);
        GameLuaInterface::Register(L);
        ECWorldServices::Install(&world);
        ECBehaviorCache::Instance().Clear();
        host = std::make_unique<TestHost>();
        timersAtStart = ECTimerList::TotalCount();
        GameUtilHost::Install(host.get());
        // join(...): every result through tostring, separated by blanks.
        Run("function join(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end "
            "return table.concat(t, ' ') end");
        log.clear();
    }
    void TearDown() override {
        // The entities and timers go while the VM still exists.
        VornicEngine::Player::Instance().Reset();
        m_objects.clear();
        host->frameTimers.Clear();
        host->lateTimers.Clear();
        GameUtilHost::Install(nullptr);
        host.reset();
        ECBehaviorCache::Instance().Clear();
        ECWorldServices::Install(nullptr);
        BridgeFixture::TearDown();
        VornicEngine::Debug::SetEchoToStandardError(true);
    }

    // A scene object, kept for the test, published to the scripts as the global `name`.
    VornicEngine::GameObject* Object(const std::string& name) {
        auto go = MakeRef<VornicEngine::GameObject>(name);
        m_objects.push_back(go);
        Publish(name, go.Get());
        return go.Get();
    }
    // `obj` as the script global `name`.
    void Publish(const std::string& name, const System::Object* obj) {
        LuaInterface::LuaStatic::AddGameObject2Lua(L, obj);
        LuaInterface::LuaDLL::lua_setglobal(L, name.c_str());
    }
    // The address of the handle in the global `name`.
    int64_t Address(const std::string& name) {
        LuaInterface::LuaDLL::lua_getglobal(L, name.c_str());
        const auto address = reinterpret_cast<int64_t>(LuaInterface::LuaDLL::lua_touserdata(L, -1));
        LuaInterface::LuaDLL::lua_pop(L, 1);
        return address;
    }
    // Destroys the object behind the global handle `name` and forgets it: the handle names nothing.
    void Forget(const std::string& name, VornicEngine::GameObject* go) {
        VornicEngine::Object::DestroyImmediate(go);
        LuaInterface::LuaStatic::RemoveGameObject(Address(name));
    }
    // A scene object with an entity component whose script table is the global `name .. "_t"`.
    ECObjectComponent* Entity(const std::string& name, const std::string& table = "{}") {
        Object(name);
        Run(name + "_t = " + table + "; GameUtil.AddECObjectComponent(" + name + "_t, " + name + ", false)");
        return m_objects.back()->GetComponent<ECObjectComponent>();
    }
    // Frames of `dt` seconds: the clock and the engine move on, then the global lists tick.
    void Step(int frames = 1, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) {
            clock.AdvanceSeconds(dt);
            world.dt = dt;
            world.now += dt;
            VornicEngine::Player::Instance().Step(dt);
            host->frameTimers.Tick();
            host->lateTimers.Tick();
        }
    }

    VornicEngine::ManualClock clock{1'700'000'000'000, 0};
    VornicEngine::ClockService::Scope clockScope{clock};
    std::unique_ptr<TestHost> host;
    TestWorld world;
    // The script timers alive before the test (the count is the process's).
    int32_t timersAtStart = 0;
    int32_t TimersAdded() const { return ECTimerList::TotalCount() - timersAtStart; }
    // The engine log (the bridge's own log is BridgeFixture's `log`).
    EngineLogCapture engineLog;
    std::vector<Ref<VornicEngine::GameObject>> m_objects;
};

}  // namespace ScriptApiTest
