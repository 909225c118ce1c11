#pragma once
// UITexture: draws a whole texture, or the part of it chosen by `uvRect`, with the basic sprite's
// geometry rules. Its image comes from its texture, else its material's main texture, else a raw
// bytes asset holding an encoded PNG or JPEG file (`BytesTex`), decoded on first use into a texture
// the widget owns. The decode is checked (the engine refuses corrupt files and oversized images);
// a failed decode leaves the widget without a texture, so nothing is drawn.

#include "engine/render/Material.h"
#include "engine/core/NotCopied.h"
#include "engine/render/Shader.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "ui/toolkit/widgets/UIBasicSprite.h"

class UITexture : public UIBasicSprite {
    SYSTEM_TYPE(UITexture, UIBasicSprite, "UITexture")
    COMPONENT_COPY(UITexture)
public:
    VornicEngine::Texture* mainTexture() const override;
    void SetmainTexture(VornicEngine::Texture* value) override;
    VornicEngine::Material* material() const override { return mMat.Get(); }
    void Setmaterial(VornicEngine::Material* value) override;
    VornicEngine::Shader* shader() const override;
    void Setshader(VornicEngine::Shader* value) override;
    bool premultipliedAlpha() override;
    VornicEngine::Vector4 border() const override { return mBorder; }
    void Setborder(const VornicEngine::Vector4& value) override;
    bool fixedAspect() const { return mFixedAspect; }
    void SetfixedAspect(bool value);
    const VornicEngine::Rect& uvRect() const { return mRect; }
    void SetuvRect(const VornicEngine::Rect& value);
    VornicEngine::TextAsset* BytesTex() const { return mBytesTex.Get(); }
    void SetBytesTex(VornicEngine::TextAsset* value);
    VornicEngine::Vector4 drawingDimensions() override;
    void MakePixelPerfect() override;

protected:
    void OnUpdate() override;
    // Its Update reads, every frame, what no change tells of: it stays in the per-frame passes.
    bool KeepsUpdating() override { return true; }
    void OnDestroy() override;
    void OnFill(BetterList<VornicEngine::Vector3>& verts, BetterList<VornicEngine::Vector2>& uvs,
                BetterList<VornicEngine::Color>& cols) override;

private:
    void DropAssetTexture(bool now);

    VornicEngine::Rect mRect{0, 0, 1, 1};
    Ref<VornicEngine::Texture> mTexture;
    Ref<VornicEngine::Material> mMat;
    mutable Ref<VornicEngine::Shader> mShader;
    VornicEngine::Vector4 mBorder;
    Ref<VornicEngine::TextAsset> mBytesTex;
    bool mFixedAspect = false;
    int32_t mPMA = -1;
    // The decoded texture belongs to this widget: a copy decodes its own.
    mutable VornicEngine::NotCopied<Ref<VornicEngine::Texture2D>> mAssetTexture;
    // The bytes asset did not decode: not tried again until another asset is set.
    mutable bool mBytesFailed = false;
};
