// Destroyed objects count as missing everywhere while a Ref keeps their memory; the hierarchy and
// the scene forget them.

#include "EngineFixture.h"
#include "system/Exception.h"

namespace EngineTests {
namespace {

using ObjectLifetimeTest = EngineFixture;

struct DestroyCase {
    const char* name;
    bool immediate;
};

// Runs one set of expectations for both ways of destroying, so deferred and immediate destruction
// must end in the same state.
class DestroyedObjectTest : public EngineFixture, public ::testing::WithParamInterface<DestroyCase> {};

// Only the parent is destroyed. The child, its behaviour and its transform must go with it, and
// the Refs taken beforehand keep their memory readable for the checks afterwards.
TEST_P(DestroyedObjectTest, CountsAsMissingWhileARefKeepsItsMemory) {
    Ref<GameObject> parent = Make("parent");
    Ref<GameObject> child = Make("child");
    child->transform()->SetParent(parent->transform());
    Ref<Recorder> behaviour(child->AddComponent<Recorder>(&log, "C"));
    Ref<Transform> childTransform(child->transform());
    const int32_t childId = child->GetInstanceID();

    if (GetParam().immediate) {
        Object::DestroyImmediate(parent);
    } else {
        Object::Destroy(parent);
        EXPECT_TRUE(IsAlive(child)) << "a deferred destroy waits for the end of the frame";
        // The deferred destroy is carried out during this frame; without it the checks below would
        // still see living objects.
        Frame();
    }

    // The casts give the braced list a single element type, which the loop needs to deduce it from
    // four different pointer types.
    for (const Object* o :
         {static_cast<const Object*>(parent.Get()), static_cast<const Object*>(child.Get()),
          static_cast<const Object*>(behaviour.Get()), static_cast<const Object*>(childTransform.Get())}) {
        EXPECT_FALSE(IsAlive(o)) << o->name();
        EXPECT_TRUE(o->IsDestroyed());
    }
    // The memory is still there: the Refs read it safely.
    EXPECT_EQ(child->name(), "child");
    EXPECT_EQ(child->GetInstanceID(), childId);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(childTransform->parent(), nullptr) << "links into the destroyed hierarchy are cut";
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
    EXPECT_EQ(SceneManager::AllObjects().size(), 0u);
    EXPECT_EQ(Player::Instance().behaviourCount(), 0u);
    EXPECT_THROW(parent->AddComponent<Recorder>(&log, "late"), System::InvalidOperationException);

    // Destroying again does nothing more.
    const size_t calls = log.size();
    // The parent was destroyed by request and the child along with it; both are tried again, one
    // immediately and one deferred. The frame then gives any wrongly queued work a chance to show
    // up in the log.
    Object::DestroyImmediate(parent);
    Object::Destroy(child);
    Frame();
    EXPECT_EQ(log.size(), calls + 1);  // the frame marker only
}

// The case name becomes the end of the test's name, so it may hold only letters, digits and
// underscores, and must be unique.
INSTANTIATE_TEST_SUITE_P(Ways, DestroyedObjectTest,
                         ::testing::Values(DestroyCase{"Deferred", false}, DestroyCase{"Immediate", true}),
                         [](const ::testing::TestParamInfo<DestroyCase>& info) { return info.param.name; });

// The behaviour's Ref is declared outside the block so that it outlasts the one to its object,
// which is dropped at the closing brace.
TEST_F(ObjectLifetimeTest, ComponentOutlivingItsObjectLosesTheBackLink) {
    Ref<Recorder> behaviour;
    {
        Ref<GameObject> go = Make("short-lived");
        behaviour = Ref<Recorder>(go->AddComponent<Recorder>(nullptr, "R"));
        Object::DestroyImmediate(go);
    }
    Frame();  // the engine lets go of the destroyed object's memory at the frame's end
    EXPECT_EQ(behaviour->gameObject(), nullptr);
    EXPECT_EQ(behaviour->transform(), nullptr);
    // The name is still readable although the object link is already null, whereas sending a
    // message needs the object and throws.
    EXPECT_EQ(behaviour->name(), "short-lived");
    EXPECT_THROW(behaviour->SendMessage("x"), System::NullReferenceException);
}

TEST_F(ObjectLifetimeTest, TheTransformCannotBeDestroyedAlone) {
    CallLog logged;
    // The handler writes to a local list by reference, so it has to be removed before this
    // function returns. It takes messages of every type, and the count of 2 therefore also shows
    // that nothing else was logged.
    const int32_t id = Application::logMessageReceived().Add(
        [&logged](const std::string& condition, const std::string&, LogType) { logged.push_back(condition); });
    auto go = Make("a");
    Object::Destroy(go->transform());
    Object::DestroyImmediate(go->transform());
    // A wrongly accepted deferred destroy would take effect here, so the transform is checked only
    // after this frame.
    Frame();
    Application::logMessageReceived().Remove(id);
    EXPECT_TRUE(IsAlive(go->transform()));
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(ObjectLifetimeTest, ComponentsAreFoundByTypeAndByName) {
    auto go = Make("a");
    auto* r = go->AddComponent<Recorder>(nullptr, "R");
    auto child = Make("child");
    child->transform()->SetParent(go->transform());
    auto* inChild = child->AddComponent<Recorder>(nullptr, "C");

    EXPECT_EQ(go->GetComponent<Recorder>(), r);
    EXPECT_EQ(go->GetComponent<MonoBehaviour>(), r) << "a base type finds the derived component";
    // Lookup by text accepts the short name, the full name with its namespace and, as for
    // MonoBehaviour below, the name of a base type.
    EXPECT_EQ(go->GetComponent("Transform"), go->transform());
    EXPECT_EQ(go->GetComponent("VornicEngine.Transform"), go->transform());
    EXPECT_EQ(go->GetComponent("MonoBehaviour"), r);
    EXPECT_EQ(go->GetComponent("NoSuchType"), nullptr);
    EXPECT_EQ(go->GetComponent(MonoBehaviour::StaticType()), r);
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    // The search in children includes the object itself, hence 2 here against 1 for the object
    // alone.
    EXPECT_EQ(go->GetComponentsInChildren<Recorder>().size(), 2u);
    // The search upwards starts at the child itself, so it finds the child's own component before
    // the parent's.
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), inChild);
    // Inactive children are left out by default, which drops the count to 1; passing true brings
    // them back.
    child->SetActive(false);
    EXPECT_EQ(go->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(go->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(r->transform(), go->transform());
    EXPECT_EQ(r->name(), "a");
    r->Setname("renamed");
    EXPECT_EQ(go->name(), "renamed") << "a component's name is its object's";
    EXPECT_EQ(go->transform()->name(), "renamed");
    // Layers run from 0 to 31, so 32 is the first value refused.
    EXPECT_THROW(go->Setlayer(32), System::ArgumentOutOfRangeException);
    go->Setlayer(5);
    EXPECT_EQ(go->layer(), 5);
    EXPECT_TRUE(go->CompareTag("Untagged"));
}

}  // namespace
}  // namespace EngineTests
