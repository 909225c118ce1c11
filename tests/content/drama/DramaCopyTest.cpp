// Copies of the drama kinds: each copies with all its settings (for the cutscene kinds, what their
// data table shows, plus the delay and the pre-event flag), and its run (state, time, held table)
// starts afresh. Every drama kind the type registry knows has a case here.
#include "DramaFixture.h"

#include <map>
#include <set>

#include "content/drama/CGLuaEventCreate.h"
#include "content/drama/CGLuaEventMove.h"
#include "content/drama/CGLuaEventPlayOther.h"
#include "content/drama/CGLuaEventScreenTint.h"
#include "content/drama/CGLuaEventShake.h"
#include "content/drama/CGLuaEventTimed.h"
#include "content/drama/CGLuaEventUITween.h"
#include "content/drama/WEventMove.h"
#include "content/drama/WEventPlayOther.h"
#include "content/drama/WPath.h"
#include "content/drama/WPathPoint.h"
#include "engine/math/AnimationCurve.h"
#include "support/PropertyText.h"
#include "system/Type.h"

namespace drama_test {
namespace {

using VornicEngine::Component;

// Writes a vector as text for PropertyText, with six decimals: {0, 1, 0} gives
// "0.000000,1.000000,0.000000".
std::string Xyz(const VornicEngine::Vector3& v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
}

// TableOf turns the pushed table into one line of text so two events can be compared as strings.
// The keys are sorted because Lua's pairs has no fixed order. Tables show just their x or their
// length, and objects just the word "userdata", so differences inside those have to be compared
// through a Setting's "more".
class DramaCopy : public DramaFixture {
protected:
    // The table a cutscene kind pushes, as "key=value" lines.
    std::string TableOf(CGLuaEvent& kind) {
        // The new table stays on top through the push and is then taken off by lua_setglobal, so
        // the stack ends where it began.
        LuaDLL::lua_newtable(L);
        kind.PushDataToLua(L);
        LuaDLL::lua_setglobal(L, "pushed");
        // clang-format off
        Run("local keys = {} for k, v in pairs(pushed) do keys[#keys + 1] = k .. '=' .. tostring(type(v) == 'table' "
            "and (v.x or #v) or type(v) == 'userdata' and 'userdata' or v) end table.sort(keys) pushedText = table.concat(keys, ';')");
        // clang-format on
        LuaDLL::lua_getglobal(L, "pushedText");
        std::string text = LuaDLL::lua_tostring(L, -1).value_or("");
        LuaDLL::lua_pop(L, 1);
        return text;
    }
};

// Both functions work on the base type because the kinds are made by name. "more" may be null when
// the data table already shows every setting that "configure" changes.
struct Setting {
    // Settings that differ from a new one's.
    std::function<void(Component&)> configure;
    // Settings the data table does not show.
    std::function<void(PropertyText&, const Component&)> more;
};

// An unchecked cast. It holds because each entry of the settings map is used only for the type
// registered under its key, so the key and T have to agree.
template <typename T>
T& As(Component& c) {
    return static_cast<T&>(c);
}
// The same for the reading side, where the component is const.
template <typename T>
const T& As(const Component& c) {
    return static_cast<const T&>(c);
}

TEST_F(DramaCopy, EveryKindCopiesItsSettingsAndStartsItsRunAfresh) {
    // Several settings refer to this node, so it has to outlive the copies. The lambdas capture it
    // by reference.
    Ref<GameObject> node = Node("Node");
    // Keyed by full type name. A kind without an entry is still copied and compared, but with its
    // default settings, so a new field needs an entry here before a lost copy of it would be
    // noticed.
    const std::map<std::string, Setting> settings = {
        {"RQK.WPathPoint",
         {[](Component& c) {
              auto& p = As<RQK::WPathPoint>(c);
              p.mTime = 2;
              p.mTimeToNextSpeed = 0.5f;
              p.mFov = 40;
              p.index = 3;
          },
          [](PropertyText& p, const Component& c) {
              const auto& k = As<RQK::WPathPoint>(c);
              p("time", k.mTime)("next", k.mTimeToNextSpeed)("fov", k.mFov)("index", k.index);
          }}},
        {"RQK.WPath",
         {[](Component& c) { As<RQK::WPath>(c).mInitSpeed = 0.5f; },
          [](PropertyText& p, const Component& c) { p("init", As<RQK::WPath>(c).mInitSpeed); }}},
        {"RQK.WEventMove",
         {[&](Component& c) {
              auto& m = As<RQK::WEventMove>(c);
              // References are compared as addresses: the copy must point to the same node as the
              // original, not to a copy of it.
              m.mPath = Ref<VornicEngine::Transform>(node->transform());
              m.mDriverType = RQK::PathMove::DRIVERTYPE::GAMEOBJECT;
              m.mDirType = RQK::PathMove::DIRTIONTYPE::TARGET;
              m.isCameraPosAdded = true;
          },
          [](PropertyText& p, const Component& c) {
              const auto& m = As<RQK::WEventMove>(c);
              p("path", m.mPath.Get())("driver", static_cast<int>(m.mDriverType))("dir", static_cast<int>(m.mDirType));
              p("cam", m.isCameraPosAdded);
          }}},
        {"RQK.WEventPlayOther",
         {[&](Component& c) { As<RQK::WEventPlayOther>(c).eventObj = node; },
          [](PropertyText& p, const Component& c) { p("obj", As<RQK::WEventPlayOther>(c).eventObj.Get()); }}},
        {"RQK.WDrama",
         {[](Component& c) { As<RQK::WDrama>(c).Setidentity("Intro"); },
          [](PropertyText& p, const Component& c) { p("identity", As<RQK::WDrama>(c).identity()); }}},
        {"CGLuaDrama",
         {[](Component& c) {
              As<CGLuaDrama>(c).Setidentity("Intro");
              As<CGLuaDrama>(c).isQTEDrama = true;
          },
          [](PropertyText& p, const Component& c) {
              p("identity", As<CGLuaDrama>(c).identity())("qte", As<CGLuaDrama>(c).isQTEDrama);
          }}},
        {"CGLuaEventCreateHostPlayer",
         {[&](Component& c) {
              As<CGLuaEventCreateHostPlayer>(c).initPos = Ref<VornicEngine::Transform>(node->transform());
              As<CGLuaEventCreateHostPlayer>(c).wingShow = true;
          },
          nullptr}},
        {"CGLuaEventMove",
         {[&](Component& c) {
              auto& m = As<CGLuaEventMove>(c);
              m.id = "cam";
              m.mPosOffset = {0, 1, 0};
              m.mDirType = RQK::PathMove::DIRTIONTYPE::POINT;
          },
          [](PropertyText& p, const Component& c) {
              // Neither the offset nor the direction is taken from the data table, so both are
              // written out here.
              p("offset", Xyz(As<CGLuaEventMove>(c).mPosOffset))("dir",
                                                                 static_cast<int>(As<CGLuaEventMove>(c).mDirType));
          }}},
        {"CGLuaEventShake",
         {[](Component& c) {
              auto& s = As<CGLuaEventShake>(c);
              s.m_id = "actor";
              s.m_time = 2;
              s.m_IntencityCurve = VornicEngine::AnimationCurve::Linear(0, 1, 1, 0);
          },
          [](PropertyText& p, const Component& c) {
              // The curve runs from 1 to 0 over one second, so at 0.25 it reads 0.75. A copy
              // without the curve, or with another one, would not give that value.
              p("curve", As<CGLuaEventShake>(c).m_IntencityCurve->Evaluate(0.25f));
          }}},
        {"CGLuaEventScreenTint",
         {[](Component& c) {
              As<CGLuaEventScreenTint>(c).mAlphaCurve = VornicEngine::AnimationCurve::Linear(0, 1, 2, 0);
              As<CGLuaEventScreenTint>(c).tint = {1, 0.5f, 0, 1};
          },
          [](PropertyText& p, const Component& c) {
              const auto& t = As<CGLuaEventScreenTint>(c);
              // The curve falls from 1 to 0 over two seconds and reads 0.5 in the middle. The
              // table shows the colour only as "userdata", so its green part, 0.5, stands in for
              // it.
              p("curve", t.mAlphaCurve->Evaluate(1.0f))("tint", t.tint.g);
          }}},
        {"CGLuaEventCreateGamePlayer",
         {[](Component& c) {
              // This kind needs its entry: the push refuses lists with fewer than two entries, so
              // TableOf could not be used without these pairs.
              auto& g = As<CGLuaEventCreateGamePlayer>(c);
              g.ids = {"master", "pupil"};
              g.initPoses = {nullptr, nullptr};
              g.scales = {1, 2};
              g.wingShows = {true, false};
              g.hides = {false, true};
          },
          [](PropertyText& p, const Component& c) {
              const auto& g = As<CGLuaEventCreateGamePlayer>(c);
              // The data table text shows only the lengths of the lists, so some of their contents
              // are compared here.
              p("ids", g.ids[0] + g.ids[1])("scale", g.scales[1])("hide", static_cast<bool>(g.hides[1]));
          }}},
        {"CGLuaEventUITween", {[](Component& c) { As<CGLuaEventUITween>(c).id = "panel"; }, nullptr}},
        {"CGLuaEventPlayOther", {[](Component& c) { As<CGLuaEventPlayOther>(c).mEventName = "gui"; }, nullptr}},
        {"CGLuaEventPlayAni", {[](Component& c) { As<CGLuaEventPlayAni>(c).animationName = "wave"; }, nullptr}},
        {"CGLuaEventShowText", {[](Component& c) { As<CGLuaEventShowText>(c).time = 5; }, nullptr}},
        {"CGLuaEventContinue", {[](Component& c) { As<CGLuaEventContinue>(c).continueTime = 4; }, nullptr}},
    };
    // Kinds that serve as bases and are not made themselves. They are passed over before the check
    // that a type can be made.
    const std::set<std::string> abstract = {"RQK.WEvent", "CGLuaEvent", "CGLuaEventTrigger"};

    size_t copied = 0;
    for (const System::Type* type : System::Type::AllTypes()) {
        const std::string& name = type->FullName();
        // The registry holds more than drama types, so they are picked by the start of their name,
        // together with the test for being a component.
        const bool drama = name.rfind("RQK.", 0) == 0 || name.rfind("CG", 0) == 0;
        if (!type->IsSubclassOrSame(Component::StaticType()) || !drama || abstract.count(name) != 0) continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(type->CanCreate()) << "not made by its type name";
        Ref<Component> original(static_cast<Component*>(type->CreateInstance()));
        // May be the end of the map, which is why each later use of it is guarded.
        auto it = settings.find(name);
        auto* event = dynamic_cast<RQK::WEvent*>(original.Get());
        if (event != nullptr) {
            // The delay and the pre-event flag are settings and must be copied. The status and
            // total time put the original in the middle of a run, so that a copy which took them
            // over would differ from a fresh event.
            event->mDelayTime = 1.5f;
            event->m_isPreEvent = true;
            event->mStatus = Status::RUNNING;
            event->mTotalTime = 3.0f;
        }
        if (it != settings.end()) it->second.configure(*original);
        auto* lua = dynamic_cast<CGLuaEvent*>(original.Get());
        // A made-up table reference, there only to see that the copy does not take it. It is
        // removed again below, before the original goes, so that it is not treated as a table this
        // event really holds.
        if (lua != nullptr) lua->mLuaDataTable = 7;

        // Used on both the original and the copy, so the two texts differ only where the settings
        // do. The run's state is left out because it is meant to differ.
        auto props = [&](Component& c) {
            PropertyText p;
            if (auto* e = dynamic_cast<RQK::WEvent*>(&c)) p("delay", e->mDelayTime)("pre", e->m_isPreEvent);
            if (auto* l = dynamic_cast<CGLuaEvent*>(&c)) p("table", TableOf(*l));
            if (it != settings.end() && it->second.more) it->second.more(p, c);
            return p.str();
        };
        Ref<Component> copy = original->CloneComponent();
        ASSERT_TRUE(copy);
        // Compares the type objects by address, so a copy made as a base class fails even when the
        // settings it has all match.
        EXPECT_EQ(&copy->GetType(), type);
        EXPECT_EQ(props(*copy), props(*original));
        if (auto* e = dynamic_cast<RQK::WEvent*>(copy.Get())) {
            // The original was RUNNING with 3 s on its clock, so these values show a fresh start
            // and not a copied one.
            EXPECT_EQ(e->status(), Status::NOSTART);
            EXPECT_EQ(e->mTotalTime, 0.0f);
        }
        if (auto* l = dynamic_cast<CGLuaEvent*>(copy.Get())) {
            // Two events holding the same reference would both release it, so the copy has to
            // begin without one.
            EXPECT_EQ(l->mLuaDataTable, CGLuaEvent::kNoReference);
        }
        if (lua != nullptr) lua->mLuaDataTable = CGLuaEvent::kNoReference;
        ++copied;
    }
    // Keeps the loop from passing because the name filter matched too little. A kind added to the
    // registry changes this total, which is the reminder to give it an entry above.
    EXPECT_EQ(copied, 34u + 9u);  // the 34 cutscene kinds and 9 drama kinds
}

}  // namespace
}  // namespace drama_test
