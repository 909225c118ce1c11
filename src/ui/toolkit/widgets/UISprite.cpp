#include "ui/toolkit/widgets/UISprite.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>

#include "ui/toolkit/core/FeskMath.h"

SYSTEM_TYPE_CREATABLE(UISprite);

using VornicEngine::Rect;
using VornicEngine::Vector2;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

namespace {

// The enabled sprites in enabling order. A sprite that leaves empties its slot (found by the index
// it keeps), so tearing down many sprites costs no shifting of the rest; the gaps are closed, order
// kept, once they are as many as the sprites still listed.
struct ActiveList {
    std::vector<UISprite*> slots;
    size_t gaps = 0;
};

// Never destroyed: the engine's scene, made before the first sprite, goes after this list at exit,
// and its sprites still leave the list as they go.
ActiveList& Active() {
    static ActiveList& list = *new ActiveList();
    return list;
}

}  // namespace

UISprite::UISprite() {
    // A panel's rebuild asks for the lines of kFillFrom to kFillTo ahead of a sprite's fill: every
    // field the common fill reads lies there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(UISprite, mType) >= kFillFrom && offsetof(UISprite, mSpriteSet) < kFillTo,
                  "the rebuild's prefetch covers the fill fields");
    static_assert(offsetof(UISprite, mOuterUV) + sizeof(mOuterUV) <= offsetof(UISprite, mCustomUV) &&
                      offsetof(UISprite, mFillDirection) < offsetof(UISprite, mType),
                  "the fill fields lie side by side, after the other kinds'");
#pragma GCC diagnostic pop
    mIsSprite = true;
}
UISprite::~UISprite() { LeaveActive(); }

std::vector<Ref<UISprite>> UISprite::ActiveSprites() {
    const ActiveList& list = Active();
    std::vector<Ref<UISprite>> sprites;
    sprites.reserve(list.slots.size() - list.gaps);
    for (UISprite* sp : list.slots) {
        if (sp != nullptr) sprites.emplace_back(sp);
    }
    return sprites;
}

void UISprite::JoinActive() {
    if (mActiveIndex >= 0) return;
    ActiveList& list = Active();
    mActiveIndex = static_cast<int32_t>(list.slots.size());
    list.slots.push_back(this);
}

void UISprite::LeaveActive() {
    if (mActiveIndex < 0) return;
    ActiveList& list = Active();
    list.slots[static_cast<size_t>(mActiveIndex.get())] = nullptr;
    mActiveIndex = -1;
    if (++list.gaps * 2 < list.slots.size()) return;
    size_t kept = 0;
    for (UISprite* sp : list.slots) {
        if (sp == nullptr) continue;
        sp->mActiveIndex = static_cast<int32_t>(kept);
        list.slots[kept++] = sp;
    }
    list.slots.resize(kept);
    list.gaps = 0;
}

void UISprite::OnEnable() {
    JoinActive();
    UIBasicSprite::OnEnable();
}

void UISprite::OnDisable() {
    LeaveActive();
    UIBasicSprite::OnDisable();
}

void UISprite::Setatlas(UIAtlas* value) {
    if (atlas() == value) return;
    RemoveFromPanel();
    mSprite = Ref<UISpriteData>();
    mAtlas = Ref<UIAtlas>(value);
    VornicEngine::ResourceGeneration::Bump();
    mSpriteSet = false;
    if (mSpriteName.empty() && value != nullptr && !value->spriteList().empty()) {
        SetAtlasSprite(value->spriteList().front().Get());
        if (mSprite) mSpriteName = mSprite->name;
    }
    if (!mSpriteName.empty()) {
        const std::string name = mSpriteName;
        mSpriteName.clear();
        SetspriteName(name);
        MarkAsChanged();
    }
}

void UISprite::SetspriteName(const std::string& value) {
    if (value.empty()) {
        if (mSpriteName.empty()) return;
        mSpriteName.clear();
    } else if (mSpriteName != value) {
        mSpriteName = value;
        mSpriteNamed = true;
    } else {
        return;
    }
    mSprite = Ref<UISpriteData>();
    mChanged = true;
    NoteChange();
    mSpriteSet = false;
}

void UISprite::SetfillCenter(bool value) {
    if (fillCenter() == value) return;
    centerType = value ? AdvancedType::Sliced : AdvancedType::Invisible;
    MarkAsChanged();
}

void UISprite::SetapplyGradient(bool value) {
    if (mApplyGradient == value) return;
    mApplyGradient = value;
    MarkAsChanged();
}

void UISprite::SetgradientTop(const VornicEngine::Color& value) {
    if (mGradient->top == value) return;
    mGradient.edit().top = value;
    if (mApplyGradient) MarkAsChanged();
}

