/*
 * Feeds an engine sprite into the basic sprite's drawing code by supplying its texture, its
 * trimmed frame and its shader. Changes to the sprite, material or shader first take the widget
 * off its panel, then let it be placed or marked again. Each update applies a queued sprite before
 * the base update and refits the draw region when the aspect is fixed. The premultiplied-alpha
 * answer is cached and dropped when the material or the effective shader changes.
 */
#include "ui/toolkit/widgets/UI2DSprite.h"

#include "ui/toolkit/core/FeskMath.h"

SYSTEM_TYPE_CREATABLE(UI2DSprite);

using VornicEngine::IsAlive;
using VornicEngine::Rect;
using VornicEngine::Sprite;
using VornicEngine::Texture2D;
using VornicEngine::Vector2;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

void UI2DSprite::Setsprite2D(Sprite* value) {
    if (mSprite.Get() == value) return;
    RemoveFromPanel();
    // A direct assignment cancels a queued switch, which would otherwise replace this sprite at
    // the next update.
    nextSprite = Ref<Sprite>();
    mSprite = Ref<Sprite>(value);
    CreatePanel();
}

// The sprite's texture comes first; the material's is used only when there is no sprite or it has
// no texture.
VornicEngine::Texture* UI2DSprite::mainTexture() const {
    if (Sprite* s = sprite2D()) {
        if (s->texture() != nullptr) return s->texture();
    }
    if (IsAlive(mMat)) return mMat->mainTexturePtr();
    return nullptr;
}

void UI2DSprite::Setmaterial(VornicEngine::Material* value) {
    if (mMat.Get() == value) return;
    RemoveFromPanel();
    mPMA = -1;
    mMat = Ref<VornicEngine::Material>(value);
    MarkAsChanged();
}

// A live material decides. Otherwise the default shader is looked up once and kept in the mutable
// field.
VornicEngine::Shader* UI2DSprite::shader() const {
    if (IsAlive(mMat)) return mMat->shader();
    if (!IsAlive(mShader)) mShader = Ref<VornicEngine::Shader>(VornicEngine::Shader::Find("Unlit/Transparent Colored"));
    return mShader.Get();
}

void UI2DSprite::Setshader(VornicEngine::Shader* value) {
    if (mShader.Get() == value) return;
    RemoveFromPanel();
    mShader = Ref<VornicEngine::Shader>(value);
    // While a material is alive, shader() ignores mShader, so the cached alpha answer still holds.
    if (!IsAlive(mMat)) {
        mPMA = -1;
        MarkAsChanged();
    }
}

bool UI2DSprite::premultipliedAlpha() {
    // -1 means not yet known; the shader's name is searched once and the answer kept as 0 or 1.
    if (mPMA == -1) {
        VornicEngine::Shader* sh = shader();
        mPMA = sh != nullptr && sh->name().find("Premultiplied") != std::string::npos ? 1 : 0;
    }
    return mPMA == 1;
}

void UI2DSprite::Setborder(const Vector4& value) {
    if (mBorder == value) return;
    mBorder = value;
    MarkAsChanged();
}

void UI2DSprite::SetfixedAspect(bool value) {
    if (mFixedAspect == value) return;
    mFixedAspect = value;
    // Back to the full region, so that a fit made for a fixed aspect does not linger once it is
    // turned off.
    mDrawRegion = {0, 0, 1, 1};
    MarkAsChanged();
}

// Needs a live sprite, which callers check first. Right and top trim are what remains: full width
// 100, trimmed width 80 and offset 15 leave 5 on the right.
UIBasicSprite::ImageFrame UI2DSprite::Frame() const {
    const Sprite* s = mSprite.Get();
    const Rect& full = s->rect();
    const Rect& trimmed = s->textureRect();
    const Vector2 offset = s->textureRectOffset();
    ImageFrame frame;
    frame.width = FeskMath::RoundToInt(full.width);
    frame.height = FeskMath::RoundToInt(full.height);
    frame.left = FeskMath::RoundToInt(offset.x);
    frame.bottom = FeskMath::RoundToInt(offset.y);
    frame.right = FeskMath::RoundToInt(full.width - trimmed.width - offset.x);
    frame.top = FeskMath::RoundToInt(full.height - trimmed.height - offset.y);
    return frame;
}

Vector4 UI2DSprite::drawingDimensions() {
    const ImageFrame frame = sprite2D() != nullptr ? Frame() : ImageFrame{};
    return ImageDrawingDimensions(sprite2D() != nullptr ? &frame : nullptr,
                                  mFixedAspect ? Vector4::zero() : mBorder * pixelSize());
}

void UI2DSprite::OnUpdate() {
    if (IsAlive(nextSprite)) {
        if (nextSprite.Get() != mSprite.Get()) Setsprite2D(nextSprite.Get());
        nextSprite = Ref<Sprite>();
    }
    UIBasicSprite::OnUpdate();
    if (!mFixedAspect || mainTexture() == nullptr || sprite2D() == nullptr) return;
    // The padded frame counts its trim on both sides, as the drawn rectangle does.
    const ImageFrame f = Frame();
    FitDrawRegionToRatio(static_cast<float>(f.left + f.width + f.right) /
                         static_cast<float>(f.bottom + f.height + f.top));
}

void UI2DSprite::OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<VornicEngine::Color>& cols) {
    VornicEngine::Texture* tex = mainTexture();
    if (tex == nullptr) return;
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // Without a sprite the whole texture is drawn.
    FillImage(verts, uvs, cols, *tex, sprite2D() != nullptr ? sprite2D()->textureRect() : Rect(0, 0, tw, th), mBorder);
}

void UI2DSprite::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    if (mType == Type::Tiled) return;
    if (mainTexture() == nullptr) return;
    // A bordered type such as Sliced can stretch, so its size is left as it is.
    if (mType != Type::Simple && mType != Type::Filled && hasBorder()) return;
    Sprite* s = sprite2D();
    if (s == nullptr) return;
    int32_t w = FeskMath::RoundToInt(pixelSize() * s->rect().width);
    int32_t h = FeskMath::RoundToInt(pixelSize() * s->rect().height);
    // Odd sizes go up by one, 33 to 34, so that half the size is a whole number.
    if ((w & 1) == 1) ++w;
    if ((h & 1) == 1) ++h;
    Setwidth(w);
    Setheight(h);
}
