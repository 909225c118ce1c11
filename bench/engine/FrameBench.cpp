// The frame loop with many behaviours, routines and delayed calls, each beside its anchor: the same
// work done by a hand-written loop with no engine around it. Beside them, what an object with one
// behaviour costs: its memory (bytes and allocations), its share of a frame at 1,000, 10,000 and
// 100,000 such objects; the share of a frame of objects with a delayed call each and of mixed objects
// (10,000 and 100,000), whose cost per object must stay flat as the count grows; and the share of
// destroying that many objects with routines and delayed calls (which must grow linearly). Each figure
// is the fastest of 15 interleaved repetitions; each ratio is printed beside its goal and what its
// anchor does.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <coroutine>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <functional>
#include <malloc.h>
#include <memory>
#include <vector>

#include "support/RatioReporter.h"
#include "engine/core/BehaviourPool.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // malloc serves the replaced operator new below

// Every allocation of the process is counted, and the heap it holds: the allocator's usable size of
// each block, net of the blocks freed, so the memory of one object can be shown as the heap really
// holds it (a list's spare room and its growth included).
namespace {
std::atomic<int64_t> s_allocations{0};
std::atomic<int64_t> s_liveBlocks{0};
std::atomic<int64_t> s_liveBytes{0};

void CountFree(void* p) noexcept {
    if (p == nullptr) return;
    s_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    s_liveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        s_allocations.fetch_add(1, std::memory_order_relaxed);
        s_liveBlocks.fetch_add(1, std::memory_order_relaxed);
        s_liveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { CountFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountFree(p); }
#include "support/NothrowNew.h"  // the nothrow forms through the same two

namespace {

using namespace VornicEngine;

constexpr int kObjects = 1000;
// Every figure is the fastest of 15 repetitions, interleaved with the others' (BENCH_SETTINGS below).
constexpr int kRepetitions = 15;

class Spinner final : public MonoBehaviour {
public:
    int64_t ticks = 0;

protected:
    void Update() override { ++ticks; }
};

struct MemoryPerObject {
    double bytes = -1;        // all of it: the heap held net of frees, with the pool's share
    double allocations = -1;  // blocks held, each of the pool's blocks counted as one
    double objectBlock = 0;   // the pool's block of one object (object and transform)
    double behaviour = 0;     // the behaviour's pool block
    double lists = 0;         // the engine's list entries and their spare room, per object
};
MemoryPerObject s_memory;

void PrintMemoryPerObject() {
    if (s_memory.bytes < 0) return;
    std::printf(
        "memory per object with one behaviour (10000 objects, heap held net of frees): %.1f bytes "
        "(goal: at most 256), %.2f allocations (goal: at most 2)\n",
        s_memory.bytes, s_memory.allocations);
    std::printf(
        "  of which: object block %.1f (the pool's block; GameObject %zu + Transform %zu requested), "
        "the behaviour's pool block %.1f (Spinner %zu), engine list entries %.1f (spare room included), "
        "other %.1f\n",
        s_memory.objectBlock, sizeof(GameObject), sizeof(Transform), s_memory.behaviour, sizeof(Spinner),
        s_memory.lists, s_memory.bytes - s_memory.objectBlock - s_memory.behaviour - s_memory.lists);
}

// The memory of an object with one behaviour, as the heap holds it: every block's usable size net of
// frees (so the engine's lists count with their growth and spare room), the pool's slabs replaced by
// the blocks handed out of them (a slab is taken once and kept). The engine's lists keep their room
// through Reset, so this runs before the benchmarks, while they hold only their first room.
void MeasureObjectMemory() {
    Debug::SetEchoToStandardError(false);
    Player& player = Player::Instance();
    player.Reset();
    constexpr int64_t count = 10000;
    // The lists must grow for these objects, so that the count holds their growth.
    if (player.listBytes() >= static_cast<size_t>(count) * sizeof(Ref<MonoBehaviour>) ||
        SceneManager::AllObjects().capacity() >= static_cast<size_t>(count)) {
        std::printf("memory per object: not measured, the engine's lists already hold room\n");
        return;
    }
    std::vector<Ref<GameObject>> objects;
    objects.reserve(static_cast<size_t>(count));
    // The pool's totals first: the first call makes the pool's own record (once for the process), which
    // is no object's.
    const BehaviourPool::Totals handedBefore = BehaviourPool::HandedOut();
    const BehaviourPool::Totals reservedBefore = BehaviourPool::Reserved();
    const int64_t blocksBefore = s_liveBlocks.load(std::memory_order_relaxed);
    const int64_t bytesBefore = s_liveBytes.load(std::memory_order_relaxed);
    // The objects' own blocks come from the pool too: what making them alone takes is their share.
    uint64_t objectBlockBytes = 0;
    for (int64_t i = 0; i < count; ++i) {
        const uint64_t handedBeforeObject = BehaviourPool::HandedOut().bytes;
        objects.push_back(MakeRef<GameObject>("spinner"));
        objectBlockBytes += BehaviourPool::HandedOut().bytes - handedBeforeObject;
        objects.back()->AddComponent<Spinner>();
    }
    player.Step(0.016f);  // Start
    player.Step(0.016f);
    const BehaviourPool::Totals handed = BehaviourPool::HandedOut();
    const BehaviourPool::Totals reserved = BehaviourPool::Reserved();
    const auto perObject = [](int64_t total) { return static_cast<double>(total) / static_cast<double>(count); };
    const int64_t handedBytes = static_cast<int64_t>(handed.bytes - handedBefore.bytes);
    // Slabs are whole allocator blocks: the count above holds them, the blocks handed out stand for them.
    const int64_t slabs = static_cast<int64_t>(reserved.blocks - reservedBefore.blocks);
    const int64_t slabBytes = static_cast<int64_t>(reserved.bytes - reservedBefore.bytes);
    s_memory.bytes = perObject(s_liveBytes.load(std::memory_order_relaxed) - bytesBefore - slabBytes + handedBytes);
    s_memory.allocations = perObject(s_liveBlocks.load(std::memory_order_relaxed) - blocksBefore - slabs +
                                     static_cast<int64_t>(handed.blocks - handedBefore.blocks));
    s_memory.objectBlock = perObject(static_cast<int64_t>(objectBlockBytes));
    s_memory.behaviour = perObject(handedBytes - static_cast<int64_t>(objectBlockBytes));
    s_memory.lists = perObject(
        static_cast<int64_t>(player.listBytes() + SceneManager::AllObjects().capacity() * sizeof(Ref<GameObject>)));
    objects.clear();
    player.Reset();
}
BENCH_BEFORE_RUN(MeasureObjectMemory);

// The anchor: the same virtual call on plain objects in a vector.
struct PlainUpdatable {
    virtual ~PlainUpdatable() = default;
    virtual void Update() = 0;
    virtual void LateUpdate() {}
};
struct PlainSpinner final : PlainUpdatable {
    int64_t ticks = 0;
    void Update() override { ++ticks; }
};

void BM_PlainUpdateLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainUpdatable>> items;
    for (int i = 0; i < kObjects; ++i) items.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        // A frame calls Update and then LateUpdate of each.
        for (auto& item : items) item->Update();
        for (auto& item : items) item->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainUpdateLoop)->Repetitions(kRepetitions);

// An owner of a routine and a delayed call, as the objects a scene tears down are.
class Owner final : public MonoBehaviour {
public:
    Owner() {
        RegisterMessage("Tick", [] {});
    }

protected:
    void Start() override {
        StartCoroutine(Idle());
        InvokeRepeating("Tick", 1000.0f, 1000.0f);
    }

private:
    static Routine Idle() {
        for (;;) co_yield nullptr;
    }
};

// Destroying that many objects and the frame that tears them down; making them is not timed.
void BM_DestroyObjects(benchmark::State& state) {
    Debug::SetEchoToStandardError(false);
    Player& player = Player::Instance();
    const auto count = static_cast<size_t>(state.range(0));
    double timed = 0;
    for (auto _ : state) {
        player.Reset();
        std::vector<Ref<GameObject>> objects;
        objects.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            objects.push_back(MakeRef<GameObject>("owner"));
            objects.back()->AddComponent<Owner>();
        }
        player.Step(0.016f);  // Start: every owner has its routine and its delayed call
        const auto start = std::chrono::steady_clock::now();
        for (auto& go : objects) Object::Destroy(go);
        player.Step(0.016f);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        timed += seconds;
        if (player.routineCount() != 0 || player.invokeCount() != 0) {
            state.SkipWithError("routines or delayed calls outlived their owners");
            break;
        }
    }
    // Objects per second of the timed part (the library's own rate would count the untimed set-up too).
    state.counters["items_per_second"] = benchmark::Counter(
        timed > 0 ? static_cast<double>(state.iterations()) * static_cast<double>(count) / timed : 0);
    player.Reset();
}
BENCHMARK(BM_DestroyObjects)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Repetitions(kRepetitions);

// The anchor for routines: bare C++20 coroutines resumed in a loop, with no engine around them.
struct BareTask {
    struct promise_type {
        BareTask get_return_object() { return BareTask{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(std::nullptr_t) noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareTask BareTicker(int64_t& work) {
    for (;;) {
        ++work;
        co_yield nullptr;
    }
}

void BM_BareCoroutines(benchmark::State& state) {
    int64_t work = 0;
    std::vector<std::coroutine_handle<BareTask::promise_type>> tasks;
    for (int i = 0; i < kObjects; ++i) tasks.push_back(BareTicker(work).handle);
    for (auto _ : state) {
        for (auto h : tasks) h.resume();
        benchmark::DoNotOptimize(work);
    }
    for (auto h : tasks) h.destroy();
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BareCoroutines)->Repetitions(kRepetitions);

Routine Ticker(int64_t& work) {
    for (;;) {
        ++work;
        co_yield nullptr;
    }
}

void BM_PlayerFrameWithRoutines(benchmark::State& state) {
    Debug::SetEchoToStandardError(false);
    Player& player = Player::Instance();
    player.Reset();
    auto host = MakeRef<GameObject>("host");
    auto* behaviour = host->AddComponent<Spinner>();
    int64_t work = 0;
    for (int i = 0; i < kObjects; ++i) behaviour->StartCoroutine(Ticker(work));
    player.Step(0.016f);
    for (auto _ : state) player.Step(0.016f);
    benchmark::DoNotOptimize(work);
    state.SetItemsProcessed(state.iterations() * kObjects);
    host.Reset();
    player.Reset();
}
BENCHMARK(BM_PlayerFrameWithRoutines)->Repetitions(kRepetitions);

// A trickle of short routines among many long ones: 10,000 routines waiting all along and, each
// frame, 10 that run one frame and end, against the same frame with the 10,000 long ones alone. The
// ended ones leave their places in the list until they are as many as the live, so the frame stays
// flat: it pays for the 10 short ones, not for a pass over the 10,000.
constexpr int kLongRoutines = 10000;
constexpr int kShortRoutinesPerFrame = 10;

Routine WaitsAllAlong() {
    for (;;) co_yield WaitForSeconds{1e6f};
}

Routine RunsOneFrame(int64_t& work) {
    ++work;
    co_yield nullptr;
    ++work;
}

void RoutineTrickleFrames(benchmark::State& state, int shortPerFrame) {
    Debug::SetEchoToStandardError(false);
    Player& player = Player::Instance();
    player.Reset();
    auto host = MakeRef<GameObject>("host");
    auto* behaviour = host->AddComponent<Spinner>();
    for (int i = 0; i < kLongRoutines; ++i) behaviour->StartCoroutine(WaitsAllAlong());
    player.Step(0.016f);
    int64_t work = 0;
    for (auto _ : state) {
        for (int i = 0; i < shortPerFrame; ++i) behaviour->StartCoroutine(RunsOneFrame(work));
        player.Step(0.016f);
    }
    benchmark::DoNotOptimize(work);
    if (player.routineCount() != static_cast<size_t>(kLongRoutines)) state.SkipWithError("short routines outlived");
    state.SetItemsProcessed(state.iterations() * kLongRoutines);
    host.Reset();
    player.Reset();
}

void BM_LongRoutinesAlone(benchmark::State& state) { RoutineTrickleFrames(state, 0); }
BENCHMARK(BM_LongRoutinesAlone)->Repetitions(kRepetitions);
void BM_LongRoutinesWithShortTrickle(benchmark::State& state) { RoutineTrickleFrames(state, kShortRoutinesPerFrame); }
BENCHMARK(BM_LongRoutinesWithShortTrickle)->Repetitions(kRepetitions);

class Repeater final : public MonoBehaviour {
public:
    int64_t calls = 0;
    Repeater() {
        RegisterMessage("Tick", [this] { ++calls; });
    }
};

// The anchor for delayed calls: a due-time check and a std::function call per timer.
void BM_PlainTimers(benchmark::State& state) {
    struct Timer {
        double due;
        double rate;
        std::function<void()> call;
    };
    int64_t calls = 0;
    std::vector<Timer> timers;
    for (int i = 0; i < kObjects; ++i) timers.push_back({0.0, 0.001, [&calls] { ++calls; }});
    double now = 0.0;
    for (auto _ : state) {
        now += 0.016;
        for (auto& t : timers) {
            if (t.due > now) continue;
            t.due += t.rate;
            t.call();
        }
        benchmark::DoNotOptimize(calls);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainTimers)->Repetitions(kRepetitions);

void BM_PlayerFrameWithRepeatingInvokes(benchmark::State& state) {
    Debug::SetEchoToStandardError(false);
    Player& player = Player::Instance();
    player.Reset();
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < kObjects; ++i) {
        objects.push_back(MakeRef<GameObject>("repeater"));
        objects.back()->AddComponent<Repeater>()->InvokeRepeating("Tick", 0.0f, 0.001f);
    }
    player.Step(0.016f);
    for (auto _ : state) player.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * kObjects);
    objects.clear();
    player.Reset();
}
BENCHMARK(BM_PlayerFrameWithRepeatingInvokes)->Repetitions(kRepetitions);

// Growth with the number of objects: N objects whose delayed calls come due every frame, and N mixed
// objects (one in three updates each frame, one has a delayed call due every frame, one a routine
// resumed every frame), at 10,000 and 100,000. The cost per object should grow as the behaviours'
// frame does (at most 1.5x), not with passes or look-ups that grow with the lists.
class Walker final : public MonoBehaviour {
public:
    int64_t steps = 0;

protected:
    void Start() override { StartCoroutine(Walk(steps)); }

private:
    static Routine Walk(int64_t& steps) {
        for (;;) {
            ++steps;
            co_yield nullptr;
        }
    }
};

// A delayed call's handler registered as a method of the behaviour, as the game's components register
// theirs (Repeater's closure reads its handler's line besides the behaviour: BM_FrameWithDelayedClosures).
class MethodRepeater final : public MonoBehaviour {
public:
    int64_t calls = 0;
    MethodRepeater() { RegisterMessage<&MethodRepeater::Tick>("Tick"); }

private:
    void Tick() { ++calls; }
};

enum class FrameMix { Behaviours, DelayedCalls, DelayedClosures, Mixed };

void ManyObjectsFrame(benchmark::State& state, FrameMix mix) {
    Debug::SetEchoToStandardError(false);
    Player& player = Player::Instance();
    player.Reset();
    const auto count = static_cast<int64_t>(state.range(0));
    std::vector<Ref<GameObject>> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        objects.push_back(MakeRef<GameObject>("object"));
        const int64_t kind = mix == FrameMix::Behaviours        ? 0
                             : mix == FrameMix::DelayedCalls    ? 1
                             : mix == FrameMix::DelayedClosures ? 3
                                                                : i % 3;
        if (kind == 0) objects.back()->AddComponent<Spinner>();
        if (kind == 1) objects.back()->AddComponent<MethodRepeater>()->InvokeRepeating("Tick", 0.0f, 0.001f);
        if (kind == 2) objects.back()->AddComponent<Walker>();
        if (kind == 3) objects.back()->AddComponent<Repeater>()->InvokeRepeating("Tick", 0.0f, 0.001f);
    }
    player.Step(0.016f);  // Start
    for (auto _ : state) player.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * count);
    objects.clear();
    player.Reset();
}
// Objects with one behaviour each.
void BM_PlayerFrameWithBehaviours(benchmark::State& state) { ManyObjectsFrame(state, FrameMix::Behaviours); }
BENCHMARK(BM_PlayerFrameWithBehaviours)->Arg(1000)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions);
void BM_FrameWithDelayedCalls(benchmark::State& state) { ManyObjectsFrame(state, FrameMix::DelayedCalls); }
BENCHMARK(BM_FrameWithDelayedCalls)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions);
void BM_FrameWithDelayedClosures(benchmark::State& state) { ManyObjectsFrame(state, FrameMix::DelayedClosures); }
BENCHMARK(BM_FrameWithDelayedClosures)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions);
void BM_FrameWithMixedObjects(benchmark::State& state) { ManyObjectsFrame(state, FrameMix::Mixed); }
BENCHMARK(BM_FrameWithMixedObjects)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions);

}  // namespace

