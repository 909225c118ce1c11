#pragma once
// HUDNumber: floating combat and reward numbers (experience, money, damage, healing, critical
// hits), each a row of sprites of one atlas, one sprite a character, named by the kind's prefix.
// A number holds still for its stay, then rises, fades and grows by three curves (real time), and
// live numbers stack upwards. Entries and their sprite widgets are pooled and reused.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"

class HUDNumber : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(HUDNumber, VornicEngine::MonoBehaviour, "HUDNumber")
    COMPONENT_COPY(HUDNumber)
public:
    struct Entry {
        float time = 0.0f;  // real time when the number was shown
        float stay = 0.0f;  // seconds it holds still before it moves
        float offset = 0.0f;
        std::vector<Ref<UISprite>> contents;
        float movementStart() const { return time + stay; }
    };

    float scale = 1.0f;
    Ref<UIAtlas> atlas;
    // Flat tangents at every key.
    VornicEngine::AnimationCurve offsetCurve{std::vector<VornicEngine::Keyframe>{{0.0f, 0.0f}, {3.0f, 40.0f}}};
    VornicEngine::AnimationCurve alphaCurve{std::vector<VornicEngine::Keyframe>{{1.0f, 1.0f}, {3.0f, 0.0f}}};
    VornicEngine::AnimationCurve scaleCurve{std::vector<VornicEngine::Keyframe>{{0.0f, 0.0f}, {0.25f, 1.0f}}};
    int32_t counter = 0;

    // Shows a number: "Exp", "Money", "-HP", "+HP", "damage" or "crit" and its characters. Nothing
    // while disabled; other text logs "Content formate is wrong".
    void Add(const std::string& content, float stayDuration);
    // The message "Add" (SendMessage from scene objects and scripts, which reach this component by
    // no binding of its own): its argument is the text, shown without a stay. Anything but a text
    // is refused with a warning.
    void OnAddMessage(System::Object* content);
    bool isVisible() const { return !mList.get().empty(); }
    // An entry with exactly `spriteCount` active sprites, from the pool or new, appended live.
    Entry* Create(int32_t spriteCount);
    void Delete(Entry* entry);
    void Clear();
    static int32_t Comparison(const Entry& a, const Entry& b);

    const std::vector<Entry*>& live() const { return mList.get(); }
    size_t pooledCount() const { return mUnused.get().size(); }

    HUDNumber();
    ~HUDNumber() override;

protected:
    void OnDisable() override;
    void Update() override;

private:
    Ref<UISprite> MakeSprite();

    // Entries are held by pointer so that a caller's Entry* stays valid while the lists move.
    VornicEngine::NotCopied<std::vector<Entry*>> mList;
    VornicEngine::NotCopied<std::vector<Entry*>> mUnused;
};