void UISprite::SetgradientBottom(const VornicEngine::Color& value) {
    if (mGradient->bottom == value) return;
    mGradient.edit().bottom = value;
    if (mApplyGradient) MarkAsChanged();
}

int32_t UISprite::SpriteMin(bool horizontal) const {
    const int32_t base = horizontal ? UIBasicSprite::minWidth() : UIBasicSprite::minHeight();
    if (mType != Type::Sliced && mType != Type::Advanced) return base;
    auto* self = const_cast<UISprite*>(this);
    const float ps = self->pixelSize();
    const Vector4 b = border() * ps;
    int64_t n = UISpriteData::RoundToWide(horizontal ? b.x + b.z : b.y + b.w);
    if (UISpriteData* sp = self->GetAtlasSprite()) {
        n += UISpriteData::RoundToWide(
            ps * static_cast<float>(horizontal ? UISpriteData::Frame(sp->paddingLeft, sp->paddingRight, 0)
                                               : UISpriteData::Frame(sp->paddingTop, sp->paddingBottom, 0)));
    }
    if ((n & 1) == 1) ++n;
    return std::max(UISpriteData::ToInt(n), base);
}

int32_t UISprite::minWidth() const { return SpriteMin(true); }
int32_t UISprite::minHeight() const { return SpriteMin(false); }

UISprite::Lanes UISprite::PaddedDimensions(const Padding* pad, const Vector4& border) const {
    const Vector2 offset = pivotOffset();
    const float w = static_cast<float>(mWidth), h = static_cast<float>(mHeight);
    // x0 = -offset.x * w and y0 = -offset.y * h, then x1 = x0 + w and y1 = y0 + h (x0 + -0 is x0).
    const Lanes start = Lanes{-offset.x, -offset.y, -offset.x, -offset.y} * Lanes{w, h, w, h};
    Lanes sides = start + Lanes{-0.0f, -0.0f, w, h};
    if (pad != nullptr) {
        // The left and bottom sides move in by their padding (mirrored by the flip) times the
        // pixel's scale, the right and top ones by theirs.
        const Lanes moves = ToLanes(FlippedSides({pad->left, pad->bottom, pad->right, pad->top}, mFlip)) *
                            Lanes{pad->px, pad->py, pad->px, pad->py};
        sides = __builtin_shufflevector(sides + moves, sides - moves, 0, 1, 6, 7);
    }
    return DrawRegionSides(sides, ToLanes(border), mDrawRegion);
}

Vector4 UISprite::drawingDimensions() {
    UISpriteData* const sp = GetAtlasSprite();
    UIAtlas* const a = atlas();
    // The border as border() gives it, from the record read above (a second look finds the same).
    const Vector4 br = a != nullptr ? BorderOf(sp) * a->pixelSize() : Vector4::zero();
    if (sp == nullptr || mType == Type::Tiled) return FromLanes(PaddedDimensions(nullptr, br));
    int32_t left = sp->paddingLeft, bottom = sp->paddingBottom, right = sp->paddingRight, top = sp->paddingTop;
    if (mType != Type::Simple) {
        const float ps = a != nullptr ? a->pixelSize() : 1.0f;
        if (ps != 1.0f) {
            left = UISpriteData::ToInt(UISpriteData::RoundToWide(ps * static_cast<float>(left)));
            bottom = UISpriteData::ToInt(UISpriteData::RoundToWide(ps * static_cast<float>(bottom)));
            right = UISpriteData::ToInt(UISpriteData::RoundToWide(ps * static_cast<float>(right)));
            top = UISpriteData::ToInt(UISpriteData::RoundToWide(ps * static_cast<float>(top)));
        }
    }
    float px = 1.0f, py = 1.0f;
    const int64_t fw = UISpriteData::Frame(left, right, sp->width);
    const int64_t fh = UISpriteData::Frame(bottom, top, sp->height);
    if (fw > 0 && fh > 0 && (mType == Type::Simple || mType == Type::Filled)) {
        right = UISpriteData::OddFramePadded(right, true, fw);
        top = UISpriteData::OddFramePadded(top, true, fh);
        px = (1.0f / static_cast<float>(fw)) * static_cast<float>(mWidth);
        py = (1.0f / static_cast<float>(fh)) * static_cast<float>(mHeight);
    }
    const Padding pad{static_cast<float>(left),
                      static_cast<float>(bottom),
                      static_cast<float>(right),
                      static_cast<float>(top),
                      px,
                      py};
    return FromLanes(PaddedDimensions(&pad, br));
}

