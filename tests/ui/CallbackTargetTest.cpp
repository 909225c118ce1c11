// Callback entries that outlive their targets: an entry copied out of one control's list into
// another's, its source then destroyed, and the list run (under ASan nothing is used after it was
// freed); components that put an entry on another's list take it off when they go; copies of
// controls keep their target-and-method entries, pointed at the copies inside the copied objects.

#include <functional>
#include <string>
#include <vector>

#include "toolkit/InputFixture.h"
#include "engine/render/Sprite.h"
#include "ui/GUIKeyInputDeliver.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/controls/UIInput.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/controls/UIScrollBar.h"
#include "ui/toolkit/controls/UISlider.h"
#include "ui/toolkit/controls/UISoundVolume.h"
#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/controls/UIToggleEx.h"
#include "ui/toolkit/controls/UIToggledComponents.h"
#include "ui/toolkit/controls/UIToggledObjects.h"
#include "ui/toolkit/dragdrop/UIDragDropItem.h"
#include "ui/toolkit/events/UIEventTrigger.h"
#include "ui/toolkit/events/UIKeyBinding.h"
#include "ui/toolkit/text/UITextList.h"
#include "ui/toolkit/tweens/TweenAlpha.h"
#include "ui/toolkit/controls/UIPlayAnimation.h"
#include "ui/toolkit/controls/UIPlayTween.h"
#include "ui/toolkit/controls/UIColorPicker.h"
#include "ui/toolkit/controls/UISavedOption.h"
#include "ui/toolkit/dragdrop/UIDraggableCamera.h"
#include "ui/toolkit/placement/UIViewport.h"
#include "ui/toolkit/root/UIOrthoCamera.h"
#include "ui/toolkit/widgets/UI2DSprite.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/widgets/UITexture.h"
#include "engine/core/Application.h"
#include "support/TempDir.h"

