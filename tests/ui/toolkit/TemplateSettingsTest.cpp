// Resource templates setting up the toolkit's components: an atlas over a texture with its sprite
// records, a font over the FreeType faces, sprites and labels naming them by path (one shared atlas
// and font however many widgets name them), controls wired to their children, and settings that
// lead nowhere refused with the setting named. A copy of a template's controls points at its own
// children.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/core/Application.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture2D.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/controls/UIInput.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/controls/UISlider.h"
#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/templates/UISharedAssets.h"
#include "ui/toolkit/templates/UITemplateSettings.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UILabel.h"

namespace ToolkitTests {
namespace {

// Writes small prefab templates and a texture into a temporary resources folder, loads them
// through Resources::Load or UISharedAssets, and checks the components that come out. The JSON
// texts refer to one another by resource path: the panel names the atlas and the font, and the
// atlas names the texture, so loading the panel pulls in the rest. The fixture puts them on disk,
// points the engine's resources path there and registers the template settings before a test body
// runs. Refusals are checked twice over, by the null result and by counting matching lines in the
// captured log.
constexpr const char* kAtlas = R"({"components": [{"type": "UIAtlas", "shader": "Unlit/Transparent Colored",
    "texture": "Kestrane/white_texture", "sprites": [{"name": "white", "rect": [0, 0, 8, 8], "border": [2, 2, 2, 2]},
    {"name": "corner", "rect": [4, 4, 4, 4], "padding": [1, 0, 0, 1]}]}]})";
// The size and style are set here so that the first test can tell them from the label's own
// fontSize of 24: the font keeps 20 as its default while the label prints at 24.
constexpr const char* kFont =
    R"({"components": [{"type": "UIFont", "dynamicFont": ["DejaVu Sans"], "size": 20, "style": "Bold"}]})";

// Each control sits on the parent of the child it names, and the name is a path from the control's
// own object, so "Fill" under Bar and "Fill" under Slider are different sprites. Components given
// as a bare string, such as "UISprite", take no settings.
constexpr const char* kPanel = R"({"name": "panel", "children": [
    {"name": "Bg", "components": [{"type": "UISprite", "atlas": "Kestrane/white", "sprite": "white",
        "spriteType": "Sliced", "width": 300, "height": 110, "depth": 3, "color": [0.5, 0.25, 0, 0.75],
        "pivot": "TopLeft"}]},
    {"name": "Name", "components": [{"type": "UILabel", "font": "fonts/demo", "fontSize": 24, "text": "Hero",
        "width": 200, "height": 30, "overflow": "ClampContent", "alignment": "Right", "effect": "Outline",
        "effectColor": [0, 0, 0], "maxLines": 1}]},
    {"name": "Field", "children": [{"name": "Label", "components": [{"type": "UILabel", "font": "fonts/demo"}]}],
     "components": [{"type": "UIInput", "label": "Label", "characterLimit": 5}]},
    {"name": "Bar", "children": [{"name": "Fill", "components": [{"type": "UISprite", "atlas": "Kestrane/white",
        "sprite": "white", "spriteType": "Filled", "fillDirection": "Horizontal", "fillAmount": 0.25}]}],
     "components": [{"type": "UIProgressBar", "foreground": "Fill", "value": 0.5}]},
    {"name": "Slider", "children": [{"name": "Fill", "components": ["UISprite"]}],
     "components": [{"type": "UISlider", "foreground": "Fill", "value": 0.25}]},
    {"name": "Toggle", "children": [{"name": "Check", "components": ["UISprite"]}],
     "components": [{"type": "UIToggle", "activeSprite": "Check", "startsActive": true}]},
    {"name": "Button", "components": ["UIButton"]},
    {"name": "Popup", "children": [{"name": "Choice", "components": ["UILabel"]}],
     "components": [{"type": "UIPopupList", "atlas": "Kestrane/white", "font": "fonts/demo", "fontSize": 18,
        "backgroundSprite": "white", "highlightSprite": "corner", "position": "Below", "animated": false,
        "items": ["World", "Team"], "textLabel": "Choice", "textColor": [1, 1, 0]}]},
    {"name": "View", "components": [{"type": "UIPanel", "depth": 7, "clipping": "SoftClip", "clipRegion": [10, -20, 300, 200]},
        {"type": "UIScrollView", "movement": "Vertical", "dragEffect": "Momentum",
        "restrictWithinPanel": false}]}]})";

