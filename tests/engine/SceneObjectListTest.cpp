// The scene manager's list of live objects (AllObjects, and the searches that walk it in its order):
// a destroyed object leaves it and the last one takes its place, whatever order objects go in, at
// once or at the frame's end, and however often each has moved before. Tear-downs whose OnDestroy
// handlers destroy or make other objects leave the list and the memory read meanwhile sound.

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace EngineTests {
namespace {

// The order the list must keep: the last object moves into the place of the one that goes.
void RemoveFromModel(std::vector<GameObject*>& model, GameObject* go) {
    const auto at = std::find(model.begin(), model.end(), go);
    ASSERT_NE(at, model.end());
    *at = model.back();
    model.pop_back();
}

std::vector<GameObject*> Listed() {
    std::vector<GameObject*> listed;
    for (const Ref<GameObject>& go : SceneManager::AllObjects()) listed.push_back(go.Get());
    return listed;
}

enum class Order { Creation, Reverse, Random, EveryOtherThenRest };

struct ListCase {
    const char* name;
    Order order;
    bool immediate;  // DestroyImmediate one at a time, else Destroy all and one frame
};

class SceneObjectListTest : public EngineFixture, public ::testing::WithParamInterface<ListCase> {
protected:
    static std::vector<size_t> DestroyOrder(Order order, size_t count) {
        std::vector<size_t> indices(count);
        for (size_t i = 0; i < count; ++i) indices[i] = i;
        switch (order) {
            case Order::Creation:
                break;
            case Order::Reverse:
                std::reverse(indices.begin(), indices.end());
                break;
            case Order::Random: {
                std::mt19937 random(51);
                std::shuffle(indices.begin(), indices.end(), random);
                break;
            }
            case Order::EveryOtherThenRest: {
                std::vector<size_t> odd, even;
                for (size_t i : indices) (i % 2 != 0 ? odd : even).push_back(i);
                indices = odd;
                indices.insert(indices.end(), even.begin(), even.end());
                break;
            }
        }
        return indices;
    }
};

TEST_P(SceneObjectListTest, DestroysKeepTheOrderOfTheListAndEveryObjectsPlaceInIt) {
    constexpr size_t kObjects = 300;
    std::vector<Ref<GameObject>> objects;
    std::vector<GameObject*> model;
    for (size_t i = 0; i < kObjects; ++i) {
        objects.push_back(Make("o" + std::to_string(i)));
        objects.back()->Settag(i % 3 == 0 ? "Player" : "Untagged");
        model.push_back(objects.back().Get());
    }
    ASSERT_EQ(Listed(), model);

    // Two rounds: half the objects go, new ones join (each at the end) and then everything goes, so
    // objects that moved many times are found in their places.
    const std::vector<size_t> order = DestroyOrder(GetParam().order, kObjects);
    const auto destroy = [&](const std::vector<GameObject*>& batch) {
        for (GameObject* go : batch) {
            if (GetParam().immediate) {
                Object::DestroyImmediate(go);
                RemoveFromModel(model, go);
                ASSERT_EQ(Listed(), model) << "after " << go->name();
            } else {
                Object::Destroy(go);
            }
        }
        if (!GetParam().immediate) {
            for (GameObject* go : batch) RemoveFromModel(model, go);
            Frame();
            ASSERT_EQ(Listed(), model);
        }
    };
    std::vector<GameObject*> firstHalf;
    for (size_t i = 0; i < kObjects / 2; ++i) firstHalf.push_back(objects[order[i]].Get());
    destroy(firstHalf);
    // The searches walk the list in its order.
    std::vector<GameObject*> tagged;
    for (GameObject* go : model)
        if (go->CompareTag("Player")) tagged.push_back(go);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), tagged);

    for (size_t i = 0; i < 40; ++i) {
        objects.push_back(Make("late" + std::to_string(i)));
        model.push_back(objects.back().Get());
    }
    ASSERT_EQ(Listed(), model);
    std::vector<GameObject*> rest;
    for (size_t i = kObjects / 2; i < kObjects; ++i) rest.push_back(objects[order[i]].Get());
    for (size_t i = kObjects; i < objects.size(); i += 3) rest.push_back(objects[i].Get());
    for (size_t i = kObjects + 1; i < objects.size(); i += 3) rest.insert(rest.begin(), objects[i].Get());
    for (size_t i = kObjects + 2; i < objects.size(); i += 3)
        rest.insert(rest.begin() + rest.size() / 2, objects[i].Get());
    destroy(rest);
    EXPECT_TRUE(SceneManager::AllObjects().empty());
    for (const Ref<GameObject>& go : objects) EXPECT_FALSE(IsAlive(go)) << go->name();
}

