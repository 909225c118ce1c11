// Switching and removing the physics and spring-bone components of a character skeleton: which
// components each mask bit selects, removal order (a joint before its body), the skeleton found
// through a single child named like the model's prefix, and the model's own spring manager.
#include <gtest/gtest.h>

#include <map>

#include "support/SceneFixture.h"
#include "engine/physics/LuaSceneLookup.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/physics/Rigidbody.h"
#include "system/Exception.h"

// The game's spring-bone components, found by these type names.
class SpringBone : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(SpringBone, VornicEngine::MonoBehaviour, "SpringBone")
    COMPONENT_COPY(SpringBone)
};
class SpringCollider : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(SpringCollider, VornicEngine::MonoBehaviour, "SpringCollider")
    COMPONENT_COPY(SpringCollider)
};
class SpringManager : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(SpringManager, VornicEngine::MonoBehaviour, "SpringManager")
    COMPONENT_COPY(SpringManager)
};
class RandomWind : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(RandomWind, VornicEngine::MonoBehaviour, "RandomWind")
    COMPONENT_COPY(RandomWind)
};

namespace RestTest {
namespace {

using LuaInterface::LuaSceneLookup;
using VornicEngine::BoxCollider;
using VornicEngine::CapsuleCollider;
using VornicEngine::CharacterJoint;
using VornicEngine::GameObject;
using VornicEngine::Rigidbody;

// hero                 SpringManager, RandomWind
//   Bip01              Rigidbody, BoxCollider, SpringCollider
//     Spine            Rigidbody, CapsuleCollider, CharacterJoint (to Bip01), SpringBone
//       Hair           Rigidbody, SpringBone, SpringCollider
//   Weapon             Rigidbody, BoxCollider, SpringBone (outside the skeleton)
class PhysicsSwitch : public SceneFixture {
protected:
    PhysicsSwitch() {
        m_nodes["hero"] = Node("hero");
        BuildSkeleton(m_nodes["hero"].Get());
        auto weapon = Add("Weapon", "hero");
        weapon->AddComponent<Rigidbody>();
        weapon->AddComponent<BoxCollider>();
        weapon->AddComponent<SpringBone>();
        m_nodes["hero"]->AddComponent<SpringManager>();
        m_nodes["hero"]->AddComponent<RandomWind>();
    }

    void BuildSkeleton(GameObject* under) {
        auto bip = Add("Bip01", under);
        bip->AddComponent<Rigidbody>();
        bip->AddComponent<BoxCollider>();
        bip->AddComponent<SpringCollider>();
        auto spine = Add("Spine", bip.Get());
        spine->AddComponent<Rigidbody>();
        spine->AddComponent<CapsuleCollider>();
        spine->AddComponent<CharacterJoint>()->SetconnectedBody(bip->GetComponent<Rigidbody>());
        spine->AddComponent<SpringBone>();
        auto hair = Add("Hair", spine.Get());
        hair->AddComponent<Rigidbody>();
        hair->AddComponent<SpringBone>();
        hair->AddComponent<SpringCollider>();
    }

    Ref<GameObject> Add(const std::string& name, const std::string& parent) {
        return Add(name, m_nodes.at(parent).Get());
    }
    Ref<GameObject> Add(const std::string& name, GameObject* parent) {
        auto go = Node(name, parent);
        m_nodes[name] = go;
        return go;
    }
    GameObject* N(const std::string& name) { return m_nodes.at(name).Get(); }

    // One letter per component of an object, in a fixed order: present and on (upper case),
    // present and off (lower case); a rigid body is "on" when it is simulated and collides.
    std::string State(const std::string& name) {
        const GameObject* go = N(name);
        std::string s;
        const auto letter = [&s](bool present, bool on, char c) {
            if (present) s += on ? c : static_cast<char>(c - 'A' + 'a');
        };
        const auto* body = go->GetComponent<Rigidbody>();
        letter(body != nullptr, body != nullptr && !body->isKinematic() && body->detectCollisions(), 'R');
        if (body != nullptr && body->isKinematic() == body->detectCollisions()) s += '?';  // the flags disagree
        const auto* box = go->GetComponent<BoxCollider>();
        letter(box != nullptr, box != nullptr && box->enabled(), 'B');
        const auto* capsule = go->GetComponent<CapsuleCollider>();
        letter(capsule != nullptr, capsule != nullptr && capsule->enabled(), 'C');
        letter(go->GetComponent<CharacterJoint>() != nullptr, true, 'J');
        for (const auto& [type, c] :
             {std::pair{"SpringBone", 'S'}, {"SpringCollider", 'L'}, {"SpringManager", 'M'}, {"RandomWind", 'W'}}) {
            const auto* b = System::As<VornicEngine::Behaviour>(go->GetComponent(type));
            letter(b != nullptr, b != nullptr && b->enabled(), c);
        }
        return s;
    }
    std::vector<std::string> States() {
        return {State("hero"), State("Bip01"), State("Spine"), State("Hair"), State("Weapon")};
    }

