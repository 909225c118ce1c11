// The overhead text over two cameras and a stand-in for the UI's floating-text widget: placement
// through both projections, hiding off screen, the pooled cache of idle widgets, and the entity's
// entry points.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EntityFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "world/entity/ECHudTextWidget.h"
#include "world/entity/ECPateTextComponent.h"

using VornicEngine::GameObject;
using VornicEngine::Vector3;

namespace {

// Stands for a widget whose texts last until someone empties the list. It has no clock, so a test
// fades a text by clearing entries, after which isVisible() turns false.
struct FakeWidget final : ECHudTextWidget {
    void Add(const std::string& text, const std::string&, int32_t, float, const Vector3&, float, bool) override {
        entries.push_back(text);
    }
    void Add(const std::string& text, System::Object*, const std::string& sprite, const VornicEngine::TextAsset*,
             int32_t, float, const Vector3&, float, bool, const VornicEngine::AnimationCurve*,
             const VornicEngine::AnimationCurve*, std::function<void(const Vector3&)>) override {
        // The sprite form is noted as text@sprite, so a recorded entry shows which overload was
        // called.
        entries.push_back(text + "@" + sprite);
    }
    bool isVisible() const override { return !entries.empty(); }
    void Clear() override { entries.clear(); }
    std::vector<std::string> entries;
};

// Owns the fake widgets, keyed by the address of the object each one was added to. The interface's
// methods are const, hence the mutable members.
struct FakeWidgets final : ECHudTextWidgets {
    ECHudTextWidget* AddTo(GameObject& go) const override {
        ++made;
        return (widgets[&go] = std::make_unique<FakeWidget>()).get();
    }
    ECHudTextWidget* On(GameObject& go) const override {
        // Uses find, since operator[] would insert an empty entry for an object that has no
        // widget.
        auto it = widgets.find(&go);
        return it != widgets.end() ? it->second.get() : nullptr;
    }
    mutable std::map<GameObject*, std::unique_ptr<FakeWidget>> widgets;
    // Counts the widgets made, not those handed out again, which is how a test tells reuse from
    // creation.
    mutable int made = 0;
};

class PateTextTest : public EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        // The 2:1 shape gives the orthographic cameras a half width of 10 for a half height of 5,
        // and the border cases rest on these numbers.
        VornicEngine::Screen::SetResolution(1000, 500, false);
        ECHudTextWidgets::Install(&m_widgets);
        // The world camera looks along +z, orthographic, 10 units to each side and 5 up and down.
        ECPateTextComponent::gameCamera = Ref<VornicEngine::Camera>(CameraAt(Vector3::zero(), true));
        // Set 100 units aside so that a position copied straight from the world cannot pass for a
        // projected one: the middle of the world view, x = 0, has to come out at x = 100.
        ECPateTextComponent::uiCamera = Ref<VornicEngine::Camera>(CameraAt(Vector3(100, 0, 0), true));
        auto hud = MakeRef<GameObject>("hud");
        // A layer other than the default 0, so a widget that did not take its parent's layer would
        // show.
        hud->Setlayer(5);
        m_objects.push_back(hud);
        ECPateTextComponent::hudRoot = Ref<VornicEngine::Transform>(hud->transform());
        ECPateTextComponent::delatPos = Vector3(0, 1, 0);
        // The cache root is static and outlives a test. Emptying it here makes each test start
        // without widgets left by the one before.
        ECPateTextComponent::cacheRoot = {};
    }
    void TearDown() override {
        // The installed pointer leads to a member of this fixture, so it is withdrawn before the
        // fixture is destroyed.
        ECHudTextWidgets::Install(nullptr);
        ECPateTextComponent::gameCamera = {};
        ECPateTextComponent::uiCamera = {};
        ECPateTextComponent::hudRoot = {};
        EntityFixture::TearDown();
    }
    VornicEngine::Camera* CameraAt(const Vector3& at, bool orthographic) {
        auto go = MakeRef<GameObject>("camera");
        go->transform()->Setposition(at);
        // m_objects keeps the camera's object alive, which keeps the returned raw pointer valid
        // for the test.
        m_objects.push_back(go);
        auto* camera = go->AddComponent<VornicEngine::Camera>();
        camera->Setorthographic(orthographic);
        return camera;
    }
    // Gives null while the component holds no widget object. The cast is right only while
    // m_widgets is the installed set, so a test that installs another set must not call this.
    FakeWidget* Widget(ECPateTextComponent& ptc) {
        GameObject* go = ptc.hudTextObj();
        return go != nullptr ? static_cast<FakeWidget*>(m_widgets.On(*go)) : nullptr;
    }

    FakeWidgets m_widgets;
};