// Gives each test its own resources folder holding the atlas, font and panel templates. Tests may
// add more files to m_dir, since templates are looked up by path when a test loads them.
class ToolkitTemplates : public ToolkitFixture {
protected:
    // The base fixture has already reset the shader registry and added "Unlit/Transparent
    // Colored", the shader the atlas template names, and the members below are built, so m_dir can
    // be written to. The old resources path must be read before it is replaced, or the destructor
    // would have nothing to go back to.
    ToolkitTemplates() {
        m_oldResources = Application::resourcesPath();
        Application::SetresourcesPath(m_dir.Path().string());
        UITemplateSettings::Register();
        const auto white = MakeRef<Texture2D>(8, 8, TextureFormat::RGBA32, false);
        // 64 pixels fill the 8x8 texture. The sprite rects in kAtlas depend on that size: "corner"
        // starts at 4,4 and is 4 wide and high, so it ends exactly at the edge, 8,8.
        white->SetPixels32(std::vector<Color32>(64, Color32(255, 255, 255, 255)));
        m_dir.Write("Kestrane/white.prefab", kAtlas);
        // The atlas template names this file by its path without the extension,
        // "Kestrane/white_texture".
        WriteBytes(m_dir.Path() / "Kestrane" / "white_texture.png", white->EncodeToPNG());
        m_dir.Write("fonts/demo.prefab", kFont);
        m_dir.Write("ui/panel.prefab", kPanel);
    }
    // This body runs before the members and the base fixture are torn down, so the shared atlases
    // and fonts are let go while the shader registry still stands, and the old path is back before
    // m_dir is destroyed.
    ~ToolkitTemplates() override {
        UISharedAssets::Clear();
        Application::SetresourcesPath(m_oldResources);
    }

    // Finds the object at a path below root, such as "Bar/Fill", and returns its component of type
    // T. Null means either that no object has that path or that the object lacks the component, so
    // check the result before using it.
    template <class T>
    static T* On(GameObject* root, const std::string& path) {
        Transform* t = root->transform()->Find(path);
        return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
    }

    // Members are built in this order before the constructor body runs, so the log capture is
    // already in place when the settings are registered and the files written.
    TempDir m_dir{"gc_ui_templates_"};
    std::string m_oldResources;
    EngineLogCapture m_log;
};

