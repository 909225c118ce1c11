#pragma once
// UISharedAssets: the atlases and fonts that widgets name by resource path ("Kestrane/white",
// "fonts/demo"), each template loaded once and kept under one hidden object that outlives scene
// loads, so every sprite, label and rich-text run naming a path shares one atlas or font. A path
// with no template, or one without an atlas (font), gives null with one warning, and null from then on; a template that
// names itself while loading (an atlas whose own settings load it) is refused.
//
// The dynamic fonts that templates name are shared the same way: every copy of a template (and every
// template) naming the same families at the same size gets one engine font, as copies of a template
// share the assets it names, so the font files are opened and the glyphs rendered and kept once,
// however often the template is loaded (Resources::Load makes a new copy each time). Main thread.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"

class UIAtlas;
class UIFont;

class UISharedAssets {
public:
    static UIAtlas* Atlas(std::string_view path);
    static UIFont* Font(std::string_view path);
    // The one dynamic font over `families` at `size`, made on first use
    // (VornicEngine::Font::CreateDynamicFontFromOSFont) and kept until Clear or until it is
    // destroyed; null, and nothing kept, when none of the families is installed.
    static VornicEngine::Font* DynamicFont(const std::vector<std::string>& families, int32_t size);
    // Forgets what was loaded and destroys the objects, and lets the shared dynamic fonts go (tests;
    // a scene load keeps them).
    static void Clear();

private:
    static VornicEngine::GameObject* Load(std::string_view path);
    template <class T>
    static T* Find(std::string_view path, const char* kind);
};