UISpriteData* UISprite::ResolveAtlasSprite() {
    if (!mSpriteSet) mSprite = Ref<UISpriteData>();
    if (UIAtlas* a = atlas()) {
        if (!mSpriteName.empty()) {
            UISpriteData* sp = a->GetSprite(mSpriteName);
            if (sp == nullptr) return nullptr;
            SetAtlasSprite(sp);
        }
        if (!mSprite && !a->spriteList().empty()) {
            UISpriteData* sp = a->spriteList().front().Get();
            if (sp == nullptr) return nullptr;
            SetAtlasSprite(sp);
            mSpriteName = sp->name;
        }
    }
    return mSprite.Get();
}

void UISprite::SetAtlasSprite(UISpriteData* sp) {
    mChanged = true;
    NoteChange();
    mSpriteSet = true;
    mSpriteNamed = true;
    if (sp != nullptr) {
        mSprite = Ref<UISpriteData>(sp);
        mSpriteName = sp->name;
    } else {
        mSpriteName = mSprite ? mSprite->name : std::string();
        mSprite = Ref<UISpriteData>();
    }
}

void UISprite::OnInit() {
    if (!mFillCenter) {
        mFillCenter = true;
        centerType = AdvancedType::Invisible;
    }
    UIBasicSprite::OnInit();
}

void UISprite::OnUpdate() {
    UIBasicSprite::OnUpdate();
    if (mChanged || !mSpriteSet) {
        mSpriteSet = true;
        mSprite = Ref<UISpriteData>();
        mChanged = true;
    }
}

const UISprite::AtlasResources& UISprite::LookUpResources() const {
    AtlasResources& r = s_resources;
    // The count first: a look-up changes nothing it counts.
    r.generation = VornicEngine::ResourceGeneration::now();
    r.atlas = mAtlas.Get();
    UIAtlas* a = atlas();
    r.mat = a != nullptr ? a->spriteMaterial() : nullptr;
    r.tex = r.mat != nullptr ? r.mat->mainTexturePtr() : nullptr;
    r.sdr = r.mat != nullptr ? r.mat->shader() : nullptr;
    r.fillAtlas = a != nullptr ? a->resolved() : nullptr;
    r.fillMat = r.fillAtlas != nullptr ? r.fillAtlas->spriteMaterial() : nullptr;
    r.fillTex = r.fillMat != nullptr ? r.fillMat->mainTexturePtr() : nullptr;
    r.fillTex2D = r.fillTex != nullptr && typeid(*r.fillTex) == typeid(VornicEngine::Texture2D)
                      ? static_cast<const VornicEngine::Texture2D*>(r.fillTex)
                      : nullptr;
    return r;
}

UISprite::Lanes UISprite::SimpleDimensions(const UISpriteData::FillMetrics& m, float pixelSize) const {
    const Padding pad{m.padding.x,
                      m.padding.y,
                      m.padding.z,
                      m.padding.w,
                      m.scaled ? m.frameWidthReciprocal * static_cast<float>(mWidth) : 1.0f,
                      m.scaled ? m.frameHeightReciprocal * static_cast<float>(mHeight) : 1.0f};
    return PaddedDimensions(&pad, m.border * pixelSize);
}

UISprite::Lanes UISprite::DrawnColour(bool premultiplied) const {
    static_assert(sizeof(VornicEngine::Color) == sizeof(Lanes), "a colour is four floats");
    Lanes c;
    __builtin_memcpy(&c, &mColor, sizeof(c));
    c[3] = finalAlpha;
    if (premultiplied) c *= Lanes{c[3], c[3], c[3], 1.0f};
    return c;
}

void UISprite::OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<VornicEngine::Color>& cols) {
    // The common sprite (simple, without a gradient or a custom rectangle, with its record, its
    // resources, its metrics and the atlas's premultiplied flag as the fills before left them, and
    // room in the lists) in straight-line code that calls nothing, so that it saves no registers.
    // It writes what FillAny writes for it. Any other sprite goes to FillAny.
    if (!ResourcesHold()) return FillAny(verts, uvs, cols);
    const AtlasResources& r = s_resources;
    const VornicEngine::Texture2D* const tex = r.fillTex2D;
    const UISpriteData* const sp = mSprite.Get();
    if (tex == nullptr || sp == nullptr || !mSpriteSet || mType != Type::Simple || mApplyGradient ||
        mCustomUV.get().on) {
        return FillAny(verts, uvs, cols);
    }
    const UISpriteData::FillMetrics* const m =
        sp->heldFillMetrics(tex->VornicEngine::Texture2D::width(), tex->VornicEngine::Texture2D::height());
    UIAtlas* const a = r.fillAtlas;
    // (Of the end of its chain, as premultipliedAlpha reads it.)
    const int32_t premultiplied = a->resolved()->heldPremultipliedAlpha();
    if (m == nullptr || premultiplied < 0 || !verts.HasRoomFor(4) || !uvs.HasRoomFor(4) || !cols.HasRoomFor(4)) {
        return FillAny(verts, uvs, cols);
    }
    const int32_t offset = verts.size;
    mOuterUV = m->outer;
    mInnerUV = m->inner;
    StoreQuad(verts.buffer.data() + offset, uvs.buffer.data() + uvs.size, SimpleDimensions(*m, a->pixelSize()),
              FlippedLanes(ToLanes(m->outerSides), mFlip));
    StoreColours(cols.buffer.data() + cols.size, DrawnColour(premultiplied == 1));
    verts.size += 4;
    uvs.size += 4;
    cols.size += 4;
    if (onPostFill) return PostFill(offset, verts, uvs, cols);
}

