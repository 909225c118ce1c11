/*
 * Reads the settings of UI components in a template and applies them to the components just added.
 * Register gives TemplateSettings one reader per component name; a reader fetches its component
 * with Added and applies the keys that are present, so an absent optional key leaves the
 * component's own default. A value that is out of range or names nothing ends the load with a
 * FormatException raised by Refuse. Atlases and fonts come from UISharedAssets, so reading one
 * template can load another.
 */
#include "ui/toolkit/templates/UITemplateSettings.h"

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/assets/Resources.h"
#include "engine/render/Shader.h"
#include "engine/assets/TemplateSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/controls/UIInput.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/templates/UISharedAssets.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UILabel.h"

using VornicEngine::GameObject;
using VornicEngine::TemplateSettings;

namespace {

// Never returns, so callers go on after a failed check without an else and may use the pointer or
// number they have just tested. The reason follows the described key, so it is worded as the rest
// of a sentence, such as "is outside 0..1".
[[noreturn]] void Refuse(const TemplateSettings& s, std::string_view key, const std::string& why) {
    throw System::FormatException(s.Describe(key) + " " + why);
}

// The component of that kind the template has just added (the last one).
template <class T>
T& Added(GameObject& go) {
    // The component must already be on the object, because back() of an empty list is undefined.
    // Taking the last one lets an object carry two components of a kind, each read with its own
    // settings.
    return *go.GetComponents<T>().back();
}

int32_t Ranged(const TemplateSettings& s, std::string_view key, int32_t low, int32_t high) {
    return UITemplateSettings::Ranged(s, key, low, high);
}

// Both ends are accepted. A value such as 1.2 is refused here, although SetfillAmount alone would
// quietly clamp it to 1.
float Fraction(const TemplateSettings& s, std::string_view key) {
    const float v = s.Number(key);
    if (v < 0.0f || v > 1.0f) Refuse(s, key, "is outside 0..1");
    return v;
}

// A component on the object at a path below the template object.
template <class T>
T* Child(GameObject& go, const TemplateSettings& s, std::string_view key) {
    const std::string path = s.Text(key);
    // The path is looked up at once, so the child and its component must exist before this setting
    // is read. A missing child and a child without the component end in the same refusal.
    VornicEngine::Transform* t = go.transform()->Find(path);
    T* found = t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
    if (found == nullptr) Refuse(s, key, "names no " + std::string(T::StaticType().Name()) + " below it: " + path);
    return found;
}

// Four non-negative whole numbers: left, bottom, right, top.
std::vector<int32_t> Sides(const TemplateSettings& s, std::string_view key) {
    std::vector<int32_t> v = s.Integers(key, 4);
    for (int32_t side : v) {
        if (side < 0) Refuse(s, key, "has a negative side");
    }
    return v;
}

UIAtlas* AtlasAt(const TemplateSettings& s, std::string_view key) { return UITemplateSettings::AtlasAt(s, key); }

// UISharedAssets warns about a bad path once and then just returns null; the refusal here is
// raised each time, so every template naming that path fails to load.
UIFont* FontAt(const TemplateSettings& s, std::string_view key) {
    const std::string path = s.Text(key);
    UIFont* font = UISharedAssets::Font(path);
    if (font == nullptr) Refuse(s, key, "names no font: " + path);
    return font;
}

// Holds the settings that sprites and labels share. Their readers call it after their own
// settings, the label's text excepted.
void ReadWidget(UIWidget& w, const TemplateSettings& s) {
    if (s.Has("width") || s.Has("height")) {
        // SetDimensions takes both sizes, so the one not named keeps its present value: width 200
        // alone on a 100 by 50 widget gives 200 by 50.
        const int32_t width = s.Has("width") ? Ranged(s, "width", 1, 16384) : w.width();
        const int32_t height = s.Has("height") ? Ranged(s, "height", 1, 16384) : w.height();
        w.SetDimensions(width, height);
    }
    if (s.Has("depth")) w.Setdepth(s.Integer("depth"));
    if (s.Has("color")) w.Setcolor(s.ColorOf("color"));
    if (s.Has("pivot")) {
        // Choice gives the position of the name in the list and the cast takes it as the enum's
        // number, so these names must stay in the order of UIWidgetPivot. The same holds for the
        // other cast choices below.
        w.Setpivot(static_cast<UIWidgetPivot>(s.Choice("pivot", {"TopLeft", "Top", "TopRight", "Left", "Center",
                                                                 "Right", "BottomLeft", "Bottom", "BottomRight"})));
    }
}

// Shader and texture are required, as they are read without asking Has first. The texture is
// loaded before the sprites because their rectangles are checked against its size.
void ReadAtlas(GameObject& go, const TemplateSettings& s) {
    UIAtlas& atlas = Added<UIAtlas>(go);
    const std::string shaderName = s.Text("shader");
    VornicEngine::Shader* shader = VornicEngine::Shader::Find(shaderName);
    if (shader == nullptr) Refuse(s, "shader", "names a shader that is not registered: " + shaderName);
    const std::string texturePath = s.Text("texture");
    const Ref<VornicEngine::Texture2D> texture = VornicEngine::Resources::Load<VornicEngine::Texture2D>(texturePath);
    if (!texture) Refuse(s, "texture", "names no texture: " + texturePath);
    auto material = MakeRef<VornicEngine::Material>(shader);
    material->Setname(go.name());
    material->SetmainTexture(texture);
    atlas.SetspriteMaterial(material.Get());
    if (s.Has("pixelSize")) atlas.SetpixelSize(s.Number("pixelSize"));
    // Without the key the atlas keeps the sprite list it has.
    if (!s.Has("sprites")) return;
    std::vector<Ref<UISpriteData>> sprites;
    s.ForEach("sprites", [&](const TemplateSettings& item) {
        auto sprite = MakeRef<UISpriteData>();
        sprite->name = item.Text("name");
        const std::vector<int32_t> r = item.Integers("rect", 4);
        // Subtracting the position from the texture's size avoids the overflow that adding
        // position and size could cause. In a texture 256 wide, x 200 leaves 56, so width 56
        // passes and 57 is refused; x 300 leaves -44, which any positive width exceeds.
        if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[2] > texture->width() - r[0] ||
            r[3] > texture->height() - r[1]) {
            Refuse(item, "rect",
                   "is not inside the " + std::to_string(texture->width()) + "x" + std::to_string(texture->height()) +
                       " texture");
        }
        sprite->SetRect(r[0], r[1], r[2], r[3]);
        if (item.Has("border")) {
            // Sides gives left, bottom, right, top, the order that SetBorder and SetPadding take.
            const std::vector<int32_t> b = Sides(item, "border");
            sprite->SetBorder(b[0], b[1], b[2], b[3]);
        }
        if (item.Has("padding")) {
            const std::vector<int32_t> p = Sides(item, "padding");
            sprite->SetPadding(p[0], p[1], p[2], p[3]);
        }
        sprites.push_back(sprite);
    });
    // The list is handed over in one step after the last sprite has passed, so a refused sprite
    // leaves the atlas's list untouched.
    atlas.SetspriteList(std::move(sprites));
}