namespace {

using namespace ToolkitTests;
using VornicEngine::GameObject;
using VornicEngine::Object;

// A behaviour with a named handler: the target of target-and-method entries.
class Pinged : public MonoBehaviour {
    SYSTEM_TYPE(Pinged, MonoBehaviour, "Game.UI.Pinged")
    COMPONENT_COPY(Pinged)
public:
    Pinged() { RegisterMessage<&Pinged::Ping>("Ping"); }
    void Ping() { ++pings; }
    int pings = 0;
};

class CallbackTargetTest : public InputFixture {
protected:
    // The saved options write their preferences under a folder of the test's own.
    CallbackTargetTest() { VornicEngine::Application::SetpersistentDataPath(m_dir.Path().string()); }
    ~CallbackTargetTest() override { VornicEngine::Application::SetpersistentDataPath(""); }
    TempDir m_dir{"gc_callback_target_"};
};

// The source's lists: the entries the list holds, read after the source was built.
using ListOf = std::function<EventDelegate::List*(GameObject*)>;

struct SourceCase {
    const char* name;
    // Builds the source on `go` (its components wake there).
    std::function<void(GameObject* go)> build;
    // The list whose entries are copied.
    ListOf list;
    // Destroy the whole object (else only the component that left the entry, found by `leaver`).
    bool wholeObject = true;
    std::function<Component*(GameObject*)> leaver = nullptr;
};

template <typename T>
ListOf ChangeList() {
    return [](GameObject* go) { return &go->GetComponent<T>()->onChange.get(); };
}
template <typename T>
ListOf FinishList() {
    return [](GameObject* go) { return &go->GetComponent<T>()->onFinished.get(); };
}
template <typename... Ts>
std::function<void(GameObject*)> With() {
    return [](GameObject* go) { (go->AddComponent<Ts>(), ...); };
}
// A named entry aimed at a component of kind T on the source's object.
template <typename T>
std::function<void(GameObject*)> NamedAt() {
    return [](GameObject* go) {
        auto* target = go->AddComponent<T>();
        go->AddComponent<UIButton>();
        EventDelegate::Add(&go->GetComponent<UIButton>()->onClick.get(), MakeRef<EventDelegate>(target, "Ping").Get());
    };
}

TEST_F(CallbackTargetTest, AnEntryCopiedOutOfADestroyedSourceIsSkipped) {
    const ListOf clicks = [](GameObject* go) { return &go->GetComponent<UIButton>()->onClick.get(); };
    const auto relay = [](GameObject* go) -> Component* { return go->GetComponent<GUIKeyInputDeliver>(); };
    const SourceCase cases[] = {
        {"toggle's relay", With<UIToggle, GUIKeyInputDeliver>(), ChangeList<UIToggle>()},
        {"extended toggle's relay", With<UIToggleEx, GUIKeyInputDeliver>(), ChangeList<UIToggleEx>()},
        {"bar's relay", With<UIProgressBar, GUIKeyInputDeliver>(), ChangeList<UIProgressBar>()},
        {"slider's relay", With<UISlider, GUIKeyInputDeliver>(), ChangeList<UISlider>()},
        {"scroll bar's relay", With<UIScrollBar, GUIKeyInputDeliver>(), ChangeList<UIScrollBar>()},
        {"popup list's relay", With<UIPopupList, GUIKeyInputDeliver>(), ChangeList<UIPopupList>()},
        {"input's change relay", With<UIInput, GUIKeyInputDeliver>(), ChangeList<UIInput>()},
        {"input's submit relay", With<UIInput, GUIKeyInputDeliver>(),
         [](GameObject* go) { return &go->GetComponent<UIInput>()->onSubmit.get(); }},
        {"tween's relay", With<TweenAlpha, GUIKeyInputDeliver>(), FinishList<TweenAlpha>()},
        {"play trigger's relay", With<UIPlayTween, GUIKeyInputDeliver>(), FinishList<UIPlayTween>()},
        {"a relay destroyed alone", With<UIProgressBar, GUIKeyInputDeliver>(), ChangeList<UIProgressBar>(), false,
         relay},
        {"play trigger on a toggle", With<UIToggle, UIPlayTween>(), ChangeList<UIToggle>()},
        {"play animation on a toggle", With<UIToggle, UIPlayAnimation>(), ChangeList<UIToggle>()},
        {"toggled objects", With<UIToggle, UIToggledObjects>(), ChangeList<UIToggle>()},
        {"toggled components", With<UIToggle, UIToggledComponents>(), ChangeList<UIToggle>()},
        {"sound volume on a slider", With<UISlider, UISoundVolume>(), ChangeList<UISlider>()},
        {"saved option on a toggle", With<UIToggle, UISavedOption>(), ChangeList<UIToggle>()},
        {"saved option on a popup list", With<UIPopupList, UISavedOption>(), ChangeList<UIPopupList>()},
        {"saved option on a slider", With<UISlider, UISavedOption>(), ChangeList<UISlider>()},
        {"play trigger's entry on the tween it played",
         [](GameObject* go) {
             go->AddComponent<TweenAlpha>()->duration = 100.0f;
             go->AddComponent<UIPlayTween>()->Play(true);
         },
         FinishList<TweenAlpha>(), false, [](GameObject* go) -> Component* { return go->GetComponent<UIPlayTween>(); }},
        {"text list on its bar",
         [](GameObject* go) {
             auto* bar = go->AddComponent<UIScrollBar>();
             auto* list = go->AddComponent<UITextList>();
             list->scrollBar = Ref<UIProgressBar>(bar);
         },
         ChangeList<UIScrollBar>()},
        {"button's named entry", NamedAt<Pinged>(), clicks},
        {"key binding's object", [](GameObject* go) { NamedAt<Pinged>()(go), go->AddComponent<UIKeyBinding>(); },
         clicks},
        {"drag and drop item's object",
         [](GameObject* go) { NamedAt<Pinged>()(go), go->AddComponent<UIDragDropItem>(); }, clicks},
        {"event trigger's object", [](GameObject* go) { NamedAt<Pinged>()(go), go->AddComponent<UIEventTrigger>(); },
         clicks},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = Node("source");
        c.build(source.Get());
        Frames(1);
        const EventDelegate::List entries = *c.list(source.Get());
        ASSERT_FALSE(entries.empty());
        // Two destinations: one takes copies (EventDelegate::Add), one the records themselves (as a
        // script's list setter does).
        auto copies = Node("copies")->AddComponent<UIButton>();
        auto shared = Node("shared")->AddComponent<UIButton>();
        for (const Ref<EventDelegate>& e : entries) {
            EventDelegate::Add(&copies->onClick.get(), e.Get());
            shared->onClick.get().push_back(e);
        }
        EXPECT_TRUE(EventDelegate::IsValid(&copies->onClick.get()));
        if (c.wholeObject) {
            Object::DestroyImmediate(source.Get());
        } else {
            Object::DestroyImmediate(c.leaver(source.Get()));
        }
        source = nullptr;
        Frames(1);
        EXPECT_FALSE(EventDelegate::IsValid(&copies->onClick.get())) << "a destroyed target's entry is not valid";
        EXPECT_FALSE(EventDelegate::IsValid(&shared->onClick.get()));
        EventDelegate::Execute(&copies->onClick.get());  // under ASan: nothing freed is reached
        EventDelegate::Execute(&shared->onClick.get());
        for (const Ref<EventDelegate>& e : copies->onClick.get()) EXPECT_FALSE(e->Execute());
        EXPECT_TRUE(Logged(LogType::Exception).empty());
        Object::DestroyImmediate(copies->gameObject());
        Object::DestroyImmediate(shared->gameObject());
    }
}

// A component that keeps another component it found (its control, its sprite, its texture, its
// camera) and outlives it: destroyed alone, the kept one is never reached again, whatever the
// survivor does next (under ASan nothing freed is read, not even to ask whether it is alive).
TEST_F(CallbackTargetTest, AComponentOutlivingWhatItKeptNeverReachesIt) {
    struct Case {
        const char* name;
        // Builds on `go` and gives what is destroyed first (a component, or an object below `go`).
        std::function<Object*(GameObject* go)> build;
        // What the survivor does afterwards.
        std::function<void(GameObject* go)> after;
    };
    const auto cycle = [](GameObject* go) {
        go->SetActive(false);
        go->SetActive(true);
    };
    // Switched off, so that no frame's render record keeps it.
    const auto camera = [](GameObject* go) -> Object* {
        auto* cam = go->AddComponent<VornicEngine::Camera>();
        cam->Setorthographic(true);
        cam->Setenabled(false);
        return cam;
    };
    const Case cases[] = {
        {"saved option's toggle",
         [](GameObject* go) -> Object* {
             auto* toggle = go->AddComponent<UIToggle>();
             go->AddComponent<UISavedOption>();
             return toggle;
         },
         cycle},
        {"saved option's popup list",
         [](GameObject* go) -> Object* {
             auto* list = go->AddComponent<UIPopupList>();
             go->AddComponent<UISavedOption>();
             return list;
         },
         cycle},
        {"saved option's slider",
         [](GameObject* go) -> Object* {
             auto* slider = go->AddComponent<UISlider>();
             go->AddComponent<UISavedOption>();
             return slider;
         },
         cycle},
        // The button's target is an object of its own.
        {"button's sprite",
         [](GameObject* go) -> Object* {
             auto target = Node("target", go);
             target->AddComponent<UISprite>();
             go->AddComponent<VornicEngine::BoxCollider>();  // touchable: no tint tween starts
             auto* button = go->AddComponent<UIButton>();
             button->tweenTarget = target;
             button->hoverSprite = "hover";
             button->pressedSprite = "pressed";
             return target.Get();
         },
         [](GameObject* go) {
             auto* button = go->GetComponent<UIButton>();
             button->SetState(UIButtonColor::State::Hover, true);
             button->SetState(UIButtonColor::State::Pressed, true);
             button->SetnormalSprite(std::string("normal"));
         }},
        {"button's 2D sprite",
         [](GameObject* go) -> Object* {
             auto target = Node("target", go);
             target->AddComponent<UI2DSprite>();
             go->AddComponent<VornicEngine::BoxCollider>();  // touchable: no tint tween starts
             auto* button = go->AddComponent<UIButton>();
             button->tweenTarget = target;
             button->hoverSprite2D = VornicEngine::Sprite::Create(nullptr, VornicEngine::Rect(0, 0, 1, 1));
             return target.Get();
         },
         [](GameObject* go) {
             auto* button = go->GetComponent<UIButton>();
             button->SetState(UIButtonColor::State::Hover, true);
             button->SetnormalSprite2D(button->hoverSprite2D.Get());
         }},
        {"colour picker's texture",
         [](GameObject* go) -> Object* {
             auto* tex = go->AddComponent<UITexture>();
             tex->SetDimensions(8, 8);
             auto* picker = go->AddComponent<UIColorPicker>();
             picker->selectionWidget = Ref<UIWidget>(go->AddComponent<UISprite>());
             return tex;
         },
         [](GameObject* go) {
             auto* picker = go->GetComponent<UIColorPicker>();
             picker->Select(VornicEngine::Vector2(0.5f, 0.5f));
             picker->OnPress(true);
         }},
        {"colour picker's event camera",
         [this](GameObject* go) -> Object* {
             UICamera* cam = MakeCamera("picker camera");
             go->AddComponent<UITexture>()->SetDimensions(8, 8);
             go->AddComponent<UIColorPicker>();
             return cam;
         },
         [](GameObject* go) { go->GetComponent<UIColorPicker>()->OnPress(true); }},
        {"input camera's camera",
         [camera](GameObject* go) -> Object* {
             Object* cam = camera(go);
             go->AddComponent<UICamera>()->cachedCamera();
             return cam;
         },
         [](GameObject* go) { EXPECT_EQ(go->GetComponent<UICamera>()->cachedCamera(), nullptr); }},
        {"orthographic camera's camera",
         [camera](GameObject* go) -> Object* {
             Object* cam = camera(go);
             go->AddComponent<UIOrthoCamera>();
             return cam;
         },
         [](GameObject*) {}},
        {"viewport's camera",
         [camera](GameObject* go) -> Object* {
             Object* cam = camera(go);
             auto* viewport = go->AddComponent<UIViewport>();
             // An inactive corner keeps the camera switched off.
             auto corner = Node("corner", go);
             corner->SetActive(false);
             viewport->topLeft = Ref<VornicEngine::Transform>(corner->transform());
             viewport->bottomRight = Ref<VornicEngine::Transform>(corner->transform());
             return cam;
         },
         [](GameObject*) {}},
        {"draggable camera's camera",
         [camera](GameObject* go) -> Object* {
             Object* cam = camera(go);
             go->AddComponent<UIDraggableCamera>()->rootForBounds = Ref<VornicEngine::Transform>(go->transform());
             return cam;
         },
         [](GameObject* go) {
             auto* drag = go->GetComponent<UIDraggableCamera>();
             drag->ConstrainToBounds(true);
             drag->Drag({5.0f, 5.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto go = Node("survivor");
        auto child = Node("child", go.Get());  // something for the bounds to hold
        Object* first = c.build(go.Get());
        Frames(2);
        Object::DestroyImmediate(first);
        Frames(2);  // the survivor's own updates run
        c.after(go.Get());
        Frames(1);
        EXPECT_TRUE(Logged(LogType::Exception).empty());
        Object::DestroyImmediate(go.Get());  // its tear-down too
    }
}

// A component that put an entry on a control of its object takes it off when it goes alone; the
// control's own list then runs without it.
TEST_F(CallbackTargetTest, AComponentThatLeavesTakesItsEntryOffTheControl) {
    struct Case {
        const char* name;
        std::function<Component*(GameObject*)> build;  // gives the component that leaves
        ListOf list;
        std::function<void(GameObject*)> fire;
    };
    const auto toggleFire = [](GameObject* go) {
        auto* t = go->GetComponent<UIToggle>();
        t->Set(!t->value());
    };
    const Case cases[] = {
        {"toggled objects",
         [](GameObject* go) -> Component* {
             go->AddComponent<UIToggle>();
             return go->AddComponent<UIToggledObjects>();
         },
         ChangeList<UIToggle>(), toggleFire},
        {"toggled components",
         [](GameObject* go) -> Component* {
             go->AddComponent<UIToggle>();
             return go->AddComponent<UIToggledComponents>();
         },
         ChangeList<UIToggle>(), toggleFire},
        {"sound volume",
         [](GameObject* go) -> Component* {
             go->AddComponent<UISlider>();
             return go->AddComponent<UISoundVolume>();
         },
         ChangeList<UISlider>(), [](GameObject* go) { go->GetComponent<UISlider>()->Setvalue(0.25f); }},
        {"text list, its bar replaced after it started",
         [](GameObject* go) -> Component* {
             auto* bar = go->AddComponent<UIScrollBar>();
             auto* list = go->AddComponent<UITextList>();
             list->scrollBar = Ref<UIProgressBar>(bar);
             return list;
         },
         ChangeList<UIScrollBar>(), [](GameObject* go) { go->GetComponent<UIScrollBar>()->Setvalue(0.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto go = Node("control");
        Component* leaver = c.build(go.Get());
        Frames(1);
        const size_t before = c.list(go.Get())->size();
        ASSERT_GT(before, 0u);
        if (auto* list = System::As<UITextList>(leaver)) list->scrollBar = nullptr;  // the entry stays on the old bar
        Object::DestroyImmediate(leaver);
        Frames(1);
        EXPECT_EQ(c.list(go.Get())->size(), before - 1) << "its entry left the control's list";
        c.fire(go.Get());  // under ASan: the list runs without reaching the freed component
        EXPECT_TRUE(Logged(LogType::Exception).empty());
        Object::DestroyImmediate(go.Get());
    }
}

// Copies of controls (Instantiate, as drag clones and template copies are made) keep their
// target-and-method entries: a target inside the copied objects is the copy's, one outside stays;
// code entries stay with the original, whose relay is copied and adds its own.
TEST_F(CallbackTargetTest, ACopiedControlKeepsItsNamedEntriesRetargeted) {
    auto outsider = Node("outsider")->AddComponent<Pinged>();
    auto root = Node("root");
    auto* inside = Node("inside", root.Get())->AddComponent<Pinged>();
    auto* button = root->AddComponent<UIButton>();
    auto* bar = root->AddComponent<UIProgressBar>();
    root->AddComponent<GUIKeyInputDeliver>();
    EventDelegate::Add(&button->onClick.get(), MakeRef<EventDelegate>(inside, "Ping").Get());
    EventDelegate::Add(&button->onClick.get(), MakeRef<EventDelegate>(outsider, "Ping").Get());
    int closures = 0;
    EventDelegate::Add(&button->onClick.get(), EventDelegate::Callback([&closures] { ++closures; }));
    Frames(1);
    ASSERT_EQ(bar->onChange.get().size(), 1u) << "the relay's entry";

    Ref<GameObject> copy = Object::Instantiate(root.Get());
    Frames(1);
    auto* copiedButton = copy->GetComponent<UIButton>();
    auto* copiedInside = copy->transform()->Find("inside")->gameObject()->GetComponent<Pinged>();
    const EventDelegate::List& clicks = copiedButton->onClick.get();
    ASSERT_EQ(clicks.size(), 2u) << "the named entries, not the closure";
    EXPECT_EQ(clicks[0]->target(), copiedInside);
    EXPECT_EQ(clicks[1]->target(), outsider);
    EXPECT_NE(clicks[0].Get(), button->onClick.get()[0].Get()) << "records of its own";
    EventDelegate::Execute(&copiedButton->onClick.get());
    EXPECT_EQ(copiedInside->pings, 1);
    EXPECT_EQ(inside->pings, 0);
    EXPECT_EQ(outsider->pings, 1);
    EXPECT_EQ(closures, 0);

    const EventDelegate::List& changes = copy->GetComponent<UIProgressBar>()->onChange.get();
    ASSERT_EQ(changes.size(), 1u) << "the copied relay's own entry, not the original's";
    EXPECT_FALSE(changes[0]->Equals(bar->onChange.get()[0]->mCachedCallback));
}

}  // namespace
