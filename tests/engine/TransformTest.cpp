// Transforms: world and local placement through a three-level hierarchy, SetParent with and without
// keeping the world placement, the cached world matrix, sibling order, lookup by path, and a parent's
// move reaching its children after every change of them.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "system/Exception.h"

namespace EngineTests {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// a: at (1,0,0), yaw 90, scale 2;  b under a: at (0,0,1), pitch 90;  c under b: at (1,1,0).
class TransformTest : public EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        a = Make("a");
        b = Make("b");
        c = Make("c");
        b->transform()->SetParent(a->transform(), false);
        c->transform()->SetParent(b->transform(), false);
        A()->SetlocalPosition({1, 0, 0});
        A()->SetlocalRotation(Quaternion::Euler(0, 90, 0));
        A()->SetlocalScale({2, 2, 2});
        B()->SetlocalPosition({0, 0, 1});
        B()->SetlocalRotation(Quaternion::Euler(90, 0, 0));
        C()->SetlocalPosition({1, 1, 0});
    }
    Transform* A() { return a->transform(); }
    Transform* B() { return b->transform(); }
    Transform* C() { return c->transform(); }
    Ref<GameObject> a, b, c;
};

TEST_F(TransformTest, WorldPlacementOfTheGrandchildMatchesTheHandComputedValue) {
    // c in b: pitch 90 turns (1,1,0) into (1,0,1); plus (0,0,1) gives (1,0,2) in a; scale 2 gives
    // (2,0,4); yaw 90 gives (4,0,-2); plus (1,0,0) gives (5,0,-2).
    ExpectNear(C()->position(), {5, 0, -2});
    ExpectNear(C()->lossyScale(), {2, 2, 2});
    EXPECT_TRUE(C()->rotation() == Quaternion::Euler(90, 90, 0));
    ExpectNear(C()->forward(), Vector3::down());
    ExpectNear(C()->eulerAngles(), {90, 90, 0}, 0.05f);
    ExpectNear(C()->localToWorldMatrix().MultiplyPoint3x4(Vector3::zero()), {5, 0, -2});
}

TEST_F(TransformTest, WorldAndLocalRoundTrip) {
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 7}};
    for (const auto& p : points) {
        ExpectNear(C()->InverseTransformPoint(C()->TransformPoint(p)), p);
        ExpectNear(C()->TransformPoint(C()->InverseTransformPoint(p)), p);
        ExpectNear(C()->InverseTransformDirection(C()->TransformDirection(p)), p);
        ExpectNear(C()->InverseTransformVector(C()->TransformVector(p)), p);
        ExpectNear(C()->worldToLocalMatrix().MultiplyPoint3x4(C()->localToWorldMatrix().MultiplyPoint3x4(p)), p);
    }
    ExpectNear(A()->TransformPoint(B()->localPosition()), B()->position());
    // Directions keep their length; vectors take the scale.
    EXPECT_NEAR(C()->TransformDirection({1, 0, 0}).magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(C()->TransformVector({1, 0, 0}).magnitude(), 2.0f, 1e-5f);

    C()->Setposition({10, 20, 30});
    ExpectNear(C()->position(), {10, 20, 30});
    ExpectNear(B()->TransformPoint(C()->localPosition()), {10, 20, 30});
    C()->Setrotation(Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(C()->rotation() == Quaternion::Euler(0, 45, 0));
}

TEST_F(TransformTest, ChangingAnAncestorMovesTheCachedDescendants) {
    ExpectNear(C()->position(), {5, 0, -2});
    A()->SetlocalPosition({0, 0, 0});
    ExpectNear(C()->position(), {4, 0, -2});
    A()->SetlocalScale({1, 1, 1});
    ExpectNear(C()->position(), {2, 0, -1});
    B()->SetlocalRotation(Quaternion::identity());
    ExpectNear(C()->position(), {1, 1, -1});
}

// An ancestor moved and read alone frame after frame, then a descendant read: the descendant's cache
// follows every move, whichever nodes were read between them.
TEST_F(TransformTest, DescendantsFollowMovesMadeWhileOnlyAnAncestorWasRead) {
    ExpectNear(C()->position(), {5, 0, -2});
    for (float x : {2.0f, 3.0f, 0.0f}) {
        A()->SetlocalPosition({x, 0, 0});
        (void)A()->localToWorldMatrix();
    }
    ExpectNear(C()->position(), {4, 0, -2});
    // A middle node read, the root moved twice with only the root read between.
    (void)B()->localToWorldMatrix();
    A()->SetlocalPosition({1, 0, 0});
    (void)A()->localToWorldMatrix();
    A()->SetlocalPosition({0, 0, 0});
    ExpectNear(C()->position(), {4, 0, -2});
    B()->SetlocalPosition({0, 0, 0});
    (void)B()->localToWorldMatrix();
    A()->SetlocalPosition({1, 0, 0});
    ExpectNear(C()->position(), {3, 0, -2});
    ExpectNear(B()->position(), {1, 0, 0});
}

struct ReparentCase {
    const char* name;
    bool keepWorld;
    bool toRoot;
};

class ReparentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepsEitherTheWorldOrTheLocalPlacement) {
    auto other = Make("other");
    other->transform()->SetlocalPosition({0, 5, 0});
    other->transform()->SetlocalRotation(Quaternion::Euler(0, 0, 30));
    other->transform()->SetlocalScale({1, 3, 1});

