#pragma once
// UITemplateSettings: the settings resource templates may give the toolkit's components
// (TemplateSettings readers), registered once at start-up:
//   UIAtlas      "shader" (a registered shader's name), "texture" (a texture's resource path), "sprites"
//                [{"name", "rect": [x, y, w, h] inside the texture, "border"/"padding": [l, b, r, t]}],
//                "pixelSize"
//   UIFont       "dynamicFont" (font family names, the first installed one each character has),
//                "size" (1..512), "style" (Normal, Bold, Italic, BoldAndItalic)
//   UISprite     "atlas" (an atlas template's resource path), "sprite", "spriteType" (Simple, Sliced,
//                Tiled, Filled, Advanced), "fillDirection" (Horizontal, Vertical, Radial90, Radial180,
//                Radial360), "fillAmount" (0..1), and the widget's settings
//   UILabel      "font" (a font template's resource path), "fontSize" (1..256), "text", "overflow"
//                (ShrinkContent, ClampContent, ResizeFreely, ResizeHeight), "alignment" (Automatic,
//                Left, Center, Right, Justified), "effect" (None, Shadow, Outline, Outline8),
//                "effectColor", "maxLines", and the widget's settings
//   widget       "width", "height" (1..16384), "depth", "color", "pivot" (TopLeft ... BottomRight)
//   UIInput      "label" (the path of a child label), "characterLimit" (0 or more), "value"
//   UIProgressBar "foreground" (the path of a child widget), "value" (0..1)
//   UIToggle     "activeSprite" (the path of a child widget), "startsActive"
//   UIPopupList  "atlas", "font", "fontSize", "backgroundSprite", "highlightSprite", "textColor",
//                "backgroundColor", "highlightColor", "position" (Auto, Above, Below), "animated",
//                "items" (texts), "textLabel" (the path of a child label)
//   UIPanel      "depth", "clipping" (None, SoftClip, ConstrainButDontClip), "clipRegion" [centre x,
//                centre y, width, height] (sizes 1 or more)
//   UIScrollView "movement" (Horizontal, Vertical, Unrestricted), "dragEffect" (None, Momentum,
//                MomentumAndSpring), "restrictWithinPanel"
// Atlases and fonts are shared by path (UISharedAssets). A name that leads nowhere (a shader not
// registered, a missing texture, atlas, font or child) fails the template with the setting named.

#include <cstdint>
#include <string_view>

#include "engine/assets/TemplateSettings.h"

class UIAtlas;

class UITemplateSettings {
public:
    static void Register();

    // For the readers of components above the toolkit: a whole number within low..high, and the
    // shared atlas a resource path names; anything else fails the template with the setting named.
    static int32_t Ranged(const VornicEngine::TemplateSettings& s, std::string_view key, int32_t low, int32_t high);
    static UIAtlas* AtlasAt(const VornicEngine::TemplateSettings& s, std::string_view key);
};
