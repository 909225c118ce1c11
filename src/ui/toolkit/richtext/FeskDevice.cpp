/*
 * Builds what the layout engine asks for out of toolkit objects. Fonts and images are made on
 * first request and kept in the device's two maps, while embedded objects are made anew per call
 * and filled rects become plain sprites. The static helpers serve the drawing adapters as well: a
 * draw first gets its root from RootOf, then puts its object under it with Place, and link text
 * goes through ApplyLinkParts. Components named by markup are looked up in one list shared by the
 * whole program, so a kind must be registered before the markup that names it is drawn.
 */
#include "ui/toolkit/richtext/FeskDevice.h"

#include <algorithm>
#include <cmath>

#include "ui/toolkit/templates/UISharedAssets.h"
#include "ui/toolkit/controls/UIButtonMessage.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/richtext/FeskFont.h"
#include "ui/toolkit/richtext/FeskGameObject.h"
#include "ui/toolkit/richtext/FeskHTML.h"
#include "ui/toolkit/richtext/FeskHtmlComponent.h"
#include "ui/toolkit/richtext/FeskImage.h"
#include "ui/toolkit/richtext/FeskLinkText.h"
#include "ui/toolkit/richtext/FeskObjCacheInfo.h"
#include "ui/toolkit/richtext/HtEngine.h"
#include "ui/toolkit/widgets/UISprite.h"

SYSTEM_TYPE_CREATABLE(Kestrane::Fesk::FeskHtmlComponent);
SYSTEM_TYPE_CREATABLE(Kestrane::Fesk::FeskLinkText);
SYSTEM_TYPE_CREATABLE(Kestrane::Fesk::FeskObjCacheInfo);