    const Vector3 worldBefore = C()->position();
    const Quaternion rotationBefore = C()->rotation();
    const Vector3 localBefore = C()->localPosition();
    Transform* target = GetParam().toRoot ? nullptr : other->transform();
    C()->SetParent(target, GetParam().keepWorld);

    EXPECT_EQ(C()->parent(), target);
    if (GetParam().keepWorld) {
        ExpectNear(C()->position(), worldBefore);
        EXPECT_TRUE(C()->rotation() == rotationBefore);
    } else {
        ExpectNear(C()->localPosition(), localBefore);
        ExpectNear(C()->position(), target != nullptr ? target->TransformPoint(localBefore) : localBefore);
    }
    EXPECT_EQ(B()->childCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReparentTest,
                         ::testing::Values(ReparentCase{"KeepWorldUnderAnother", true, false},
                                           ReparentCase{"KeepLocalUnderAnother", false, false},
                                           ReparentCase{"KeepWorldAtTheRoot", true, true},
                                           ReparentCase{"KeepLocalAtTheRoot", false, true}),
                         [](const ::testing::TestParamInfo<ReparentCase>& info) { return info.param.name; });

TEST_F(TransformTest, ParentingIntoItsOwnSubtreeIsRefused) {
    EXPECT_THROW(A()->SetParent(C()), System::InvalidOperationException);
    EXPECT_THROW(A()->SetParent(A()), System::InvalidOperationException);
    EXPECT_EQ(A()->parent(), nullptr);
    EXPECT_EQ(C()->parent(), B());
}

// A hierarchy reaches at most kMaxHierarchyDepth levels: a chain that deep is made, moved, activated,
// read, copied and destroyed (each a walk of one level per call); a parenting that would go deeper,
// of a leaf or of a subtree, is refused and changes nothing.
TEST_F(TransformTest, HierarchiesDeeperThanTheLimitAreRefused) {
    constexpr int32_t kMax = Transform::kMaxHierarchyDepth;
    std::vector<Ref<GameObject>> chain;
    for (int32_t level = 1; level <= kMax; ++level) {
        chain.push_back(Make("level" + std::to_string(level)));
        chain.back()->transform()->SetlocalPosition({1, 0, 0});
        if (level > 1) chain.back()->transform()->SetParent(chain[chain.size() - 2]->transform(), false);
    }
    Transform* deepest = chain.back()->transform();
    Ref<GameObject> leaf = Make("leaf");
    EXPECT_THROW(leaf->transform()->SetParent(deepest, false), System::InvalidOperationException);
    EXPECT_EQ(leaf->transform()->parent(), nullptr);
    // A subtree two levels high fits one level higher up only.
    Ref<GameObject> top = Make("top");
    Ref<GameObject> below = Make("below");
    below->transform()->SetParent(top->transform(), false);
    EXPECT_THROW(top->transform()->SetParent(chain[kMax - 2]->transform(), false), System::InvalidOperationException);
    EXPECT_EQ(top->transform()->parent(), nullptr);
    top->transform()->SetParent(chain[kMax - 3]->transform(), false);
    EXPECT_EQ(top->transform()->parent(), chain[kMax - 3]->transform());
    // Nor can the chain's root be put under another root.
    EXPECT_THROW(chain[0]->transform()->SetParent(leaf->transform(), false), System::InvalidOperationException);

    ExpectNear(deepest->position(), {static_cast<float>(kMax), 0, 0});
    chain[0]->transform()->SetlocalPosition({-static_cast<float>(kMax), 0, 0});
    ExpectNear(deepest->position(), {-1, 0, 0});
    chain[0]->SetActive(false);
    EXPECT_FALSE(chain.back()->activeInHierarchy());
    chain[0]->SetActive(true);
    EXPECT_TRUE(chain.back()->activeInHierarchy());
    EXPECT_TRUE(deepest->IsChildOf(chain[0]->transform()));
    Ref<GameObject> copy(Object::Instantiate(chain[0].Get()));
    EXPECT_EQ(copy->transform()->GetChild(0)->GetChild(0)->name(), "level3");
    Object::DestroyImmediate(copy.Get());
    Object::DestroyImmediate(chain[0].Get());
    EXPECT_FALSE(IsAlive(chain.back()));
}

TEST_F(TransformTest, SiblingOrderFindAndChildren) {
    auto d = Make("d");
    auto e = Make("e");
    d->transform()->SetParent(A());
    e->transform()->SetParent(A());
    ASSERT_EQ(A()->childCount(), 3);
    EXPECT_EQ(A()->GetChild(0), B());
    EXPECT_EQ(A()->GetChild(2), e->transform());
    e->transform()->SetAsFirstSibling();
    EXPECT_EQ(e->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(B()->GetSiblingIndex(), 1);
    B()->SetSiblingIndex(99);
    EXPECT_EQ(A()->GetChild(2), B());
    EXPECT_THROW(A()->GetChild(3), System::IndexOutOfRangeException);
    EXPECT_THROW(A()->GetChild(-1), System::IndexOutOfRangeException);

    EXPECT_EQ(A()->Find("b/c"), C());
    EXPECT_EQ(A()->Find("b"), B());
    EXPECT_EQ(A()->Find("c"), nullptr) << "Find looks at children, not all descendants";
    EXPECT_EQ(A()->Find("b//c"), nullptr);
    EXPECT_EQ(C()->root(), A());
    EXPECT_TRUE(C()->IsChildOf(A()));
    EXPECT_EQ(GameObject::Find("a/b/c"), c.Get());
    EXPECT_EQ(GameObject::Find("/b"), nullptr) << "a leading slash asks for a root";

    auto roots = SceneManager::GetActiveScene()->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0], a.Get());
}

