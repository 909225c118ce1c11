// Every class the registration list binds, tried as a script author would from the real VM: each
// component class is added by name and by its type object, found again, read through a getter and
// copied through a template; each value class is made the way the scripts make one. A class no
// script can obtain fails by name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BindingFixture.h"
#include "support/ScriptCase.h"
#include "bindings/LuaBinder.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetBundle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/assets/BundleContainer.h"
#include "engine/render/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/animation/AnimatorController.h"
#include "system/Boxed.h"
#include "system/Type.h"

namespace BindingTest {
namespace {

using VornicEngine::BundleContainer;
using VornicEngine::Component;
using VornicEngine::GameObject;

// The bound component classes that are bases of kinds, not kinds (abstract, as the engine's own
// bases): no script makes one by name. RealTime is a class the scripts use only through its
// class-wide members; no object of it exists.
const std::set<std::string> kBases = {
    "VornicEngine.Component",
    "VornicEngine.Behaviour",
    "VornicEngine.MonoBehaviour",
    "VornicEngine.Renderer",
    "VornicEngine.Collider",
    "VornicEngine.Transform",
    "UIRect",
    "UILayout",
    "UITweener",
    "Motor",
    "CGLuaEvent",
    "RQK.WEvent",
    "RealTime",
};

// The transform kinds stand in an object's own place: one added (by name, or by a template that
// names it) takes the place of the plain transform, never a place beside it.
bool InPlace(const System::Type& type) { return type.IsSubclassOrSame(VornicEngine::Transform::StaticType()); }

std::vector<const System::Type*> Bound(bool (*keep)(const System::Type&)) {
    std::vector<const System::Type*> out;
    for (const System::Type* type : System::Type::AllTypes()) {
        if (type->Binding() != nullptr && keep(*type)) out.push_back(type);
    }
    return out;
}

// The first getter of the class's own table, else `fallback` (what every object of the kind has).
std::string FirstGetter(const System::Type& type, const char* fallback = "get_gameObject") {
    for (const LuaFunctionEntry& entry : type.Binding()->functions) {
        if (std::string(entry.name).rfind("get_", 0) == 0) return entry.name;
    }
    return fallback;
}

Component* ExactlyOf(const GameObject& go, const System::Type& type) {
    for (const Ref<Component>& c : go.components()) {
        if (&c->GetType() == &type) return c.Get();
    }
    return nullptr;
}

// A template whose component list names `typeName`, loaded from a bundle.
Ref<GameObject> TemplateNaming(const std::string& typeName) {
    BundleContainer container;
    container.entries = {{BundleContainer::Kind::GameObject, "template", BundleContainer::PackTexts({typeName})}};
    const auto bytes = container.Serialize();
    Ref<VornicEngine::AssetBundle> bundle = VornicEngine::AssetBundle::LoadFromMemory(bytes);
    if (!bundle) return {};
    auto assets = bundle->LoadAllAssets();
    bundle->Unload(false);
    return assets.empty() ? Ref<GameObject>() : Ref<GameObject>(System::As<GameObject>(assets.front().Get()));
}

class ClassReach : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        Run(kScriptResults);
        VornicEngine::Player::Instance().Reset();
        Run(R"(
            -- What went wrong reaching a component class from a script, or 'ok': added by its name
            -- ('name'), added by its type object ('type') or found on the object ('find').
            function reach(go, name, getter, how)
                local c
                if how == 'name' then
                    c = go:AddComponent(name)
                elseif how == 'type' then
                    c = go:AddComponent(Type.GetType(name))
                else
                    c = go:GetComponent(name)
                end
                if c == nil then return how == 'find' and 'not found' or 'not added by ' .. how end
                if go:GetComponent(name) ~= c then return 'not found again by name' end
                local r = res(c[getter], c)
                if r:sub(1, 6) == 'RAISED' then return getter .. ': ' .. r end
                return 'ok'
            end
        )");
    }
    void TearDown() override {
        VornicEngine::Player::Instance().Reset();
        BindingFixture::TearDown();
    }
    std::string Reach(GameObject& go, const System::Type& type, const char* how) {
        SetGlobal("target", &go);
        return Eval("reach(target, '" + type.FullName() + "', '" + FirstGetter(type) + "', '" + how + "')");
    }
};

