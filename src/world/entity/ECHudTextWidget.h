#pragma once
// The seam to the UI's floating-text widget, which the overhead text drives: the UI layer installs
// the widgets' maker; the world only adds texts, asks whether any is still showing and clears them.
// Without an installed maker no widget is made and overhead texts are not shown.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/assets/TextAsset.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

class ECHudTextWidget {
public:
    virtual ~ECHudTextWidget() = default;
    // Adds an entry while the widget is enabled: a white label of the font and size, alpha 0 at
    // start, moving with the velocity under the gravity for its lifetime.
    virtual void Add(const std::string& text, const std::string& fontName, int32_t fontSize, float lifeTime,
                     const VornicEngine::Vector3& velocity, float fGravity, bool canOverlapped) = 0;
    // The sprite-and-curve form: a label in a bitmap font made from the atlas (the UI's atlas
    // object) sprite and the font description, with its own curves (null keeps the defaults) and
    // a callback given the label's position when it disappears.
    virtual void Add(const std::string& text, System::Object* atlas, const std::string& spritrName,
                     const VornicEngine::TextAsset* data, int32_t fontSize, float lifeTime,
                     const VornicEngine::Vector3& velocity, float fGravity, bool canOverlapped,
                     const VornicEngine::AnimationCurve* alphaCurve, const VornicEngine::AnimationCurve* scaleCurve,
                     std::function<void(const VornicEngine::Vector3&)> cb) = 0;
    // True while the widget has entries.
    virtual bool isVisible() const = 0;
    // Moves every entry to the spare list and hides its label.
    virtual void Clear() = 0;
};

class ECHudTextWidgets {
public:
    virtual ~ECHudTextWidgets() = default;
    // Adds a widget to `go` and returns it.
    virtual ECHudTextWidget* AddTo(VornicEngine::GameObject& go) const = 0;
    // The widget on `go`, or null.
    virtual ECHudTextWidget* On(VornicEngine::GameObject& go) const = 0;

    // The installed maker, or null.
    static const ECHudTextWidgets* Current() { return s_current; }
    // Not owned; null removes it.
    static void Install(const ECHudTextWidgets* widgets) { s_current = widgets; }

private:
    static inline const ECHudTextWidgets* s_current = nullptr;
};
