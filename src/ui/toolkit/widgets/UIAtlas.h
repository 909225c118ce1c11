#pragma once
// UIAtlas: one texture holding many sprites: the material that draws it (whose "_MainTex" is the
// atlas texture), the sprite records with a name index, a pixel size, and an optional replacement
// atlas to which every member forwards. Changing an atlas makes the sprites that use a related atlas
// look their sprite up again (unless the atlas is marked `alone`). The legacy sprite list is
// converted into records on first use.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/ResourceGeneration.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "system/Ref.h"
#include "ui/toolkit/core/BetterList.h"
#include "ui/toolkit/widgets/UISpriteData.h"

class UIAtlas : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIAtlas, VornicEngine::MonoBehaviour, "UIAtlas")
    COMPONENT_COPY(UIAtlas)
public:
    enum class Coordinates : int32_t { Pixels = 0, TexCoords = 1 };

    // The legacy sprite record.
    struct Sprite {
        std::string name = "Vornic Bug";
        VornicEngine::Rect outer{0, 0, 1, 1};
        VornicEngine::Rect inner{0, 0, 1, 1};
        bool rotated = false;
        float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
        bool hasPadding() const {
            return paddingLeft != 0 || paddingRight != 0 || paddingTop != 0 || paddingBottom != 0;
        }
    };

    std::vector<Sprite> sprites;
    Coordinates mCoordinates = Coordinates::Pixels;
    bool alone = false;

    // The accessors every sprite fill reads are defined here, so they inline into the fill.
    VornicEngine::Material* spriteMaterial() {
        UIAtlas* a = Last();
        return VornicEngine::IsAlive(a->mMaterial) ? a->mMaterial.Get() : nullptr;
    }
    void SetspriteMaterial(VornicEngine::Material* value);
    VornicEngine::Material* internalMaterial() const { return mMaterial.Get(); }
    void SetinternalMaterial(VornicEngine::Material* value);
    // Stores the atlas's own material and then the image path, which may be none (a script's nil).
    void SetExternalMaterial(VornicEngine::Material* mat, std::optional<std::string> materialImagePath);
    // The stored image path while the atlas has a material of its own, else the empty text; none only
    // when none was stored.
    std::optional<std::string> externalMaterialImagePath() const;
    bool premultipliedAlpha() {
        UIAtlas* a = Last();
        if (a->mPMA == -1) a->mPMA = a->FindPremultipliedAlpha() ? 1 : 0;
        return a->mPMA == 1;
    }
    // premultipliedAlpha of this atlas itself (not the end of its chain) as last worked out: 1 or
    // 0, or -1 while it is not (then only premultipliedAlpha tells).
    int32_t heldPremultipliedAlpha() const { return mPMA; }
    std::vector<Ref<UISpriteData>>& spriteList();
    void SetspriteList(std::vector<Ref<UISpriteData>> value);
    // The sprite material's main texture when it is a 2D texture (sprites are cut from one); null
    // without one or for another kind of texture.
    VornicEngine::Texture2D* texture();
    float pixelSize() { return Last()->mPixelSize; }
    // Clamped to 0.25 .. 4; a value that is no number is refused (the size stays).
    void SetpixelSize(float value);
    UIAtlas* replacement() const { return VornicEngine::IsAlive(mReplacement) ? mReplacement.Get() : nullptr; }
    void Setreplacement(UIAtlas* value);
    // The atlas every member forwards to (the end of the replacement chain): a reader of several
    // members asks it, so the chain is walked once.
    UIAtlas* resolved() { return Last(); }

    UISpriteData* GetSprite(const std::string& name);
    // The name itself when a sprite of that name exists, else a random name starting with it
    // (ordinal), else empty.
    std::string GetRandomSprite(const std::string& startsWith);
    void MarkSpriteListAsChanged();
    // By name, ordinal order, stable.
    void SortAlphabetically();
    BetterList<std::string> GetListOfSprites();
    BetterList<std::string> GetListOfSprites(const std::string& match);
    bool References(const UIAtlas* atlas) const;
    static bool CheckIfRelated(const UIAtlas* a, const UIAtlas* b);
    void MarkAsChanged();
    bool Upgrade();

protected:
    void OnDestroy() override {
        mReplacement = Ref<UIAtlas>();
        VornicEngine::ResourceGeneration::Bump();
    }

private:
    // The end of the replacement chain (at most 64 steps).
    UIAtlas* Last() {
        UIAtlas* a = this;
        for (int guard = 0; a->replacement() != nullptr && guard < 64; ++guard) a = a->replacement();
        return a;
    }
    // Whether the sprite material's shader is a premultiplied-alpha one.
    bool FindPremultipliedAlpha();

    Ref<VornicEngine::Material> mMaterial;
    std::vector<Ref<UISpriteData>> mSprites;
    float mPixelSize = 1.0f;
    Ref<UIAtlas> mReplacement;
    int32_t mPMA = -1;
    std::unordered_map<std::string, int32_t> mSpriteIndices;
    std::optional<std::string> mExternalMaterialImagePath = std::string();
};
