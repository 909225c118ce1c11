#pragma once
// UISprite: draws one named sprite of an atlas with the basic sprite's geometry rules. It resolves
// and caches the sprite record, takes its border, padding, minimum and pixel-perfect size from it,
// converts the record's pixel rectangles into texture coordinates, and applies an optional custom
// scale and offset of those texture rectangles (set by scripts to scroll or crop the image).
// Nothing derives from it: the fill and the batching read its sprite, padding, border and material
// through direct calls, and an unsliced simple sprite is written in one straight pass.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/NotCopied.h"
#include "engine/core/ResourceGeneration.h"
#include "engine/core/ResetOnCopy.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UIBasicSprite.h"

class UISprite final : public UIBasicSprite {
    SYSTEM_TYPE(UISprite, UIBasicSprite, "UISprite")
    COMPONENT_COPY(UISprite)
public:
    UISprite();
    ~UISprite() override;

    // The enabled sprites on active objects, in the order they were enabled: a copy that keeps them
    // alive, for a walk that may disable or destroy some (check each before use).
    static std::vector<Ref<UISprite>> ActiveSprites();
    // Whether the sprite is in that list now.
    bool isListedActive() const { return mActiveIndex >= 0; }

    // The record of the atlas's resources below (its mat, tex and sdr are what the getters give),
    // looked up again first when it does not hold.
    const auto& BatchResources() const { return ResourcesHold() ? s_resources : LookUpResources(); }
    // The atlas's sprite material (the end of its replacement chain's), as looked up last for
    // this atlas while no resource changed.
    VornicEngine::Material* material() const override { return BatchResources().mat; }
    // The atlas material's shader, as the base gives it, without the second table look-up.
    VornicEngine::Shader* shader() const override { return BatchResources().sdr; }
    // The atlas material and its texture and shader (the sprite keeps the base getter of the texture).
    void GetBatchResources(VornicEngine::Material*& mat, VornicEngine::Texture*& tex,
                           VornicEngine::Shader*& sdr) const override {
        const auto& r = BatchResources();
        mat = r.mat;
        tex = r.tex;
        sdr = r.sdr;
    }
    UIAtlas* atlas() const { return VornicEngine::IsAlive(mAtlas) ? mAtlas.Get() : nullptr; }
    void Setatlas(UIAtlas* value);
    const std::string& spriteName() const { return mSpriteName; }
    // The name as the scripts see it: none on a new sprite until a name is set or taken from the atlas.
    std::optional<std::string> scriptSpriteName() const {
        if (!mSpriteNamed) return std::nullopt;
        return mSpriteName;
    }
    // A null or empty name empties a set name and leaves a new sprite's none as it is.
    void SetspriteName(const std::string& value);
    bool isValid() { return GetAtlasSprite() != nullptr; }
    bool fillCenter() const { return centerType != AdvancedType::Invisible; }
    void SetfillCenter(bool value);
    bool applyGradient() const { return mApplyGradient; }
    void SetapplyGradient(bool value);
    const VornicEngine::Color& gradientTop() const { return mGradient->top; }
    void SetgradientTop(const VornicEngine::Color& value);
    const VornicEngine::Color& gradientBottom() const { return mGradient->bottom; }
    void SetgradientBottom(const VornicEngine::Color& value);
    VornicEngine::Vector4 border() const override { return BorderOf(const_cast<UISprite*>(this)->GetAtlasSprite()); }
    float pixelSize() override { return atlas() != nullptr ? atlas()->pixelSize() : 1.0f; }
    bool premultipliedAlpha() override { return atlas() != nullptr && atlas()->premultipliedAlpha(); }
    int32_t minWidth() const override;
    int32_t minHeight() const override;
    VornicEngine::Vector4 drawingDimensions() override;
    void MakePixelPerfect() override;

    // A scale and offset of the sprite's texture rectangles, used while isCustomUV is set. Plain
    // settings: setting them marks nothing changed (the next fill uses them).
    bool isCustomUV() const { return mCustomUV->on; }
    void SetisCustomUV(bool value) { mCustomUV.edit().on = value; }
    float customUScale() const { return mCustomUV->uScale; }
    void SetcustomUScale(float value) { mCustomUV.edit().uScale = value; }
    float customVScale() const { return mCustomUV->vScale; }
    void SetcustomVScale(float value) { mCustomUV.edit().vScale = value; }
    float customUOffset() const { return mCustomUV->uOffset; }
    void SetcustomUOffset(float value) { mCustomUV.edit().uOffset = value; }
    float customVOffset() const { return mCustomUV->vOffset; }
    void SetcustomVOffset(float value) { mCustomUV.edit().vOffset = value; }
    // Legacy saved data: false means the centre is not drawn (converted when the widget starts).
    bool mFillCenter = true;