INSTANTIATE_TEST_SUITE_P(Orders, SceneObjectListTest,
                         ::testing::Values(ListCase{"CreationDeferred", Order::Creation, false},
                                           ListCase{"CreationImmediate", Order::Creation, true},
                                           ListCase{"ReverseDeferred", Order::Reverse, false},
                                           ListCase{"ReverseImmediate", Order::Reverse, true},
                                           ListCase{"RandomDeferred", Order::Random, false},
                                           ListCase{"RandomImmediate", Order::Random, true},
                                           ListCase{"EveryOtherDeferred", Order::EveryOtherThenRest, false},
                                           ListCase{"EveryOtherImmediate", Order::EveryOtherThenRest, true}),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

using SceneObjectListTearDownTest = EngineFixture;

TEST_F(SceneObjectListTearDownTest, ObjectsJoiningAfterAResetTakeTheirPlacesAfresh) {
    for (int round = 0; round < 3; ++round) {
        std::vector<Ref<GameObject>> objects;
        for (int i = 0; i < 20; ++i) objects.push_back(Make("r" + std::to_string(i)));
        // A subtree too: its children leave the list with it.
        objects[5]->transform()->SetParent(objects[4]->transform());
        std::vector<GameObject*> model;
        for (const auto& go : objects) model.push_back(go.Get());
        ASSERT_EQ(Listed(), model) << "round " << round;
        Object::Destroy(objects[0]);
        Object::Destroy(objects[4]);
        Frame();
        RemoveFromModel(model, objects[0].Get());
        RemoveFromModel(model, objects[5].Get());
        RemoveFromModel(model, objects[4].Get());
        EXPECT_EQ(Listed(), model) << "round " << round;
        // Reset tears the rest down; the next round starts from an empty list.
        Player::Instance().Reset();
        EXPECT_TRUE(SceneManager::AllObjects().empty());
        for (const auto& go : objects) EXPECT_FALSE(IsAlive(go));
    }
}

// Handlers of a tear-down of many objects that destroy others (not yet torn down, torn down already,
// themselves), make new objects, and read objects torn down earlier in the same frame through plain
// pointers: nobody holds those but the engine, which must keep their memory until the frame ends.
TEST_F(SceneObjectListTearDownTest, OnDestroyHandlersDestroyAndMakeObjectsDuringATearDown) {
    constexpr int kObjects = 60;
    std::vector<GameObject*> raw;
    std::vector<Recorder*> behaviours;
    for (int i = 0; i < kObjects; ++i) {
        Ref<GameObject> go = Make("t" + std::to_string(i));
        behaviours.push_back(go->AddComponent<Recorder>(&log, "t" + std::to_string(i)));
        raw.push_back(go.Get());
    }
    std::vector<Ref<GameObject>> made;
    std::vector<std::string> readBack;
    for (int i = 0; i < kObjects; ++i) {
        behaviours[i]->onDestroy = [&, i](Recorder&) {
            // Every destroyed object's memory stays valid for the rest of the frame.
            if (i > 0) readBack.push_back(raw[i - 1]->name());
            switch (i % 5) {
                case 0:  // a later one, at once
                    if (i + 1 < kObjects) Object::DestroyImmediate(raw[i + 1]);
                    break;
                case 1:  // one torn down already, and itself again
                    Object::DestroyImmediate(raw[i - 1]);
                    Object::DestroyImmediate(raw[i]);
                    break;
                case 2:  // a new object, which stays
                    made.push_back(Make("made" + std::to_string(i)));
                    break;
                case 3:  // a later one, at the frame's end (the same pass)
                    if (i + 2 < kObjects) Object::Destroy(raw[i + 2]);
                    break;
                default:  // a new object, destroyed within the same pass
                    Object::Destroy(Make("brief" + std::to_string(i)));
                    break;
            }
        };
    }
    for (GameObject* go : raw) Object::Destroy(go);
    Frame();
    for (int i = 0; i < kObjects; ++i) {
        EXPECT_EQ(std::count(log.begin(), log.end(), "t" + std::to_string(i) + ".OnDestroy"), 1) << i;
    }
    EXPECT_EQ(readBack.size(), static_cast<size_t>(kObjects - 1));
    for (size_t i = 0; i < readBack.size(); ++i) EXPECT_EQ(readBack[i], "t" + std::to_string(i));
    // Only the objects made to stay are left (the brief ones moved them about as they went).
    std::vector<GameObject*> kept;
    for (const auto& go : made) kept.push_back(go.Get());
    std::vector<GameObject*> listed = Listed();
    std::sort(kept.begin(), kept.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, kept);
    for (const auto& go : made) EXPECT_TRUE(IsAlive(go));
}

}  // namespace
}  // namespace EngineTests