// Removing siblings leaves gaps that the list closes later: order, positions and the walk over the
// children and the scene's roots stay right through many removals from the middle and the ends.
TEST_F(TransformTest, SiblingOrderHoldsThroughManyRemovals) {
    std::vector<Ref<GameObject>> kids;
    for (int i = 0; i < 100; ++i) {
        kids.push_back(Make("k" + std::to_string(i)));
        kids.back()->transform()->SetParent(C());
    }
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i) {
        if (i % 3 == 0 || i == 99) {
            kids[static_cast<size_t>(i)]->transform()->SetParent(nullptr);
        } else {
            expected.push_back(i);
        }
    }
    ASSERT_EQ(C()->childCount(), static_cast<int32_t>(expected.size()));
    std::vector<int> walked;
    for (int32_t i = 0; i < C()->childCount(); ++i) {
        Transform* t = C()->GetChild(i);
        EXPECT_EQ(t->GetSiblingIndex(), i);
        walked.push_back(std::stoi(t->gameObject()->name().substr(1)));
    }
    EXPECT_EQ(walked, expected);
    // The ones taken out are roots now, after a, in the order they left.
    auto roots = SceneManager::GetActiveScene()->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 100u - expected.size() + 1);
    EXPECT_EQ(roots[0], a.Get());
    EXPECT_EQ(roots[1]->name(), "k0");
    EXPECT_EQ(roots.back()->name(), "k99");
    // Destroying roots out of order keeps the others in place.
    for (size_t i = 1; i < roots.size(); i += 2) Object::DestroyImmediate(roots[i]);
    auto left = SceneManager::GetActiveScene()->GetRootGameObjects();
    ASSERT_EQ(left.size(), (roots.size() + 1) / 2);
    for (size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(left[i], roots[2 * i]) << i;
        EXPECT_EQ(left[i]->transform()->GetSiblingIndex(), static_cast<int32_t>(i));
    }
    // A child put at a position among the gaps lands there.
    kids[1]->transform()->SetParent(nullptr);
    kids[1]->transform()->SetParent(C());
    kids[1]->transform()->SetSiblingIndex(1);
    EXPECT_EQ(C()->GetChild(1), kids[1]->transform());
    EXPECT_EQ(C()->GetChild(0), kids[1 + 1]->transform()) << "k2 still leads";
}

