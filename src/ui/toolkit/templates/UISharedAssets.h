#pragma once
// UISharedAssets: the atlases and fonts that widgets name by resource path ("Kestrane/white",
// "fonts/demo"), each template loaded once and kept under one hidden object that outlives scene
// loads, so every sprite, label and rich-text run naming a path shares one atlas or font. A path
// with no template, or one without an atlas (font), gives null with one warning, and null from then on; a template that
// names itself while loading (an atlas whose own settings load it) is refused. Main thread.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

class UIAtlas;
class UIFont;

class UISharedAssets {
public:
    static UIAtlas* Atlas(std::string_view path);
    static UIFont* Font(std::string_view path);
    // Forgets what was loaded and destroys the objects (tests; a scene load keeps them).
    static void Clear();

private:
    static VornicEngine::GameObject* Load(std::string_view path);
    template <class T>
    static T* Find(std::string_view path, const char* kind);
};
