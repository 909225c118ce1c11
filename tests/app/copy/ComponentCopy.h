#pragma once
// The component copy test: one case per client component kind, in a table per area (AppCopyTest.cpp,
// UITweenCopyTest.cpp, ...), and the check every case passes: the copy is a new, unattached object of
// the same kind with the same settings, and what the kind marks NotCopied starts afresh.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/tasks/TaskQueue.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "support/PropertyText.h"

namespace ComponentCopy {

using VornicEngine::Component;
using VornicEngine::GameObject;

struct CopyCase {
    const char* kind;
    // A new instance, configured: settings that differ from a new one's.
    std::function<Ref<Component>()> make;
    // Every setting; empty for a kind that has none.
    std::function<std::string(const Component&)> props;
    // Checks on the copy for what it must not take from the original (may be empty).
    std::function<void(const Component& original, const Component& copy)> fresh;
};

template <typename T>
const T& As(const Component& c) {
    return static_cast<const T&>(c);
}

inline std::string None(const Component&) { return {}; }

// What the configured instances point at: a scene object with a mesh renderer, and a task queue.
struct CopyTargets {
    Ref<GameObject> target = MakeRef<GameObject>("target");
    Ref<VornicEngine::MeshRenderer> renderer{target->AddComponent<VornicEngine::MeshRenderer>()};
    TaskQueue queue{"copy test"};
};

// The tables, one per area.
using CopyTable = std::vector<CopyCase> (*)(CopyTargets& targets);
std::vector<CopyCase> AppCopyCases(CopyTargets& targets);
std::vector<CopyCase> EffectSoundCopyCases(CopyTargets& targets);
std::vector<CopyCase> RenderCopyCases(CopyTargets& targets);
std::vector<CopyCase> UIInputCopyCases(CopyTargets& targets);
std::vector<CopyCase> WorldCopyCases(CopyTargets& targets);
std::vector<CopyCase> UITextCopyCases(CopyTargets& targets);
std::vector<CopyCase> UIControlCopyCases(CopyTargets& targets);
std::vector<CopyCase> UIClientCopyCases(CopyTargets& targets);
std::vector<CopyCase> UIWidgetCopyCases(CopyTargets& targets);
std::vector<CopyCase> UITweenCopyCases(CopyTargets& targets);
std::vector<CopyCase> UILayoutCopyCases(CopyTargets& targets);
std::vector<CopyCase> UIRootCopyCases(CopyTargets& targets);

inline constexpr CopyTable kCopyTables[] = {&AppCopyCases,       &EffectSoundCopyCases, &RenderCopyCases,
                                            &UIInputCopyCases,   &WorldCopyCases,       &UITextCopyCases,
                                            &UIControlCopyCases, &UIClientCopyCases,    &UIWidgetCopyCases,
                                            &UITweenCopyCases,   &UILayoutCopyCases,    &UIRootCopyCases};

class ComponentCopyTest : public EngineFixture {
protected:
    // Copies each case's configured instance and compares the copy with it.
    void ExpectCopies(CopyTable table) {
        for (const CopyCase& c : table(targets)) {
            SCOPED_TRACE(c.kind);
            Ref<Component> original = c.make();
            Ref<Component> copy = original->CloneComponent();
            ASSERT_TRUE(copy);
            EXPECT_EQ(&copy->GetType(), &original->GetType());
            EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
            EXPECT_EQ(copy->gameObject(), nullptr);
            EXPECT_EQ(copy->RefCount(), 1);
            EXPECT_EQ(c.props(*copy), c.props(*original));
            if (c.fresh) c.fresh(*original, *copy);
        }
    }

    CopyTargets targets;
};

}  // namespace ComponentCopy
