#pragma once
// HUDText2: short floating labels over the world (overhead messages): each flies off with its
// velocity under its gravity, fades and scales by its curves (real time) for its life time, and
// labels that may not overlap stack upwards, the newest lowest. Labels are pooled. A label's font is
// a toolkit font preloaded under a name (`CreateFeskFont`), or a bitmap font built on the spot
// from an atlas sprite and a bitmap-font description in text form (`ImportFontData`).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/assets/TextAsset.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/text/BMFont.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UILabel.h"

class HUDText2 : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(HUDText2, VornicEngine::MonoBehaviour, "HUDText2")
    COMPONENT_COPY(HUDText2)
public:
    // Called with the label's local position when it disappears.
    using OnEntryDisappear = std::function<void(const VornicEngine::Vector3&)>;

    struct Entry {
        float bornTime = 0.0f;
        VornicEngine::Vector3 offset;
        Ref<UILabel> label;
        std::string fontName;
        int32_t fontSize = 20;
        float liftTime = 0.0f;
        VornicEngine::Vector3 moveSpeed;
        float fGravity = 0.0f;
        bool canOverlapped = true;
        VornicEngine::AnimationCurve alphaCurve{std::vector<VornicEngine::Keyframe>{{0.3f, 1.0f}, {0.8f, 0.0f}}};
        VornicEngine::AnimationCurve scaleCurve{std::vector<VornicEngine::Keyframe>{{0.0f, 1.0f}}};
        OnEntryDisappear cb;
    };

    int32_t counter = 0;

    // A label in a preloaded font (a name missing from the map keeps the label's font).
    void Add(const std::string& text, const std::string& fontName, int32_t fontSize, float lifeTime,
             const VornicEngine::Vector3& velocity, float fGravity, bool canOverlapped);
    // A label in a bitmap font made from the atlas sprite and the description's bytes. Null curves
    // keep the entry's current ones.
    void Add(const std::string& text, UIAtlas* atlas, const std::string& spritrName,
             const VornicEngine::TextAsset* data, int32_t fontSize, float lifeTime,
             const VornicEngine::Vector3& velocity, float fGravity, bool canOverlapped,
             const VornicEngine::AnimationCurve* alphaCurve, const VornicEngine::AnimationCurve* scaleCurve,
             OnEntryDisappear cb);
    bool isVisible() const { return !m_entries.get().empty(); }
    void Clear();

    const std::vector<Entry>& entries() const { return m_entries; }
    size_t spareCount() const { return m_spares.get().size(); }

    // --- Fonts ---
    static std::map<std::string, Ref<UIFont>>& mFontsMap();
    // The asset manager's asynchronous load: `arrived` gets the resource at the path (at once when it
    // is cached, else at a later frame), or none when the load failed. The caller hands it in, as the
    // asset manager sits above this library.
    using AsyncLoad =
        std::function<void(const std::string& path, std::function<void(const Ref<VornicEngine::Object>&)> arrived)>;
    // Loads the saved object at the resource path through `load`; when it arrives, keeps its copy
    // under "FontsRoot" and its toolkit font under the name.
    static void CreateFeskFont(const std::string& fontName, const std::string& path, const AsyncLoad& load);
    // Fills the font from the bitmap-font text format; null bytes leave it empty.
    static void ImportFontData(BMFont& font, const std::string* bytes);
    // The part after the first "=", "" without one; GetInt parses it as a decimal (0 when it does not).
    static std::string GetString(std::string_view s);
    static int32_t GetInt(std::string_view s);

protected:
    void OnDisable() override;
    void Update() override;

private:
    // A preloaded font's arrival: its copy under "FontsRoot", its toolkit font under the name.
    static void KeepLoadedFont(const std::string& fontName, const std::string& path,
                               const Ref<VornicEngine::Object>& asset);
    Entry& Create(const std::string& fontName, int32_t fontSize, float lifeTime, const VornicEngine::Vector3& velocity,
                  float fGravity, bool canOverlapped, const VornicEngine::AnimationCurve* alphaCurve,
                  const VornicEngine::AnimationCurve* scaleCurve);
    Entry& Create(UIAtlas* atlas, const std::string& spritrName, const VornicEngine::TextAsset* data, int32_t fontSize,
                  float lifeTime, const VornicEngine::Vector3& velocity, float fGravity, bool canOverlapped,
                  const VornicEngine::AnimationCurve* alphaCurve, const VornicEngine::AnimationCurve* scaleCurve);
    Entry& TakeEntry(bool& reused);
    void Show(Entry& entry, const std::string& text);
    // Retires an entry: its label hidden, kept for the next text.
    void Delete(size_t index);

    VornicEngine::NotCopied<std::vector<Entry>> m_entries;
    VornicEngine::NotCopied<std::vector<Entry>> m_spares;
};