// Repetitions of all the benchmarks interleave, so a burst of other load falls on figure and anchor alike.
BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);

BENCH_RATIO("BM_PlayerFrameWithBehaviours/1000", "BM_PlainUpdateLoop", "(no goal set)",
            "a virtual Update and LateUpdate of 1,000 plain objects in a vector");
BENCH_RATIO("BM_PlayerFrameWithBehaviours/100000", "BM_PlayerFrameWithBehaviours/10000",
            "per object (goal: at most 1.5x)", "the same frame at 10,000 objects with one behaviour");
BENCH_RATIO("BM_PlayerFrameWithRoutines", "BM_BareCoroutines", "(no goal set)",
            "1,000 bare C++20 coroutines resumed in a loop");
BENCH_RATIO("BM_LongRoutinesWithShortTrickle", "BM_LongRoutinesAlone", "(goal: flat, at most 1.1x)",
            "the same 10,000 waiting routines without the 10 short ones a frame");
BENCH_RATIO("BM_PlayerFrameWithRepeatingInvokes", "BM_PlainTimers", "(goal: below the 7.9x of two nested calls)",
            "1,000 plain timers: a due-time check and a std::function call each");
BENCH_RATIO("BM_FrameWithDelayedCalls/100000", "BM_FrameWithDelayedCalls/10000",
            "delayed calls per object (goal: at most 1.5x)",
            "the same frame of 10,000 objects with a delayed call due every frame");
