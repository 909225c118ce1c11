// Object::Instantiate: the copied tree, the components that copy themselves, references re-pointed
// into the copy, and one wake of the finished copy.

#include "EngineFixture.h"
#include "engine/core/InstantiateMap.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "support/MemoryFull.h"
#include "system/Exception.h"

namespace EngineTests {
namespace {

// A copyable behaviour with a setting, a reference to an object of its tree or beyond, and a count
// of its wake-ups shared by all copies.
class Holder : public MonoBehaviour {
public:
    explicit Holder(int* awakeCount) : m_awakeCount(awakeCount) {}
    int setting = 0;
    GameObject* target = nullptr;
    Ref<Transform> targetTransform;
    int awokeWithSetting = -1;

    Ref<Component> CloneComponent() const override {
        auto copy = MakeRef<Holder>(m_awakeCount);
        copy->setting = setting;
        copy->target = target;
        copy->targetTransform = targetTransform;
        return copy;
    }
    void RemapReferences(const InstantiateMap& map) override {
        target = map.Map(target);
        targetTransform = map.Map(targetTransform);
    }

protected:
    void Awake() override {
        ++*m_awakeCount;
        awokeWithSetting = setting;
    }

private:
    int* m_awakeCount;
};

// A kind that does not copy itself.
class Plain : public MonoBehaviour {};

// A kind whose copy fails.
class Failing : public MonoBehaviour {
public:
    Ref<Component> CloneComponent() const override { throw System::InvalidOperationException("cannot copy"); }
};

class InstantiateTest : public EngineFixture {
protected:
    // root ("model") with children "a" (inactive, layer 5, tag "T") and "b", "a" with child "a1".
    void BuildTree() {
        root = Make("model");
        root->Setlayer(3);
        a = Make("a");
        b = Make("b");
        a1 = Make("a1");
        a->transform()->SetParent(root->transform(), false);
        b->transform()->SetParent(root->transform(), false);
        a1->transform()->SetParent(a->transform(), false);
        a->Setlayer(5);
        a->Settag("T");
        a->transform()->SetlocalPosition({1, 2, 3});
        a->transform()->SetlocalScale({2, 2, 2});
        a->SetActive(false);
        root->transform()->SetlocalPosition({10, 0, 0});
        holder = b->AddComponent<Holder>(&awakeCount);
        holder->setting = 7;
        holder->target = a1.Get();
        holder->targetTransform = Ref<Transform>(a1->transform());
        root->AddComponent<Plain>();
        awakeCount = 0;
    }
    static GameObject* Child(GameObject& go, int i) { return go.transform()->GetChild(i)->gameObject(); }

    Ref<GameObject> root, a, b, a1;
    Holder* holder = nullptr;
    int awakeCount = 0;
};

TEST_F(InstantiateTest, CopiesTheTreeWithNamesLayersTagsAndPlacement) {
    BuildTree();
    Ref<GameObject> copy = Object::Instantiate(root.Get());
    EXPECT_EQ(copy->name(), "model(Clone)");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_EQ(copy->transform()->position().x, 10.0f);
    ASSERT_EQ(copy->transform()->childCount(), 2);
    GameObject* ca = Child(*copy, 0);
    EXPECT_EQ(ca->name(), "a");
    EXPECT_EQ(ca->layer(), 5);
    EXPECT_EQ(ca->tag(), "T");
    EXPECT_FALSE(ca->activeSelf());
    EXPECT_EQ(ca->transform()->localPosition().y, 2.0f);
    EXPECT_EQ(ca->transform()->localScale().x, 2.0f);
    EXPECT_EQ(Child(*ca, 0)->name(), "a1");
    EXPECT_EQ(Child(*copy, 1)->name(), "b");
    EXPECT_TRUE(copy->activeSelf());
    // The original is untouched.
    EXPECT_EQ(root->transform()->childCount(), 2);
    EXPECT_EQ(root->name(), "model");
}

TEST_F(InstantiateTest, CopiesComponentsThatCopyThemselvesAndRepointsReferencesIntoTheCopy) {
    BuildTree();
    Ref<GameObject> outside = Make("outside");
    Ref<GameObject> copy = Object::Instantiate(root.Get());
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
    auto* copied = Child(*copy, 1)->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->setting, 7);
    GameObject* copiedA1 = Child(*Child(*copy, 0), 0);
    EXPECT_EQ(copied->target, copiedA1);
    EXPECT_EQ(copied->targetTransform.Get(), copiedA1->transform());

