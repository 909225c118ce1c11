// Behaviour::isActiveAndEnabled reads the object's state from a flag the object keeps on each of its
// components. Every way the state or the owner changes is taken in turn, and after each step, and
// inside every handler the step calls (while an activation or a deactivation is half way through
// its subtree), each behaviour's answer must be what the object itself says.

#include "EngineFixture.h"

namespace EngineTests {
namespace {

// Probes holds references to this type and Probe calls back into Probes, so one has to be declared
// ahead, and CheckAll is defined after both.
class Probe;

// Every probe made in a case, kept alive so that destroyed ones are asked too.
struct Probes {
    std::vector<Ref<Probe>> all;
    std::vector<std::string> mismatches;
    void CheckAll(const std::string& where);
};

class Probe : public MonoBehaviour {
    SYSTEM_TYPE(Probe, MonoBehaviour, "EngineTests.Probe")
    COMPONENT_COPY(Probe)
public:
    Probe() {
        if (s_probes != nullptr) s_probes->all.push_back(Ref<Probe>(this));
    }
    // Instantiate makes probes through this constructor, so copies must register here or they
    // would escape the checks. The enable and disable handlers go along with the copy, but onAwake
    // does not.
    Probe(const Probe& other) : MonoBehaviour(other), onEnable(other.onEnable), onDisable(other.onDisable) {
        if (s_probes != nullptr) s_probes->all.push_back(Ref<Probe>(this));
    }
    // What the engine gave before the flag: the owner looked up and asked.
    bool SlowForm() const {
        // This is the reference answer, so it must not use isActiveAndEnabled itself. The order
        // matters: a destroyed probe is stopped by IsAlive before its owner is asked for, and a
        // probe without an owner before the owner is used.
        return enabled() && IsAlive(this) && gameObject() != nullptr && gameObject()->activeInHierarchy();
    }
    std::function<void(Probe&)> onAwake, onEnable, onDisable;