TEST_F(ClassReach, EveryComponentClassIsMadeByNameFoundReadAndCopiedThroughATemplate) {
    const auto components = Bound([](const System::Type& t) { return t.IsSubclassOrSame(Component::StaticType()); });
    ASSERT_FALSE(components.empty());
    std::vector<std::string> unreachable;
    for (const System::Type* type : components) {
        const std::string name = type->FullName();
        if (kBases.count(name) != 0) continue;
        SCOPED_TRACE(name);
        std::string fault = "ok";
        for (const char* how : {"name", "type"}) {
            if (fault != "ok") break;
            auto go = MakeRef<GameObject>("reach");
            fault = Reach(*go, *type, how);
            if (fault == "ok" && ExactlyOf(*go, *type) == nullptr)
                fault = std::string("added by ") + how + " as another class";
            VornicEngine::Object::DestroyImmediate(go.Get());
        }
        if (fault == "ok") {
            Ref<GameObject> made = TemplateNaming(name);
            if (!made) {
                fault = "a template naming it is refused";
            } else {
                Ref<GameObject> copy = VornicEngine::Object::Instantiate(made.Get());
                const bool kept =
                    InPlace(*type) ? &copy->transform()->GetType() == type : ExactlyOf(*copy, *type) != nullptr;
                fault = kept ? Reach(*copy, *type, "find") : "lost in the template's copy";
                VornicEngine::Object::DestroyImmediate(copy.Get());
                VornicEngine::Object::DestroyImmediate(made.Get());
            }
        }
        if (fault != "ok") unreachable.push_back(name + ": " + fault);
    }
    EXPECT_TRUE(unreachable.empty()) << [&] {
        std::string text;
        for (const std::string& line : unreachable) text += line + "\n";
        return text;
    }();
}

// How a script gets a value of each bound value class: from its constructor where its binding
// registers one, else from the bindings that hand such values out.
struct ValueSource {
    const char* fullName;
    const char* expression;
};

const ValueSource kValueSources[] = {
    {"VornicEngine.Quaternion", "Quaternion.Quaternion(0, 0, 0, 1)"},
    {"VornicEngine.Color", "Color.Color(1, 0.5, 0, 1)"},
    {"VornicEngine.Bounds", "box:GetComponent('VornicEngine.BoxCollider'):get_bounds()"},
    {"VornicEngine.Ray", "cam:ScreenPointToRay(_Vector3Ctor_(1, 1, 0))"},
    {"VornicEngine.RaycastHit", "select(2, Physics.Raycast_7(_Vector3Ctor_(0, 0, -5), _Vector3Ctor_(0, 0, 1)))"},
    {"VornicEngine.Resolution", "Screen.get_currentResolution()"},
    {"VornicEngine.SceneManagement.Scene", "SceneManager.GetActiveScene()"},
    {"VornicEngine.Rendering.SphericalHarmonicsL2", "RenderSettings.get_ambientProbe()"},
    {"VornicEngine.AnimatorClipInfo", "animator:GetCurrentAnimatorClipInfo(0)[1]"},
    {"VornicStandardAssets.CinematicEffects.PimbrelBloom+Settings",
     "box:AddComponent('VornicStandardAssets.CinematicEffects.PimbrelBloom'):get_settingsA()"},
};

TEST_F(ClassReach, EveryValueClassIsMadeAsTheScriptsMakeOneAndRead) {
    auto box = MakeRef<GameObject>("box");
    box->AddComponent<VornicEngine::BoxCollider>();
    box->AddComponent<VornicEngine::Camera>();
    auto clip = MakeRef<VornicEngine::AnimationClip>("idle", 1.0f);
    auto controller = MakeRef<VornicEngine::RuntimeAnimatorController>();
    controller->AddState(controller->AddLayer("Base Layer"), "Idle", clip);
    auto* animator = box->AddComponent<VornicEngine::Animator>();
    animator->SetruntimeAnimatorController(controller);
    SetGlobal("box", box.Get());
    SetGlobal("cam", box->GetComponent<VornicEngine::Camera>());
    SetGlobal("animator", animator);

    std::vector<std::string> unreachable;
    const auto values = Bound([](const System::Type& t) { return t.IsSubclassOf(System::ValueType::StaticType()); });
    ASSERT_FALSE(values.empty());
    for (const System::Type* type : values) {
        const std::string name = type->FullName();
        SCOPED_TRACE(name);
        const ValueSource* source = nullptr;
        for (const ValueSource& s : kValueSources) {
            if (name == s.fullName) source = &s;
        }
        if (source == nullptr) {
            unreachable.push_back(name + ": no way for a script to get one");
            continue;
        }
        Run(std::string("value = ") + source->expression);
        LuaDLL::lua_getglobal(L, "value");
        const System::Object* found = LuaInterface::LuaStatic::FindObj(L, -1);
        LuaDLL::lua_pop(L, 1);
        if (found == nullptr || &found->GetType() != type) {
            unreachable.push_back(name + ": " + source->expression + " gives no such value");
            continue;
        }
        const std::string read = Eval("res(value['" + FirstGetter(*type, "GetHashCode") + "'], value)");
        if (read.rfind("RAISED", 0) == 0 || read.rfind("ERR", 0) == 0) unreachable.push_back(name + ": " + read);
    }
    VornicEngine::Object::DestroyImmediate(box.Get());
    EXPECT_TRUE(unreachable.empty()) << [&] {
        std::string text;
        for (const std::string& line : unreachable) text += line + "\n";
        return text;
    }();
}

}  // namespace
}  // namespace BindingTest