    // A reference leaving the copied tree stays on the original.
    holder->target = outside.Get();
    Ref<GameObject> second = Object::Instantiate(b.Get());
    EXPECT_EQ(second->GetComponent<Holder>()->target, outside.Get());
    EXPECT_EQ(second->GetComponent<Holder>()->targetTransform.Get(), a1->transform());
}

TEST_F(InstantiateTest, TheCopyWakesOnceWithItsSettingsInPlace) {
    BuildTree();
    Ref<GameObject> copy = Object::Instantiate(root.Get());
    EXPECT_EQ(awakeCount, 1);
    EXPECT_EQ(Child(*copy, 1)->GetComponent<Holder>()->awokeWithSetting, 7);
}

TEST_F(InstantiateTest, ATemplateNeverRunsAndGivesActiveCopies) {
    Ref<GameObject> tmpl = Make("fx_template");
    tmpl->MakeTemplate();
    auto* h = tmpl->AddComponent<Holder>(&awakeCount);
    h->setting = 4;
    EXPECT_EQ(awakeCount, 0);
    Ref<GameObject> copy = Object::Instantiate(tmpl.Get());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_EQ(awakeCount, 1);
    EXPECT_FALSE(tmpl->activeSelf());

    // An inactive object that is no template gives an inactive copy, which does not wake.
    Ref<GameObject> off = Make("off");
    off->SetActive(false);
    off->AddComponent<Holder>(&awakeCount);
    Ref<GameObject> offCopy = Object::Instantiate(off.Get());
    EXPECT_FALSE(offCopy->activeSelf());
    EXPECT_EQ(awakeCount, 1);
}

TEST_F(InstantiateTest, UnderAParentKeepsTheLocalPlacementAndAtAPoseTakesIt) {
    BuildTree();
    Ref<GameObject> parent = Make("parent");
    parent->transform()->SetlocalPosition({0, 100, 0});
    Ref<GameObject> underParent = Object::Instantiate(a.Get(), parent->transform());
    EXPECT_EQ(underParent->transform()->parent(), parent->transform());
    EXPECT_EQ(underParent->transform()->localPosition().x, 1.0f);
    EXPECT_EQ(underParent->transform()->position().y, 102.0f);

    Ref<GameObject> posed = Object::Instantiate(b.Get(), Vector3{5, 6, 7}, Quaternion::Euler(Vector3{0, 90, 0}));
    EXPECT_EQ(posed->transform()->position().z, 7.0f);
    EXPECT_NEAR(posed->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

// A copyable behaviour that notes where its object stands when it wakes.
class PoseProbe : public MonoBehaviour {
public:
    struct Seen {
        Vector3 position{-1, -1, -1};
        Transform* parent = nullptr;
    };
    explicit PoseProbe(Seen* seen) : m_seen(seen) {}
    Ref<Component> CloneComponent() const override { return MakeRef<PoseProbe>(m_seen); }

protected:
    void Awake() override {
        m_seen->position = transform()->position();
        m_seen->parent = transform()->parent();
    }

private:
    Seen* m_seen;
};

// The copy's wake sees its final place: the given pose, or its parent.
TEST_F(InstantiateTest, TheCopyWakesWhereItWasPut) {
    PoseProbe::Seen seen;
    Ref<GameObject> tmpl = Make("fx");
    tmpl->transform()->SetlocalPosition({1, 1, 1});
    tmpl->AddComponent<PoseProbe>(&seen);
    tmpl->MakeTemplate();

    Object::Instantiate(tmpl.Get(), Vector3{5, 6, 7}, Quaternion::identity());
    EXPECT_EQ(seen.position, (Vector3{5, 6, 7}));

    Ref<GameObject> parent = Make("parent");
    parent->transform()->SetlocalPosition({0, 100, 0});
    Object::Instantiate(tmpl.Get(), parent->transform());
    EXPECT_EQ(seen.parent, parent->transform());
    EXPECT_EQ(seen.position, (Vector3{1, 101, 1}));
}

// A parent inside the copied tree gets a copy of the tree as it was before the copy was made.
TEST_F(InstantiateTest, UnderAParentInsideTheOriginalCopiesTheTreeOnce) {
    BuildTree();
    Ref<GameObject> copy = Object::Instantiate(root.Get(), a->transform());
    EXPECT_EQ(copy->transform()->parent(), a->transform());
    ASSERT_EQ(copy->transform()->childCount(), 2);
    GameObject* copiedA = Child(*copy, 0);
    ASSERT_EQ(copiedA->transform()->childCount(), 1) << "a1 only, not the copy itself";
    EXPECT_EQ(Child(*copiedA, 0)->name(), "a1");
    EXPECT_EQ(a->transform()->childCount(), 2);
    EXPECT_EQ(root->transform()->childCount(), 2);

    Ref<GameObject> self = Object::Instantiate(b.Get(), b->transform());
    EXPECT_EQ(self->transform()->parent(), b->transform());
    EXPECT_EQ(self->transform()->childCount(), 0);
}

TEST_F(InstantiateTest, NullOrDestroyedOriginalIsAnArgumentError) {
    EXPECT_THROW(Object::Instantiate(nullptr), System::ArgumentException);
    Ref<GameObject> gone = Make("gone");
    Object::DestroyImmediate(gone);
    EXPECT_THROW(Object::Instantiate(gone.Get()), System::ArgumentException);
}

TEST_F(InstantiateTest, AFailedComponentCopyLeavesNoCopyBehind) {
    BuildTree();
    a1->AddComponent<Failing>();
    const int32_t roots = SceneManager::GetActiveScene()->rootCount();
    EXPECT_THROW(Object::Instantiate(root.Get()), System::InvalidOperationException);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), roots);
    EXPECT_EQ(awakeCount, 0);
}

TEST_F(InstantiateTest, AddComponentRefRefusesAComponentThatAlreadyHasAnObject) {
    BuildTree();
    EXPECT_THROW(a->AddComponentRef(Ref<Component>(holder)), System::InvalidOperationException);
    EXPECT_THROW(a->AddComponentRef(Ref<Component>()), System::ArgumentNullException);
}

// An attach that runs out of memory while the object's list grows (the third component moves the list
// out of the object, the fifth outgrows it) leaves the component unattached and the object as it was, so
// the same component can be attached once memory is back.
TEST_F(InstantiateTest, AnAttachThatRunsOutOfMemoryLeavesTheComponentUnattached) {
    // The transform is the first component: one more makes two, three more make four.
    for (const size_t before : {size_t{2}, size_t{4}}) {
        SCOPED_TRACE(before);
        Ref<GameObject> owner = Make("owner");
        while (owner->components().size() < before) owner->AddComponent<Plain>();
        const Ref<Component> made = MakeRef<Plain>();
        {
            MemoryFull full;
            EXPECT_THROW(owner->AddComponentRef(made), std::bad_alloc);
        }
        EXPECT_EQ(made->gameObject(), nullptr) << "it names no object that does not hold it";
        EXPECT_EQ(owner->components().size(), before);
        owner->AddComponentRef(made);
        EXPECT_EQ(made->gameObject(), owner.Get());
        ASSERT_EQ(owner->components().size(), before + 1);
        EXPECT_EQ(owner->components().back().Get(), made.Get());
        Object::DestroyImmediate(owner);
    }
}

}  // namespace
}  // namespace EngineTests
