/*
 * Derives a size from a container rectangle and a style, then writes it to the sprite, else the
 * widget, else the panel's clip region, else the transform's scale. Awake caches the components
 * and subscribes to screen resizes; Start resolves container, camera and root, then runs the first
 * Update itself. With runOnlyOnce that step disables the component while playing, and the resize
 * handler later calls Update directly, which does not depend on the enabled state.
 */
#include "ui/toolkit/placement/UIStretch.h"

#include <cmath>

#include "engine/core/Application.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/placement/ContainerRect.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/core/OwnTransform.h"

SYSTEM_TYPE_CREATABLE(UIStretch);

using VornicEngine::IsAlive;
using VornicEngine::Vector2;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

// The resize callback captures this, so it must not outlive the object even when OnDestroy has not
// run. OnDestroy zeroes the id, so the removal is not repeated here.
UIStretch::~UIStretch() {
    if (mResizeId != 0) UICamera::onScreenResize.Remove(mResizeId);
}

void UIStretch::Awake() {
    mAnim = Ref<VornicEngine::Animation>(GetComponent<VornicEngine::Animation>());
    mTrans = transform();
    mWidget = Ref<UIWidget>(GetComponent<UIWidget>());
    mSprite = Ref<UISprite>(GetComponent<UISprite>());
    mPanel = Ref<UIPanel>(GetComponent<UIPanel>());
    mResizeId = UICamera::onScreenResize.Add([this] { ScreenSizeChanged(); });
}

void UIStretch::OnDestroy() {
    if (mResizeId != 0) UICamera::onScreenResize.Remove(mResizeId);
    mResizeId = 0;
}

void UIStretch::ScreenSizeChanged() {
    // Before Start the container, camera and root are not resolved yet. Without runOnlyOnce the
    // per-frame Update picks up the new size by itself.
    if (mStarted && runOnlyOnce) Update();
}

void UIStretch::Start() {
    // A live widgetContainer replaces whatever container held, and is then cleared.
    if (IsAlive(widgetContainer)) {
        container = Ref<VornicEngine::GameObject>(widgetContainer->gameObject());
        widgetContainer = Ref<UIWidget>();
    }
    if (!IsAlive(uiCamera)) uiCamera = Ref<VornicEngine::Camera>(FeskTools::FindCameraForLayer(gameObject()->layer()));
    mRoot = Ref<UIRoot>(FeskTools::FindInParents<UIRoot>(gameObject()));
    Update();
    mStarted = true;
}

void UIStretch::Update() {
    // This return, like the ones below, comes before the disabling at the end, so a run-once
    // component stays enabled and tries again on a later frame.
    if (IsAlive(mAnim) && mAnim->enabled() && mAnim->isPlaying()) return;
    if (style == Style::None || !IsAlive(OwnTransform(mTrans, *this))) return;
    VornicEngine::Camera* cam = IsAlive(uiCamera) ? uiCamera.Get() : nullptr;
    UIRoot* root = IsAlive(mRoot) ? mRoot.Get() : nullptr;
    const std::optional<ContainerRect> found =
        ContainerRect::Find(IsAlive(container) ? container.Get() : nullptr, mTrans->parent(), root, cam);
    if (!found) return;
    float adjustment = found->screenMode && root != nullptr ? root->pixelSizeAdjustment() : 1.0f;
    float rectWidth = found->rect.width, rectHeight = found->rect.height;
    // The pixel size adjustment only decides whether to rescale; the factor comes from the
    // heights. With an activeHeight of 720, a 1920 by 1080 rectangle becomes 1280 by 720. The root
    // is non-null here, since without one the adjustment stays 1.
    if (adjustment != 1.0f && rectHeight > 1.0f) {
        adjustment = static_cast<float>(root->activeHeight()) / rectHeight;
        rectWidth *= adjustment;
        rectHeight *= adjustment;
    }

    UIWidget* widget = IsAlive(mWidget) ? mWidget.Get() : nullptr;
    // Starting from the current size keeps the components that the style does not set.
    Vector3 size = widget != nullptr
                       ? Vector3{static_cast<float>(widget->width()), static_cast<float>(widget->height()), 1.0f}
                       : mTrans->localScale();
    switch (style) {
        case Style::Horizontal:
            size.x = relativeSize.x * rectWidth;
            break;
        case Style::Vertical:
            size.y = relativeSize.y * rectHeight;
            break;
        case Style::Both:
            size.x = relativeSize.x * rectWidth;
            size.y = relativeSize.y * rectHeight;
            break;
        case Style::BasedOnHeight:
            size.x = relativeSize.x * rectHeight;
            size.y = relativeSize.y * rectHeight;
            break;
        case Style::FillKeepingRatio:
        case Style::FitInternalKeepingRatio: {
            const float screenRatio = rectWidth / rectHeight;
            const float imageRatio = initialSize.x / initialSize.y;
            // Filling covers the rectangle and fitting stays inside it. For a 100 by 100
            // initialSize in a 200 by 100 rectangle, filling goes by width and gives 200 by 200,
            // while fitting goes by height and gives 100 by 100. Both components of initialSize
            // must be non-zero, as they are divisors.
            const bool byWidth = style == Style::FillKeepingRatio ? imageRatio < screenRatio : screenRatio < imageRatio;
            if (byWidth) {
                const float scale = rectWidth / initialSize.x;
                size.x = rectWidth;
                size.y = initialSize.y * scale;
            } else {
                const float scale = rectHeight / initialSize.y;
                size.x = initialSize.x * scale;
                size.y = rectHeight;
            }
            break;
        }
        case Style::None:
            break;
    }
    const bool sizeX = style != Style::Vertical;
    const bool sizeY = style != Style::Horizontal;

    const auto setScale = [this](const Vector3& s) {
        if (mTrans->localScale() != s) mTrans->SetlocalScale(s);
    };
    if (IsAlive(mSprite) || widget != nullptr) {
        // For a sprite the padding is scaled by the atlas pixel size: a pixelSize of 2 and a
        // padding of 10 take 20 off the whole axis, not off each side.
        float p = 1.0f;
        if (IsAlive(mSprite) && mSprite->atlas() != nullptr) p = mSprite->atlas()->pixelSize();
        UIWidget* target = IsAlive(mSprite) ? mSprite.Get() : widget;
        if (sizeX) target->Setwidth(FeskMath::RoundToInt(size.x - p * borderPadding.x));
        if (sizeY) target->Setheight(FeskMath::RoundToInt(size.y - p * borderPadding.y));
        // The size now lives in width and height, so a leftover scale would multiply it.
        setScale(Vector3::one());
    } else if (IsAlive(mPanel)) {
        // Only z and w, the width and height, are replaced; x and y of the region are kept.
        Vector4 clip = mPanel->baseClipRegion();
        if (sizeX) clip.z = size.x - borderPadding.x;
        if (sizeY) clip.w = size.y - borderPadding.y;
        mPanel->SetbaseClipRegion(clip);
        setScale(Vector3::one());
    } else {
        if (sizeX) size.x -= borderPadding.x;
        if (sizeY) size.y -= borderPadding.y;
        setScale(size);
    }
    if (runOnlyOnce && VornicEngine::Application::isPlaying()) Setenabled(false);
}
