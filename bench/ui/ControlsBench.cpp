// The scrolling controls beside what they do by hand: a momentum frame of a scroll view over 200
// children against moving the panel's transform and clip offset by the same step; a wrap content
// of 20 children over 10,000 items wrapping two children per step against moving the view and the
// two children by hand; a grid's reposition of 500 children sorted by name against the same sort
// and placement by hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/RatioReporter.h"
#include "ui/toolkit/layout/UIGrid.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/layout/UIWrapContent.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIWidget.h"

namespace {

using namespace VornicEngine;

// Runs a behaviour's frame step directly, as the player does, without the rest of the frame.
struct FrameStep : MonoBehaviour {
    // Taking the pointer through FrameStep passes the access check even where LateUpdate is
    // protected, and since FrameStep declares none of its own, the pointer has the base's type and
    // works on any MonoBehaviour.
    static void Late(MonoBehaviour* b) { (b->*(&FrameStep::LateUpdate))(); }
};

// The shared world of these benchmarks. Building or destroying one resets the engine, which takes
// every scene object with it, so two must never be alive at once.
struct Scene {
    std::vector<Ref<GameObject>> objects;
    Ref<GameObject> Node(const std::string& name, GameObject* parent) {
        auto go = MakeRef<GameObject>(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        objects.push_back(go);
        return go;
    }
    // A vertical view of 300 x 400 units.
    UIScrollView* View() {
        auto view = Node("view", nullptr);
        auto* panel = view->AddComponent<UIPanel>();
        panel->Setclipping(UIDrawCall::Clipping::SoftClip);
        // The region is given by its centre and size, so it spans y from -200 to 200, and the
        // first child of MomentumView is placed against that top edge.
        panel->SetbaseClipRegion({0, 0, 300, 400});
        panel->SetclipSoftness({0, 0});
        auto* scroll = view->AddComponent<UIScrollView>();
        scroll->movement = UIScrollView::Movement::Vertical;
        return scroll;
    }
    Scene() {
        Debug::SetEchoToStandardError(false);
        Player::Instance().Reset();
        Time::AdvanceFrame(1.0f / 60.0f);
    }
    ~Scene() {
        // In creation order, so a parent goes before its children. The list still holds its
        // references here, so each pointer handed over stays valid until the loop is done.
        for (const Ref<GameObject>& go : objects) Object::DestroyImmediate(go.Get());
        Player::Instance().Reset();
    }
};

// 200 widgets of 100 units stacked downwards from the view's top.
UIScrollView* MomentumView(Scene& scene) {
    UIScrollView* scroll = scene.View();
    for (int i = 0; i < 200; ++i) {
        auto go = scene.Node("child" + std::to_string(i), scroll->gameObject());
        auto* w = go->AddComponent<UIWidget>();
        w->Setwidth(280);
        w->Setheight(100);
        // Positions are centres: child 0 at 150 spans 200 down to 100, child 1 at 50 spans 100
        // down to 0, and child 199 ends at -19800, which makes 20,000 units of content.
        go->transform()->SetlocalPosition({0, 150.0f - 100.0f * static_cast<float>(i), 0});
    }
    Player::Instance().Step(1.0f / 60.0f);
    // In the middle of the content, so that a step either way stays inside it.
    scroll->MoveRelative({0, 10000, 0});
    // The timed loops never advance the clock, so every momentum frame runs with the frame time
    // left here.
    Time::AdvanceFrame(1.0f / 60.0f);
    return scroll;
}

void BM_ScrollMomentumFrame(benchmark::State& state) {
    Scene scene;
    UIScrollView* scroll = MomentumView(scene);
    float push = 5.0f;
    for (auto _ : state) {
        // Set anew in each iteration, so that the damping of earlier frames does not add up and
        // every frame has the same momentum to work off. The alternating sign keeps the view near
        // its starting place.
        scroll->SetcurrentMomentum({0, push, 0});
        FrameStep::Late(scroll);
        push = -push;
    }
}
BENCHMARK(BM_ScrollMomentumFrame)->Repetitions(15);

void BM_HandMoveView(benchmark::State& state) {
    Scene scene;
    UIScrollView* scroll = MomentumView(scene);
    Transform* t = scroll->transform();
    UIPanel* panel = scroll->gameObject()->GetComponent<UIPanel>();
    float step = 0.6f;
    for (auto _ : state) {
        t->SetlocalPosition(t->localPosition() + Vector3(0, step, 0));
        Vector2 clip = panel->clipOffset();
        // The clip offset moves against the transform, so the visible window stays where it is
        // while the content slides: 0.6 up for the view is 0.6 down for the clip. The next
        // iteration undoes both.
        clip.y -= step;
        panel->SetclipOffset(clip);
        step = -step;
    }
}
BENCHMARK(BM_HandMoveView)->Repetitions(15);

// A wrap content of 20 items of 100 units over indices -9999 .. 0.
struct WrapScene {
    Scene scene;
    UIScrollView* scroll = nullptr;
    UIWrapContent* wrap = nullptr;
    std::vector<Transform*> items;
    int filled = 0;
    WrapScene() {
        scroll = scene.View();
        auto content = scene.Node("content", scroll->gameObject());
        for (int i = 0; i < 20; ++i) {
            auto go = scene.Node("item" + std::to_string(i), content.Get());
            auto* w = go->AddComponent<UIWidget>();
            w->Setwidth(280);
            w->Setheight(100);
            items.push_back(go->transform());
        }
        wrap = content->AddComponent<UIWrapContent>();
        wrap->itemSize = 100;
        wrap->minIndex = -9999;
        wrap->maxIndex = 0;
        // The callback captures this, so a WrapScene must stay where it was built; a copy's
        // callback would still count in the original.
        wrap->onInitializeItem = [this](GameObject*, int32_t, int32_t) { ++filled; };
        Player::Instance().Step(1.0f / 60.0f);
        // Down into the list, so that both directions of a step wrap.
        for (int i = 0; i < 50; ++i) scroll->MoveRelative({0, 100, 0});
        // With the 50 moves of 100 above, this puts the view at 5,050. A step of 200 then swings
        // it between 5,050 and 5,250, always half an item away from a multiple of the item size.
        scroll->MoveRelative({0, 50, 0});
    }
};

void BM_WrapTwoChildren(benchmark::State& state) {
    WrapScene s;
    float step = 200.0f;
    for (auto _ : state) {
        s.filled = 0;
        s.scroll->MoveRelative({0, step, 0});
        // The count is read right after the move, so the refills have to happen inside
        // MoveRelative. Any number but two would mean that the hand version does different work;
        // SkipWithError does not leave the loop, hence the break.
        if (s.filled != 2) {
            state.SkipWithError(("a two-item step refilled " + std::to_string(s.filled)).c_str());
            break;
        }
        step = -step;
    }
}
BENCHMARK(BM_WrapTwoChildren)->Repetitions(15);

void BM_HandWrapTwoChildren(benchmark::State& state) {
    WrapScene s;
    Transform* t = s.scroll->transform();
    UIPanel* panel = s.scroll->gameObject()->GetComponent<UIPanel>();
    float step = 200.0f;
    // The length of the whole strip, 2,000 units: an item leaving one end reappears at the other
    // by moving exactly this far.
    const float span = 100.0f * 20.0f;
    size_t first = 0;
    for (auto _ : state) {
        t->SetlocalPosition(t->localPosition() + Vector3(0, step, 0));
        Vector2 clip = panel->clipOffset();
        clip.y -= step;
        panel->SetclipOffset(clip);
        for (size_t i = 0; i < 2; ++i) {
            // The same two items move every time, down by the span on a positive step and back up
            // on the next, so positions do not drift over the run.
            Transform* item = s.items[(first + i) % s.items.size()];
            Vector3 pos = item->localPosition();
            pos.y += step > 0 ? -span : span;
            item->SetlocalPosition(pos);
            // Calls the same callback as the wrap content does, so the refill's cost is on both
            // sides of the ratio.
            s.wrap->onInitializeItem.get()(item->gameObject(), static_cast<int32_t>(i), 0);
        }
        step = -step;
        benchmark::DoNotOptimize(first);
    }
}
BENCHMARK(BM_HandWrapTwoChildren)->Repetitions(15);

// A grid of 500 children whose names come in a shuffled order.
struct GridScene {
    Scene scene;
    UIGrid* grid = nullptr;
    Ref<GameObject> root;
    GridScene() {
        root = scene.Node("grid", nullptr);
        std::vector<int> order(500);
        for (int i = 0; i < 500; ++i) order[static_cast<size_t>(i)] = i;
        // The fixed seed gives both grid benchmarks the same child order, so they sort equal
        // input.
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        for (int i : order) {
            char name[16];
            // Zero padding makes text order equal number order: item009 comes before item010,
            // where item9 would come after item10.
            std::snprintf(name, sizeof name, "item%03d", i);
            scene.Node(name, root.Get());
        }
        grid = root->AddComponent<UIGrid>();
        grid->sorting = UIGrid::Sorting::Alphabetic;
        grid->maxPerLine = 10;
        grid->cellWidth = 50;
        grid->cellHeight = 50;
    }
};

void BM_GridRepositionByName(benchmark::State& state) {
    GridScene s;
    for (auto _ : state) s.grid->Reposition();
}
BENCHMARK(BM_GridRepositionByName)->Repetitions(15);

void BM_HandSortAndPlace(benchmark::State& state) {
    GridScene s;
    Transform* parent = s.root->transform();
    std::vector<Transform*> list;
    for (auto _ : state) {
        // The list is collected again from the children each time, because sorting it leaves the
        // children's own order alone; otherwise all but the first iteration would sort sorted
        // input. Clearing keeps the capacity, so only the first iteration grows it.
        list.clear();
        for (int32_t i = 0; i < parent->childCount(); ++i) list.push_back(parent->GetChild(i));
        std::stable_sort(list.begin(), list.end(),
                         [](Transform* a, Transform* b) { return a->name().compare(b->name()) < 0; });
        for (size_t i = 0; i < list.size(); ++i) {
            // Ten columns filled row by row, so child 23 lands at x 150, y -100. The 10 and 50
            // repeat maxPerLine and the cell size of GridScene and must change with them.
            const float x = 50.0f * static_cast<float>(i % 10), y = -50.0f * static_cast<float>(i / 10);
            list[i]->SetlocalPosition({x, y, list[i]->localPosition().z});
        }
    }
}
BENCHMARK(BM_HandSortAndPlace)->Repetitions(15);

}  // namespace

// The benchmarks are named by text, so renaming one of the functions means changing its string
// here too. The measured one comes first, the hand version it is divided by second.
BENCH_RATIO("BM_ScrollMomentumFrame", "BM_HandMoveView", "goal: at most 2x",
            "the panel's transform and clip offset moved by the same step by hand");
BENCH_RATIO("BM_WrapTwoChildren", "BM_HandWrapTwoChildren", "goal: at most 2x",
            "the view and the two wrapped children moved by hand");
BENCH_RATIO("BM_GridRepositionByName", "BM_HandSortAndPlace", "goal: at most 2x",
            "the same 500 children sorted by name and placed by hand");
