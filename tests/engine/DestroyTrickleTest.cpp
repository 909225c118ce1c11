// Behaviours destroyed a few at a time from inside the frame, by others' Update (at once or at the
// frame's end), by their own Update, and in chains from OnDestroy that also make new ones: the
// Player's list keeps its gaps open for a while and closes them later, and through all of it each
// behaviour that lived through a whole frame is called once in that frame, in the order they were
// made, none is called after it went, and the count of behaviours is right (the sanitizers watch the
// reads of the ones gone).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace EngineTests {
namespace {

struct Trickle;

// What the behaviours of one case do, and what they saw.
struct TrickleWorld {
    // Update of `id` in `frame`: the ids to destroy at once, and those to destroy at the frame's end.
    std::function<void(int frame, int id, std::vector<int>& now, std::vector<int>& later)> onUpdate;
    // OnDestroy of `id`: the ids to destroy at once, and how many new ones to make.
    std::function<void(int id, std::vector<int>& now, int& make)> onDestroy;
    std::map<int, Ref<GameObject>> objects;
    std::set<int> gone;
    int next = 0;
    int frame = 0;
    // Per frame, the ids called.
    std::vector<std::vector<int>> calls{1};
    std::vector<std::string> faults;

    int Add();
    void DestroyNow(int id) {
        auto it = objects.find(id);
        if (it == objects.end()) return;
        const Ref<GameObject> go = it->second;
        Object::DestroyImmediate(go.Get());
    }
};

struct Trickle final : MonoBehaviour {
    TrickleWorld* world = nullptr;
    int id = 0;

protected:
    void Update() override {
        TrickleWorld& w = *world;
        if (w.gone.count(id) != 0) w.faults.push_back("called after it went: " + std::to_string(id));
        w.calls.back().push_back(id);
        std::vector<int> now, later;
        if (w.onUpdate) w.onUpdate(w.frame, id, now, later);
        for (int target : now) w.DestroyNow(target);
        for (int target : later) {
            if (auto it = w.objects.find(target); it != w.objects.end()) Object::Destroy(it->second);
        }
    }
    void OnDestroy() override {
        TrickleWorld& w = *world;
        w.gone.insert(id);
        const Ref<GameObject> mine = w.objects[id];
        w.objects.erase(id);
        std::vector<int> now;
        int make = 0;
        if (w.onDestroy) w.onDestroy(id, now, make);
        for (int target : now) w.DestroyNow(target);
        for (int i = 0; i < make; ++i) w.Add();
    }
};

int TrickleWorld::Add() {
    const int id = next++;
    Ref<GameObject> go = MakeRef<GameObject>("t" + std::to_string(id));
    auto* b = go->AddComponent<Trickle>();
    b->world = this;
    b->id = id;
    objects[id] = go;
    return id;
}

class DestroyTrickleTest : public EngineFixture {};

TEST_F(DestroyTrickleTest, EachBehaviourLivingThroughAFrameIsCalledOnceInOrder) {
    struct Case {
        const char* name;
        std::function<void(int, int, std::vector<int>&, std::vector<int>&)> onUpdate;
        std::function<void(int, std::vector<int>&, int&)> onDestroy;
    };
    const Case cases[] = {
        {"each Update destroys the next one at once, one frame in three",
         [](int frame, int id, std::vector<int>& now, std::vector<int>&) {
             if (frame % 3 == 1) now.push_back(id + 1);
         },
         nullptr},
        {"each Update destroys the one before it",
         [](int frame, int id, std::vector<int>& now, std::vector<int>&) {
             if (frame % 4 == 2 && id % 5 == 0) now.push_back(id - 1);
         },
         nullptr},
        {"some destroy themselves from their Update",
         [](int frame, int id, std::vector<int>& now, std::vector<int>&) {
             if ((id + frame) % 17 == 0) now.push_back(id);
         },
         nullptr},
        {"a trickle of one a frame, at the frame's end",
         [](int frame, int id, std::vector<int>&, std::vector<int>& later) {
             if (id == frame) later.push_back(200 - frame);
         },
         nullptr},
        {"OnDestroy destroys the next ten in a chain and makes two",
         [](int frame, int id, std::vector<int>& now, std::vector<int>&) {
             if (id == 3 && frame % 5 == 0) now.push_back(20 + frame * 3);
         },
         [](int id, std::vector<int>& now, int& make) {
             if (id % 10 != 9) now.push_back(id + 1);
             make = 2;
         }},
        {"OnDestroy of one destroys the behaviour being called",
         [](int frame, int id, std::vector<int>& now, std::vector<int>&) {
             if (frame % 2 == 0 && id % 7 == 3) now.push_back(id + 50);
         },
         [](int id, std::vector<int>& now, int&) { now.push_back(id - 50); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player::Instance().Reset();
        TrickleWorld world;
        world.onUpdate = c.onUpdate;
        world.onDestroy = c.onDestroy;
        for (int i = 0; i < 200; ++i) world.Add();
        Frame();  // they start
        for (int f = 1; f <= 40; ++f) {
            world.frame = f;
            const std::set<int> before = [&] {
                std::set<int> ids;
                for (const auto& [id, go] : world.objects) ids.insert(id);
                return ids;
            }();
            world.calls.emplace_back();
            Frame();
            const std::vector<int>& called = world.calls.back();
            SCOPED_TRACE("frame " + std::to_string(f));
            EXPECT_TRUE(std::is_sorted(called.begin(), called.end()));
            EXPECT_EQ(std::adjacent_find(called.begin(), called.end()), called.end()) << "one called twice";
            // Those there before the frame and still there after it were called.
            for (int id : before) {
                if (world.objects.count(id) != 0) {
                    EXPECT_TRUE(std::binary_search(called.begin(), called.end(), id)) << id << " was not called";
                }
            }
            EXPECT_EQ(Player::Instance().behaviourCount(), world.objects.size());
        }
        EXPECT_TRUE(world.faults.empty()) << (world.faults.empty() ? "" : world.faults.front());
        world.onDestroy = nullptr;
        const std::map<int, Ref<GameObject>> left = world.objects;
        for (const auto& [id, go] : left) Object::DestroyImmediate(go.Get());
        Frame();
        EXPECT_EQ(Player::Instance().behaviourCount(), 0u);
    }
}

}  // namespace
}  // namespace EngineTests