// Loads the panel once and compares each component with the values in kPanel, kAtlas and kFont,
// then loads it again to compare atlas and font pointers. A change to a number in those templates
// has to be matched here.
TEST_F(ToolkitTemplates, ComponentsTakeTheirSettingsAndShareOneAtlasAndFont) {
    const Ref<GameObject> panel = Resources::Load<GameObject>("ui/panel");
    ASSERT_TRUE(panel) << m_log.Joined();
    // The fixture's list holds the panel until teardown, so the raw component pointers taken below
    // stay usable for the whole test.
    keep.push_back(panel);

    auto* bg = On<UISprite>(panel.Get(), "Bg");
    ASSERT_NE(bg, nullptr);
    UIAtlas* atlas = bg->atlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->spriteMaterial()->shader()->name(), "Unlit/Transparent Colored");
    ASSERT_NE(atlas->texture(), nullptr);
    EXPECT_EQ(atlas->texture()->width(), 8);
    ASSERT_EQ(atlas->spriteList().size(), 2u);
    const UISpriteData* white = atlas->GetSprite("white");
    ASSERT_NE(white, nullptr);
    // A border of 2 on all four sides cannot show the order of the sides; the padding of "corner"
    // below does that.
    EXPECT_EQ(std::vector<int32_t>({white->width, white->height, white->borderLeft, white->borderTop}),
              std::vector<int32_t>({8, 8, 2, 2}));
    const UISpriteData* corner = atlas->GetSprite("corner");
    ASSERT_NE(corner, nullptr);
    // The padding is [1, 0, 0, 1], and left and top both read 1, so the first number is the left
    // side and the last is the top.
    EXPECT_EQ(std::vector<int32_t>({corner->x, corner->y, corner->paddingLeft, corner->paddingTop}),
              std::vector<int32_t>({4, 4, 1, 1}));
    EXPECT_EQ(bg->spriteName(), "white");
    EXPECT_EQ(bg->type(), UIBasicSprite::Type::Sliced);
    EXPECT_EQ(std::make_pair(bg->width(), bg->height()), std::make_pair(300, 110));
    EXPECT_EQ(bg->depth(), 3);
    // Exact comparison works because 0.5, 0.25, 0 and 0.75 have exact binary forms. A value such
    // as 0.1 could differ between the parsed number and the float literal.
    EXPECT_EQ(bg->color(), (Color{0.5f, 0.25f, 0.0f, 0.75f}));
    EXPECT_EQ(bg->pivot(), UIWidgetPivot::TopLeft);

    auto* name = On<UILabel>(panel.Get(), "Name");
    ASSERT_NE(name, nullptr);
    UIFont* font = name->bitmapFont();
    ASSERT_NE(font, nullptr) << "fonts-dejavu-core is needed (scripts/setup)";
    ASSERT_TRUE(font->isDynamic());
    EXPECT_EQ(font->dynamicFont()->name(), "DejaVu Sans");
    EXPECT_EQ(font->defaultSize(), 20);
    EXPECT_EQ(font->dynamicFontStyle(), FontStyle::Bold);
    // The label's text is held in 16-bit units, hence the u prefix.
    EXPECT_EQ(name->text(), u"Hero");
    EXPECT_EQ(name->fontSize(), 24);
    EXPECT_EQ(name->overflowMethod(), UILabel::Overflow::ClampContent);
    EXPECT_EQ(name->alignment(), UILabel::Alignment::Right);
    EXPECT_EQ(name->effectStyle(), UILabel::Effect::Outline);
    EXPECT_EQ(name->maxLineCount(), 1);
    EXPECT_EQ(std::make_pair(name->width(), name->height()), std::make_pair(200, 30));

    auto* input = On<UIInput>(panel.Get(), "Field");
    ASSERT_NE(input, nullptr);
    // Wiring is compared by pointer: the input must hold the very label found at "Field/Label",
    // not merely one with equal settings.
    EXPECT_EQ(input->label.Get(), On<UILabel>(panel.Get(), "Field/Label"));
    EXPECT_EQ(input->characterLimit, 5);
    auto* bar = On<UIProgressBar>(panel.Get(), "Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->foregroundWidget(), On<UISprite>(panel.Get(), "Bar/Fill"));
    EXPECT_EQ(bar->value(), 0.5f);
    EXPECT_EQ(On<UISprite>(panel.Get(), "Bar/Fill")->fillDirection(), UIBasicSprite::FillDirection::Horizontal);
    auto* slider = On<UISlider>(panel.Get(), "Slider");
    ASSERT_NE(slider, nullptr) << "a slider reads the settings of a bar";
    EXPECT_EQ(slider->foregroundWidget(), On<UISprite>(panel.Get(), "Slider/Fill"));
    EXPECT_EQ(slider->value(), 0.25f);
    auto* toggle = On<UIToggle>(panel.Get(), "Toggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->activeSprite.Get(), On<UISprite>(panel.Get(), "Toggle/Check"));
    EXPECT_TRUE(toggle->startsActive);

    auto* popup = On<UIPopupList>(panel.Get(), "Popup");
    ASSERT_NE(popup, nullptr);
    // The popup reaches the atlas and font through its own settings, yet must get the same objects
    // as the background sprite and the name label, because the paths are the same.
    EXPECT_EQ(popup->atlas.Get(), atlas);
    EXPECT_EQ(popup->bitmapFont.Get(), font);
    EXPECT_EQ(popup->fontSize, 18);
    EXPECT_EQ(popup->items, (std::vector<std::optional<std::string>>{"World", "Team"}));
    EXPECT_EQ(popup->highlightSprite, "corner");
    EXPECT_EQ(popup->position, UIPopupList::Position::Below);
    EXPECT_FALSE(popup->isAnimated);
    // The template gives three numbers, [1, 1, 0], and the missing alpha becomes 1.
    EXPECT_EQ(popup->textColor, (Color{1, 1, 0, 1}));
    EXPECT_EQ(popup->textLabel.Get(), On<UILabel>(panel.Get(), "Popup/Choice"));

    auto* view = On<UIPanel>(panel.Get(), "View");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->depth(), 7);
    EXPECT_EQ(view->clipping(), UIDrawCall::Clipping::SoftClip);
    EXPECT_EQ(view->baseClipRegion(), (VornicEngine::Vector4{10, -20, 300, 200}));
    // The scroll view is on the same object as the panel, so the same path finds both.
    auto* scroll = On<UIScrollView>(panel.Get(), "View");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->movement, UIScrollView::Movement::Vertical);
    EXPECT_EQ(scroll->dragEffect, UIScrollView::DragEffect::Momentum);
    EXPECT_FALSE(scroll->restrictWithinPanel);

    // A second copy of the panel, and the fill sprite beside the background, use the same atlas and font.
    const Ref<GameObject> again = Resources::Load<GameObject>("ui/panel");
    ASSERT_TRUE(again);
    keep.push_back(again);
    EXPECT_EQ(On<UISprite>(again.Get(), "Bg")->atlas(), atlas);
    EXPECT_EQ(On<UISprite>(panel.Get(), "Bar/Fill")->atlas(), atlas);
    EXPECT_EQ(On<UILabel>(again.Get(), "Name")->bitmapFont(), font);
    // Asking by path without going through a template must give the pointer the widgets already
    // hold.
    EXPECT_EQ(UISharedAssets::Atlas("Kestrane/white"), atlas);
    EXPECT_EQ(UISharedAssets::Font("fonts/demo"), font);
}

