// The scroll list's hand-written getItem (the list form: a 1-based index to the shown item's scene
// object) beside a hand-written lua_CFunction doing the same look-up, test and push, both called
// directly from a script loop, with repetitions.
#include <benchmark/benchmark.h>

#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "bridge/LuaStatic.h"
#include "engine/core/GameObject.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"
#include "ui/UIScrollList.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/widgets/UIPanel.h"

namespace {

using namespace LuaInterface;
using VornicEngine::GameObject;

// Each early return of 0 gives the script no value, which its if treats as false, so a miss is not
// counted in k and raises no error. Only an exception goes through wlua_error.
int HandGetItem(lua_State* L) {
    try {
        // Held to the end of the function, so that list, a plain pointer taken from it, stays
        // usable through the getItem call.
        const Ref<System::Object> obj = Funcs::GetObj(L, 1);
        auto* list = System::As<UIScrollList>(obj.Get());
        if (!VornicEngine::IsAlive(list)) return 0;
        const int32_t index = LuaDLL::lua_tointeger(L, 2);
        // Tested before the subtraction: script index 1 becomes 0, while 0 would become -1 and
        // reach getItem as a negative index.
        if (index < 1) return 0;
        VornicEngine::Transform* item = list->getItem(index - 1);
        if (!VornicEngine::IsAlive(item)) return 0;
        return LuaStatic::AddGameObject2Lua(L, item->gameObject());
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

struct Vm : bench_support::ScriptBenchVm {
    Vm() {
        state->Preload();
        LuaGenerated::Lua_Register::Initialize(L);
        view = MakeRef<GameObject>("view");
        auto* panel = view->AddComponent<UIPanel>();
        panel->Setclipping(UIDrawCall::Clipping::SoftClip);
        panel->SetbaseClipRegion(VornicEngine::Vector4(0, 0, 300, 400));
        view->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
        auto listGo = MakeRef<GameObject>("list");
        listGo->transform()->SetParent(view->transform(), false);
        // The row is in place under the list object before UIScrollList is added and given its
        // item count. Its Ref ends with this statement and listGo's with the constructor; only
        // view is kept as a member, so both then depend on the hierarchy under it.
        MakeRef<GameObject>("row")->transform()->SetParent(listGo->transform(), false);
        auto* list = listGo->AddComponent<UIScrollList>();
        // The loops ask for 1 + i % 3, that is 2, 3, 1 and round again, which become getItem(1),
        // getItem(2) and getItem(0). They stay at the start of the 50 items.
        list->setItemCount(50);
        Funcs::AddObj(L, list);
        LuaDLL::lua_setglobal(L, "list");
        LuaDLL::lua_pushcfunction(L, &HandGetItem);
        LuaDLL::lua_setglobal(L, "handGetItem");
        state->DoString(
            "function loopHand(n) local k = 0 for i = 1, n do if handGetItem(list, 1 + i % 3) then k = k + 1 end end "
            "return k end\n"
            "function loopBinding(n) local f = UIScrollList_.getItem_ local k = 0 for i = 1, n do "
            "if f(list, 1 + i % 3) then k = k + 1 end end return k end",
            true);
    }
    Ref<GameObject> view;
};

// Built on first use and shared by both benchmarks. TheVm().L is evaluated before RunScriptLoop is
// entered, so the set-up is not in the timed loop.
Vm& TheVm() {
    static Vm vm;
    return vm;
}

constexpr int kCalls = 1000;

void BM_ScrollList_GetItemHand(benchmark::State& s) { bench_support::RunScriptLoop(s, TheVm().L, "loopHand", kCalls); }
void BM_ScrollList_GetItemBinding(benchmark::State& s) {
    bench_support::RunScriptLoop(s, TheVm().L, "loopBinding", kCalls);
}

constexpr int kRepetitions = 15;
BENCHMARK(BM_ScrollList_GetItemHand)->Repetitions(kRepetitions);
BENCHMARK(BM_ScrollList_GetItemBinding)->Repetitions(kRepetitions);

// The strings must match the two function names registered above.
BENCH_RATIO("BM_ScrollList_GetItemBinding", "BM_ScrollList_GetItemHand", "(goal <= 1.20x)",
            "hand-written lua_CFunction called directly: the same look-up, test and push");

}  // namespace
