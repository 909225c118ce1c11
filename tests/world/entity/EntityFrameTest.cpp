// The world's entity pass: entities step in the order they were made, whatever the order they
// started or were switched on and off in; a disabled one or one on an inactive object does not step;
// and scripts called from one entity's step may destroy entities (the one stepping, one not reached
// yet, one already passed), make new ones or switch them off, without a step on a dead entity (ASan).
//
// Each entity gets a move to where it stands, which finishes in its first step: its finish callback
// (a script callback in the game) notes the entity's name, so the notes give the order of the steps.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "EntityFixture.h"
#include "engine/core/Object.h"
#include "world/entity/ECEntityFrame.h"

namespace {

using VornicEngine::GameObject;
using VornicEngine::Object;
using VornicEngine::Vector3;

class EntityFrameTest : public EntityFixture {
public:
    using EntityFixture::m_objects;
    using EntityFixture::Run;
    using EntityFixture::TableRef;
    // A named entity; made disabled when `enabled` is false.
    ECObjectComponent* Make(const std::string& name, bool enabled = true, const std::string& table = "{}") {
        ECObjectComponent* e = Entity({static_cast<float>(m_named.size()), 0, 0}, false, table);
        e->Setenabled(enabled);
        m_named[name] = System::Ref<ECObjectComponent>(e);
        return e;
    }
    // Gives every named entity still alive a move that finishes in its next step and notes its name.
    void Arm() {
        for (auto& [name, e] : m_named) {
            if (!VornicEngine::IsAlive(e)) continue;
            const std::string n = name;
            e->AddMoveBehavior(BehaviorSubType::None, e->transform()->position(), 1.0f,
                               [this, n](BehaviorFinishState s) {
                                   if (s != BehaviorFinishState::Success) return;  // cleared with its destroyed entity
                                   m_log.push_back(n);
                                   if (auto it = m_then.find(n); it != m_then.end()) {
                                       auto then = std::move(it->second);
                                       m_then.erase(it);
                                       then();
                                   }
                               });
        }
    }
    std::vector<std::string> Frame() {
        m_log.clear();
        Arm();
        Step();
        return m_log;
    }
    void Kill(const std::string& name) {
        const auto& e = m_named.at(name);
        if (VornicEngine::IsAlive(e)) Object::DestroyImmediate(e->gameObject());
    }
    // Destroys the entity's object at once and lets go of it, so that nothing holds its memory.
    void KillUnheld(ECObjectComponent* e) {
        GameObject* go = e->gameObject();
        Object::DestroyImmediate(go);
        std::erase_if(m_objects, [go](const System::Ref<GameObject>& o) { return o.Get() == go; });
    }

