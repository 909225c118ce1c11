// The process's exit with UI objects still alive (support/ExitOrder.h): the lists and events each
// kind leaves in its destructor must still be there, whoever releases the object last. Each case
// puts its objects in a panel and runs a few frames first.

#include <functional>
#include <ostream>
#include <tuple>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/render/Font.h"
#include "support/ExitOrder.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/placement/UIAnchor.h"
#include "ui/toolkit/placement/UIStretch.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/text/UILabel.h"

namespace ToolkitTests {
namespace {

// Priority 101 is the first that programs may use, so this vector is built before statics without
// a priority and destroyed after them. Objects held here are released at the very end of the
// process.
__attribute__((init_priority(101))) std::vector<Ref<GameObject>> s_heldToTheEnd;

struct ExitCase {
    const char* name;
    // Makes the objects under `root`, a panel's object.
    std::function<void(GameObject* root)> make;
    // The test framework finds this by argument lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }
};

class ExitOrderTest : public ToolkitFixture,
                      public ::testing::WithParamInterface<std::tuple<ExitCase, ExitOrder::Holder>> {};

// The local reference ends on return, so it is the parent that keeps the new object alive.
// Parenting has to happen before the component's pointer is handed out.
template <class T>
T* AddOn(GameObject* root, const char* name) {
    auto go = MakeRef<GameObject>(name);
    go->transform()->SetParent(root->transform(), false);
    return go->AddComponent<T>();
}

// The table holds plain functions, so no object is made until a test runs its case.
const ExitCase kCases[] = {
    {"EnabledSprite", [](GameObject* root) { AddOn<UISprite>(root, "sprite")->SetDimensions(10, 10); }},
    {"LabelWithADynamicFont",
     [](GameObject* root) {
         auto* label = AddOn<UILabel>(root, "label");
         label->SettrueTypeFont(Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 16).Get());
         label->Settext("exit");
     }},
    {"InnerPanel", [](GameObject* root) { AddOn<UIPanel>(root, "inner panel"); }},
    {"SleepingWidget", [](GameObject* root) { AddOn<QuadWidget>(root, "quad")->SetDimensions(4, 4); }},
    {"UICamera",
     [](GameObject* root) {
         // Both components belong on one object here, which AddOn cannot do because it makes a new
         // object for each component.
         auto go = MakeRef<GameObject>("ui camera");
         go->transform()->SetParent(root->transform(), false);
         go->AddComponent<Camera>();
         go->AddComponent<UICamera>();
     }},
    {"ScrollView", [](GameObject* root) { AddOn<UIScrollView>(root, "scroll view"); }},
    {"Toggle", [](GameObject* root) { AddOn<UIToggle>(root, "toggle"); }},
    {"AnchorAndStretch",
     [](GameObject* root) {
         AddOn<UIAnchor>(root, "anchor");
         AddOn<UIStretch>(root, "stretch");
     }},
};

TEST_P(ExitOrderTest, TheProcessExitsCleanlyWithTheObjectsAlive) {
    const auto& [exitCase, holder] = GetParam();
    // The callback builds the scene and returns its root; the holder parameter then decides who
    // keeps that root until the exit.
    ExitOrder::ExpectCleanExit(holder, s_heldToTheEnd, [&] {
        UIPanel* panel = MakePanel("panel");
        exitCase.make(panel->gameObject());
        Frames(3);
        // This reference is taken before the fixture's list is cleared, or the clearing could
        // release the panel too early.
        Ref<GameObject> root(panel->gameObject());
        // The fixture gives up its own references, so the last release is left to the chosen
        // holder.
        keep.clear();
        return root;
    });
}

// Every kind of object is paired with every holder, so a new row in the table is tested against
// all of them.
INSTANTIATE_TEST_SUITE_P(Objects, ExitOrderTest, ::testing::Combine(::testing::ValuesIn(kCases), ExitOrder::Holders()),
                         ExitOrder::CaseAndHolderName());

}  // namespace
}  // namespace ToolkitTests
