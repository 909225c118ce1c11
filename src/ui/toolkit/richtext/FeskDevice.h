#pragma once
// Kestrane::Fesk::FeskDevice: the rich-text device over the UI toolkit. Fonts measure with the text
// printer and draw each run as a label; images draw atlas sprites ("atlasPath:spriteName", or the
// clock "#time"); embedded objects are plain scene objects with an optional collider, click message
// and component. Fonts are cached by all six settings, images by source alone.
//
// Markup is outside input, so it only reaches what the game allows: a component named by a link or
// an embedded object must be a registered kind derived from FeskHtmlComponent (AllowComponentType);
// an embedded object's command must be a handler registered on the object; font faces and atlas
// paths must be relative resource paths (no "..", no absolute path, no backslash), and font faces
// load under "fonts/". Anything else is dropped with a log line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "system/Ref.h"
#include "system/Type.h"
#include "ui/toolkit/richtext/HtDevice.h"

namespace Kestrane::Fesk {

class FeskHtmlComponent;
class FeskObjCacheInfo;

class FeskDevice final : public HtDevice {
    SYSTEM_TYPE(FeskDevice, HtDevice, "Kestrane.Fesk.FeskDevice")
public:
    struct FontInfo {
        std::u16string face;
        int32_t size = 0;
        bool bold = false;
        bool italic = false;
        int32_t spacingX = 0;
        int32_t spacingY = 0;
        // The face "default" is the laying-out label's own default font: labels with different
        // defaults share no font.
        int32_t defaultFontId = 0;
        bool operator==(const FontInfo&) const = default;
    };
    struct FontInfoHash {
        std::size_t operator()(const FontInfo& key) const;
    };

    std::unordered_map<FontInfo, Ref<HtFont>, FontInfoHash> fonts;
    std::unordered_map<std::u16string, Ref<HtImage>> images;

    Ref<HtFont> LoadFont(std::u16string_view face, int32_t size, bool bold, bool italic, int32_t spacingX,
                         int32_t spacingY) override;
    Ref<HtImage> LoadImage(std::u16string_view src, int32_t fps) override;
    // Cached by source alone: a second request with other settings gets the first image.
    Ref<HtImage> LoadImageEx(std::u16string_view src, int32_t fps, bool snap, int32_t width, int32_t height) override;
    Ref<HtGameObject> LoadGameObject(std::u16string_view command, bool hasBoxCollider,
                                     std::u16string_view componentName, std::u16string_view param) override;
    void FillRect(const HtRect& rect, const HtColor& color, System::Object* userData) override;
    void OnRelease() override;

    // --- What markup may reach ---
    // Lets links and embedded objects attach this kind (it must derive from FeskHtmlComponent and be
    // creatable by type); false, with nothing registered, otherwise.
    static bool AllowComponentType(const System::Type& type);
    static void ClearAllowedComponentTypes();
    // The allowed kind with that full or short name; null (and a warning) when none.
    static const System::Type* AllowedComponentType(std::string_view name);
    // A relative resource path: not empty, no "..", no leading "/", no backslash, no drive letter.
    static bool IsSafeResourcePath(std::string_view path);

    // --- Shared by the drawing adapters ---
    // The root transform in `userData`, or null with the error "Can't draw without root." logged.
    static VornicEngine::Transform* RootOf(System::Object* userData);
    // Places `go` under the root, on its layer, at (x, y, z), scale 1.
    static void Place(VornicEngine::GameObject& go, VornicEngine::Transform& root, float x, float y, float z);
    // The "#" parts of a link: the text before the first "#" becomes the link text; a second part
    // names a component kind to add (remembered in the cache info), a third its parameter.
    static void ApplyLinkParts(VornicEngine::GameObject& go, std::string_view href, HtSpan* span,
                               FeskObjCacheInfo* info);
    // Adds the allowed component kind named `name` to `go`, with `param`; null when refused.
    static FeskHtmlComponent* AddNamedComponent(VornicEngine::GameObject& go, std::string_view name,
                                                std::string_view param);
    static VornicEngine::Color ToColor(const HtColor& c);
    // A link's pressed tint: the colour's red, green and blue times LinkPressedFactor, alpha kept.
    static VornicEngine::Color PressedColor(const VornicEngine::Color& c);
    // A click on the object sends LinkFunctionName to the root's object.
    static void SendClicksTo(VornicEngine::GameObject& go, VornicEngine::Transform& root);

private:
    static std::vector<const System::Type*>& Allowed();
};

}  // namespace Kestrane::Fesk