// Gaps at the front of a list (the oldest taken out first, as a scene torn down in order) close
// without renumbering the transforms; positions, the walk and later changes stay right whatever
// mix of front, middle and end removals, additions and moves follows. Each case runs on a parent's
// children and on a scene's roots (the fixture's own roots come first there).
struct SiblingStep {
    enum Kind { TakeOut, Add, Place } kind;
    int at;     // TakeOut and Place: a position, -1 for the last
    int count;  // TakeOut and Add: how many; Place: the new position
};
struct SiblingCase {
    const char* name;
    std::vector<SiblingStep> steps;
};
const SiblingCase kSiblingCases[] = {
    {"OldestFirstThenMoreAtTheEnd",
     {{SiblingStep::TakeOut, 0, 60}, {SiblingStep::Add, 0, 20}, {SiblingStep::Place, -1, 0}}},
    {"OldestFirstUntilNoneIsLeft",
     {{SiblingStep::TakeOut, 0, 100}, {SiblingStep::Add, 0, 3}, {SiblingStep::Place, 0, 2}}},
    {"AGapInTheMiddleAmongTheFrontGaps",
     {{SiblingStep::TakeOut, 0, 30},
      {SiblingStep::TakeOut, 40, 1},
      {SiblingStep::TakeOut, 0, 30},
      {SiblingStep::Add, 0, 5}}},
    {"NewestFirst", {{SiblingStep::TakeOut, -1, 70}, {SiblingStep::Add, 0, 10}, {SiblingStep::Place, 3, 0}}},
    {"OldestFirstInRounds",
     {{SiblingStep::TakeOut, 0, 40},
      {SiblingStep::Add, 0, 40},
      {SiblingStep::Place, 5, 90},
      {SiblingStep::TakeOut, 0, 40},
      {SiblingStep::Add, 0, 40},
      {SiblingStep::TakeOut, 0, 70}}},
};

class FrontGapsTest : public EngineFixture, public ::testing::WithParamInterface<std::tuple<SiblingCase, bool>> {};

