// The process's exit with components still alive (support/ExitOrder.h): the registry each kind
// leaves in its destructor must still be there, whoever releases the component last.

#include <ostream>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "engine/animation/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/Terrain.h"
#include "support/ExitOrder.h"

namespace EngineTests {
namespace {

__attribute__((init_priority(101))) std::vector<Ref<GameObject>> s_heldToTheEnd;

// A behaviour with a handler, for the kinds that keep delayed calls in the Player's list.
class Waiter : public MonoBehaviour {
    SYSTEM_TYPE(Waiter, MonoBehaviour, "EngineTests.Waiter")
    COMPONENT_COPY(Waiter)
public:
    Waiter() { RegisterMessage<&Waiter::Ring>("Ring"); }

private:
    void Ring() {}
};

Routine Forever() {
    for (;;) co_yield nullptr;
}

struct ExitCase {
    const char* name;
    void (*add)(GameObject& go);
    friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }
};

const ExitCase kExitCases[] = {
    {"Terrain", [](GameObject& go) { go.AddComponent<Terrain>(); }},
    {"Collider2D", [](GameObject& go) { go.AddComponent<BoxCollider2D>(); }},
    {"Collider", [](GameObject& go) { go.AddComponent<BoxCollider>(); }},
    {"Renderer", [](GameObject& go) { go.AddComponent<MeshRenderer>(); }},
    {"Light", [](GameObject& go) { go.AddComponent<Light>(); }},
    {"Camera", [](GameObject& go) { go.AddComponent<Camera>(); }},
    {"Animation", [](GameObject& go) { go.AddComponent<Animation>(); }},
    // A call still pending at the exit: the behaviour leaves the Player's list of calls when it goes.
    {"DelayedCall", [](GameObject& go) { go.AddComponent<Waiter>()->Invoke("Ring", 100.0f); }},
    {"RepeatingCall", [](GameObject& go) { go.AddComponent<Waiter>()->InvokeRepeating("Ring", 100.0f, 1.0f); }},
    {"Routine", [](GameObject& go) { go.AddComponent<Waiter>()->StartCoroutine(Forever()); }},
};

class ExitOrderTest : public EngineFixture,
                      public ::testing::WithParamInterface<std::tuple<ExitCase, ExitOrder::Holder>> {};

TEST_P(ExitOrderTest, TheProcessExitsCleanlyWithTheComponentAlive) {
    const auto& [exitCase, holder] = GetParam();
    ExitOrder::ExpectCleanExit(holder, s_heldToTheEnd, [&] {
        auto go = MakeRef<GameObject>(exitCase.name);
        exitCase.add(*go);
        Player::Instance().Step(0.02f);
        return go;
    });
}

INSTANTIATE_TEST_SUITE_P(Components, ExitOrderTest,
                         ::testing::Combine(::testing::ValuesIn(kExitCases), ExitOrder::Holders()),
                         ExitOrder::CaseAndHolderName());

}  // namespace
}  // namespace EngineTests