    std::map<std::string, Ref<GameObject>> m_nodes;
};

struct SwitchCase {
    const char* name;
    int32_t mask;
    bool enable;
    bool remove;
    // hero, Bip01, Spine, Hair, Weapon (see State)
    std::vector<std::string> expected;
};

class PhysicsSwitchModes : public PhysicsSwitch, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PhysicsSwitchModes, ComponentsOfTheSkeleton) {
    const SwitchCase& c = GetParam();
    LuaSceneLookup::EnableAllPhyRelated(N("hero"), "Bip01", c.mask, c.enable, c.remove);
    EXPECT_EQ(States(), c.expected);
}

const std::vector<std::string> kUntouched = {"MW", "RBL", "RCJS", "RSL", "RBS"};

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSwitchModes,
    ::testing::Values(SwitchCase{"PhysicsOff", 1, false, false, {"MW", "rbL", "rcJS", "rSL", "RBS"}},
                      SwitchCase{"SpringsOff", 2, false, false, {"mW", "RBl", "RCJs", "Rsl", "RBS"}},
                      SwitchCase{"BothOff", 3, false, false, {"mW", "rbl", "rcJs", "rsl", "RBS"}},
                      SwitchCase{"OnIsOn", 3, true, false, kUntouched},
                      // Removal needs bEnable false; with true the call switches on.
                      SwitchCase{"RemoveWhileEnablingSwitches", 3, true, true, kUntouched},
                      SwitchCase{"RemovePhysics", 1, false, true, {"MW", "L", "S", "SL", "RBS"}},
                      // Spring removal takes the rigid bodies too, except the one a joint still needs.
                      SwitchCase{"RemoveSprings", 2, false, true, {"", "B", "RCJ", "", "RBS"}},
                      SwitchCase{"RemoveBoth", 3, false, true, {"", "", "", "", "RBS"}},
                      SwitchCase{"NoMaskRemovesNothing", 0, false, true, kUntouched},
                      SwitchCase{"NoMaskSwitchesNothing", 0, false, false, kUntouched},
                      // Any non-zero mask removes the rigid bodies, even without a known bit.
                      SwitchCase{"OtherBitRemovesBodies", 4, false, true, {"MW", "BL", "RCJS", "SL", "RBS"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSwitch, SwitchingBackOnRestoresEveryFlag) {
    LuaSceneLookup::EnableAllPhyRelated(N("hero"), "Bip01", 3, false, false);
    LuaSceneLookup::EnableAllPhyRelated(N("hero"), "Bip01", 3, true, false);
    EXPECT_EQ(States(), kUntouched);
}

TEST_F(PhysicsSwitch, RefusedBodyRemovalIsReported) {
    LuaSceneLookup::EnableAllPhyRelated(N("hero"), "Bip01", 2, false, true);
    const std::vector<std::string> errors = Logged(VornicEngine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Can't remove Rigidbody because CharacterJoint depends on it");
    // With the joint gone first, the body can go.
    LuaSceneLookup::EnableAllPhyRelated(N("hero"), "Bip01", 1, false, true);
    EXPECT_EQ(State("Spine"), "");
}

TEST_F(PhysicsSwitch, BonePathAndMissingBone) {
    // A path below the model: only that subtree is switched, but the model's manager still is.
    LuaSceneLookup::EnableAllPhyRelated(N("hero"), "Bip01/Spine/Hair", 3, false, false);
    EXPECT_EQ(States(), (std::vector<std::string>{"mW", "RBL", "RCJS", "rsl", "RBS"}));
    // No such bone: only the manager.
    LuaSceneLookup::EnableAllPhyRelated(N("hero"), "Bip02", 3, true, false);
    LuaSceneLookup::EnableAllPhyRelated(N("hero"), "Bip02", 3, false, true);
    EXPECT_EQ(States(), (std::vector<std::string>{"", "RBL", "RCJS", "rsl", "RBS"}));
    EXPECT_THROW(LuaSceneLookup::EnableAllPhyRelated(nullptr, "Bip01", 3, false, false), System::ArgumentNullException);
}

TEST_F(PhysicsSwitch, SkeletonUnderTheOneChildNamedLikeTheModelsPrefix) {
    struct Case {
        const char* model;
        std::vector<const char*> children;  // the first holds the skeleton and a spring manager
        bool found;
    };
    const Case cases[] = {
        {"npc_12_lod", {"npc_12"}, true},
        {"npc_12", {"npc_12"}, true},                // the whole name is a prefix too
        {"npc_12_lod", {"npc_13"}, false},           // not a prefix
        {"npc", {"npc_12"}, false},                  // longer than the model's name
        {"npc_12_lod", {"npc_12", "extra"}, false},  // not the only child
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " / " + c.children[0] + " of " + std::to_string(c.children.size()));
        auto model = Node(c.model);
        auto inner = Node(c.children[0], model.Get());
        for (size_t i = 1; i < c.children.size(); ++i) Node(c.children[i], model.Get());
        auto bone = Node("Root", inner.Get());
        auto* body = bone->AddComponent<Rigidbody>();
        auto* bone2 = bone->AddComponent<SpringBone>();
        auto* innerManager = inner->AddComponent<SpringManager>();
        auto* modelManager = model->AddComponent<SpringManager>();

        LuaSceneLookup::EnableAllPhyRelated(model.Get(), "Root", 3, false, false);
        EXPECT_EQ(body->isKinematic(), c.found);
        EXPECT_EQ(bone2->enabled(), !c.found);
        // The manager handled is the one of the object the search continued with.
        EXPECT_EQ(innerManager->enabled(), !c.found);
        EXPECT_EQ(modelManager->enabled(), c.found);
        VornicEngine::Object::DestroyImmediate(model);
    }
}

}  // namespace
}  // namespace RestTest