    // It is static because constructors run by AddComponent and Instantiate have to reach it.
    // While it is null, probes neither register nor check.
    static inline Probes* s_probes = nullptr;

protected:
    void Awake() override { Handle("Awake", onAwake); }
    void OnEnable() override { Handle("OnEnable", onEnable); }
    void OnDisable() override { Handle("OnDisable", onDisable); }
    void OnDestroy() override { Handle("OnDestroy", nullptr); }

private:
    // All probes are checked on entry and again after the handler, not just the one called,
    // because the others may be on either side of a half-finished change.
    void Handle(const char* what, const std::function<void(Probe&)>& handler) {
        if (s_probes != nullptr) s_probes->CheckAll(name() + "." + what);
        if (handler) {
            // A handler may assign to its own std::function, as one case does by clearing
            // onDisable while it runs. Calling a copy keeps the running callable and its captures
            // alive.
            auto copy = handler;
            copy(*this);
        }
        if (s_probes != nullptr) s_probes->CheckAll(name() + "." + what + " after its handler");
    }
};

void Probes::CheckAll(const std::string& where) {
    for (size_t i = 0; i < all.size(); ++i) {
        const Probe& p = *all[i];
        if (p.isActiveAndEnabled() != p.SlowForm()) {
            // Mismatches are collected and not asserted, so the step runs to its end and the
            // failure lists each place where the two answers differ.
            mismatches.push_back(where + ": probe " + std::to_string(i) + " reads " +
                                 (p.isActiveAndEnabled() ? "true" : "false"));
        }
    }
}

// root > mid > leaf, each with a probe; `other` stands apart (inactive, for moves under it).
struct Scene3 {
    Ref<GameObject> root, mid, leaf, other;
    // Plain pointers are enough: Probes::all keeps the probes alive even after their objects are
    // destroyed.
    Probe *onRoot = nullptr, *onMid = nullptr, *onLeaf = nullptr, *onOther = nullptr;
};

struct Case {
    const char* name;
    std::function<void(Scene3&, EngineFixture&)> step;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name, where it would
// otherwise dump the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ActiveAndEnabledTest : public EngineFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::s_probes = &probes;
    }
    void TearDown() override {
        // The pointer is cleared first, so that callbacks during clear() or the engine's teardown
        // do not walk the list while it is being emptied.
        Probe::s_probes = nullptr;
        probes.all.clear();
        EngineFixture::TearDown();
    }
    Scene3 MakeScene() {
        Scene3 s;
        s.root = Make("root");
        s.mid = Make("mid");
        s.leaf = Make("leaf");
        s.other = Make("other");
        s.mid->transform()->SetParent(s.root->transform());
        s.leaf->transform()->SetParent(s.mid->transform());
        s.onRoot = s.root->AddComponent<Probe>();
        s.onMid = s.mid->AddComponent<Probe>();
        s.onLeaf = s.leaf->AddComponent<Probe>();
        s.onOther = s.other->AddComponent<Probe>();
        // The probe is added before the object is switched off, so it has already been active once
        // when a case begins.
        s.other->SetActive(false);
        return s;
    }
    Probes probes;
};

using F = EngineFixture;

const Case kCases[] = {
    {"LeafDeactivatedAndBack",
     [](Scene3& s, F&) {
         s.leaf->SetActive(false);
         s.leaf->SetActive(true);
     }},
    {"RootDeactivatedAndBack",
     [](Scene3& s, F&) {
         s.root->SetActive(false);
         s.root->SetActive(true);
     }},
    {"ChildSwitchedOffUnderAnInactiveParent",
     [](Scene3& s, F&) {
         // Switching mid off here changes only its own setting, as it is already inactive through
         // root. When root returns, mid and leaf must stay inactive until mid is switched on as
         // well.
         s.root->SetActive(false);
         s.mid->SetActive(false);
         s.root->SetActive(true);
         s.mid->SetActive(true);
     }},
    {"MovedUnderAnInactiveObjectAndBack",
     [](Scene3& s, F&) {
         // No SetActive is called: the state of mid and leaf changes through the parent alone, to
         // inactive, back to active, and still active at the top level.
         s.mid->transform()->SetParent(s.other->transform());
         s.mid->transform()->SetParent(s.root->transform());
         s.mid->transform()->SetParent(nullptr);
     }},
    {"BehaviourSwitchedOffAndOnWhereverItStands",
     [](Scene3& s, F&) {
         s.onLeaf->Setenabled(false);
         s.root->SetActive(false);
         // Enabling a behaviour under an inactive root must not make it read true. That comes only
         // when root is active again.
         s.onLeaf->Setenabled(true);
         s.onOther->Setenabled(false);
         s.root->SetActive(true);
     }},
    {"AddedToAnInactiveObjectThenActivated",
     [](Scene3& s, F&) {
         s.other->AddComponent<Probe>();
         s.other->SetActive(true);
     }},
    {"MadeUnderAnInactiveParent",
     [](Scene3& s, F&) {
         // The first probe is added while its object is active and goes inactive with the move.
         // The second is added when the object is already inactive. Both must read true once the
         // parent is switched on.
         Ref<GameObject> made = MakeRef<GameObject>("made");
         made->AddComponent<Probe>();
         made->transform()->SetParent(s.other->transform());
         made->AddComponent<Probe>();
         s.other->SetActive(true);
     }},
    {"InactiveObjectCopied",
     [](Scene3& s, F&) {
         // The first copy starts inactive like its source and is then switched on. The second is a
         // copy of an active object placed straight under an inactive parent, then moved to an
         // active one.
         Ref<GameObject> copy = Object::Instantiate(s.other.Get());
         copy->SetActive(true);
         Ref<GameObject> under = Object::Instantiate(s.mid.Get(), s.other->transform());
         under->transform()->SetParent(s.root->transform());
     }},
    {"BehaviourDestroyedAlone",
     [](Scene3& s, F&) {
         // The owner stays active here, so the flag has to drop because of the component's own
         // destruction. Root's deactivation then passes over an object that has lost its probe.
         Object::DestroyImmediate(s.onMid);
         s.root->SetActive(false);
     }},
    {"ObjectDestroyedNowAndAtTheFrameEnd",
     [](Scene3& s, F&) {
         Object::DestroyImmediate(s.leaf.Get());
         // Destroy waits for the end of the frame, so the check after the step sees mid still
         // pending, and the one after Frame() sees it gone.
         Object::Destroy(s.mid.Get());
     }},
    {"ObjectReleasedWhileItsBehaviourIsHeld",
     [](Scene3& s, F&) {
         Object::DestroyImmediate(s.root.Get());
         // With the scene's references dropped, the probes can outlive their objects, and asking
         // them must not depend on an owner that may be freed.
         s.root = Ref<GameObject>();
         s.mid = Ref<GameObject>();
         s.leaf = Ref<GameObject>();
     }},
    {"HandlerDeactivatesTheChildMidWayThroughADeactivation",
     [](Scene3& s, F&) {
         GameObject* leaf = s.leaf.Get();
         s.onMid->onDisable = [leaf](Probe&) { leaf->SetActive(false); };
         s.root->SetActive(false);
         // The handler switched off leaf's own setting in the middle of root's deactivation, so
         // root's return alone would not wake it.
         s.leaf->SetActive(true);
         s.root->SetActive(true);
     }},
    {"HandlerReactivatesItsObjectWhileItGoes",
     [](Scene3& s, F&) {
         s.onRoot->onDisable = [](Probe& self) {
             // Clearing itself first makes the handler act once, so a further deactivation could
             // not switch the object on again.
             self.onDisable = nullptr;
             self.gameObject()->SetActive(true);
         };
         s.root->SetActive(false);
     }},
    {"HandlerSwitchesOffABehaviourBelowWhileTheTreeWakes",
     [](Scene3& s, F&) {
         s.root->SetActive(false);
         Probe* leaf = s.onLeaf;
         s.onRoot->onEnable = [leaf](Probe&) { leaf->Setenabled(false); };
         s.root->SetActive(true);
     }},
    {"AwakeDeactivatesItsOwnObject",
     [](Scene3& s, F&) {
         Ref<GameObject> made = MakeRef<GameObject>("made");
         made->transform()->SetParent(s.root->transform());
         // The object is made inactive before the probe is added, because Awake would otherwise
         // run inside AddComponent, before onAwake is assigned.
         made->SetActive(false);
         Probe* p = made->AddComponent<Probe>();
         p->onAwake = [](Probe& self) { self.gameObject()->SetActive(false); };
         made->SetActive(true);
     }},
};

TEST_P(ActiveAndEnabledTest, TheFlagReadsAsTheObjectAfterEachStepAndInEveryHandler) {
    Scene3 s = MakeScene();
    probes.CheckAll("made");
    GetParam().step(s, *this);
    probes.CheckAll("after the step");
    Frame();
    probes.CheckAll("after a frame");
    // This one check covers the mismatches found inside handlers as well as those of the three
    // calls above.
    EXPECT_TRUE(probes.mismatches.empty()) << ::testing::PrintToString(probes.mismatches);
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Paths, ActiveAndEnabledTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace EngineTests