namespace Kestrane::Fesk {

using System::Text::Utf;
using VornicEngine::GameObject;

namespace {

// An image that draws nothing, for a missing source.
class EmptyImage final : public HtImage {
public:
    int32_t Width() override { return 0; }
    int32_t Height() override { return 0; }
    void Draw(std::u16string_view, const HtRect&, const HtColor&, HtmlLink*, System::Object*) override {}
};

}  // namespace

std::size_t FeskDevice::FontInfoHash::operator()(const FontInfo& key) const {
    // Mixes in the same seven fields that operator== compares, so equal keys hash alike; a field
    // added to FontInfo belongs here too. The sums are unsigned because they are meant to wrap,
    // and a negative spacing converts cleanly: -1 becomes 4294967295.
    uint32_t h = static_cast<uint32_t>(std::hash<std::u16string>()(key.face));
    h = h * 31u + static_cast<uint32_t>(key.size);
    h = h * 31u + (key.bold ? 1u : 0u);
    h = h * 31u + (key.italic ? 1u : 0u);
    h = h * 31u + static_cast<uint32_t>(key.spacingX);
    h = h * 31u + static_cast<uint32_t>(key.spacingY);
    h = h * 31u + static_cast<uint32_t>(key.defaultFontId);
    return h;
}

Ref<HtFont> FeskDevice::LoadFont(std::u16string_view face, int32_t size, bool bold, bool italic, int32_t spacingX,
                                 int32_t spacingY) {
    // A layout is starting or changing fonts: the printer is set up afresh at the next measurement.
    FeskFont::ForgetPrinter();
    // The key holds the values as asked, while FeskFont clamps its own copy. Sizes 300 and 400
    // therefore make two entries, both printing at 256.
    FontInfo key{std::u16string(face), size, bold, italic, spacingX, spacingY};
    // The same test as in the FeskFont constructor, and the two must agree. With no live default
    // font the id stays 0 and "default" is loaded as an ordinary face.
    if (face == u"default" && VornicEngine::IsAlive(FeskHTML::currentDefaultFont))
        key.defaultFontId = FeskHTML::currentDefaultFont->GetInstanceID();
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    Ref<HtFont> font = MakeRef<FeskFont>(key.face, size, bold, italic, spacingX, spacingY);
    // The key is moved only after the font has taken its copy of the face. A font whose asset
    // failed to load is kept as well, so the load is not tried again for the same key.
    fonts.emplace(std::move(key), font);
    return font;
}

Ref<HtImage> FeskDevice::LoadImage(std::u16string_view src, int32_t fps) {
    // LoadImageEx uses this same map. A source first loaded here keeps its frame rate and default
    // settings even when the other loader later asks for a snap or a size.
    auto it = images.find(std::u16string(src));
    if (it != images.end()) return it->second;
    Ref<HtImage> image = MakeRef<FeskImage>(src, fps);
    images.emplace(std::u16string(src), image);
    return image;
}

Ref<HtImage> FeskDevice::LoadImageEx(std::u16string_view src, int32_t fps, bool snap, int32_t width, int32_t height) {
    if (src.empty()) {
        // One empty image serves all missing sources and stays out of the map. It is held through
        // a pointer that is not deleted, so no destructor runs for it at exit.
        static Ref<HtImage>* s_empty = new Ref<HtImage>(MakeRef<EmptyImage>());
        return *s_empty;
    }
    auto it = images.find(std::u16string(src));
    if (it != images.end()) return it->second;
    Ref<HtImage> image = MakeRef<FeskImage>(src, fps, snap, width, height);
    images.emplace(std::u16string(src), image);
    return image;
}

Ref<HtGameObject> FeskDevice::LoadGameObject(std::u16string_view command, bool hasBoxCollider,
                                             std::u16string_view componentName, std::u16string_view param) {
    return MakeRef<FeskGameObject>(Utf::ToUtf8(command), hasBoxCollider, Utf::ToUtf8(componentName),
                                   Utf::ToUtf8(param));
}

void FeskDevice::FillRect(const HtRect& rect, const HtColor& color, System::Object* userData) {
    VornicEngine::Transform* root = RootOf(userData);
    if (root == nullptr) return;
    auto go = MakeRef<GameObject>("fill");
    // Layout y grows downwards and scene y upwards, and the sprite is placed by its centre. A rect
    // at (10, 20), 100 wide and 4 high, lands at x = 10 + 50 = 60 and y = -20 - 2 = -22.
    Place(*go, *root, static_cast<float>(rect.X + rect.Width / 2), static_cast<float>(-rect.Y - rect.Height / 2), 0.0f);
    // Must follow Place, which resets the scale to 1. Halving y shrinks the bar about its centre,
    // so a rect 4 high shows 2 high.
    go->transform()->SetlocalScale({1.0f, 0.5f, 1.0f});
    auto* sprite = go->AddComponent<UISprite>();
    sprite->Setpivot(UIWidgetPivot::Center);
    sprite->Setatlas(UISharedAssets::Atlas("Kestrane/white"));
    sprite->SetspriteName("white");
    sprite->Settype(UIBasicSprite::Type::Sliced);
    sprite->Setcolor(ToColor(color));
    sprite->SetDimensions(rect.Width == 0 ? 1 : rect.Width, rect.Height == 0 ? 1 : rect.Height);
    sprite->Setdepth(FeskHTML::currentDepth);
}

void FeskDevice::OnRelease() {
    // Releasing a font does nothing; the caches stay with the device.
}

std::vector<const System::Type*>& FeskDevice::Allowed() {
    // Created on first use, so a kind may be registered from another file's static initialiser
    // whatever the order of start-up.
    static std::vector<const System::Type*>* s_allowed = new std::vector<const System::Type*>();
    return *s_allowed;
}

bool FeskDevice::AllowComponentType(const System::Type& type) {
    // AddNamedComponent casts new instances without a check, relying on this test of the base
    // type. The list keeps the type's address, so the type must outlive its entry. Allowing a kind
    // twice returns true and adds nothing.
    if (!type.IsSubclassOrSame(FeskHtmlComponent::StaticType()) || !type.CanCreate()) return false;
    if (std::find(Allowed().begin(), Allowed().end(), &type) == Allowed().end()) Allowed().push_back(&type);
    return true;
}

void FeskDevice::ClearAllowedComponentTypes() { Allowed().clear(); }

const System::Type* FeskDevice::AllowedComponentType(std::string_view name) {
    for (const System::Type* type : Allowed()) {
        // The first registered match wins, so of two kinds with the same short name the later one
        // is reached by its full or dotted name.
        if (type->FullName() == name || type->Name() == name || type->DottedName() == name) return type;
    }
    HtEngine::Log(HtLogLevel::Warning, "html component type is not allowed: {0}", std::string(name));
    return nullptr;
}

bool FeskDevice::IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    size_t start = 0;
    while (start <= path.size()) {
        // Without the min, a path with no further slash would give npos, and npos + 1 wraps to 0
        // and restarts the loop for ever. Whole segments are compared: "a/../b" and "a/.." are
        // refused, "a..b" passes.
        const size_t slash = std::min(path.find('/', start), path.size());
        if (path.substr(start, slash - start) == "..") return false;
        start = slash + 1;
    }
    return true;
}