    // The sprite record, resolved by name from the atlas when not cached.
    UISpriteData* GetAtlasSprite() {
        if (mSpriteSet && mSprite) return mSprite.Get();
        return ResolveAtlasSprite();
    }
    void SetAtlasSprite(UISpriteData* sp);

protected:
    void OnInit() override;
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFill(BetterList<VornicEngine::Vector3>& verts, BetterList<VornicEngine::Vector2>& uvs,
                BetterList<VornicEngine::Color>& cols) override;

private:
    // The atlas's material and that material's main texture and shader, as last looked up through
    // `atlas` (by any sprite: the many sprites of one atlas ask in turn, each asking several times
    // a fill) while the resources counted `generation`. They hold while both are the same: every
    // link they are read through (the atlas and its replacements, the material, the texture and
    // the shader, each alive) tells the count when it changes. Beside them, what the fill reads:
    // the atlas its members forward to, and that atlas's material and its main texture. (Sprites
    // live on the main thread: one record serves them all. Zeroed as a static, with a count that
    // none ever has.)
    struct AtlasResources {
        const UIAtlas* atlas;
        uint64_t generation;
        VornicEngine::Material* mat;
        VornicEngine::Texture* tex;
        VornicEngine::Shader* sdr;
        UIAtlas* fillAtlas;
        VornicEngine::Material* fillMat;
        VornicEngine::Texture* fillTex;
        // That texture when it is a 2D texture (what atlases hold), whose size is read without
        // a virtual call; null for any other kind.
        const VornicEngine::Texture2D* fillTex2D;
    };
    static inline AtlasResources s_resources;
    bool ResourcesHold() const {
        return s_resources.atlas == mAtlas.Get() && s_resources.generation == VornicEngine::ResourceGeneration::now();
    }
    // Looks them up again for this sprite's atlas and keeps them.
    [[gnu::cold]] const AtlasResources& LookUpResources() const;
    // The border of that record (the basic sprite's without one).
    static VornicEngine::Vector4 BorderOf(const UISpriteData* sp) {
        if (sp == nullptr) return VornicEngine::Vector4::zero();
        return {static_cast<float>(sp->borderLeft), static_cast<float>(sp->borderBottom),
                static_cast<float>(sp->borderRight), static_cast<float>(sp->borderTop)};
    }
    int32_t SpriteMin(bool horizontal) const;
    // The padding drawingDimensions takes off the widget's rectangle: the record's, scaled for the
    // kind of sprite, an odd frame padded by one pixel (in pixels, as floats), and the scale of a
    // padding pixel to the widget.
    struct Padding {
        float left, bottom, right, top;
        float px, py;
    };
    // drawingDimensions from that padding (none for a tiled sprite or without a record), the
    // border (left, bottom, right, top) as the atlas scales it and the draw region.
    // (Inlined into both callers: the fill of every simple sprite runs it.)
    [[gnu::always_inline]] inline Lanes PaddedDimensions(const Padding* pad, const VornicEngine::Vector4& border) const;
    // drawingDimensions of a simple sprite whose record is the one read (mSpriteSet), from its
    // metrics: the padding with its odd pixel, the frame's reciprocals and the border as the
    // metrics keep them, the border scaled by the atlas's pixel size.
    [[gnu::always_inline]] inline Lanes SimpleDimensions(const UISpriteData::FillMetrics& m, float pixelSize) const;
    // drawingColor as lanes: the colour with the final alpha (times it, premultiplied; a * 1 is a).
    [[gnu::always_inline]] inline Lanes DrawnColour(bool premultiplied) const;
    // OnFill of any sprite: the common one (below) takes it when anything it needs is not at hand.
    [[gnu::noinline]] void FillAny(BetterList<VornicEngine::Vector3>& verts, BetterList<VornicEngine::Vector2>& uvs,
                                   BetterList<VornicEngine::Color>& cols);
    // Calls onPostFill with the vertices from `offset` (apart: most sprites have none).
    [[gnu::noinline]] void PostFill(int32_t offset, BetterList<VornicEngine::Vector3>& verts,
                                    BetterList<VornicEngine::Vector2>& uvs, BetterList<VornicEngine::Color>& cols);
    UISpriteData* ResolveAtlasSprite();
    // Enters and leaves the list of enabled sprites.
    void JoinActive();
    void LeaveActive();

    struct CustomUV {
        bool on = false;
        float uScale = 0, vScale = 0, uOffset = 0, vOffset = 0;
    };
    // Kept apart: few sprites set them.
    RareFields<CustomUV> mCustomUV;
    // What every fill reads first; the name, read only when the record is looked up again, last.
    Ref<UIAtlas> mAtlas;
    VornicEngine::ResetOnCopy<Ref<UISpriteData>> mSprite;
    VornicEngine::ResetOnCopy<bool> mSpriteSet;
    bool mSpriteNamed = false;
    // Where the sprite stands in the list of enabled sprites; -1 when it is not there.
    VornicEngine::ResetOnCopy<int32_t, -1> mActiveIndex;
    std::string mSpriteName;
};