// A copy of a panel (a template put under the UI, its original destroyed) drives its own children,
// not the original's.
// Every copy of a font template (Resources.Load makes a new one each time, as the demo's panels, chat
// label and script HUD each load "fonts/demo") prints in one engine font: its faces are opened and its
// glyphs kept once. Another size is another engine font; a font destroyed or let go with the shared
// assets is made anew.
TEST_F(ToolkitTemplates, CopiesOfAFontTemplateShareOneEngineFont) {
    // This template differs from fonts/demo in size, 24 against 20, and also leaves out the bold
    // style.
    m_dir.Write("fonts/other_size.prefab",
                R"({"components": [{"type": "UIFont", "dynamicFont": ["DejaVu Sans"], "size": 24}]})");
    // Loads a fresh copy of a font template and returns the engine font it prints in, or null if
    // the load, the UIFont or its engine font is missing. Each copy is kept, so several are alive
    // together when their fonts are compared.
    const auto engineFont = [this](const char* path) -> VornicEngine::Font* {
        const Ref<GameObject> go = Resources::Load<GameObject>(path);
        if (!go) return nullptr;
        keep.push_back(go);
        UIFont* font = go->GetComponent<UIFont>();
        return font != nullptr ? font->dynamicFont() : nullptr;
    };
    VornicEngine::Font* first = engineFont("fonts/demo");
    ASSERT_NE(first, nullptr) << "fonts-dejavu-core is needed (scripts/setup)";
    EXPECT_EQ(engineFont("fonts/demo"), first);
    // The shared assets hold a copy of their own, the third of fonts/demo, and it too must print
    // in the first font.
    EXPECT_EQ(UISharedAssets::Font("fonts/demo")->dynamicFont(), first);
    VornicEngine::Font* other = engineFont("fonts/other_size");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->fontSize(), 24);
    // One face opened for each engine font, not one for each of the four copies.
    EXPECT_EQ(m_log.CountContaining("Font DejaVu Sans: loaded face DejaVu Sans Book from"), 2);

    // The copy that used this font is still in the keep list, so the next load shows that a
    // destroyed font is not handed out again.
    VornicEngine::Object::DestroyImmediate(other);
    VornicEngine::Font* again = engineFont("fonts/other_size");
    ASSERT_NE(again, nullptr);
    // Liveness is checked rather than a changed address, since a new object may be placed where
    // the destroyed one was.
    EXPECT_TRUE(VornicEngine::IsAlive(again));
    UISharedAssets::Clear();
    // Holding the old font keeps its address taken, so a font made after the clear cannot land on
    // it and the pointer comparison below means something.
    const Ref<VornicEngine::Font> kept(first);
    VornicEngine::Font* afterClear = engineFont("fonts/demo");
    ASSERT_NE(afterClear, nullptr);
    EXPECT_NE(afterClear, first);
}