VornicEngine::Transform* FeskDevice::RootOf(System::Object* userData) {
    auto* root = System::As<VornicEngine::Transform>(userData);
    // Callers return on null before making their object, so a destroyed root leaves no stray
    // object behind.
    if (root == nullptr || !VornicEngine::IsAlive(root)) {
        HtEngine::Log(HtLogLevel::Error, "Can't draw without root.");
        return nullptr;
    }
    return root;
}

void FeskDevice::Place(GameObject& go, VornicEngine::Transform& root, float x, float y, float z) {
    // Layer, parent, position and scale are all written, because an object from the cache still
    // has those of its last use. A caller wanting another scale sets it afterwards.
    go.Setlayer(root.gameObject()->layer());
    go.transform()->SetParent(&root, false);
    go.transform()->SetlocalPosition({x, y, z});
    go.transform()->SetlocalScale({1.0f, 1.0f, 1.0f});
}

FeskHtmlComponent* FeskDevice::AddNamedComponent(GameObject& go, std::string_view name, std::string_view param) {
    const System::Type* type = AllowedComponentType(name);
    if (type == nullptr) return nullptr;
    // Allowed kinds derive from FeskHtmlComponent, so the new object is a component.
    Ref<VornicEngine::Component> component(static_cast<VornicEngine::Component*>(type->CreateInstance()));
    if (!component) return nullptr;
    go.AddComponentRef(component);
    auto* html = System::As<FeskHtmlComponent>(component.Get());
    // The parameter is handed over after the component is attached. The returned pointer carries
    // no ownership.
    if (html != nullptr) html->Setparam(std::string(param));
    return html;
}

void FeskDevice::ApplyLinkParts(GameObject& go, std::string_view href, HtSpan* span, FeskObjCacheInfo* info) {
    // For "buy#Tip#a#b" the link text is "buy", the kind is "Tip" and the parameter is "a#b",
    // since later "#" signs stay in the parameter. With no "#" the whole href is the link text;
    // with "buy##x" the kind is empty and the parameter is ignored.
    const size_t first = href.find('#');
    auto* linkText = go.GetComponent<FeskLinkText>();
    if (linkText == nullptr) linkText = go.AddComponent<FeskLinkText>();
    linkText->linkText = std::string(href.substr(0, first));
    linkText->span = Ref<HtSpan>(span);
    if (first == std::string_view::npos) return;
    const std::string_view rest = href.substr(first + 1);
    const size_t second = rest.find('#');
    const std::string_view typeName = rest.substr(0, second);
    const std::string_view param = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);
    if (typeName.empty()) return;
    FeskHtmlComponent* added = AddNamedComponent(go, typeName, param);
    // Remembered so that the component can be dropped when the object goes back to the cache and
    // is not carried into another link.
    if (added != nullptr && info != nullptr) info->mExtraComp = Ref<VornicEngine::Component>(added);
}

VornicEngine::Color FeskDevice::PressedColor(const VornicEngine::Color& c) {
    // A factor that is NaN or infinite counts as 1, leaving the pressed tint equal to the colour.
    // With 0.5, a red of 0.8 becomes 0.4.
    const float factor = std::isfinite(HtEngine::LinkPressedFactor) ? HtEngine::LinkPressedFactor : 1.0f;
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

void FeskDevice::SendClicksTo(GameObject& go, VornicEngine::Transform& root) {
    auto* message = go.GetComponent<UIButtonMessage>();
    // A component already on the object is taken over and aimed at the present root, so a reused
    // label does not keep the target of its last one.
    if (message == nullptr) message = go.AddComponent<UIButtonMessage>();
    message->target = Ref<GameObject>(root.gameObject());
    message->functionName = HtEngine::LinkFunctionName;
}

VornicEngine::Color FeskDevice::ToColor(const HtColor& c) {
    return {c.R / 255.0f, c.G / 255.0f, c.B / 255.0f, c.A / 255.0f};
}

}  // namespace Kestrane::Fesk
