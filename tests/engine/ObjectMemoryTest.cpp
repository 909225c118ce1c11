// How an object keeps its parts: the object and its transform share one block, which lives while
// either is held; the first two components stand in the object and more move to a list of their
// own; a tag, a component's handlers and a behaviour's routines live in a record made on first use;
// the world matrix cache is taken from a pool when first read; the frame calls only the per-frame
// methods a behaviour's class has; behaviours are made in the behaviour pool.

#include "EngineFixture.h"
#include "engine/core/BehaviourPool.h"
#include "engine/core/ListGrowth.h"
#include "engine/core/Transform.h"

namespace EngineTests {
namespace {

using ObjectMemoryTest = EngineFixture;

class PlainComponent final : public MonoBehaviour {};

class OnlyLate : public MonoBehaviour {
public:
    int lateCalls = 0;

protected:
    void LateUpdate() override { ++lateCalls; }
};

class Ticker : public MonoBehaviour {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// Keeps its parent class's Update.
class InheritsTicker final : public Ticker {};

struct ReleaseCase {
    const char* name;
    bool destroyFirst;    // the object is destroyed before the Refs go
    bool objectLastHeld;  // the object's Ref is dropped after the transform's (else before)
};

class ObjectBlockTest : public EngineFixture, public ::testing::WithParamInterface<ReleaseCase> {};

// Either part may be the last one held; the other reads safely until then (the sanitizers watch).
TEST_P(ObjectBlockTest, TheBlockLivesWhileTheObjectOrItsTransformIsHeld) {
    Ref<GameObject> go = Make("held");
    go->transform()->SetlocalPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(go->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
    Ref<Transform> transform(go->transform());
    EXPECT_EQ(transform->gameObject(), go.Get());
    if (GetParam().destroyFirst) {
        Object::Destroy(go);
        Frame();
        EXPECT_FALSE(IsAlive(transform));
    }
    if (GetParam().objectLastHeld) {
        transform.Reset();
        EXPECT_EQ(go->name(), "held");
        EXPECT_EQ(go->transform()->localPosition(), Vector3(1.0f, 2.0f, 3.0f));
        Player::Instance().Reset();
        EXPECT_FALSE(IsAlive(go->transform())) << "the object is gone from the scene, not from memory";
        EXPECT_EQ(go->transform()->gameObject(), go.Get());
        go.Reset();
    } else {
        go.Reset();
        Player::Instance().Reset();  // the scene lets go of the object
        EXPECT_EQ(transform->gameObject(), nullptr);
        EXPECT_EQ(transform->name(), "held") << "a transform outliving its object keeps the object's name";
        EXPECT_EQ(transform->localPosition(), Vector3(1.0f, 2.0f, 3.0f));
        transform.Reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, ObjectBlockTest,
                         ::testing::Values(ReleaseCase{"ObjectFirst", false, false},
                                           ReleaseCase{"TransformFirst", false, true},
                                           ReleaseCase{"DestroyedThenObjectFirst", true, false},
                                           ReleaseCase{"DestroyedThenTransformFirst", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An object and its transform (plain or rect) take one of the pool's blocks, of their exact size: the
// transform's place in it and the transform's own size, not rounded up to 16 bytes. The block goes
// back once both are let go, whichever goes last, and serves the next object made.
TEST_F(ObjectMemoryTest, AnObjectsBlockIsOneOfThePoolsOfItsExactSizeAndServesTheNextObject) {
    struct Case {
        const char* what;
        bool rect;
        bool transformLast;  // the transform's Ref is dropped after the object's
    };
    const Case cases[] = {
        {"plain, object last", false, false},
        {"plain, transform last", false, true},
        {"rect, object last", true, false},
        {"rect, transform last", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BehaviourPool::Totals before = BehaviourPool::HandedOut();
        Ref<GameObject> go = c.rect ? MakeRef<GameObject>("block", WithRectTransform{}) : Make("block");
        const BehaviourPool::Totals after = BehaviourPool::HandedOut();
        const auto* block = reinterpret_cast<const char*>(go.Get());
        const auto transformAt = static_cast<size_t>(reinterpret_cast<const char*>(go->transform()) - block);
        EXPECT_EQ(after.blocks - before.blocks, 1u);
        EXPECT_EQ(after.bytes - before.bytes, transformAt + sizeof(Transform));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(Transform), 0u);
        Ref<Transform> transform(go->transform());
        Object::Destroy(go);
        Frame();
        if (c.transformLast) {
            go.Reset();
            EXPECT_EQ(transform->gameObject(), nullptr);
            transform.Reset();
        } else {
            transform.Reset();
            EXPECT_EQ(go->transform(), reinterpret_cast<const Transform*>(block + transformAt));
            go.Reset();
        }
        Ref<GameObject> next = Make("next");
        EXPECT_EQ(reinterpret_cast<const char*>(next.Get()), block) << "the block given back serves the next object";
        Object::DestroyImmediate(next.Get());
    }
}

TEST_F(ObjectMemoryTest, ComponentsKeepTheirOrderInTheObjectAndBeyondIt) {
    Ref<GameObject> go = Make("many");
    auto* first = go->AddComponent<Ticker>();
    auto* second = go->AddComponent<OnlyLate>();
    auto* third = go->AddComponent<PlainComponent>();
    auto* fourth = go->AddComponent<Ticker>();
    auto order = [&go] {
        std::vector<const Component*> seen;
        for (const Ref<Component>& c : go->components()) seen.push_back(c.Get());
        return seen;
    };
    EXPECT_EQ(order(), (std::vector<const Component*>{go->transform(), first, second, third, fourth}));
    EXPECT_EQ(go->GetComponent<PlainComponent>(), third);
    EXPECT_EQ(go->GetComponents<Ticker>(), (std::vector<Ticker*>{first, fourth}));

    Object::Destroy(second);
    Object::Destroy(fourth);
    Frame();
    EXPECT_EQ(order(), (std::vector<const Component*>{go->transform(), first, third}));
    EXPECT_EQ(go->GetComponent<OnlyLate>(), nullptr);

    // An object that never had more than two: taking the second out and adding another.
    Ref<GameObject> two = Make("two");
    Ref<PlainComponent> removed(two->AddComponent<PlainComponent>());
    Object::Destroy(removed);
    Frame();
    EXPECT_EQ(two->components().size(), 1u);
    EXPECT_EQ(removed->gameObject(), nullptr);
    EXPECT_EQ(removed->name(), "two") << "a component taken off keeps its object's name";
    auto* again = two->AddComponent<Ticker>();
    EXPECT_EQ(two->components().size(), 2u);
    EXPECT_EQ(two->components()[1].Get(), again);
    Frame();
    EXPECT_EQ(again->updates, 1);
}

TEST_F(ObjectMemoryTest, TagsAndHandlersReadTheirDefaultsUntilSet) {
    Ref<GameObject> go = Make("tagged");
    auto* ticker = go->AddComponent<Ticker>();
    EXPECT_EQ(go->tag(), "Untagged");
    EXPECT_TRUE(go->CompareTag("Untagged"));
    EXPECT_EQ(ticker->messages().Find("Ping"), nullptr);
    EXPECT_FALSE(ticker->IsInvoking());

    go->Settag("Player");
    EXPECT_TRUE(ticker->CompareTag("Player"));
    EXPECT_FALSE(go->CompareTag("Untagged"));
    go->Settag("Untagged");
    EXPECT_EQ(go->tag(), "Untagged");

    int pings = 0;
    ticker->RegisterMessage("Ping", [&pings] { ++pings; });
    ticker->Invoke("Ping", 0.0f);
    EXPECT_TRUE(ticker->IsInvoking("Ping"));
    Frame();
    EXPECT_EQ(pings, 1);
    EXPECT_FALSE(ticker->IsInvoking());
}

TEST_F(ObjectMemoryTest, AWorldMatrixSlotGivenBackServesTheNextTransformAfresh) {
    {
        Ref<GameObject> first = Make("first");
        first->transform()->SetlocalPosition({5.0f, 0.0f, 0.0f});
        EXPECT_EQ(first->transform()->position(), Vector3(5.0f, 0.0f, 0.0f));
        Object::Destroy(first);
        Frame();
    }
    Player::Instance().Reset();
    Ref<GameObject> parent = Make("parent");
    Ref<GameObject> child = Make("child");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetlocalPosition({0.0f, 1.0f, 0.0f});
    EXPECT_EQ(child->transform()->position(), Vector3(0.0f, 1.0f, 0.0f));
    parent->transform()->SetlocalPosition({2.0f, 0.0f, 0.0f});
    EXPECT_EQ(child->transform()->position(), Vector3(2.0f, 1.0f, 0.0f)) << "a move above marks the cache stale";
}

TEST_F(ObjectMemoryTest, TheFrameCallsThePerFrameMethodsEachClassHas) {
    Ref<GameObject> go = Make("hooks");
    auto* late = go->AddComponent<OnlyLate>();
    auto* ticker = go->AddComponent<Ticker>();
    auto* inherited = go->AddComponent<InheritsTicker>();
    go->AddComponent<PlainComponent>();
    Frame();
    Frame();
    EXPECT_EQ(late->lateCalls, 2);
    EXPECT_EQ(ticker->updates, 2);
    EXPECT_EQ(inherited->updates, 2) << "an Update inherited from a parent class runs";
    ticker->Setenabled(false);
    Frame();
    EXPECT_EQ(ticker->updates, 2);
    EXPECT_EQ(inherited->updates, 3);
}

// Behaviours of every size come from the pool (large and over-aligned ones from the allocator), and
// a block given back serves the next behaviour of its size; the sanitizers watch the reuse.
class Large final : public MonoBehaviour {
public:
    char payload[BehaviourPool::kLargest] = {};
};
class alignas(64) Aligned final : public MonoBehaviour {
public:
    int value = 7;
};

TEST_F(ObjectMemoryTest, BehavioursOfEverySizeAreMadeAndGivenBack) {
    Ref<GameObject> go = Make("sizes");
    const BehaviourPool::Totals before = BehaviourPool::HandedOut();
    Ref<Ticker> small(go->AddComponent<Ticker>());
    Ref<Large> large(go->AddComponent<Large>());
    Ref<Aligned> aligned(go->AddComponent<Aligned>());
    EXPECT_EQ(BehaviourPool::HandedOut().blocks, before.blocks + 1) << "only the small one is the pool's";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned.Get()) % 64, 0u);
    EXPECT_EQ(aligned->value, 7);
    large->payload[BehaviourPool::kLargest - 1] = 'x';

    Ticker* const smallAt = small.Get();
    Object::Destroy(small);
    Frame();
    small.Reset();
    large.Reset();
    aligned.Reset();
    auto* next = go->AddComponent<Ticker>();
    EXPECT_EQ(next, smallAt) << "the block given back serves the next behaviour of its size";
    Frame();
    EXPECT_EQ(next->updates, 1);
}

// Each kind of behaviour lies in its own lane of the pool, however the kinds are made in turn: by
// AddComponent, as a copy of its object, from inside another behaviour's constructor (what it makes
// goes in the made kind's lane, not the maker's), and again after a tear-down gave every block back. The frame reads each of them (the sanitizers watch).
class LaneWalker final : public MonoBehaviour {
    SYSTEM_TYPE(LaneWalker, MonoBehaviour, "EngineTests.LaneWalker")
    COMPONENT_COPY(LaneWalker)
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};
class LaneCaller final : public MonoBehaviour {
    SYSTEM_TYPE(LaneCaller, MonoBehaviour, "EngineTests.LaneCaller")
    COMPONENT_COPY(LaneCaller)
public:
    LaneCaller() { RegisterMessage<&LaneCaller::Tick>("Tick"); }
    int calls = 0;

private:
    void Tick() { ++calls; }
};
// Makes an object with a walker while it is being made.
class LaneMaker final : public MonoBehaviour {
public:
    LaneMaker() : made(MakeRef<GameObject>("made")), walker(made->AddComponent<LaneWalker>()) {}
    Ref<GameObject> made;
    LaneWalker* walker;
};

TEST_F(ObjectMemoryTest, EachKindOfBehaviourLiesInItsOwnLane) {
    const BehaviourPool::Lane walkers = BehaviourPool::LaneOf<LaneWalker>();
    const BehaviourPool::Lane callers = BehaviourPool::LaneOf<LaneCaller>();
    const BehaviourPool::Lane makers = BehaviourPool::LaneOf<LaneMaker>();
    ASSERT_NE(walkers, callers);
    ASSERT_NE(walkers, makers);
    const auto laneOf = [](const auto* behaviour) { return BehaviourPool::LaneOfBlock(behaviour, sizeof(*behaviour)); };
    for (const bool walkersFirst : {true, false}) {
        SCOPED_TRACE(walkersFirst ? "walkers made first" : "callers made first");
        std::vector<Ref<GameObject>> objects;
        std::vector<LaneWalker*> made;
        std::vector<LaneCaller*> calling;
        for (int i = 0; i < 200; ++i) {
            for (const bool walker : {walkersFirst, !walkersFirst}) {
                objects.push_back(Make("object"));
                if (walker) {
                    made.push_back(objects.back()->AddComponent<LaneWalker>());
                } else {
                    calling.push_back(objects.back()->AddComponent<LaneCaller>());
                    calling.back()->InvokeRepeating("Tick", 0.0f, 0.01f);
                }
            }
        }
        objects.push_back(Object::Instantiate(objects.front().Get()));
        auto* copy = objects.back()->GetComponent<MonoBehaviour>();
        objects.push_back(Make("maker"));
        auto* maker = objects.back()->AddComponent<LaneMaker>();

        EXPECT_EQ(laneOf(copy), walkersFirst ? walkers : callers) << "a copy goes in its kind's lane";
        EXPECT_EQ(laneOf(maker), makers);
        EXPECT_EQ(laneOf(maker->walker), walkers) << "what its constructor made went in its own kind's lane";
        for (const LaneWalker* w : made) EXPECT_EQ(laneOf(w), walkers);
        for (const LaneCaller* c : calling) EXPECT_EQ(laneOf(c), callers);

        Frame();
        Frame();
        for (const LaneWalker* w : made) EXPECT_EQ(w->updates, 2);
        for (const LaneCaller* c : calling) EXPECT_GE(c->calls, 1);
        EXPECT_EQ(maker->walker->updates, 2);
        // Torn down with their calls pending and their blocks given back; the next round takes them again.
        for (const Ref<GameObject>& go : objects) Object::Destroy(go);
        Frame();
    }
}

// Behaviours destroyed among many leave gaps in the Player's list that it closes only once they are
// as many as the live ones: until then, and after, the frame calls every live one once, in the
// order they were added (new ones after), whether they went between frames or from another's Update
// in the middle of a frame, and the count of behaviours is right.
class InOrder final : public MonoBehaviour {
public:
    int id = 0;
    std::vector<int>* calls = nullptr;
    std::vector<Ref<GameObject>> destroyOnUpdate;

protected:
    void Update() override {
        calls->push_back(id);
        for (const Ref<GameObject>& go : destroyOnUpdate) Object::Destroy(go);
        destroyOnUpdate.clear();
    }
};

TEST_F(ObjectMemoryTest, GapsInTheBehaviourListKeepTheFrameInOrder) {
    struct Case {
        const char* name;
        int every;        // every such one of the 100 goes
        bool fromUpdate;  // destroyed by the first behaviour's Update, else between frames
    };
    const Case cases[] = {{"a few between frames", 25, false},
                          {"most between frames", 1, false},
                          {"a few from an Update", 20, true},
                          {"half from an Update", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player::Instance().Reset();
        std::vector<int> calls;
        std::vector<Ref<GameObject>> objects;
        const auto add = [&](int id) {
            objects.push_back(Make("o" + std::to_string(id)));
            auto* b = objects.back()->AddComponent<InOrder>();
            b->id = id;
            b->calls = &calls;
        };
        for (int id = 0; id < 100; ++id) add(id);
        Frame();
        std::vector<int> live;
        auto* first = objects[0]->GetComponent<InOrder>();
        for (int id = 0; id < 100; ++id) {
            if (id > 0 && id % c.every == 0) {
                if (c.fromUpdate) {
                    first->destroyOnUpdate.push_back(objects[static_cast<size_t>(id)]);
                } else {
                    Object::Destroy(objects[static_cast<size_t>(id)]);
                }
            } else {
                live.push_back(id);
            }
        }
        if (!c.fromUpdate) Frame();  // the destroys take effect at this frame's end
        Frame();                     // from an Update: they are still called in this one
        add(100);
        add(101);
        live.push_back(100);
        live.push_back(101);
        Frame();  // the new ones start
        calls.clear();
        Frame();
        EXPECT_EQ(calls, live);
        EXPECT_EQ(Player::Instance().behaviourCount(), live.size());
        for (const Ref<GameObject>& go : objects) Object::Destroy(go);
        Frame();
        EXPECT_EQ(Player::Instance().behaviourCount(), 0u);
        calls.clear();
        Frame();
        EXPECT_TRUE(calls.empty());
    }
}

// A crowd started in one pass, with more made by its Starts in that same pass: every one starts
// once, the start queues give back the room the crowd took, and the frames after still start new
// ones.
class Spawner final : public MonoBehaviour {
public:
    static inline int starts = 0;
    int more = 0;  // how many to make from Start

protected:
    void Start() override {
        ++starts;
        for (int i = 0; i < more; ++i) keep.push_back(MakeRef<GameObject>("spawned"));
        for (auto& go : keep) go->AddComponent<Spawner>();
    }

public:
    std::vector<Ref<GameObject>> keep;
};

TEST_F(ObjectMemoryTest, ACrowdStartsOnceAndTheStartQueuesGiveBackItsRoom) {
    Spawner::starts = 0;
    std::vector<Ref<GameObject>> crowd;
    for (int i = 0; i < 3000; ++i) {
        crowd.push_back(Make("crowd"));
        crowd.back()->AddComponent<Spawner>()->more = i == 2999 ? 3000 : 0;
    }
    Frame();
    EXPECT_EQ(Spawner::starts, 6000) << "those made by a Start start in the same pass";
    const Player& player = Player::Instance();
    // The behaviour list's room for 6,001 (it doubles from 256 to 8,192 entries of 16 bytes), and
    // the queues' small room; holding the crowd's room too would be 64 KiB more.
    constexpr size_t kBehaviourListRoom = 8192 * 16;
    EXPECT_LE(player.listBytes(), kBehaviourListRoom + 2 * 1024 * sizeof(void*))
        << "the start queues keep no room for the whole crowd";
    Ref<GameObject> late = Make("late");
    late->AddComponent<Spawner>();
    Frame();
    EXPECT_EQ(Spawner::starts, 6001);
}

// The lists that hold an entry per object keep their spare room within an eighth of what they hold
// once they are long (a doubling list may hold twice its entries for good), and still hold every
// entry in order.
TEST_F(ObjectMemoryTest, LongPerObjectListsKeepTheirSpareRoomWithinAnEighth) {
    for (const size_t count : {size_t{1}, size_t{100}, size_t{4096}, size_t{4097}, size_t{10000}, size_t{70001}}) {
        std::vector<size_t> list;
        for (size_t i = 0; i < count; ++i) {
            RoomForOneMore(list);
            list.push_back(i);
        }
        EXPECT_GE(list.capacity(), count);
        if (count > 4096) {
            EXPECT_LE(list.capacity() - count, count / 8) << count;
        }
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(list[i], i);
    }
    constexpr size_t kObjects = 6000;
    std::vector<Ref<GameObject>> objects;
    for (size_t i = 0; i < kObjects; ++i) objects.push_back(Make("crowd"));
    EXPECT_EQ(SceneManager::AllObjects().size(), kObjects);
    EXPECT_LE(SceneManager::AllObjects().capacity(), kObjects + kObjects / 8);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), static_cast<int32_t>(kObjects));
}

}  // namespace
}  // namespace EngineTests