// Instantiates a loaded panel, then checks for each wired reference that it leads to the object at
// the same path inside the copy. The original is destroyed last, to show that the copy does not
// lean on it.
TEST_F(ToolkitTemplates, ACopiedControlPointsAtItsOwnChildren) {
    const Ref<GameObject> source = Resources::Load<GameObject>("ui/panel");
    ASSERT_TRUE(source) << m_log.Joined();
    // The template gives the button no settings, so its target is set by hand. "Bg" is a sibling
    // of the button, not a child, which covers a reference that leads elsewhere within the copied
    // tree.
    On<UIButton>(source.Get(), "Button")->tweenTarget = Ref<GameObject>(source->transform()->Find("Bg")->gameObject());
    const Ref<GameObject> copy = Object::Instantiate(source.Get());
    keep.push_back(copy);
    const struct {
        const char* what;
        // Returns the plain Object base because the references differ in kind: most are
        // components, while the button's target is a game object.
        std::function<Object*(GameObject*)> reference;
        // A path from the panel's root, not from the control: the input's "Label" becomes
        // "Field/Label" here.
        const char* target;
    } cases[] = {
        {"input label", [](GameObject* p) { return On<UIInput>(p, "Field")->label.Get(); }, "Field/Label"},
        {"bar foreground", [](GameObject* p) { return On<UIProgressBar>(p, "Bar")->foregroundWidget(); }, "Bar/Fill"},
        {"toggle sprite", [](GameObject* p) { return On<UIToggle>(p, "Toggle")->activeSprite.Get(); }, "Toggle/Check"},
        {"button target", [](GameObject* p) { return On<UIButton>(p, "Button")->tweenTarget.Get(); }, "Bg"},
        {"popup label", [](GameObject* p) { return On<UIPopupList>(p, "Popup")->textLabel.Get(); }, "Popup/Choice"},
    };
    for (const auto& c : cases) {
        Object* held = c.reference(copy.Get());
        ASSERT_NE(held, nullptr) << c.what;
        GameObject* own = copy->transform()->Find(c.target)->gameObject();
        // Both kinds are brought down to a game object before comparing: a component gives the
        // object it sits on, and anything else must be a game object itself. A reference still
        // leading into the original would give an object of the same name but another address.
        auto* component = dynamic_cast<Component*>(held);
        EXPECT_EQ(component != nullptr ? component->gameObject() : dynamic_cast<GameObject*>(held), own) << c.what;
    }
    // Destroyed at once rather than at the end of a frame, so the next line already sees the
    // result.
    Object::DestroyImmediate(source.Get());
    EXPECT_TRUE(IsAlive(On<UIInput>(copy.Get(), "Field")->label)) << "the copy outlives its original";
}