// A size has a meaning here only with font families and is refused without them, while a style is
// accepted on its own.
void ReadFont(GameObject& go, const TemplateSettings& s) {
    UIFont& font = Added<UIFont>(go);
    if (s.Has("dynamicFont")) {
        const std::vector<std::string> families = s.Texts("dynamicFont");
        if (families.empty()) Refuse(s, "dynamicFont", "names no font family");
        // The size is settled before the look-up because it is part of the shared font's key; the
        // same number then becomes the default size, so both agree.
        const int32_t size =
            s.Has("size") ? Ranged(s, "size", VornicEngine::Font::kMinSize, VornicEngine::Font::kMaxSize) : 16;
        // Every template naming these families at this size shares one engine font.
        VornicEngine::Font* dynamic = UISharedAssets::DynamicFont(families, size);
        if (dynamic == nullptr) Refuse(s, "dynamicFont", "names no installed font family");
        font.SetdynamicFont(dynamic);
        font.SetdefaultSize(size);
    } else if (s.Has("size")) {
        Refuse(s, "size", "needs \"dynamicFont\"");
    }
    if (s.Has("style")) {
        font.SetdynamicFontStyle(
            static_cast<VornicEngine::FontStyle>(s.Choice("style", {"Normal", "Bold", "Italic", "BoldAndItalic"})));
    }
}

