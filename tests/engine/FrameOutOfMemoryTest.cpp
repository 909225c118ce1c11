// Memory running out anywhere in a frame: every allocation the frame makes fails in turn, one per
// frame, in a scene that uses every pass (starts, updates, delayed calls, routines, late updates, a
// camera with an image step, destroys). No frame throws or aborts, and once memory is back the
// scene goes on as before.

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/MemoryFull.h"

namespace EngineTests {
namespace {

// Calls itself every frame through the delayed-call pass and counts its calls and its routine's steps.
class Busy : public MonoBehaviour {
    SYSTEM_TYPE(Busy, MonoBehaviour, "EngineTests.Busy")
    COMPONENT_COPY(Busy)
public:
    Busy() { RegisterMessage<&Busy::Tick>("Tick"); }
    int ticks = 0;
    int steps = 0;
    int updates = 0;

protected:
    void Start() override {
        InvokeRepeating("Tick", 0.05f, 0.05f);
        StartCoroutine(Count());
    }
    void Update() override {
        ++updates;
        // Something made and thrown away each frame: a short-lived object, and text.
        Ref<GameObject> made = MakeRef<GameObject>("made " + std::to_string(updates));
        Object::Destroy(made.Get());
        m_texts.push_back(std::string(40, 'x'));
        if (m_texts.size() > 8) m_texts.erase(m_texts.begin());
    }
    void LateUpdate() override { m_texts.emplace_back("late"); }

private:
    void Tick() { ++ticks; }
    Routine Count() {
        for (;;) {
            ++steps;
            co_yield nullptr;
        }
    }
    std::vector<std::string> m_texts;
};

// An image step: the camera's pass takes temporary images for it.
class ImageStep : public MonoBehaviour {
protected:
    bool rendersImage() const override { return true; }
    void OnRenderImage(RenderTexture*, RenderTexture*) override {}
};

class FrameOutOfMemory : public EngineFixture {
protected:
    // One frame with the allocation after `succeeding` ones failing (none when negative): whether the
    // frame threw.
    bool StepFailingAfter(int64_t succeeding) {
        m_clock.AdvanceSeconds(0.1);
        bool threw = false;
        MemoryFull::FailAfter(succeeding);
        try {
            Player::Instance().Step(0.1f);
        } catch (...) {
            threw = true;
        }
        MemoryFull::FailAfter(-1);
        return threw;
    }
};

TEST_F(FrameOutOfMemory, EveryAllocationOfAFrameMayFailAndTheSceneGoesOn) {
    Ref<GameObject> scene = Make("scene");
    auto* busy = scene->AddComponent<Busy>();
    Ref<GameObject> eye = Make("eye");
    eye->AddComponent<Camera>();
    eye->AddComponent<ImageStep>();
    ASSERT_FALSE(StepFailingAfter(-1));
    ASSERT_FALSE(StepFailingAfter(-1));
    const uint64_t before = MemoryFull::Allocations();
    ASSERT_FALSE(StepFailingAfter(-1));
    const int64_t perFrame = static_cast<int64_t>(MemoryFull::Allocations() - before);
    ASSERT_GT(perFrame, 0);  // the sweep below fails each of them in turn
    for (int64_t k = 0; k <= perFrame + 4; ++k) EXPECT_FALSE(StepFailingAfter(k)) << "allocation " << k;

    // Memory is back: every pass runs again, once a frame.
    const int updates = busy->updates, steps = busy->steps, ticks = busy->ticks;
    for (int i = 0; i < 3; ++i) ASSERT_FALSE(StepFailingAfter(-1));
    EXPECT_EQ(busy->updates, updates + 3);
    EXPECT_EQ(busy->steps, steps + 3);
    EXPECT_GE(busy->ticks, ticks + 3);
    EXPECT_EQ(Camera::renderLog().back().camera->gameObject(), eye.Get());
    EXPECT_EQ(RenderTexture::temporaryTakenCount(), 0);
}

}  // namespace
}  // namespace EngineTests