BENCH_RATIO("BM_FrameWithDelayedClosures/100000", "BM_FrameWithDelayedClosures/10000",
            "delayed closures per object (no goal set: a closure's call reads its handler too)",
            "the same frame of 10,000 objects with a delayed call of a closure due every frame");
BENCH_RATIO("BM_FrameWithMixedObjects/100000", "BM_FrameWithMixedObjects/10000",
            "mixed objects per object (goal: at most 1.5x)",
            "the same frame of 10,000 objects, a third each updating, with a delayed call due, with a routine");
// Linear growth: each tenfold step costs at most 1.5x per object (the frame's own allowance for the
// same objects outgrowing the caches); a quadratic tear-down would cost about 10x per step.
BENCH_RATIO("BM_DestroyObjects/10000", "BM_DestroyObjects/1000", "(goal: linear growth, at most 1.5x)",
            "the same tear-down of 1,000 objects with a routine and a delayed call each");
BENCH_RATIO("BM_DestroyObjects/100000", "BM_DestroyObjects/10000", "(goal: linear growth, at most 1.5x)",
            "the same tear-down of 10,000 objects");
BENCH_RATIO("BM_DestroyObjects/100000", "BM_DestroyObjects/1000", "(no goal set: both steps together)",
            "the same tear-down of 1,000 objects");
BENCH_AFTER_RUN(PrintMemoryPerObject);
