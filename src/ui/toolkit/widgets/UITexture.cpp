/*
 * Picks the image a widget draws and hands it, with its uv rectangle and border, to the basic
 * sprite's shared fill. A new texture or shader is passed straight to the draw call when this
 * widget is alone in it and has no material; otherwise the widget leaves its panel and is marked
 * changed. Decoding a bytes asset is put off until the image is first asked for, and the result is
 * kept until the asset is replaced or the widget destroyed.
 */
#include "ui/toolkit/widgets/UITexture.h"

#include <algorithm>
#include <span>

#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIDrawCall.h"

SYSTEM_TYPE_CREATABLE(UITexture);

using VornicEngine::IsAlive;
using VornicEngine::Rect;
using VornicEngine::Texture2D;
using VornicEngine::Vector2;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

// Const for its callers, yet the first call that gets as far as the bytes asset decodes it and
// stores the outcome in mutable members.
VornicEngine::Texture* UITexture::mainTexture() const {
    if (IsAlive(mTexture)) return mTexture.Get();
    if (IsAlive(mMat) && mMat->mainTexturePtr() != nullptr) return mMat->mainTexturePtr();
    if (IsAlive(mBytesTex)) {
        if (!IsAlive(mAssetTexture) && !mBytesFailed) {
            auto tex = MakeRef<Texture2D>(2, 2, VornicEngine::TextureFormat::RGBA32, false);
            const std::string& bytes = mBytesTex->bytes();
            const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            if (tex->LoadImage(file)) {
                mAssetTexture = tex;
            } else {
                mBytesFailed = true;
                // The texture was never stored in a member, so it has to be destroyed here.
                VornicEngine::Object::DestroyImmediate(tex.Get());
            }
        }
        return IsAlive(mAssetTexture) ? mAssetTexture.Get() : nullptr;
    }
    return nullptr;
}

void UITexture::SetmainTexture(VornicEngine::Texture* value) {
    if (mTexture.Get() == value) return;
    // A draw call shared with other widgets cannot be changed in place, as they would take on the
    // new texture too.
    if (IsAlive(drawCall) && drawCall->widgetCount == 1 && !mMat) {
        mTexture = Ref<VornicEngine::Texture>(value);
        drawCall->SetmainTexture(value);
        return;
    }
    RemoveFromPanel();
    mPMA = -1;
    mTexture = Ref<VornicEngine::Texture>(value);
    MarkAsChanged();
}

void UITexture::Setmaterial(VornicEngine::Material* value) {
    if (mMat.Get() == value) return;
    RemoveFromPanel();
    mMat = Ref<VornicEngine::Material>(value);
    // The widget's own shader counts only while no material is alive, because shader() asks the
    // material first.
    mShader = Ref<VornicEngine::Shader>();
    mPMA = -1;
    MarkAsChanged();
}

VornicEngine::Shader* UITexture::shader() const {
    if (IsAlive(mMat)) return mMat->shader();
    if (!IsAlive(mShader)) mShader = Ref<VornicEngine::Shader>(VornicEngine::Shader::Find("Unlit/Transparent Colored"));
    return mShader.Get();
}

void UITexture::Setshader(VornicEngine::Shader* value) {
    if (mShader.Get() == value) return;
    if (IsAlive(drawCall) && drawCall->widgetCount == 1 && !mMat) {
        mShader = Ref<VornicEngine::Shader>(value);
        drawCall->Setshader(value);
        return;
    }
    RemoveFromPanel();
    mPMA = -1;
    mShader = Ref<VornicEngine::Shader>(value);
    // The material has to go, or shader() would keep returning the material's shader instead of
    // this one.
    mMat = Ref<VornicEngine::Material>();
    MarkAsChanged();
}

// Works the answer out from the material's shader name once and keeps it as 0 or 1; -1 means not
// worked out yet. A widget without a material gets 0.
bool UITexture::premultipliedAlpha() {
    if (mPMA == -1) {
        VornicEngine::Material* mat = material();
        mPMA = mat != nullptr && mat->shader() != nullptr &&
                       mat->shader()->name().find("Premultiplied") != std::string::npos
                   ? 1
                   : 0;
    }
    return mPMA == 1;
}

