// The entity component's script side with a real VM: the notifications' method names, arguments
// and stack balance, the region change, the distance report, the timers and the table reference.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EntityFixture.h"
#include "support/LogCapture.h"
#include "engine/animation/Animation.h"

namespace {

using LuaInterface::LuaDLL;
using VornicEngine::Vector3;

// An entity table whose every method notes its name, whether self came first, and its arguments
// with their types.
const char* const kRecorder = R"(
log = {}
local function note(name)
  return function(self, ...)
    local parts = { name, tostring(self == ent) }
    for i = 1, select('#', ...) do
      local v = select(i, ...)
      parts[#parts + 1] = type(v) .. ':' .. tostring(v)
    end
    log[#log + 1] = table.concat(parts, ' ')
  end
end
ent = {}
for _, n in ipairs({ 'OnClick', 'OnChangeRegion', 'OnStartFreefall', 'OnStopFreefall', 'OnStopJump',
                     'SetAnimFlyUpDown' }) do ent[n] = note(n) end
)";

class NotificationsTest : public EntityFixture {
public:
    void SetUp() override {
        EntityFixture::SetUp();
        Run(kRecorder);
    }
    std::vector<std::string> Log() {
        std::vector<std::string> out;
        LuaDLL::lua_getglobal(L, "log");
        for (int i = 1;; ++i) {
            LuaDLL::lua_rawgeti(L, -1, i);
            if (LuaDLL::lua_isnil(L, -1)) {
                LuaDLL::lua_pop(L, 1);
                break;
            }
            out.push_back(LuaDLL::lua_tostring(L, -1).value_or(""));
            LuaDLL::lua_pop(L, 1);
        }
        LuaDLL::lua_pop(L, 1);
        Run("log = {}");
        return out;
    }
};

TEST_F(NotificationsTest, NamesArgumentsAndStackBalance) {
    ECObjectComponent* e = Entity({0, 0, 0}, true, "ent");
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    const std::vector<Case> cases = {
        {[e] { e->OnClick(); }, "OnClick true"},
        {[e] { e->SetObjStartFreefall(2.5f, true); }, "OnStartFreefall true number:2.5 boolean:true"},
        {[e] { e->SetObjStopFreefall(false); }, "OnStopFreefall true number:100 boolean:false"},
        {[e] { e->SetObjStopJump(true); }, "OnStopJump true number:100 boolean:true"},
        {[e] { e->SetObjAnimFlyUpDown(-1.0f, false); }, "SetAnimFlyUpDown true number:-1 boolean:false"},
    };
    for (const Case& c : cases) {
        const int top = LuaDLL::lua_gettop(L);
        c.call();
        EXPECT_EQ(LuaDLL::lua_gettop(L), top) << c.line;
        EXPECT_EQ(Log(), std::vector<std::string>{c.line});
    }

    // A missing method is logged by the bridge and leaves the stack as it was; so does a script error.
    EngineLogCapture log;
    Run("ent.OnClick = nil; ent.OnStopJump = function() error('boom') end");
    const int top = LuaDLL::lua_gettop(L);
    e->OnClick();
    e->SetObjStopJump(true);
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    EXPECT_EQ(log.CountContaining("boom"), 1);
    EXPECT_GE(log.Lines().size(), 2u);

    // Without a reference nothing is called.
    e->Unref();
    e->Unref();
    EXPECT_EQ(e->LuaECObject(), ECObjectComponent::NoRef);
    e->SetObjStartFreefall(1, true);
    EXPECT_TRUE(Log().empty());
}

TEST_F(NotificationsTest, RegionChanges) {
    ECObjectComponent* e = Entity({0, 0, 0}, true, "ent");
    e->AddRegion(1, 0, 0, 10, 10);
    e->AddRegion(2, 5, 5, 20, 20);  // later: only where region 1 does not hold
    struct Case {
        Vector3 pos;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {{1, 0, 1}, {"OnChangeRegion true number:1"}},
        {{2, 0, 2}, {}},
        {{15, 0, 15}, {"OnChangeRegion true number:2"}},
        {{50, 0, 50}, {"OnChangeRegion true number:-1"}},
        {{60, 0, 60}, {}},
        {{6, 0, 6}, {"OnChangeRegion true number:1"}},
    };
    for (const Case& c : cases) {
        e->transform()->Setposition(c.pos);
        Step();
        EXPECT_EQ(Log(), c.log) << c.pos.x;
        EXPECT_EQ(e->Pos2().x, c.pos.x);
    }
    // Cleared inside a region: no notification; a new region list starts with no current region.
    e->ClearRegions();
    Step();
    EXPECT_TRUE(Log().empty());
    e->AddRegion(1, 0, 0, 10, 10);
    Step();
    EXPECT_EQ(Log(), std::vector<std::string>{"OnChangeRegion true number:1"});
}

// What the running test's script does when its region handler is called.
std::function<void()> g_onRegion;

int RegionHook(lua_State*) {
    if (g_onRegion) g_onRegion();
    return 0;
}

TEST_F(NotificationsTest, ARegionHandlerThatClearsTheRegionsOrDestroysTheEntity) {
    // The frame step goes on after the handler (the behaviours tick, the host position is taken)
    // with nothing used after it was freed (address sanitizer).
    LuaDLL::lua_pushcfunction(L, &RegionHook);
    LuaDLL::lua_setglobal(L, "hook");
    Run("ent.OnChangeRegion = function(self, id) hook() end");
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroys the entity" : "clears the regions");
        ECObjectComponent* e = Entity({1, 0, 1}, true, "ent");
        e->AddRegion(1, 0, 0, 10, 10);
        e->AddMoveBehavior(BehaviorSubType::None, {5, 0, 5}, 1, nullptr);
        int calls = 0;
        g_onRegion = [&] {
            ++calls;
            if (destroy)
                VornicEngine::Object::DestroyImmediate(e->gameObject());
            else
                e->ClearRegions();
        };
        Step(3);
        g_onRegion = nullptr;
        EXPECT_EQ(calls, 1);
        if (!destroy) VornicEngine::Object::DestroyImmediate(e->gameObject());
    }
}

TEST_F(NotificationsTest, HostPositionAndDistanceReports) {
    ECObjectComponent* host = Entity({3, 9, 4}, true, "{}");
    Run("other = {}");
    ECObjectComponent* other = Entity({0, 0, 0}, false, "other");
    m_world.dt = 0.2f;
    Step();  // first frame: reported at once (the last report time starts at -1000)
    EXPECT_TRUE(ECObjectComponent::HostPos == Vector3(3, 9, 4));
    Run("assert(math.abs(other.m_DistToHost - 5) < 1e-6, tostring(other.m_DistToHost))");
    host->transform()->Setposition({6, 0, 8});
    Run("other.m_DistToHost = nil");
    Step(2);  // 0.4 s later: not yet
    Run("assert(other.m_DistToHost == nil)");
    Step();  // 0.6 s after the first report
    Run("assert(math.abs(other.m_DistToHost - 10) < 1e-6, tostring(other.m_DistToHost))");
    // The followed object's position is the entity's.
    auto leader = System::MakeRef<VornicEngine::GameObject>("leader");
    leader->transform()->Setposition({1, 2, 3});
    other->ChangeTransObject(leader.Get());
    Step();
    EXPECT_TRUE(other->transform()->position() == Vector3(1, 2, 3));
    other->ChangeTransObject(nullptr);
    EXPECT_EQ(other->Trans(), other->transform());
}

TEST_F(NotificationsTest, TimersAndTheTableReference) {
    EngineLogCapture log;
    ECObjectComponent* e = Entity({0, 0, 0}, false, "ent");
    EXPECT_EQ(e->DelayTimer(1, 1, 1), 0);
    EXPECT_EQ(e->PrintTimer(1), "");
    e->RemoveTimer(1);
    e->ResetTimer(1, 1);
    Run("fired = 0; function on_timer(p) fired = fired + p end");
    const int id = e->AddTimer(0.25f, false, TableRef("on_timer"), TableRef("2"));
    EXPECT_GT(id, 0);
    EXPECT_NE(e->PrintTimer(id), "");
    Step(6);  // 0.6 s: due twice
    Run("assert(fired == 4, tostring(fired))");

    // A timer the entity moves to an earlier end fires in the frame after that end.
    Run("fired = 0");
    const int later = e->AddTimer(100.0f, false, TableRef("on_timer"), TableRef("1"));
    e->RemoveTimer(id);
    Step(2);
    Run("assert(fired == 0, tostring(fired))");
    e->DelayTimer(later, 0.05f, -1.0f);
    Step(1);
    Run("assert(fired == 1, tostring(fired))");
    e->ResetTimer(later, 100.0f);
    Step(2);
    e->ResetTimer(later, 0.05f);
    Step(1);
    Run("assert(fired == 2, tostring(fired))");
    e->RemoveTimer(later);
    Run("fired = 4");

    // A second reference releases the first, with the error, and keeps the new one.
    const int first = e->LuaECObject();
    e->InitObjRef(TableRef("{}"), false);
    EXPECT_TRUE(log.Has("set ObjRef only once"));
    EXPECT_NE(e->LuaECObject(), first);

    // Destruction releases the reference and the timers' references.
    const int before = LuaDLL::lua_gettop(L);
    VornicEngine::Object::DestroyImmediate(e->gameObject());
    Step(6);
    Run("assert(fired == 4, tostring(fired))");
    EXPECT_EQ(LuaDLL::lua_gettop(L), before);
}

// The entity's table reference belongs to the VM it was made in. Once that VM is closed and another
// made, holding a recording table under the same number, the entity calls, writes and releases
// nothing of the new VM.
TEST_F(NotificationsTest, AnEntityOfAClosedVmReachesNothingOfTheNextOne) {
    ECObjectComponent* e = Entity({0, 0, 0}, false, "ent");
    const int ref = e->LuaECObject();
    m_state->Close();
    m_state = std::make_unique<LuaInterface::LuaState>();
    LuaInterface::wLua::L = m_state.get();
    L = m_state->L();
    LuaInterface::LuaStatic::Clear();
    LuaInterface::LuaStatic::MakeObjectReferenceTable(L);
    Run(kRecorder);
    int last = 0;
    while (last < ref) last = TableRef("ent");
    ASSERT_EQ(last, ref) << "the new VM reuses the number";

    const int top = LuaDLL::lua_gettop(L);
    e->OnClick();
    e->SetObjStartFreefall(2.5f, true);
    e->SetObjStopJump(true);
    Step(6);  // past the half-second distance report
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    EXPECT_TRUE(Log().empty());
    Run("assert(ent.m_DistToHost == nil, 'distance written')");
    e->Unref();
    VornicEngine::Object::DestroyImmediate(e->gameObject());
    LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
    EXPECT_TRUE(LuaDLL::lua_istable(L, -1)) << "the new VM's reference was released";
    LuaDLL::lua_pop(L, 1);
}

}  // namespace

namespace {

TEST_F(EntityFixture, EnablingPlaysTheDefaultClipOfTheFirstAnimationBelow) {
    auto go = System::MakeRef<VornicEngine::GameObject>("entity");
    go->SetActive(false);
    auto child = System::MakeRef<VornicEngine::GameObject>("model");
    child->transform()->SetParent(go->transform());
    auto* anim = child->AddComponent<VornicEngine::Animation>();
    anim->AddState("stand", 1.0f);
    anim->Setclip("stand");
    go->AddComponent<ECObjectComponent>();
    EXPECT_FALSE(anim->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("stand"));
    VornicEngine::Object::DestroyImmediate(go.Get());
}

}  // namespace