TEST_P(FrontGapsTest, PositionsAndTheWalkStayRight) {
    const auto& [c, underParent] = GetParam();
    Ref<GameObject> parent = Make("parent");
    Ref<GameObject> other = Make("other");
    std::vector<Ref<GameObject>> model;
    int made = 0;
    const auto add = [&] {
        model.push_back(Make("k" + std::to_string(made++)));
        if (underParent) model.back()->transform()->SetParent(parent->transform());
    };
    // The list's transforms as its walk and positions read them, against the model.
    const auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        std::vector<GameObject*> walked;
        if (underParent) {
            for (int32_t i = 0; i < parent->transform()->childCount(); ++i)
                walked.push_back(parent->transform()->GetChild(i)->gameObject());
        } else {
            const auto roots = SceneManager::GetActiveScene()->GetRootGameObjects();
            walked.assign(roots.begin() + 2, roots.end());  // after parent and other
        }
        ASSERT_EQ(walked.size(), model.size());
        for (size_t i = 0; i < model.size(); ++i) {
            EXPECT_EQ(walked[i], model[i].Get()) << i;
            const int32_t offset = underParent ? 0 : 2;
            EXPECT_EQ(model[i]->transform()->GetSiblingIndex(), static_cast<int32_t>(i) + offset) << i;
        }
    };
    for (int i = 0; i < 100; ++i) add();
    check("made");
    for (size_t s = 0; s < c.steps.size(); ++s) {
        const SiblingStep& step = c.steps[s];
        const auto position = [&](int at) { return at < 0 ? model.size() - 1 : static_cast<size_t>(at); };
        if (step.kind == SiblingStep::TakeOut) {
            for (int k = 0; k < step.count; ++k) {
                const size_t at = position(step.at);
                // Every other one goes to another parent, the rest are destroyed.
                if (k % 2 == 0) {
                    model[at]->transform()->SetParent(other->transform());
                } else {
                    Object::DestroyImmediate(model[at]);
                }
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            }
        } else if (step.kind == SiblingStep::Add) {
            for (int k = 0; k < step.count; ++k) add();
        } else {
            const size_t from = position(step.at);
            const size_t to = std::min(static_cast<size_t>(step.count), model.size() - 1);
            const int32_t offset = underParent ? 0 : 2;
            model[from]->transform()->SetSiblingIndex(static_cast<int32_t>(to) + offset);
            Ref<GameObject> moved = model[from];
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(from));
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(to), moved);
        }
        check("after step " + std::to_string(s));
    }
    // Those moved to the other parent kept a list of their own in order.
    for (int32_t i = 0; i < other->transform()->childCount(); ++i)
        EXPECT_EQ(other->transform()->GetChild(i)->GetSiblingIndex(), i);
}

INSTANTIATE_TEST_SUITE_P(Steps, FrontGapsTest,
                         ::testing::Combine(::testing::ValuesIn(kSiblingCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "UnderAParent" : "AtTheRoot");
                         });

// A parent's move reaches its children whatever changed its list of children before: moving a leaf
// takes a shorter path than moving a node with children, so the transform must know which it is after
// every way its children come and go. p is a root at (10,0,0); k1 and k2 are roots at (0,1,0) and
// (0,2,0) until a case moves them.
struct ChildrenCase {
    const char* name;
    std::function<void(GameObject& p, GameObject& k1, GameObject& k2)> change;
    std::vector<int> follow;  // of k1 (1) and k2 (2), those under p once changed
};