void UITexture::Setborder(const Vector4& value) {
    if (mBorder == value) return;
    mBorder = value;
    MarkAsChanged();
}

void UITexture::SetfixedAspect(bool value) {
    if (mFixedAspect == value) return;
    mFixedAspect = value;
    // OnUpdate fits the draw region only while the flag is set, so without this reset a region
    // fitted earlier would remain after the flag is cleared.
    mDrawRegion = {0, 0, 1, 1};
    MarkAsChanged();
}

void UITexture::SetuvRect(const Rect& value) {
    if (mRect.x == value.x && mRect.y == value.y && mRect.width == value.width && mRect.height == value.height) return;
    mRect = value;
    MarkAsChanged();
}

void UITexture::DropAssetTexture(bool now) {
    if (IsAlive(mAssetTexture)) {
        if (now) {
            VornicEngine::Object::DestroyImmediate(mAssetTexture.Get());
        } else {
            VornicEngine::Object::Destroy(mAssetTexture.Get());
        }
    }
    // Clearing the reference lets mainTexture decode again, from whatever asset is then set.
    mAssetTexture = Ref<Texture2D>();
}

void UITexture::SetBytesTex(VornicEngine::TextAsset* value) {
    if (mBytesTex.Get() == value) return;
    DropAssetTexture(true);
    // A failure belongs to the old asset; clearing it gives the new one its own attempt, made when
    // mainTexture next gets that far.
    mBytesFailed = false;
    RemoveFromPanel();
    mPMA = -1;
    mBytesTex = Ref<VornicEngine::TextAsset>(value);
    MarkAsChanged();
}

void UITexture::OnDestroy() {
    DropAssetTexture(false);
    UIBasicSprite::OnDestroy();
}

Vector4 UITexture::drawingDimensions() {
    ImageFrame frame;
    if (IsAlive(mTexture)) {
        frame.width = mTexture->width();
        frame.height = mTexture->height();
    }
    return ImageDrawingDimensions(IsAlive(mTexture) ? &frame : nullptr, mFixedAspect ? Vector4::zero() : mBorder);
}

void UITexture::OnUpdate() {
    UIBasicSprite::OnUpdate();
    if (!mFixedAspect) return;
    VornicEngine::Texture* tex = mainTexture();
    if (tex == nullptr) return;
    // Odd sizes are rounded up to even before the ratio is taken, as in MakePixelPerfect: 101 by
    // 50 gives 102 / 50 = 2.04.
    const int32_t tw = tex->width() + (tex->width() & 1);
    const int32_t th = tex->height() + (tex->height() & 1);
    FitDrawRegionToRatio(static_cast<float>(tw) / static_cast<float>(th));
}

void UITexture::OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<VornicEngine::Color>& cols) {
    VornicEngine::Texture* tex = mainTexture();
    if (tex == nullptr) return;
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // uvRect is in fractions of the texture while the fill is given pixels: x 0.25 and width 0.5
    // on a texture 200 wide become 50 and 100.
    FillImage(verts, uvs, cols, *tex, Rect(mRect.x * tw, mRect.y * th, tw * mRect.width, th * mRect.height), mBorder);
}

void UITexture::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    if (mType == Type::Tiled) return;
    VornicEngine::Texture* tex = mainTexture();
    if (tex == nullptr) return;
    // A type other than these two keeps its size when it has a border. The size comes from the
    // whole texture even if uvRect shows only a part, and odd sides grow by one, so 63 becomes 64.
    if (mType == Type::Simple || mType == Type::Filled || !hasBorder()) {
        int32_t w = tex->width(), h = tex->height();
        if ((w & 1) == 1) ++w;
        if ((h & 1) == 1) ++h;
        Setwidth(w);
        Setheight(h);
    }
}
