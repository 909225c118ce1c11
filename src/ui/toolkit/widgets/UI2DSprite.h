#pragma once
// UI2DSprite: draws an engine sprite (a trimmed region of a texture) with the basic sprite's
// geometry rules, with its own material or shader, a border in texture pixels, a fixed-aspect mode
// and a pixel size. `nextSprite` switches the sprite at the next update (the sprite animation
// writes it).

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "system/Ref.h"
#include "ui/toolkit/widgets/UIBasicSprite.h"

class UI2DSprite : public UIBasicSprite {
    SYSTEM_TYPE(UI2DSprite, UIBasicSprite, "UI2DSprite")
    COMPONENT_COPY(UI2DSprite)
public:
    Ref<VornicEngine::Sprite> nextSprite;

    VornicEngine::Sprite* sprite2D() const { return VornicEngine::IsAlive(mSprite) ? mSprite.Get() : nullptr; }
    void Setsprite2D(VornicEngine::Sprite* value);
    VornicEngine::Texture* mainTexture() const override;
    VornicEngine::Material* material() const override { return mMat.Get(); }
    void Setmaterial(VornicEngine::Material* value) override;
    VornicEngine::Shader* shader() const override;
    void Setshader(VornicEngine::Shader* value) override;
    bool premultipliedAlpha() override;
    float pixelSize() override { return mPixelSize; }
    VornicEngine::Vector4 border() const override { return mBorder; }
    void Setborder(const VornicEngine::Vector4& value) override;
    bool fixedAspect() const { return mFixedAspect; }
    void SetfixedAspect(bool value);
    VornicEngine::Vector4 drawingDimensions() override;
    void MakePixelPerfect() override;

protected:
    void OnUpdate() override;
    // Its Update reads, every frame, what no change tells of: it stays in the per-frame passes.
    bool KeepsUpdating() override { return true; }
    void OnFill(BetterList<VornicEngine::Vector3>& verts, BetterList<VornicEngine::Vector2>& uvs,
                BetterList<VornicEngine::Color>& cols) override;

private:
    // The sprite's frame: its full size and the trim on each side, in whole pixels.
    ImageFrame Frame() const;

    Ref<VornicEngine::Sprite> mSprite;
    Ref<VornicEngine::Material> mMat;
    mutable Ref<VornicEngine::Shader> mShader;
    VornicEngine::Vector4 mBorder;
    bool mFixedAspect = false;
    float mPixelSize = 1.0f;
    int32_t mPMA = -1;
};
