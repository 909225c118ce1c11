#pragma once
// UILocalize: shows the localised text of `key` on the widget of its object and keeps it current:
// at start, whenever it is enabled again, and on every "OnLocalize" broadcast. An empty key takes
// the label's design-time text. On a label the text becomes the label's text; on a sprite it
// becomes the sprite name (and the normal sprite of a button that tints that sprite).

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class UILocalize : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UILocalize, VornicEngine::MonoBehaviour, "UILocalize")
    COMPONENT_COPY(UILocalize)
public:
    UILocalize();

    std::string key;

    // Shows the text on the object's widget; an empty text does nothing.
    void Setvalue(const std::string& value);
    void OnLocalize();

protected:
    void OnEnable() override;
    void Start() override;

private:
    VornicEngine::NotCopied<bool> mStarted = false;
};