    // Held, so that a destroyed one reads as destroyed rather than as freed memory.
    std::map<std::string, System::Ref<ECObjectComponent>> m_named;
    // Run once from the named entity's finish callback.
    std::map<std::string, std::function<void()>> m_then;
    std::vector<std::string> m_log;
};

using Names = std::vector<std::string>;

// Clears the engine and the names between two cases of a table.
#define NEXT_CASE()                           \
    VornicEngine::Player::Instance().Reset(); \
    m_objects.clear();                        \
    m_named.clear();                          \
    m_then.clear();                           \
    EXPECT_TRUE(ECEntityFrame::Entities().empty())

TEST_F(EntityFrameTest, EntitiesStepInTheOrderTheyWereMade) {
    struct Case {
        const char* name;
        std::function<void(EntityFrameTest&)> setUp;   // the entities made, before the first frame
        std::function<void(EntityFrameTest&)> change;  // after the first frame
        Names first;
        Names second;  // after the change and one more step (a late joiner starts)
    };
    const std::vector<Case> cases = {
        {"made one after another",
         [](EntityFrameTest& t) {
             t.Make("a");
             t.Make("b");
             t.Make("c");
         },
         [](EntityFrameTest&) {},
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"the first starts late, and steps in its place",
         [](EntityFrameTest& t) {
             t.Make("a", false);
             t.Make("b");
             t.Make("c");
         },
         [](EntityFrameTest& t) { t.m_named["a"]->Setenabled(true); },
         {"b", "c"},
         {"a", "b", "c"}},
        {"one switched off, then on again, steps in its place",
         [](EntityFrameTest& t) {
             t.Make("a");
             t.Make("b");
             t.Make("c");
         },
         [](EntityFrameTest& t) {
             t.m_named["b"]->Setenabled(false);
             EXPECT_EQ(t.Frame(), (Names{"a", "c"}));
             t.m_named["b"]->Setenabled(true);
         },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"one whose object is deactivated does not step",
         [](EntityFrameTest& t) {
             t.Make("a");
             t.Make("b");
         },
         [](EntityFrameTest& t) { t.m_named["a"]->gameObject()->SetActive(false); },
         {"a", "b"},
         {"b"}},
        {"a copy is a new entity, made last",
         [](EntityFrameTest& t) {
             t.Make("a");
             t.Make("b");
         },
         [](EntityFrameTest& t) {
             auto copy = Object::Instantiate(t.m_named["a"]->gameObject());
             t.m_objects.push_back(copy);
             auto* e = copy->GetComponent<ECObjectComponent>();
             e->InitObjRef(t.TableRef("{}"), false);
             t.m_named["z"] = System::Ref<ECObjectComponent>(e);
         },
         {"a", "b"},
         {"a", "b", "z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp(*this);
        Step();  // start
        EXPECT_EQ(Frame(), c.first);
        c.change(*this);
        Step();
        EXPECT_EQ(Frame(), c.second);
        NEXT_CASE();
    }
}

// The position of each entity's last region check stands beside its record: it stays with its entity
// when the list is closed up (destroyed ones) and sorted again (a late starter), also for one that does
// not step meanwhile, and goes back to the component when the entity leaves.
TEST_F(EntityFrameTest, EachEntityKeepsTheRegionCheckPositionOfItsOwn) {
    const char* names[] = {"a", "b", "c", "d", "e", "f"};
    for (const char* n : names) Make(n, std::string(n) != "a")->AddRegion(1, 1000, 1000, 1001, 1001);
    const auto expectAt = [&](const char* n, const Vector3& p) {
        const VornicEngine::Vector2 pos2 = m_named[n]->Pos2();
        EXPECT_EQ(pos2.x, p.x) << n;
        EXPECT_EQ(pos2.y, p.z) << n;
    };
    Step();  // b to f start and step
    const Vector3 fChecked = m_named["f"]->transform()->position();
    m_named["f"]->Setenabled(false);                // steps no more: keeps the last one
    m_named["a"]->Setenabled(true);                 // starts late, after f: sorted back to the front
    for (const char* n : {"b", "c", "d"}) Kill(n);  // half of them: closed up before the next pass
    float x = 1;
    for (const char* n : {"a", "e", "f"}) {
        m_named[n]->transform()->Setposition({x, 0, x + 0.5f});
        x += 10;
    }
    Step();
    ASSERT_EQ(ECEntityFrame::Entities().size(), 3u);
    expectAt("a", m_named["a"]->transform()->position());
    expectAt("f", fChecked);
    expectAt("e", m_named["e"]->transform()->position());
    // e leaves and takes its own with it.
    const Vector3 eChecked = m_named["e"]->transform()->position();
    m_named["e"]->transform()->Setposition({-5, 0, -5});
    Kill("e");
    expectAt("e", eChecked);
}

// What an entity's region script is told, frame by frame, as the test places it: the pass tests a
// list of one region from its own copy of that region, so every way the list or the current region can
// change under that copy is walked, and the same walk is taken along the component's own step (the
// entity following another object, placed instead of it), which reads the list every frame. The
// region runs from x = 0 to 1 and z = 0 to 1 (lower edges inside); the entity stands at z = 0.5.
std::function<void(const std::string&, int)> g_told;

// told(name, region): the entity table's region script reports to the case.
int ToldFromScript(lua_State* L) {
    const auto name = LuaInterface::LuaDLL::lua_tostring(L, 1);
    const int region = static_cast<int>(LuaInterface::LuaDLL::lua_tointeger(L, 2));
    if (g_told && name) g_told(*name, region);
    return 0;
}

TEST_F(EntityFrameTest, EveryChangeOfTheSoleRegionIsToldOnceAlongBothSteps) {
    LuaInterface::LuaDLL::lua_pushcfunction(L, &ToldFromScript);
    LuaInterface::LuaDLL::lua_setglobal(L, "told");
    Run("function mk(n) return { OnChangeRegion = function(self, id) told(n, id) end } end");
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Ctx {
        EntityFrameTest& t;
        ECObjectComponent* w;  // the walking entity
        int frame;             // from 0
        int noop;              // a timer callback that does nothing
    };
    struct Case {
        const char* name;
        std::vector<float> xs;                                    // where w stands in each frame
        std::function<void(Ctx&)> before;                         // before each frame's step (may be null)
        std::function<void(Ctx&, const std::string&, int)> told;  // after each report (may be null)
        Names reports;  // each frame's reports, "name:region" joined by spaces
    };
    // Before the frames named, w's regions are cleared and these given: id, left, top, right, bottom.
    struct Given {
        int id;
        float l, t, r, b;
    };
    const auto regionsBefore = [](std::map<int, std::vector<Given>> byFrame) {
        return [byFrame](Ctx& x) {
            const auto it = byFrame.find(x.frame);
            if (it == byFrame.end()) return;
            x.w->ClearRegions();
            for (const Given& g : it->second) x.w->AddRegion(g.id, g.l, g.t, g.r, g.b);
        };
    };
    const std::vector<Case> cases = {
        {"in and out across the edges, and positions that are no number or infinite",
         {-0.5f, 0.0f, 0.5f, 1.0f, 1.0f, kNaN, 0.5f, kNaN, kInf, -kInf, 0.999f, -0.0f},
         nullptr,
         nullptr,
         {"", "w:1", "", "w:-1", "", "", "w:1", "w:-1", "", "", "w:1", ""}},
        // Frames 1 and 3 go through the component's own step (a timer is due): its region changes must
        // reach the pass's copy, or frame 2's stay inside or frame 4's return would be told wrongly.
        {"changes found by the component's own step (a timer due) and by the pass in turn",
         {-1.0f, 0.5f, 0.5f, 2.0f, 0.5f, 0.5f, 2.0f},
         [](Ctx& x) {
             if (x.frame == 1 || x.frame == 3) x.w->AddTimer(0.0f, true, x.noop, x.noop);
         },
         nullptr,
         {"", "w:1", "", "w:-1", "w:1", "", "w:-1"}},
        {"the entity destroys itself when told",
         {0.5f, 2.0f, 0.5f},
         nullptr,
         [](Ctx& x, const std::string&, int) { x.t.Kill("w"); },
         {"w:1", "", ""}},
        {"its region is replaced, when told, by one it does not stand in",
         {0.5f, 0.5f, 2.0f, 5.5f, 2.0f},
         nullptr,
         [](Ctx& x, const std::string&, int region) {
             if (region != 1) return;
             x.w->ClearRegions();
             x.w->AddRegion(2, 5, 0, 6, 1);
         },
         {"w:1", "", "", "w:2", "w:-1"}},
        {"its region is replaced, when told, by one it stands in",
         {0.5f, 0.5f, 0.5f, 2.0f},
         nullptr,
         [](Ctx& x, const std::string&, int region) {
             if (region != 1) return;
             x.w->ClearRegions();
             x.w->AddRegion(2, -1, 0, 1, 1);
         },
         {"w:1", "w:2", "", "w:-1"}},
        {"its regions are cleared when told",
         {0.5f, 2.0f, 0.5f},
         nullptr,
         [](Ctx& x, const std::string&, int) { x.w->ClearRegions(); },
         {"w:1", "", ""}},
        {"a second region, around the first, is added when told",
         {0.5f, 5.0f, 0.5f, 20.0f, 0.5f},
         nullptr,
         [](Ctx& x, const std::string&, int region) {
             if (region == 1 && x.frame == 0) x.w->AddRegion(3, -10, -10, 10, 10);
         },
         {"w:1", "w:3", "w:1", "w:-1", "w:1"}},
        {"an entity made when told, standing in a region of its own, is told from the next frame",
         {0.5f, 0.5f, 0.5f},
         nullptr,
         [](Ctx& x, const std::string& who, int) {
             if (who != "w") return;
             ECObjectComponent* n = x.t.Make("n", true, "mk('n')");
             n->transform()->Setposition({0.5f, 0, 0.5f});
             n->AddRegion(4, 0, 0, 1, 1);
         },
         {"w:1", "n:4", ""}},
        {"the first region is replaced between two frames, then cleared and given again",
         {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
         regionsBefore({{1, {{2, 0, 0, 1, 1}}}, {3, {}}, {4, {{5, 0.25f, 0, 0.75f, 1}}}}),
         nullptr,
         {"w:1", "w:2", "", "", "w:5"}},
        // The infinite one's extent is no number: it holds no point.
        {"a region with no extent, one whose edges are infinite, and the largest",
         {0.5f, 0.5f, 1e30f, 1e38f},
         regionsBefore({{0, {{6, 0.5f, 0, 0.5f, 1}}},
                        {1, {{7, -kInf, -kInf, kInf, kInf}}},
                        {2, {{8, -1e38f, -1e38f, 1e38f, 1e38f}}}}),
         nullptr,
         {"", "", "w:8", "w:-1"}},
    };
    for (const bool followsAnother : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (followsAnother ? " (following another object)" : ""));
            ECObjectComponent* w = Make("w", true, "mk('w')");
            w->AddRegion(1, 0, 0, 1, 1);
            // The leader is an object without an entity: w takes its place every frame.
            GameObject* leader = nullptr;
            if (followsAnother) {
                auto go = System::MakeRef<GameObject>("leader");
                m_objects.push_back(go);
                leader = go.Get();
                w->ChangeTransObject(leader);
            }
            (leader ? leader->transform() : w->transform())->Setposition({-5, 0, 0.5f});
            Ctx x{*this, w, 0, TableRef("function() end")};
            std::string told;
            g_told = [&](const std::string& who, int region) {
                told += (told.empty() ? "" : " ") + who + ":" + std::to_string(region);
                if (c.told) c.told(x, who, region);
            };
            Step();  // start, and a first check outside
            Names reports;
            for (float px : c.xs) {
                const Vector3 at{px, 0, 0.5f};
                if (VornicEngine::IsAlive(m_named["w"]))
                    (leader ? leader->transform() : w->transform())->Setposition(at);
                if (c.before) c.before(x);
                Step();
                reports.push_back(told);
                told.clear();
                ++x.frame;
            }
            EXPECT_EQ(reports, c.reports);
            g_told = nullptr;
            NEXT_CASE();
        }
    }
}

// Each entity's region list stays beside its record when the list is closed up (destroyed ones) and
// sorted again (a late starter): every entity, with one region or two of its own, is told of its own
// when it walks into it.
TEST_F(EntityFrameTest, EachEntityKeepsItsOwnRegionListThroughCloseUpAndSort) {
    LuaInterface::LuaDLL::lua_pushcfunction(L, &ToldFromScript);
    LuaInterface::LuaDLL::lua_setglobal(L, "told");
    Run("function mk(n) return { OnChangeRegion = function(self, id) told(n, id) end } end");
    std::string told;
    g_told = [&](const std::string& who, int region) {
        told += (told.empty() ? "" : " ") + who + ":" + std::to_string(region);
    };
    const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    // Entity k's regions lie around x = 10 k (id 10 k + 1); the odd ones get a second, empty one first.
    for (int k = 0; k < 8; ++k) {
        ECObjectComponent* e = Make(names[k], k != 0, std::string("mk('") + names[k] + "')");
        e->transform()->Setposition({-100, 0, 0.5f});
        const float x = 10.0f * static_cast<float>(k);
        if (k % 2 == 1) e->AddRegion(1000 + k, x, 5, x + 1, 6);
        e->AddRegion(10 * k + 1, x, 0, x + 1, 1);
    }
    Step();                                              // b to h start
    m_named["a"]->Setenabled(true);                      // starts late, after h: sorted back to the front
    for (const char* n : {"b", "c", "e", "g"}) Kill(n);  // half of them: closed up before the next pass
    Step();
    ASSERT_EQ(ECEntityFrame::Entities().size(), 4u);
    told.clear();
    for (const char* n : {"a", "d", "f", "h"}) {
        const float x = 10.0f * static_cast<float>(*n - 'a');
        m_named[n]->transform()->Setposition({x + 0.5f, 0, 0.5f});
    }
    Step();
    EXPECT_EQ(told, "a:1 d:31 f:51 h:71");
    g_told = nullptr;
}

EntityFrameTest* g_test = nullptr;

// kill(name): a script destroys the named entity's object at once.
int KillFromScript(lua_State* L) {
    if (auto name = LuaInterface::LuaDLL::lua_tostring(L, 1)) g_test->Kill(*name);
    return 0;
}

TEST_F(EntityFrameTest, ScriptsDestroyMakeAndSwitchEntitiesDuringThePass) {
    g_test = this;
    LuaInterface::LuaDLL::lua_pushcfunction(L, &KillFromScript);
    LuaInterface::LuaDLL::lua_setglobal(L, "kill");
    struct Case {
        const char* name;
        std::function<void(EntityFrameTest&)> setUp;  // after a, b and c are made and started
        Names first;
        Names second;
    };
    // Every entity's table tells its own onRegion, when it has one, of a region change.
    Run("tables = {}  function mk(n) local t = { name = n }  tables[n] = t"
        "  function t:OnChangeRegion(id) if self.onRegion then self:onRegion() end end  return t end");
    const std::vector<Case> cases = {
        {"the first destroys one not reached yet",
         [](EntityFrameTest& t) { t.m_then["a"] = [&t] { t.Kill("c"); }; },
         {"a", "b"},
         {"a", "b"}},
        {"the first destroys itself",
         [](EntityFrameTest& t) { t.m_then["a"] = [&t] { t.Kill("a"); }; },
         {"a", "b", "c"},
         {"b", "c"}},
        {"the second destroys the one before it",
         [](EntityFrameTest& t) { t.m_then["b"] = [&t] { t.Kill("a"); }; },
         {"a", "b", "c"},
         {"b", "c"}},
        {"the first destroys every entity",
         [](EntityFrameTest& t) {
             t.m_then["a"] = [&t] {
                 t.Kill("b");
                 t.Kill("c");
                 t.Kill("a");
             };
         },
         {"a"},
         {}},
        {"the first makes a new one, which steps from the next frame",
         [](EntityFrameTest& t) { t.m_then["a"] = [&t] { t.Make("d"); }; },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
        {"the first switches a later one off",
         [](EntityFrameTest& t) { t.m_then["a"] = [&t] { t.m_named["c"]->Setenabled(false); }; },
         {"a", "b"},
         {"a", "b"}},
        {"a region script of the second destroys the next one and its own entity before its moves",
         [](EntityFrameTest& t) {
             t.Run("tables.b.onRegion = function() kill('c') kill('b') end");
             t.m_named["b"]->AddRegion(1, -1000, -1000, 1000, 1000);
         },
         {"a"},
         {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* n : {"a", "b", "c"}) Make(n, true, std::string("mk('") + n + "')");
        Step();  // start
        c.setUp(*this);
        EXPECT_EQ(Frame(), c.first);
        EXPECT_EQ(Frame(), c.second);
        NEXT_CASE();
    }
    g_test = nullptr;
}

std::function<void()> g_act;

// act(): a script runs the case's change.
int ActFromScript(lua_State* /*L*/) {
    if (g_act) g_act();
    return 0;
}

// The pass does the common step (one move, regions, the distance) from its own record of each entity:
// a script that changes a later entity's behaviours, regions or life from the first entity's region
// change must find the later one stepping from what it now is. Each entity moves one step of 0.1
// along x a frame; b is held by nothing but the engine, so a stale record of it reads freed memory.
TEST_F(EntityFrameTest, AScriptChangesALaterEntityFromTheFirstOnesStep) {
    LuaInterface::LuaDLL::lua_pushcfunction(L, &ActFromScript);
    LuaInterface::LuaDLL::lua_setglobal(L, "act");
    Run("regionOf = {}  function mk(n) return { OnChangeRegion = function(self, id) regionOf[n] = id"
        "  if n == 'a' then act() end end } end");
    struct Entities {
        ECObjectComponent* a;
        ECObjectComponent* b;
        ECObjectComponent* c;
    };
    constexpr float kFar = 1000.0f;
    struct Case {
        const char* name;
        std::function<void(EntityFrameTest&, Entities&)> change;  // run by a's region script
        float aMoved, bMoved, cMoved;
        size_t bBehaviours;  // after the frame (-1: b is gone)
        int bRegion;         // b's region as its script was told (0: never told)
    };
    const std::vector<Case> cases = {
        {"b is destroyed and freed", [](EntityFrameTest& t, Entities& e) { t.KillUnheld(e.b); }, 0.1f, 0, 0.1f,
         SIZE_MAX, 0},
        {"b's move is removed", [](EntityFrameTest&, Entities& e) { e.b->RemoveBehavior(BehaviorType::Move); }, 0.1f, 0,
         0.1f, 0, 0},
        {"b's moves are cleared, and a takes b's old move from the cache",
         [](EntityFrameTest&, Entities& e) {
             e.b->ClearAllBehavior();
             e.a->AddMoveBehavior(BehaviorSubType::None, {kFar, 0, 0}, 1.0f, nullptr);
         },
         0.1f, 0, 0.1f, 0, 0},
        {"b's move is replaced by one back the other way",
         [](EntityFrameTest&, Entities& e) {
             e.b->AddMoveBehavior(BehaviorSubType::None, {-kFar, 0, 0}, 1.0f, nullptr);
         },
         0.1f, -0.1f, 0.1f, 1, 0},
        {"b gets a turn beside its move",
         [](EntityFrameTest&, Entities& e) {
             e.b->AddTurnBehavior({0, 0, -1}, 1.0f, nullptr);
         },
         0.1f, 0.1f, 0.1f, 2, 0},
        {"b gets a region it stands in", [](EntityFrameTest&, Entities& e) { e.b->AddRegion(5, 0, -10, 100, 10); },
         0.1f, 0.1f, 0.1f, 1, 5},
        {"b follows c", [](EntityFrameTest&, Entities& e) { e.b->ChangeTransObject(e.c->gameObject()); }, 0.1f,
         20.0f - 10.0f + 0.1f, 0.1f, 1, 0},
        {"b is switched off", [](EntityFrameTest&, Entities& e) { e.b->Setenabled(false); }, 0.1f, 0, 0.1f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entities e{};
        e.a = Make("a", true, "mk('a')");
        e.b = Make("b", true, "mk('b')");
        e.c = Make("c", true, "mk('c')");
        m_named.erase("b");  // b is held by its object alone
        ECObjectComponent* const all[] = {e.a, e.b, e.c};
        for (size_t k = 0; k < 3; ++k) {
            all[k]->transform()->Setposition({10.0f * static_cast<float>(k), 0, 0});
            all[k]->AddMoveBehavior(BehaviorSubType::None, {kFar, 0, 0}, 1.0f, nullptr);
        }
        e.a->AddRegion(1, -kFar, -kFar, kFar, kFar);
        Step();  // start
        Run("regionOf = {}");
        const float a0 = e.a->transform()->position().x;
        const float b0 = e.b->transform()->position().x;
        const float c0 = e.c->transform()->position().x;
        g_act = [this, &c, &e] { c.change(*this, e); };
        e.a->ClearRegions();
        e.a->AddRegion(2, -kFar, -kFar, kFar, kFar);  // entered in the next step
        Step();
        g_act = nullptr;
        EXPECT_NEAR(e.a->transform()->position().x - a0, c.aMoved, 1e-4f);
        EXPECT_NEAR(e.c->transform()->position().x - c0, c.cMoved, 1e-4f);
        if (c.bBehaviours == SIZE_MAX) {
            EXPECT_EQ(ECEntityFrame::Entities(), (std::vector<ECObjectComponent*>{e.a, e.c}));
        } else {
            EXPECT_NEAR(e.b->transform()->position().x - b0, c.bMoved, 1e-4f);
            EXPECT_EQ(e.b->Behaviors().size(), c.bBehaviours);
            Run(std::string("__b = regionOf.b or 0"));
            LuaInterface::LuaDLL::lua_getglobal(L, "__b");
            EXPECT_EQ(LuaInterface::LuaDLL::lua_tointeger(L, -1), c.bRegion);
            LuaInterface::LuaDLL::lua_pop(L, 1);
        }
        Step();  // one more frame from the records as they now are
        NEXT_CASE();
    }
}

// The same for what else the record holds of a later entity: its timers, its regions and whether it
// steps. b stands at x = 10 and moves 0.1 along x a frame unless a case changes that; a's region
// script changes b, and b's step in the same frame must follow the change (a timer due at once fires,
// a region it now stands in is reported, a region list taken away is never read again).
TEST_F(EntityFrameTest, AScriptChangesALaterEntitysTimersRegionsOrSwitch) {
    LuaInterface::LuaDLL::lua_pushcfunction(L, &ActFromScript);
    LuaInterface::LuaDLL::lua_setglobal(L, "act");
    Run("regionOf = {}  fired = 0  function onTimer(p) fired = fired + p end"
        "  function mk(n) return { OnChangeRegion = function(self, id) regionOf[n] = id"
        "  if n == 'a' then act() end end } end");
    constexpr float kFar = 1000.0f;
    // What a case works with: b, and a timer callback (adding its parameter to `fired`).
    struct Ctx {
        ECObjectComponent* b;
        int callback;
        int param;
        int timer;
    };
    struct Case {
        const char* name;
        std::function<void(Ctx&)> before;  // once b has started
        std::function<void(Ctx&)> change;  // run by a's region script
        float bMoved;
        int fired;    // b's timer callbacks in the frame
        int bRegion;  // b's region as its script was told in the frame (0: not told)
    };
    const std::vector<Case> cases = {
        {"b gets a timer due at once", [](Ctx&) {}, [](Ctx& x) { x.b->AddTimer(0.0f, true, x.callback, x.param); },
         0.1f, 1, 0},
        {"b's timer a long way off is reset to end at once",
         [](Ctx& x) { x.timer = x.b->AddTimer(kFar, true, x.callback, x.param); },
         [](Ctx& x) { x.b->ResetTimer(x.timer, 0.0f); }, 0.1f, 1, 0},
        {"b's timer a long way off is moved to end at once",
         [](Ctx& x) { x.timer = x.b->AddTimer(kFar, true, x.callback, x.param); },
         [](Ctx& x) { x.b->DelayTimer(x.timer, 0.0f, -1.0f); }, 0.1f, 1, 0},
        {"b, switched off, is switched on", [](Ctx& x) { x.b->Setenabled(false); },
         [](Ctx& x) { x.b->Setenabled(true); }, 0.1f, 0, 0},
        {"b, on an inactive object, is activated", [](Ctx& x) { x.b->gameObject()->SetActive(false); },
         [](Ctx& x) { x.b->gameObject()->SetActive(true); }, 0.1f, 0, 0},
        {"b, with no behaviours, gets a move", [](Ctx& x) { x.b->ClearAllBehavior(); },
         [](Ctx& x) {
             x.b->AddMoveBehavior(BehaviorSubType::None, {kFar, 0, 0}, 1.0f, nullptr);
         },
         0.1f, 0, 0},
        {"b gets a second region, which it stands in", [](Ctx& x) { x.b->AddRegion(5, -kFar, 50, kFar, 60); },
         [](Ctx& x) { x.b->AddRegion(6, 0, -10, 100, 10); }, 0.1f, 0, 6},
        {"b's region is cleared", [](Ctx& x) { x.b->AddRegion(5, 0, -10, 100, 10); },
         [](Ctx& x) { x.b->ClearRegions(); }, 0.1f, 0, 0},
        {"b's regions are cleared and one given again, which it stands in",
         [](Ctx& x) {
             x.b->AddRegion(5, -kFar, 50, kFar, 60);
             x.b->AddRegion(6, 0, -10, 100, 10);
         },
         [](Ctx& x) {
             x.b->ClearRegions();
             x.b->AddRegion(7, 0, -10, 100, 10);
         },
         0.1f, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ECObjectComponent* a = Make("a", true, "mk('a')");
        Ctx x{Make("b", true, "mk('b')"), TableRef("onTimer"), TableRef("1"), 0};
        ECObjectComponent* const both[] = {a, x.b};
        for (size_t k = 0; k < 2; ++k) {
            both[k]->transform()->Setposition({10.0f * static_cast<float>(k), 0, 0});
            both[k]->AddMoveBehavior(BehaviorSubType::None, {kFar, 0, 0}, 1.0f, nullptr);
        }
        a->AddRegion(1, -kFar, -kFar, kFar, kFar);
        Step();  // start
        c.before(x);
        Step();
        Run("regionOf = {}  fired = 0");
        const float b0 = x.b->transform()->position().x;
        g_act = [&c, &x] { c.change(x); };
        a->ClearRegions();
        a->AddRegion(2, -kFar, -kFar, kFar, kFar);  // entered in the next step
        Step();
        g_act = nullptr;
        EXPECT_NEAR(x.b->transform()->position().x - b0, c.bMoved, 1e-4f);
        Run("__fired = fired  __b = regionOf.b or 0");
        LuaInterface::LuaDLL::lua_getglobal(L, "__fired");
        EXPECT_EQ(LuaInterface::LuaDLL::lua_tointeger(L, -1), c.fired);
        LuaInterface::LuaDLL::lua_getglobal(L, "__b");
        EXPECT_EQ(LuaInterface::LuaDLL::lua_tointeger(L, -1), c.bRegion);
        LuaInterface::LuaDLL::lua_pop(L, 2);
        Step();  // one more frame from the records as they now are
        NEXT_CASE();
    }
}

}  // namespace