// Each case is one component with one bad setting, put alone on a root object. The templates give
// no name, so the messages call the object "bad", after the resource. The numbers sit just past a
// limit where they can: the rect [4, 0, 5, 8] ends at 4 + 5 = 9 in a texture 8 wide, and a label
// width of 0 is one below the least allowed.
TEST_F(ToolkitTemplates, SettingsThatLeadNowhereFailTheTemplateNamingTheSetting) {
    const struct {
        const char* component;
        // Part of the expected message, matched anywhere in a log line. Some entries stop early,
        // such as the pivot one, which ends after the first permitted name, so they leave the rest
        // of the message unchecked.
        const char* error;
    } cases[] = {
        {R"({"type": "UIAtlas", "shader": "No/Such", "texture": "Kestrane/white_texture"})",
         "\"shader\" of UIAtlas of bad names a shader that is not registered: No/Such"},
        {R"({"type": "UIAtlas", "shader": "Unlit/Transparent Colored", "texture": "missing"})",
         "\"texture\" of UIAtlas of bad names no texture: missing"},
        {R"({"type": "UIAtlas", "shader": "Unlit/Transparent Colored", "texture": "Kestrane/white_texture",
            "sprites": [{"name": "s", "rect": [4, 0, 5, 8]}]})",
         "\"rect\" of entry 0 of the setting \"sprites\" of UIAtlas of bad is not inside the 8x8 texture"},
        {R"({"type": "UIAtlas", "shader": "Unlit/Transparent Colored", "texture": "Kestrane/white_texture",
            "sprites": [{"name": "s", "rect": [0, 0, 8, 8], "border": [1, -1, 0, 0]}]})",
         "\"border\" of entry 0 of the setting \"sprites\" of UIAtlas of bad has a negative side"},
        {R"({"type": "UISprite", "atlas": "nothing/here"})",
         "\"atlas\" of UISprite of bad names no atlas: nothing/here"},
        {R"({"type": "UISprite", "fillDirection": "Diagonal"})",
         "\"fillDirection\" of UISprite of bad is \"Diagonal\", not one of Horizontal, Vertical"},
        {R"({"type": "UISprite", "fillAmount": 1.5})", "\"fillAmount\" of UISprite of bad is outside 0..1"},
        {R"({"type": "UISprite", "spritetype": "Sliced"})", "unknown setting \"spritetype\" of UISprite of bad"},
        {R"({"type": "UILabel", "font": "fonts/none"})", "\"font\" of UILabel of bad names no font: fonts/none"},
        {R"({"type": "UILabel", "width": 0})", "\"width\" of UILabel of bad is outside 1..16384"},
        {R"({"type": "UILabel", "fontSize": 300})", "\"fontSize\" of UILabel of bad is outside 1..256"},
        {R"({"type": "UILabel", "pivot": "Middle"})", "\"pivot\" of UILabel of bad is \"Middle\", not one of TopLeft"},
        {R"({"type": "UIFont", "dynamicFont": ["No Such Family"]})",
         "\"dynamicFont\" of UIFont of bad names no installed font family"},
        {R"({"type": "UIFont", "dynamicFont": []})", "\"dynamicFont\" of UIFont of bad names no font family"},
        {R"({"type": "UIFont", "size": 20})", "\"size\" of UIFont of bad needs \"dynamicFont\""},
        {R"({"type": "UIInput", "label": "Nope"})", "\"label\" of UIInput of bad names no UILabel below it: Nope"},
        {R"({"type": "UIPopupList", "items": ["a", 2]})", "\"items\" of UIPopupList of bad is not a list of texts"},
        {R"({"type": "UIPopupList", "position": "Left"})",
         "\"position\" of UIPopupList of bad is \"Left\", not one of Auto, Above, Below"},
        {R"({"type": "UIProgressBar", "value": 2})", "\"value\" of UIProgressBar of bad is outside 0..1"},
        {R"({"type": "UIToggle", "activeSprite": "Nope"})",
         "\"activeSprite\" of UIToggle of bad names no UIWidget below it: Nope"},
        {R"({"type": "UIPanel", "clipping": "TextureMask"})",
         "\"clipping\" of UIPanel of bad is \"TextureMask\", not one of None, SoftClip, ConstrainButDontClip"},
        {R"({"type": "UIPanel", "clipRegion": [0, 0, 0, 100]})",
         "\"clipRegion\" of UIPanel of bad needs a width and height of 1 or more"},
        {R"({"type": "UIPanel", "clipRegion": [0, 0, 100]})", "\"clipRegion\" of UIPanel of bad"},
        {R"({"type": "UIScrollView", "movement": "Diagonal"})",
         "\"movement\" of UIScrollView of bad is \"Diagonal\", not one of Horizontal, Vertical, Unrestricted"},
    };
    for (const auto& c : cases) {
        // Every case overwrites the same file, so the loop also relies on the loader reading "bad"
        // again instead of returning an earlier answer.
        m_dir.Write("bad.prefab", std::string(R"({"components": [)") + c.component + "]}");
        // Without this, messages from earlier cases would be counted too; "clipRegion", for one,
        // is named by two cases.
        m_log.Clear();
        EXPECT_FALSE(Resources::Load("bad")) << c.component;
        // Exactly one match is wanted: zero means the wrong reason was given, and two mean the
        // same fault was reported twice.
        EXPECT_EQ(m_log.CountContaining(c.error), 1) << c.component << "\n" << m_log.Joined();
    }
}