const ChildrenCase kChildrenCases[] = {
    {"FirstChild", [](GameObject& p, GameObject& k1, GameObject&) { k1.transform()->SetParent(p.transform()); }, {1}},
    {"LastChildLeavesAnotherComes",
     [](GameObject& p, GameObject& k1, GameObject& k2) {
         k1.transform()->SetParent(p.transform());
         k1.transform()->SetParent(nullptr);
         k2.transform()->SetParent(p.transform());
     },
     {2}},
    {"OnlyChildLeaves",
     [](GameObject& p, GameObject& k1, GameObject&) {
         k1.transform()->SetParent(p.transform());
         k1.transform()->SetParent(nullptr);
     },
     {}},
    {"ChildTakenFromAnotherParent",
     [](GameObject& p, GameObject& k1, GameObject& k2) {
         k1.transform()->SetParent(k2.transform());
         k1.transform()->SetParent(p.transform());
     },
     {1}},
    {"ChildGivenToAnotherParent",
     [](GameObject& p, GameObject& k1, GameObject& k2) {
         k1.transform()->SetParent(p.transform());
         k1.transform()->SetParent(k2.transform());
     },
     {}},
    {"DetachedThenOneBack",
     [](GameObject& p, GameObject& k1, GameObject& k2) {
         k1.transform()->SetParent(p.transform());
         k2.transform()->SetParent(p.transform());
         p.transform()->DetachChildren();
         k2.transform()->SetParent(p.transform());
     },
     {2}},
    {"SiblingOrderChanged",
     [](GameObject& p, GameObject& k1, GameObject& k2) {
         k1.transform()->SetParent(p.transform());
         k2.transform()->SetParent(p.transform());
         k2.transform()->SetAsFirstSibling();
         k1.transform()->SetSiblingIndex(0);
     },
     {1, 2}},
    {"GrandchildUnderTheChild",
     [](GameObject& p, GameObject& k1, GameObject& k2) {
         k1.transform()->SetParent(p.transform());
         k2.transform()->SetParent(k1.transform());
     },
     {1, 2}},
    {"SiblingDestroyed",
     [](GameObject& p, GameObject& k1, GameObject& k2) {
         k1.transform()->SetParent(p.transform());
         k2.transform()->SetParent(p.transform());
         Object::DestroyImmediate(&k1);
     },
     {2}},
    {"OnlyChildDestroyedThenANewOne",
     [](GameObject& p, GameObject& k1, GameObject& k2) {
         k1.transform()->SetParent(p.transform());
         Object::DestroyImmediate(&k1);
         k2.transform()->SetParent(p.transform());
     },
     {2}},
    {"ChildDestroyedWithItsOwnChild",
     [](GameObject& p, GameObject& k1, GameObject& k2) {
         k1.transform()->SetParent(p.transform());
         k2.transform()->SetParent(k1.transform());
         Object::DestroyImmediate(&k1);
     },
     {}},
};

void PrintTo(const ChildrenCase& c, std::ostream* os) { *os << c.name; }

class ChildrenListTest : public EngineFixture, public ::testing::WithParamInterface<ChildrenCase> {};

