// The recycling scroll list: a one-cell scroll of a list of 1,000 items beside the same scroll of a
// list of 100,000 items. A one-cell scroll refreshes one pool entry (checked in every iteration:
// the run fails otherwise), so its cost must not grow with the number of items (goal: flat,
// about 1x).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "support/RatioReporter.h"
#include "ui/UIScrollList.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/widgets/UIPanel.h"

namespace {

using namespace VornicEngine;

// A vertical view of 400 units over a list of `items` cells of 100, with a pool of five.
struct Scene {
    Ref<GameObject> view;
    UIScrollView* scroll = nullptr;
    UIScrollList* list = nullptr;
    int refreshed = 0;

    explicit Scene(int items) {
        Debug::SetEchoToStandardError(false);
        Player::Instance().Reset();
        view = MakeRef<GameObject>("view");
        auto* panel = view->AddComponent<UIPanel>();
        panel->Setclipping(UIDrawCall::Clipping::SoftClip);
        panel->SetbaseClipRegion({0, 0, 300, 400});
        panel->SetclipSoftness({0, 0});
        scroll = view->AddComponent<UIScrollView>();
        scroll->movement = UIScrollView::Movement::Vertical;
        auto listGo = MakeRef<GameObject>("list");
        listGo->transform()->SetParent(view->transform(), false);
        MakeRef<GameObject>("row")->transform()->SetParent(listGo->transform(), false);
        list = listGo->AddComponent<UIScrollList>();
        list->onUpdateItem.get().push_back([this](Transform*, int32_t) { ++refreshed; });
        list->setItemCount(items);
        // Start in the middle, so that scrolling back and forth stays inside the list.
        list->setFirstCellIndex(items / 2, false);
    }
    ~Scene() { Player::Instance().Reset(); }
};

void BM_ScrollOneCell(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    float step = 100.0f;
    for (auto _ : state) {
        scene.refreshed = 0;
        scene.scroll->MoveRelative({0, step, 0});
        if (scene.refreshed != 1) {
            state.SkipWithError(("a one-cell scroll refreshed " + std::to_string(scene.refreshed)).c_str());
            break;
        }
        step = -step;
    }
}
BENCHMARK(BM_ScrollOneCell)->Arg(1000)->Arg(100000)->Repetitions(15);

}  // namespace

BENCH_RATIO("BM_ScrollOneCell/100000", "BM_ScrollOneCell/1000", "(goal: flat, about 1x; one refresh a scroll)",
            "the same one-cell scroll of a list of 1,000 items");