void UISprite::PostFill(int32_t offset, BetterList<Vector3>& verts, BetterList<Vector2>& uvs,
                        BetterList<VornicEngine::Color>& cols) {
    onPostFill.get()(this, offset, verts, uvs, cols);
}

void UISprite::FillAny(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<VornicEngine::Color>& cols) {
    // The atlas every member forwards to, its material and texture looked up once for the whole fill
    // (or kept from the last look-up, while it holds).
    const AtlasResources& r = ResourcesHold() ? s_resources : LookUpResources();
    UIAtlas* const a = r.fillAtlas;
    VornicEngine::Texture* const tex = r.fillTex;
    if (tex == nullptr) return;
    // (A texture means an atlas that lives.)
    if (!mSprite) mSprite = Ref<UISpriteData>(atlas()->GetSprite(mSpriteName));
    if (!mSprite) return;
    const UISpriteData& sp = *mSprite;
    // The texture's size read on every fill (a texture may be resized behind the sprite's back);
    // the texture coordinates are worked out again only when it or the record changed.
    const UISpriteData::FillMetrics& m = sp.fillMetrics(tex->width(), tex->height());
    const CustomUV& cu = mCustomUV.get();
    // The texture rectangles moved by a custom scale and offset.
    const auto custom = [&cu](const Rect& r) {
        return Rect(r.xMin() + cu.uOffset, r.yMin() + cu.vOffset, r.width * cu.uScale, r.height * cu.vScale);
    };
    const int32_t offset = verts.size;
    if (mType == Type::Simple && !mApplyGradient) {
        // The common sprite: one quad, written here with the same numbers the general fill makes.
        // (The rectangles go straight to the members: no copies on the way.)
        if (cu.on) {
            mOuterUV = custom(m.outer);
            mInnerUV = custom(m.inner);
        } else {
            mOuterUV = m.outer;
            mInnerUV = m.inner;
        }
        // drawingDimensions; without the record read (mSpriteSet) it is looked up again first
        // (which notes a change), as drawingDimensions does.
        const Lanes v = mSpriteSet ? SimpleDimensions(m, a->pixelSize()) : ToLanes(drawingDimensions());
        // drawingUVs, from the sides the metrics keep unless a custom scale and offset moved them.
        const Lanes u = cu.on ? ToLanes(drawingUVs()) : FlippedLanes(ToLanes(m.outerSides), mFlip);
        const Lanes c = DrawnColour(a->premultipliedAlpha());
        AppendQuad(verts, uvs, v, u);
        StoreColours(cols.Extend(4), c);
    } else if (cu.on) {
        Fill(verts, uvs, cols, custom(m.outer), custom(m.inner));
    } else {
        Fill(verts, uvs, cols, m.outer, m.inner);
    }
    if (onPostFill) PostFill(offset, verts, uvs, cols);
}

void UISprite::MakePixelPerfect() {
    UISpriteData* sp = GetAtlasSprite();
    if (sp == nullptr) return;
    UIWidget::MakePixelPerfect();
    if (mType == Type::Tiled || mainTexture() == nullptr) return;
    if (mType == Type::Simple || mType == Type::Filled || !sp->hasBorder()) {
        const float ps = pixelSize();
        int64_t w = UISpriteData::RoundToWide(
            ps * static_cast<float>(UISpriteData::Frame(sp->paddingLeft, sp->paddingRight, sp->width)));
        int64_t h = UISpriteData::RoundToWide(
            ps * static_cast<float>(UISpriteData::Frame(sp->paddingTop, sp->paddingBottom, sp->height)));
        if ((w & 1) == 1) ++w;
        if ((h & 1) == 1) ++h;
        Setwidth(UISpriteData::ToInt(w));
        Setheight(UISpriteData::ToInt(h));
    }
}