TEST_P(ChildrenListTest, AParentsMoveReachesItsChildrenAfterEveryChangeOfThem) {
    auto p = Make("p");
    Ref<GameObject> kids[] = {Make("k1"), Make("k2")};
    p->transform()->SetlocalPosition({10, 0, 0});
    kids[0]->transform()->SetlocalPosition({0, 1, 0});
    kids[1]->transform()->SetlocalPosition({0, 2, 0});
    GetParam().change(*p, *kids[0], *kids[1]);

    // Every world matrix filled and every flag cleared, then p moves by (1,0,0).
    Vector3 before[2];
    for (int i = 0; i < 2; ++i) {
        if (!IsAlive(kids[i])) continue;
        before[i] = kids[i]->transform()->position();
        kids[i]->transform()->SethasChanged(false);
    }
    p->transform()->SetlocalPosition({11, 0, 0});
    for (int i = 0; i < 2; ++i) {
        if (!IsAlive(kids[i])) continue;
        const auto& follow = GetParam().follow;
        const bool under = std::find(follow.begin(), follow.end(), i + 1) != follow.end();
        Transform* k = kids[i]->transform();
        ExpectNear(k->position(), under ? before[i] + Vector3(1, 0, 0) : before[i]);
        EXPECT_EQ(k->hasChanged(), under) << "k" << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ChildrenListTest, ::testing::ValuesIn(kChildrenCases),
                         [](const ::testing::TestParamInfo<ChildrenCase>& info) { return info.param.name; });

TEST_F(TransformTest, TranslateRotateAndLookAt) {
    auto t = Make("t")->transform();
    t->SetlocalRotation(Quaternion::Euler(0, 90, 0));
    t->Translate({0, 0, 1});  // own forward is world right
    ExpectNear(t->position(), {1, 0, 0});
    t->Translate({0, 0, 1}, Space::World);
    ExpectNear(t->position(), {1, 0, 1});
    t->Rotate({90, 0, 0});  // pitch about its own right axis
    ExpectNear(t->forward(), Vector3::down());
    t->SetlocalRotation(Quaternion::identity());
    t->Rotate(Vector3::up(), 90, Space::World);
    ExpectNear(t->forward(), Vector3::right());
    t->LookAt(Vector3(1, 0, 5));
    ExpectNear(t->forward(), Vector3::forward());
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);
    ExpectNear(t->position(), {1, 0, -1});
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

// Counts the changes its object's transform tells it of.
class ChangeCounter : public MonoBehaviour {
public:
    int changes = 0;

protected:
    void OnTransformChanged() override { ++changes; }
};

struct WatchCase {
    const char* name;
    std::function<void(TransformTest&)> change;
    bool reachesC;  // c (watched, under b under a) is told
};

const WatchCase kWatchCases[] = {
    {"OwnMove",
     [](TransformTest& t) {
         t.C()->SetlocalPosition({2, 0, 0});
     },
     true},
    {"OwnWorldMove",
     [](TransformTest& t) {
         t.C()->Setposition({2, 0, 0});
     },
     true},
    {"OwnTurn", [](TransformTest& t) { t.C()->SetlocalRotation(Quaternion::Euler(0, 0, 10)); }, true},
    {"OwnScale",
     [](TransformTest& t) {
         t.C()->SetlocalScale({2, 1, 1});
     },
     true},
    {"ParentMove",
     [](TransformTest& t) {
         t.B()->SetlocalPosition({0, 1, 1});
     },
     true},
    {"GrandparentTurn", [](TransformTest& t) { t.A()->SetlocalRotation(Quaternion::Euler(0, 45, 0)); }, true},
    {"GrandparentScale",
     [](TransformTest& t) {
         t.A()->SetlocalScale({1, 1, 1});
     },
     true},
    {"NewParent", [](TransformTest& t) { t.C()->SetParent(t.A(), true); }, true},
    {"ParentGetsNewParent", [](TransformTest& t) { t.B()->SetParent(nullptr, false); }, true},
    {"FlagSet", [](TransformTest& t) { t.C()->SethasChanged(true); }, true},
    {"FlagCleared", [](TransformTest& t) { t.C()->SethasChanged(false); }, false},
    {"SiblingMoves",
     [](TransformTest& t) {
         auto sibling = MakeRef<GameObject>("sibling");
         sibling->transform()->SetParent(t.B(), false);
         sibling->transform()->SetlocalPosition({5, 5, 5});
     },
     false},
};

class TransformWatchTest : public TransformTest, public ::testing::WithParamInterface<WatchCase> {};

// A watched transform tells its object's components of every change that sets hasChanged on it,
// its own or one above it, and of nothing else; an unwatched one tells nobody.
TEST_P(TransformWatchTest, TellsItsComponentsOfEveryChangeThatReachesIt) {
    auto* watching = c->AddComponent<ChangeCounter>();
    auto* unwatched = b->AddComponent<ChangeCounter>();
    C()->WatchChanges();
    GetParam().change(*this);
    EXPECT_EQ(watching->changes > 0, GetParam().reachesC);
    EXPECT_EQ(unwatched->changes, 0) << "b was not asked to watch";
    if (GetParam().reachesC) {
        EXPECT_TRUE(C()->hasChanged());
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, TransformWatchTest, ::testing::ValuesIn(kWatchCases),
                         [](const ::testing::TestParamInfo<WatchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace EngineTests