// An atlas whose own sprite names it, and a path with no atlas: null, logged once, and no endless
// loading.
TEST_F(ToolkitTemplates, AnAtlasThatNamesItselfOrIsMissingIsRefusedOnce) {
    // Loading the root means loading its child sprite, whose atlas setting asks for "self" again
    // while the first request is still under way. That inner request has to be refused for the
    // load to end.
    m_dir.Write("self.prefab", R"({"children": [{"components": [{"type": "UISprite", "atlas": "self"}]}],
        "components": [{"type": "UIAtlas", "shader": "Unlit/Transparent Colored", "texture": "Kestrane/white_texture"}]})");
    EXPECT_EQ(UISharedAssets::Atlas("self"), nullptr);
    EXPECT_EQ(m_log.CountContaining("the resource self names itself while it loads"), 1) << m_log.Joined();
    // A second request for the same path gives null again, and the count of 1 below shows that it
    // adds no further message.
    EXPECT_EQ(UISharedAssets::Atlas("self"), nullptr);
    EXPECT_EQ(UISharedAssets::Atlas("none"), nullptr);
    // A missing font is asked for under the same path as the missing atlas, and must not add to
    // the atlas message counted below.
    EXPECT_EQ(UISharedAssets::Font("none"), nullptr);
    EXPECT_EQ(m_log.CountContaining("UI: no atlas at the resource path self"), 1);
    EXPECT_EQ(m_log.CountContaining("UI: no atlas at the resource path none"), 1);
    // A font template is no atlas.
    EXPECT_EQ(UISharedAssets::Atlas("fonts/demo"), nullptr);
    EXPECT_EQ(m_log.CountContaining("UI: no atlas at the resource path fonts/demo"), 1);
    // Being refused as an atlas must not mark the path as bad for fonts, so refusals are kept
    // apart by kind.
    EXPECT_NE(UISharedAssets::Font("fonts/demo"), nullptr) << "still a font";
    // Another resources folder is looked at afresh: there "none" is an atlas.
    TempDir other("gc_ui_templates_other_");
    other.Write("none.prefab", R"({"components": [{"type": "UIAtlas", "shader": "Unlit/Transparent Colored",
        "texture": "Kestrane/white_texture"}]})");
    // copy_file does not create missing folders, so the target folder has to exist first.
    std::filesystem::create_directories(other.Path() / "Kestrane");
    // The atlas in the new folder names its texture by the same path, which is now looked up under
    // that folder, so the file must be there as well.
    std::filesystem::copy_file(m_dir.Path() / "Kestrane" / "white_texture.png",
                               other.Path() / "Kestrane" / "white_texture.png");
    // "none" was refused under the old folder; after this change that remembered refusal must no
    // longer apply.
    Application::SetresourcesPath(other.Path().string());
    EXPECT_NE(UISharedAssets::Atlas("none"), nullptr) << m_log.Joined();
}

}  // namespace
}  // namespace ToolkitTests