// The atlas, sprite name and type are set before ReadWidget, so the dimensions are applied to a
// sprite that already has its image and drawing type.
void ReadSprite(GameObject& go, const TemplateSettings& s) {
    UISprite& sprite = Added<UISprite>(go);
    if (s.Has("atlas")) sprite.Setatlas(AtlasAt(s, "atlas"));
    if (s.Has("sprite")) sprite.SetspriteName(s.Text("sprite"));
    if (s.Has("spriteType")) {
        // The names follow UIBasicSprite::Type: "Tiled" is at position 2, which is Type::Tiled.
        sprite.Settype(static_cast<UIBasicSprite::Type>(
            s.Choice("spriteType", {"Simple", "Sliced", "Tiled", "Filled", "Advanced"})));
    }
    if (s.Has("fillDirection")) {
        sprite.SetfillDirection(static_cast<UIBasicSprite::FillDirection>(
            s.Choice("fillDirection", {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"})));
    }
    if (s.Has("fillAmount")) sprite.SetfillAmount(Fraction(s, "fillAmount"));
    ReadWidget(sprite, s);
}

// The text is set last, when the font, size, overflow and dimensions that shape it are in place.
void ReadLabel(GameObject& go, const TemplateSettings& s) {
    UILabel& label = Added<UILabel>(go);
    if (s.Has("font")) label.SetbitmapFont(FontAt(s, "font"));
    if (s.Has("fontSize")) label.SetfontSize(Ranged(s, "fontSize", 1, 256));
    if (s.Has("overflow")) {
        label.SetoverflowMethod(static_cast<UILabel::Overflow>(
            s.Choice("overflow", {"ShrinkContent", "ClampContent", "ResizeFreely", "ResizeHeight"})));
    }
    if (s.Has("alignment")) {
        label.Setalignment(static_cast<UILabel::Alignment>(
            s.Choice("alignment", {"Automatic", "Left", "Center", "Right", "Justified"})));
    }
    if (s.Has("effect")) {
        label.SeteffectStyle(
            static_cast<UILabel::Effect>(s.Choice("effect", {"None", "Shadow", "Outline", "Outline8"})));
    }
    if (s.Has("effectColor")) label.SeteffectColor(s.ColorOf("effectColor"));
    if (s.Has("maxLines")) label.SetmaxLineCount(Ranged(s, "maxLines", 0, 1000));
    ReadWidget(label, s);
    if (s.Has("text")) label.Settext(std::string_view(s.Text("text")));
}

// The label and the character limit are assigned before the value, so Setvalue already finds both.
// The template's text is converted because the input takes UTF-16.
void ReadInput(GameObject& go, const TemplateSettings& s) {
    UIInput& input = Added<UIInput>(go);
    if (s.Has("label")) input.label = Ref<UILabel>(Child<UILabel>(go, s, "label"));
    // The upper bound, 1 shifted left by 20, is 1048576 and is itself allowed.
    if (s.Has("characterLimit")) input.characterLimit = Ranged(s, "characterLimit", 0, 1 << 20);
    if (s.Has("value")) input.Setvalue(System::Text::Utf::ToUtf16(s.Text("value")));
}

// Serves UISlider as well, so Added must find a slider when asked for a UIProgressBar. The
// foreground is set before the value, so that Setvalue already has the widget to work on.
void ReadProgressBar(GameObject& go, const TemplateSettings& s) {
    UIProgressBar& bar = Added<UIProgressBar>(go);
    if (s.Has("foreground")) bar.SetforegroundWidget(Child<UIWidget>(go, s, "foreground"));
    if (s.Has("value")) bar.Setvalue(Fraction(s, "value"));
}

void ReadToggle(GameObject& go, const TemplateSettings& s) {
    UIToggle& toggle = Added<UIToggle>(go);
    // The path is relative to the toggle's own object and may name any kind of widget, as Child
    // asks for the base type.
    if (s.Has("activeSprite")) toggle.activeSprite = Ref<UIWidget>(Child<UIWidget>(go, s, "activeSprite"));
    if (s.Has("startsActive")) toggle.startsActive = s.Flag("startsActive");
}

// The atlas and font are shared ones found by resource path, while textLabel is a path to an
// object below the list.
void ReadPopupList(GameObject& go, const TemplateSettings& s) {
    UIPopupList& list = Added<UIPopupList>(go);
    if (s.Has("atlas")) list.atlas = Ref<UIAtlas>(AtlasAt(s, "atlas"));
    if (s.Has("font")) list.bitmapFont = Ref<UIFont>(FontAt(s, "font"));
    if (s.Has("fontSize")) list.fontSize = Ranged(s, "fontSize", 1, 256);
    if (s.Has("backgroundSprite")) list.backgroundSprite = s.Text("backgroundSprite");
    if (s.Has("highlightSprite")) list.highlightSprite = s.Text("highlightSprite");
    if (s.Has("textColor")) list.textColor = s.ColorOf("textColor");
    if (s.Has("backgroundColor")) list.backgroundColor = s.ColorOf("backgroundColor");
    if (s.Has("highlightColor")) list.highlightColor = s.ColorOf("highlightColor");
    if (s.Has("position")) {
        list.position = static_cast<UIPopupList::Position>(s.Choice("position", {"Auto", "Above", "Below"}));
    }
    if (s.Has("animated")) list.isAnimated = s.Flag("animated");
    if (s.Has("items")) {
        // Items are appended in the template's order; an empty array adds none.
        for (const std::string& item : s.Texts("items")) list.AddItem(item);
    }
    if (s.Has("textLabel")) list.textLabel = Ref<UILabel>(Child<UILabel>(go, s, "textLabel"));
}

void ReadPanel(GameObject& go, const TemplateSettings& s) {
    UIPanel& panel = Added<UIPanel>(go);
    if (s.Has("depth")) panel.Setdepth(s.Integer("depth"));
    if (s.Has("clipping")) {
        // The position goes through this table instead of a cast, so the enum's own numbers need
        // not run 0, 1, 2. "SoftClip" is at position 1 and picks the second entry, so the table
        // and the names must change together.
        static constexpr UIDrawCall::Clipping kinds[] = {UIDrawCall::Clipping::None, UIDrawCall::Clipping::SoftClip,
                                                         UIDrawCall::Clipping::ConstrainButDontClip};
        panel.Setclipping(kinds[s.Choice("clipping", {"None", "SoftClip", "ConstrainButDontClip"})]);
    }
    if (s.Has("clipRegion")) {
        // Centre x, y and a size of at least one unit each way.
        const std::vector<int32_t> r = s.Integers("clipRegion", 4);
        // Only the size is checked; the centre may be negative.
        if (r[2] < 1 || r[3] < 1) Refuse(s, "clipRegion", "needs a width and height of 1 or more");
        panel.SetbaseClipRegion(VornicEngine::Vector4(static_cast<float>(r[0]), static_cast<float>(r[1]),
                                                      static_cast<float>(r[2]), static_cast<float>(r[3])));
    }
}

// Movement and drag effect are positions cast to enums, so a new name must be placed where its
// enum value stands.
void ReadScrollView(GameObject& go, const TemplateSettings& s) {
    UIScrollView& view = Added<UIScrollView>(go);
    if (s.Has("movement")) {
        view.movement =
            static_cast<UIScrollView::Movement>(s.Choice("movement", {"Horizontal", "Vertical", "Unrestricted"}));
    }
    if (s.Has("dragEffect")) {
        view.dragEffect =
            static_cast<UIScrollView::DragEffect>(s.Choice("dragEffect", {"None", "Momentum", "MomentumAndSpring"}));
    }
    if (s.Has("restrictWithinPanel")) view.restrictWithinPanel = s.Flag("restrictWithinPanel");
}

}  // namespace

// Both bounds are allowed: for 1..256, 256 passes and 0 is refused with the bounds in the message.
int32_t UITemplateSettings::Ranged(const TemplateSettings& s, std::string_view key, int32_t low, int32_t high) {
    const int32_t v = s.Integer(key);
    if (v < low || v > high) Refuse(s, key, "is outside " + std::to_string(low) + ".." + std::to_string(high));
    return v;
}

// The atlas is the shared one kept by UISharedAssets, not a copy for this template, so a change to
// it shows in all its users. A null result becomes a refusal naming the path.
UIAtlas* UITemplateSettings::AtlasAt(const TemplateSettings& s, std::string_view key) {
    const std::string path = s.Text(key);
    UIAtlas* atlas = UISharedAssets::Atlas(path);
    if (atlas == nullptr) Refuse(s, key, "names no atlas: " + path);
    return atlas;
}

// The strings are the component names under which TemplateSettings finds the readers, so this has
// to run before templates with these components are loaded.
void UITemplateSettings::Register() {
    TemplateSettings::Register("UIAtlas", ReadAtlas);
    TemplateSettings::Register("UIFont", ReadFont);
    TemplateSettings::Register("UISprite", ReadSprite);
    TemplateSettings::Register("UILabel", ReadLabel);
    TemplateSettings::Register("UIInput", ReadInput);
    TemplateSettings::Register("UIProgressBar", ReadProgressBar);
    TemplateSettings::Register("UISlider", ReadProgressBar);  // a slider is a bar with pointer input
    TemplateSettings::Register("UIToggle", ReadToggle);
    TemplateSettings::Register("UIPopupList", ReadPopupList);
    TemplateSettings::Register("UIPanel", ReadPanel);
    TemplateSettings::Register("UIScrollView", ReadScrollView);
}