TEST_F(PateTextTest, PlacementThroughBothCameras) {
    struct Case {
        const char* name;
        Vector3 entity;
        bool visible;
    };
    // Raised by delatPos, y = -1 becomes 0, the middle of the view's height. Across, the viewport
    // x is (x + 10) / 20: 9.9 gives 0.995 and shows, while 10 gives 1 and -10 gives 0, and both
    // borders count as outside.
    const std::vector<Case> cases = {
        {"in the middle of the view", {0, -1, 10}, true},
        {"inside near the right edge", {9.9f, -1, 10}, true},
        {"exactly on the right border", {10, -1, 10}, false},
        {"exactly on the left border", {-10, -1, 10}, false},
        {"behind the camera", {0, -1, -1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ECObjectComponent* entity = Entity(c.entity);
        entity->SetHudTextString("hit", "font", 20, 1.0f, Vector3::zero(), 0.0f, false);
        ECPateTextComponent* ptc = entity->PateText();
        ASSERT_NE(ptc, nullptr);
        ASSERT_NE(ptc->hudTextObj(), nullptr);
        EXPECT_FALSE(ptc->hudTextObj()->activeSelf()) << "hidden until the next frame places it";
        Step();
        EXPECT_EQ(ptc->isVisible(), c.visible);
        EXPECT_EQ(ptc->hudTextObj()->activeSelf(), c.visible);
        if (c.visible) {
            // The viewport point of the entity raised by delatPos, at the UI camera's world point.
            const Vector3 p = ECPateTextComponent::gameCamera->WorldToViewportPoint(c.entity + Vector3(0, 1, 0));
            const Vector3 expected = ECPateTextComponent::uiCamera->ViewportToWorldPoint(p);
            const Vector3 at = ptc->hudTextObj()->transform()->position();
            EXPECT_NEAR(at.x, expected.x, 1e-4f);
            EXPECT_NEAR(at.y, expected.y, 1e-4f);
            // The depth of 10 in front of the world camera must not carry over: the widget lies in
            // its UI parent's plane.
            EXPECT_FLOAT_EQ(ptc->hudTextObj()->transform()->localPosition().z, 0.0f);
        }
        VornicEngine::Object::DestroyImmediate(entity->gameObject());
    }
}

TEST_F(PateTextTest, FadedWidgetsWaitInTheCacheForTheNextText) {
    ECObjectComponent* first = Entity(Vector3(0, 0, 10));
    first->SetHudTextString("one", "font", 20, 1.0f, Vector3::zero(), 0.0f, false);
    // Kept as a raw pointer to compare identity later, after the component has let go of the
    // object.
    GameObject* widgetObject = first->PateText()->hudTextObj();
    EXPECT_EQ(widgetObject->layer(), 5) << "the UI parent's layer";
    Step();
    // Only the list is emptied here. The component has to notice by itself, in the next step, that
    // its widget is no longer visible.
    Widget(*first->PateText())->entries.clear();  // the last entry faded
    Step();
    EXPECT_EQ(first->PateText()->hudTextObj(), nullptr);
    ASSERT_TRUE(VornicEngine::IsAlive(ECPateTextComponent::cacheRoot));
    EXPECT_EQ(ECPateTextComponent::cacheRoot->gameObject()->name(), "HudTextCache");
    EXPECT_EQ(widgetObject->transform()->parent(), ECPateTextComponent::cacheRoot.Get());
    EXPECT_FALSE(widgetObject->activeSelf());

    ECObjectComponent* second = Entity(Vector3(1, 0, 10));
    second->SetHudTextString("two", "font", 20, 1.0f, Vector3::zero(), 0.0f, false);
    EXPECT_EQ(second->PateText()->hudTextObj(), widgetObject) << "taken from the cache, not made";
    EXPECT_EQ(m_widgets.made, 1);
    // Exactly one entry: nothing of the first entity's text may come along with the reused widget.
    EXPECT_EQ(Widget(*second->PateText())->entries, std::vector<std::string>{"two"});

    SCOPED_TRACE("destroying an entity while its text shows returns the widget");
    VornicEngine::Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(widgetObject->transform()->parent(), ECPateTextComponent::cacheRoot.Get());
    // This text had not faded, so the list is empty only if the widget was cleared on its way back
    // to the cache.
    EXPECT_TRUE(m_widgets.widgets[widgetObject]->entries.empty());
}

TEST_F(PateTextTest, EntityEntryPoints) {
    ECObjectComponent* entity = Entity(Vector3(0, 0, 10));
    // The switch is static, so it must be set back to true below or later tests would get no
    // overhead text.
    ECObjectComponent::EnableHudText = false;
    entity->SetHudTextString("x", "font", 20, 1.0f, Vector3::zero(), 0.0f, false);
    entity->SetHudTextString("x", 0xffffffffu, 0.0f);
    EXPECT_EQ(entity->PateText(), nullptr);
    ECObjectComponent::EnableHudText = true;
    entity->SetHudTextString("x", 0xffffffffu, 0.0f);
    ASSERT_NE(entity->PateText(), nullptr) << "the colour form only makes the component";
    EXPECT_EQ(entity->PateText()->hudTextObj(), nullptr);
}

}  // namespace

#include "app/startup/HudTextLink.h"

namespace {

TEST_F(PateTextTest, TheAppsLinkPutsTheUIsWidgetBehindTheOverheadText) {
    // Replaces the fake set that SetUp installed, so the widgets are now real HUDText2 components,
    // read through GetComponent. TearDown uninstalls this link as it does the fake.
    ECHudTextWidgets::Install(&HudTextLink::Instance());
    ECObjectComponent* entity = Entity(Vector3(0, 0, 10));
    entity->SetHudTextString("crit", "font", 30, 0.5f, Vector3(0, 1, 0), 0.0f, false);
    GameObject* go = entity->PateText()->hudTextObj();
    ASSERT_NE(go, nullptr);
    const HUDText2* widget = go->GetComponent<HUDText2>();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->entries().size(), 1u);
    EXPECT_EQ(widget->entries()[0].label->textUtf8(), "crit");
    Step(10);  // the entry's 0.5 s pass; then the overhead text gives the widget back
    EXPECT_EQ(entity->PateText()->hudTextObj(), nullptr);

    // The sprite-and-curve form builds the label's font from the atlas sprite and the description.
    auto atlasGo = System::MakeRef<GameObject>("atlas");
    UIAtlas* atlas = atlasGo->AddComponent<UIAtlas>();
    // Character id 49 is '1', the text shown below and the glyph looked up at the end.
    auto data = System::MakeRef<VornicEngine::TextAsset>(
        "font",
        "common lineHeight=12 base=10 scaleW=64 scaleH=64 pages=1\n"
        "char id=49 x=0 y=0 width=5 height=8 xoffset=0 yoffset=0 xadvance=6 page=0\n");
    // A start value that the callback overwrites, so a changed x at the end proves that it ran.
    Vector3 gone(-1, -1, -1);
    entity->PateText()->SetHudTextString2("1", atlas, "digits", data.Get(), 12, 0.5f, Vector3(0, 1, 0), 0.0f, true,
                                          nullptr, nullptr, [&gone](const Vector3& p) { gone = p; });
    // Fetched again because the first widget was given back and hudTextObj() was null in between,
    // although the component itself stayed on the entity.
    go = entity->PateText()->hudTextObj();
    ASSERT_NE(go, nullptr);
    widget = go->GetComponent<HUDText2>();
    ASSERT_EQ(widget->entries().size(), 1u);
    const UIFont* font = widget->entries()[0].label->bitmapFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(const_cast<UIFont*>(font)->spriteName(), "digits");
    EXPECT_NE(const_cast<UIFont*>(font)->bmFont()->GetGlyph('1'), nullptr);
    Step(10);
    EXPECT_NE(gone.x, -1.0f);
}

}  // namespace
