#pragma once
// HUDText2: the floating-text widget that overhead texts use. Each entry is a label of its own
// (white, alpha 0 at start) that rises with its velocity under its gravity for its lifetime, then
// goes to the list of spare entries for the next text. What the entries look like while they live
// (fading, scaling, the sprite-and-curve form) belongs to the HUD's own text wave; here the widget
// holds, moves and retires them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/NotCopied.h"
#include "engine/Vector3.h"
#include "system/Ref.h"
#include "ui/toolkit/text/UILabel.h"

class HUDText2 : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(HUDText2, VornicEngine::MonoBehaviour, "HUDText2")
    COMPONENT_COPY(HUDText2)
public:
    struct Entry {
        Ref<UILabel> label;
        std::string fontName;
        VornicEngine::Vector3 velocity;
        float gravity = 0.0f;
        float lifeTime = 0.0f;
        float time = 0.0f;
        bool canOverlapped = false;
    };

    // Adds an entry while the widget is enabled (its object may be hidden: the overhead text shows it).
    void Add(const std::string& text, const std::string& fontName, int32_t fontSize, float lifeTime,
             const VornicEngine::Vector3& velocity, float fGravity, bool canOverlapped);
    // True while the widget has entries.
    bool isVisible() const { return !m_entries.get().empty(); }
    // Moves every entry to the spare list and hides its label.
    void Clear();

    const std::vector<Entry>& entries() const { return m_entries; }
    size_t spareCount() const { return m_spares.get().size(); }

protected:
    void Update() override;

private:
    // Retires an entry: its label hidden, kept for the next text.
    void Retire(Entry& entry);

    VornicEngine::NotCopied<std::vector<Entry>> m_entries;
    VornicEngine::NotCopied<std::vector<Entry>> m_spares;
};
