/*
 * Opens a drop-down of text rows beside a widget, lets the user highlight and pick one, and
 * reports the pick. Show builds a temporary object under the panel: background, highlight and one
 * label per item, whose listeners lead back to OnItemHover and OnItemPress. A pick stores the
 * index, sets the value, which listeners hear about through TriggerCallbacks, and closes the list.
 * A routine also closes it when the selected object changes. `current` marks the list that is open
 * or reporting, and CloseSelf acts only for that one, so it must be set while the drop-down
 * exists.
 */
#include "ui/toolkit/controls/UIPopupList.h"

#include <algorithm>
#include <cmath>

#include "bridge/BoxedKinds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Debug.h"
#include "engine/core/InstantiateMap.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/SendMessageOptions.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "system/Boxed.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"
#include "ui/toolkit/events/UIEventListener.h"
#include "ui/toolkit/localization/Localization.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UI2DSprite.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UILabel.h"
#include "ui/toolkit/tweens/TweenColor.h"
#include "ui/toolkit/tweens/TweenPosition.h"
#include "ui/toolkit/tweens/TweenScale.h"
#include "ui/toolkit/controls/UIPlaySound.h"

SYSTEM_TYPE_CREATABLE(UIPopupList);

using namespace VornicEngine;

UIPopupList::UIPopupList() {
    RegisterMessage<&UIPopupList::OnClick>("OnClick");
    RegisterMessage<&UIPopupList::OnDoubleClick>("OnDoubleClick");
    RegisterMessage<&UIPopupList::OnNavigate>("OnNavigate");
    RegisterMessage<&UIPopupList::OnKey>("OnKey");
    RegisterMessage<&UIPopupList::OnSelect>("OnSelect");
    RegisterMessage<&UIPopupList::OnLocalize>("OnLocalize");
}

void UIPopupList::Start() {
    if (IsAlive(textLabel)) {
        // The older label field is turned into an ordinary change listener, then cleared so it is
        // converted once.
        EventDelegate::Add(&onChange.get(),
                           EventDelegate::Callback::Of<&UILabel::SetCurrentSelection>(textLabel.Get()));
        textLabel = nullptr;
    }
}

void UIPopupList::OnLocalize() {
    if (isLocalized) TriggerCallbacks();
}

bool UIPopupList::isOpen() { return current != nullptr && (IsAlive(mChild) || RealTime::time() < mFadeOutComplete); }

void UIPopupList::Close() {
    if (current == nullptr) return;
    current->CloseSelf();
    // CloseSelf returns early when there is no drop-down, for instance if `current` was set only
    // for a report, so the field is cleared here as well.
    current = nullptr;
}

namespace {

constexpr const char* kCloseRoutine = "CloseIfUnselected";

// Halves to even, as every placement of the list rounds.
float Round(float v) { return static_cast<float>(FeskMath::RoundToInt(v)); }

}  // namespace

// Takes the drop-down apart. The fields are cleared at once, while the object itself may live on
// to fade out; handlers that test mChild or mHighlight therefore treat the list as closed from
// this point.
void UIPopupList::CloseSelf() {
    if (current != this || !IsAlive(mChild)) return;
    StopCoroutine(kCloseRoutine);
    mSelection = nullptr;
    mLabelList.clear();
    const Ref<GameObject> child = mChild;
    if (isAnimated) {
        for (UIWidget* w : child->GetComponentsInChildren<UIWidget>()) {
            Color c = w->color();
            // Only the alpha is faded; each part keeps its own colour.
            c.a = 0.0f;
            if (auto* tc = TweenColor::Begin(w->gameObject(), animSpeed, c)) tc->method = UITweener::Method::EaseOut;
        }
        // Switched off at once, so rows that are fading out cannot be picked.
        for (Collider* c : child->GetComponentsInChildren<Collider>()) c->Setenabled(false);
        for (Collider2D* c : child->GetComponentsInChildren<Collider2D>()) c->Setenabled(false);
        Object::Destroy(child.Get(), animSpeed);
        // The recorded fade lasts at least 0.1 seconds: an animSpeed of 0.15 gives 0.15, one of
        // 0.05 gives 0.1.
        mFadeOutComplete = RealTime::time() + std::max(0.1f, animSpeed);
    } else {
        Object::Destroy(child.Get());
        mFadeOutComplete = RealTime::time() + 0.1f;
    }
    mBackground = nullptr;
    mHighlight = nullptr;
    mChild = nullptr;
    current = nullptr;
}

// Either kind of font is enough; Show refuses to open without one.
bool UIPopupList::isValid() const { return IsAlive(bitmapFont) || IsAlive(trueTypeFont); }

// The rows' size is the list's own with a true-type font or without a bitmap font; a bitmap font
// prints at its own size, scaled to the list's.
int32_t UIPopupList::activeFontSize() const {
    return IsAlive(trueTypeFont) || !IsAlive(bitmapFont) ? fontSize : bitmapFont->defaultSize();
}

float UIPopupList::activeFontScale() const {
    // A default size of 0 would divide by zero, so the scale stays 1. Otherwise size times scale
    // gives the list's own size: with fontSize 16 and a bitmap font of 20 the scale is 0.8, and 20
    // times 0.8 is 16.
    if (IsAlive(trueTypeFont) || !IsAlive(bitmapFont) || bitmapFont->defaultSize() == 0) return 1.0f;
    return static_cast<float>(fontSize) / static_cast<float>(bitmapFont->defaultSize());
}

// Needs mChild, because the font made for a true-type font is a component on the drop-down. Show
// calls it once and shares the result among the rows.
UIFont* UIPopupList::RowFont() {
    if (!IsAlive(trueTypeFont)) return bitmapFont.Get();
    // A label takes its font as a toolkit font: one on the drop-down prints through the true-type
    // font and goes with the drop-down.
    auto* rowFont = mChild->AddComponent<UIFont>();
    rowFont->SetdynamicFont(trueTypeFont.Get());
    rowFont->SetdefaultSize(fontSize);
    return rowFont;
}

UILabel* UIPopupList::highlightedLabel() const {
    return IsAlive(mHighlightedLabel) ? mHighlightedLabel.Get() : nullptr;
}
UIWidget* UIPopupList::background() const { return IsAlive(mBackground) ? mBackground.Get() : nullptr; }
UIWidget* UIPopupList::highlight() const { return IsAlive(mHighlight) ? mHighlight.Get() : nullptr; }

// Makes one picture of the drop-down. A single sprite image wins over the atlas; with neither the
// result is null and Show stops building.
UIWidget* UIPopupList::AddPart(const Ref<Sprite>& image, const std::optional<std::string>& spriteName, int32_t depth) {
    if (IsAlive(image)) {
        auto* w = FeskTools::AddWidget<UI2DSprite>(mChild.Get(), depth);
        w->Setsprite2D(image.Get());
        return w;
    }
    if (IsAlive(atlas))
        return FeskTools::AddSprite(mChild.Get(), atlas.Get(), spriteName.value_or(std::string()), depth);
    return nullptr;
}

// Builds the list in a fixed order: selection, container, background and highlight, rows, then the
// sizes that depend on the widest row, and last the animation and final placing. Rows have to be
// measured before the background, colliders and highlight can be sized.
void UIPopupList::Show() {
    const Ref<UIPopupList> self(this);
    if (!enabled() || !gameObject()->activeInHierarchy() || IsAlive(mChild) || !isValid() || items.empty()) {
        // Asking again while the drop-down exists, or when it cannot open, closes it instead.
        OnSelect(false);
        return;
    }
    mLabelList.clear();
    StopCoroutine(kCloseRoutine);

    GameObject* hovered = UICamera::hoveredObject();
    UICamera::SetselectedObject(hovered != nullptr ? hovered : gameObject());
    // Read back from the camera, because CloseIfUnselected later compares against the same source.
    // If the two differed, the list would close on its first check.
    mSelection = Ref<GameObject>(UICamera::selectedObject());
    source = mSelection;
    if (!IsAlive(mSelection)) {
        Debug::LogError("Popup list needs a source object...");
        return;
    }
    // OnClick ignores clicks of this frame, so the click that opened the list does not also pick a
    // row.
    mOpenFrame = Time::frameCount();
    if (!IsAlive(mPanel)) {
        mPanel = Ref<UIPanel>(UIPanel::Find(transform()));
        if (!IsAlive(mPanel)) return;
    }

    mChild = MakeRef<GameObject>("Drop-down List");
    mChild->Setlayer(gameObject()->layer());
    // With its own panel the list is drawn by depth apart from the surrounding widgets. The
    // kinematic body matches the list's collider type, 3D or 2D, and is not moved by physics
    // forces.
    if (separatePanel) {
        if (GetComponent<Collider>() != nullptr) {
            mChild->AddComponent<Rigidbody>()->SetisKinematic(true);
        } else if (GetComponent<Collider2D>() != nullptr) {
            mChild->AddComponent<Rigidbody2D>()->SetisKinematic(true);
        }
        mChild->AddComponent<UIPanel>()->Setdepth(1000000);
    }
    // Set before the rows exist, because CloseSelf does nothing for a list that is not current.
    current = this;
    Transform* t = mChild->transform();
    t->SetParent(mPanel->transform());

    Vector3 min;
    Vector3 max;
    // Opened by hand for another object, the list starts at the last event position, as a box of
    // no size. Otherwise it is placed against the bounds of this object's own widgets, in the
    // panel's space.
    if (openOn == OpenOn::Manual && mSelection.Get() != gameObject()) {
        const Vector2 screen = UICamera::lastEventPosition();
        Camera* cam = mPanel->anchorCamera();
        Vector3 world = cam != nullptr ? cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f))
                                       : Vector3(screen.x, screen.y, 0.0f);
        min = mPanel->transform()->InverseTransformPoint(world);
        max = min;
    } else {
        const Bounds b = FeskMath::CalculateRelativeWidgetBounds(mPanel->transform(), transform(),
                                                                 FeskMath::ConsiderActiveType::activeSelf, false);
        min = b.min();
        max = b.max();
    }
    t->SetlocalPosition(min);
    // The world position is read after the local one is set, as the automatic choice below tests
    // where this point lies on screen.
    startingPosition = t->position();

    StartCoroutine(kCloseRoutine, CloseIfUnselected());

    t->SetlocalRotation(Quaternion::identity());
    t->SetlocalScale(Vector3::one());
    // A panel of its own starts at depth 0; in a shared panel the list goes above the widgets
    // already there.
    const int32_t depth = separatePanel ? 0 : FeskTools::CalculateNextDepth(mPanel->gameObject());

    UIWidget* bg = AddPart(background2DSprite, backgroundSprite, depth);
    if (bg == nullptr) return;
    mBackground = Ref<UIWidget>(bg);

    bool placeAbove = position == Position::Above;
    if (position == Position::Auto) {
        if (UICamera* uiCam = UICamera::FindCameraForLayer(mSelection->layer())) {
            // Viewport height runs from 0 at the bottom to 1 at the top, so a list starting in the
            // lower half opens upwards. Without a camera it opens downwards.
            if (Camera* cam = uiCam->cachedCamera()) placeAbove = cam->WorldToViewportPoint(startingPosition).y < 0.5f;
        }
    }

    bg->Setpivot(UIWidget::Pivot::TopLeft);
    bg->Setcolor(backgroundColor);
    const Vector4 bgPadding = bg->border();
    // The bottom border is used for the top edge as well in the sums that follow.
    mBgBorder = bgPadding.y;
    const float ov = static_cast<float>(overlap);
    // With a border of 4 and an overlap of 2, the background sits at 6 when opening upwards and at
    // 2 when opening downwards.
    bg->transform()->SetlocalPosition(Vector3(0.0f, placeAbove ? 2.0f * mBgBorder - ov : ov, 0.0f));

    UIWidget* hl = AddPart(highlight2DSprite, highlightSprite, depth + 1);
    if (hl == nullptr) return;
    mHighlight = Ref<UIWidget>(hl);
    const Vector4 hlBorder = hl->border();
    const float hlLeft = hlBorder.x;
    const float hlTop = hlBorder.w;
    // With a top-left pivot, y falls as rows are added and widths grow to the right.
    hl->Setpivot(UIWidget::Pivot::TopLeft);
    hl->Setcolor(highlightColor);

    const float rowHeight = static_cast<float>(activeFontSize()) * activeFontScale();
    float x = 0.0f;
    // y is the top of the next row and h the background height so far. Opening downwards with
    // border 4, padding 4 and no overlap, they start at -8 and 12; three rows of height 16 take 20
    // each and leave them at -68 and 72.
    float y = placeAbove ? mBgBorder - padding.y - ov : -padding.y - mBgBorder + ov;
    float h = mBgBorder + mBgBorder + padding.y;
    // A selection that is no longer among the items is forgotten.
    if (std::find(items.begin(), items.end(), mSelectedItem) == items.end()) mSelectedItem.reset();
    const float left = bgPadding.x + padding.x;

    UIFont* rowFont = RowFont();
    // Copies: localising or laying out a row may reach scripts that edit the items.
    const std::vector<std::optional<std::string>> texts = items;
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::optional<std::string>& row = texts[i];
        // A row without text is shown empty, but its parameter below keeps the difference between
        // no text and empty text.
        const std::string s = row.value_or(std::string());
        auto* lbl = FeskTools::AddWidget<UILabel>(mChild.Get(), bg->depth() + 2);
        lbl->gameObject()->Setname(std::to_string(i));
        lbl->Setpivot(UIWidget::Pivot::TopLeft);
        lbl->SetbitmapFont(rowFont);
        lbl->SetfontSize(fontSize);
        lbl->SetfontStyle(fontStyle);
        // A missing translation falls back to the item's own text.
        lbl->Settext(isLocalized ? Localization::Get(s).value_or(s) : s);
        lbl->Setcolor(textColor);
        lbl->transform()->SetlocalPosition(Vector3(left - lbl->pivotOffset().x, y, -1.0f));
        // The label may grow freely here, so that ProcessText measures the row's natural width; x
        // keeps the widest.
        lbl->SetoverflowMethod(UILabel::Overflow::ResizeFreely);
        lbl->Setalignment(alignment);
        lbl->ProcessText();
        x = std::max(x, lbl->printedSize().x);

        UIEventListener* listener = UIEventListener::Get(lbl->gameObject());
        // The listeners hold a reference and test it on each call, so one that fires after the
        // list is destroyed does nothing.
        const Ref<UIPopupList> list(this);
        listener->onHover = [list](GameObject* go, bool over) {
            if (IsAlive(list)) list->OnItemHover(go, over);
        };
        listener->onPress = [list](GameObject* go, bool pressed) {
            if (IsAlive(list)) list->OnItemPress(go, pressed);
        };
        listener->parameter = MakeRef<Param>(row, static_cast<int32_t>(i));
        // Matched by index, not by text, so among rows with equal texts only the one picked is
        // marked.
        if (static_cast<int32_t>(i) == mSelectedIndex) Highlight(lbl, true);
        y -= rowHeight + padding.y;
        h += rowHeight + padding.y;
        mLabelList.emplace_back(lbl);
        if (!IsAlive(mChild)) return;  // a row's text reached code that closed the list
    }

    // The background must be at least as wide as the widget it belongs to. For a widget 200 wide
    // and a left margin of 8, rows are at least 184 wide, and adding both margins later gives 200
    // again.
    x = std::max(x, (max.x - min.x) - 2.0f * left);
    // The labels hang from their top-left corner, so the collider's centre lies half a width right
    // and half a row down: (92, -8) for a row of 184 by 16.
    const float cx = x * 0.5f;
    const float cy = -rowHeight * 0.5f;
    for (const Ref<UILabel>& row : mLabelList) {
        FeskTools::AddWidgetCollider(row->gameObject());
        // Otherwise the label could refit its box when its width is set below, undoing the size
        // given here.
        row->autoResizeBoxCollider = false;
        if (auto* box = row->GetComponent<BoxCollider>()) {
            box->Setcenter(Vector3(cx, cy, box->center().z));
            // The height includes the padding, so the boxes of neighbouring rows meet without a
            // gap.
            box->Setsize(Vector3(x, rowHeight + padding.y, 1.0f));
        } else if (auto* box2 = row->GetComponent<BoxCollider2D>()) {
            box2->Setoffset(Vector2(cx, cy));
            box2->Setsize(Vector2(x, rowHeight + padding.y));
        }
    }

    // Taken before the margins are added to x: this is the text width, not the background's.
    const int32_t lblWidth = FeskMath::RoundToInt(x);
    x += 2.0f * left;
    bg->Setwidth(FeskMath::RoundToInt(x));
    bg->Setheight(FeskMath::RoundToInt(h));
    for (const Ref<UILabel>& row : mLabelList) {
        // Measuring is over, so the rows now get one common width and text must fit inside it.
        // Equal widths also let the alignment work across rows.
        row->SetoverflowMethod(UILabel::Overflow::ShrinkContent);
        row->Setwidth(lblWidth);
    }

    // The highlight extends past the text by its border on both sides, hence the factor 2. With a
    // pixel size of 1, a left border of 3 and a text width of 184 it becomes 190 wide.
    const float ps2 = IsAlive(atlas) ? 2.0f * atlas->pixelSize() : 2.0f;
    hl->Setwidth(FeskMath::RoundToInt(x - 2.0f * left + hlLeft * ps2));
    hl->Setheight(FeskMath::RoundToInt(rowHeight + hlTop * ps2));

    if (isAnimated) {
        AnimateColor(bg);
        const float ts = Time::timeScale();
        // At a time scale above 0 but below 0.1, only the background's fade is started; the rest
        // appears in its final place. A paused game, at 0, gets the full animation.
        if (ts == 0.0f || ts >= 0.1f) {
            // y has already moved past the last row. With the values -68, 16 and 4 this gives -56,
            // the height from which parts rise when the list opens upwards.
            const float bottom = y + rowHeight - mBgBorder;
            AnimateColor(hl);
            AnimatePosition(hl, placeAbove, bottom);
            for (const Ref<UILabel>& row : mLabelList) {
                AnimateColor(row.Get());
                AnimatePosition(row.Get(), placeAbove, bottom);
            }
            AnimateScale(bg, placeAbove, bottom);
        }
    }

    float minY;
    float maxY;
    if (placeAbove) {
        minY = max.y - mBgBorder;
        maxY = minY + static_cast<float>(bg->height());
        // An upward list is moved so that it grows from the widget's top edge. With max.y 20,
        // border 4 and a background height of 72, minY is 16, maxY 88 and the container goes to
        // 84.
        t->SetlocalPosition(Vector3(min.x, maxY - mBgBorder, min.z));
    } else {
        maxY = min.y + mBgBorder;
        minY = maxY - static_cast<float>(bg->height());
    }
    const float minX = min.x;
    const float maxX = minX + static_cast<float>(bg->width());
    Vector3 lo(minX, minY, min.z);
    Vector3 hi(maxX, maxY, max.z);
    // The corners go from the panel's own space to that of its parent before the offset is
    // calculated.
    if (Transform* parent = mPanel->transform()->parent()) {
        lo = parent->InverseTransformPoint(mPanel->transform()->TransformPoint(lo));
        hi = parent->InverseTransformPoint(mPanel->transform()->TransformPoint(hi));
    }
    // A panel that does not clip supplies an offset to keep the list within its area; a clipping
    // panel leaves it in place.
    const Vector2 offset = mPanel->hasClipping()
                               ? Vector2::zero()
                               : mPanel->CalculateConstrainOffset(Vector2(lo.x, lo.y), Vector2(hi.x, hi.y));
    Vector3 pos = t->localPosition();
    // Whole units only. Moving the container does not disturb the opening tweens, which act on the
    // parts inside it.
    pos.x = Round(pos.x + offset.x);
    pos.y = Round(pos.y + offset.y);
    t->SetlocalPosition(pos);
}

VornicEngine::Routine UIPopupList::CloseIfUnselected() {
    for (;;) {
        // The wait comes first, so the selection is compared from the next resumption on and not
        // while Show is still building.
        co_yield nullptr;
        if (UICamera::selectedObject() != mSelection.Get()) {
            CloseSelf();
            co_return;
        }
    }
}

void UIPopupList::Highlight(UILabel* lbl, bool instant) {
    if (!IsAlive(mHighlight)) return;
    // Stored before the position is asked for, because GetHighlightPosition reads it.
    mHighlightedLabel = Ref<UILabel>(lbl);
    const Vector3 target = GetHighlightPosition();
    if (instant || !isAnimated) {
        mHighlight->transform()->SetlocalPosition(target);
        return;
    }
    if (auto* tp = TweenPosition::Begin(mHighlight->gameObject(), 0.1f, target))
        tp->method = UITweener::Method::EaseOut;
    // One following routine is enough: a new target changes mHighlightedLabel, which the running
    // routine reads again.
    if (!mTweening.get()) {
        mTweening = true;
        StartCoroutine("UpdateTweenPosition", UpdateTweenPosition());
    }
}

Vector3 UIPopupList::GetHighlightPosition() const {
    if (!IsAlive(mHighlightedLabel) || !IsAlive(mHighlight)) return Vector3::zero();
    const Vector4 border = mHighlight->border();
    const float pixelSize = IsAlive(atlas) ? atlas->pixelSize() : 1.0f;
    // Moves out by the border so that the inside of the highlight frames the text. For a label at
    // (8, -8, -1), with left and top borders of 3 and a pixel size of 1, the result is (5, -5, 0),
    // which is behind the text.
    return mHighlightedLabel->transform()->localPosition() + Vector3(-border.x * pixelSize, border.w * pixelSize, 1.0f);
}

// Keeps a moving highlight on target while the row itself may still be sliding into place. It ends
// when the tween stops or the highlight is gone, and then lets Highlight start a new routine.
VornicEngine::Routine UIPopupList::UpdateTweenPosition() {
    if (IsAlive(mHighlight) && IsAlive(mHighlightedLabel)) {
        for (;;) {
            if (!IsAlive(mHighlight)) break;
            auto* tp = mHighlight->GetComponent<TweenPosition>();
            if (tp == nullptr || !tp->enabled()) break;
            tp->to = GetHighlightPosition();
            co_yield nullptr;
        }
    }
    mTweening = false;
}

// Hides the widget and fades it in to the colour it had, so the final colour must be set before
// this call.
void UIPopupList::AnimateColor(UIWidget* widget) {
    const Color c = widget->color();
    widget->Setcolor(Color(c.r, c.g, c.b, 0.0f));
    if (auto* tc = TweenColor::Begin(widget->gameObject(), animSpeed, c)) tc->method = UITweener::Method::EaseOut;
}

// Slides a part from the list's starting edge to its present position, so the layout must be
// finished first. The x and z values do not change.
void UIPopupList::AnimatePosition(UIWidget* widget, bool placeAbove, float bottom) {
    Transform* t = widget->transform();
    const Vector3 target = t->localPosition();
    t->SetlocalPosition(placeAbove ? Vector3(target.x, bottom, target.z) : Vector3(target.x, 0.0f, target.z));
    if (auto* tp = TweenPosition::Begin(widget->gameObject(), animSpeed, target)) {
        tp->method = UITweener::Method::EaseOut;
    }
}

void UIPopupList::AnimateScale(UIWidget* widget, bool placeAbove, float bottom) {
    (void)bottom;
    GameObject* go = widget->gameObject();
    Transform* t = go->transform();
    // The background starts at the height of one row with both borders. For a row of 16 and a
    // border of 4 that is 24, so a full height of 72 starts at a scale of one third.
    const float minHeight = static_cast<float>(activeFontSize()) * activeFontScale() + mBgBorder * 2.0f;
    const float height = static_cast<float>(widget->height());
    // A zero height would divide by zero: the list then simply appears at full size.
    t->SetlocalScale(Vector3(1.0f, height > 0.0f ? minHeight / height : 1.0f, 1.0f));
    if (auto* ts = TweenScale::Begin(go, animSpeed, Vector3::one())) ts->method = UITweener::Method::EaseOut;
    if (placeAbove) {
        const Vector3 pos = t->localPosition();
        // Scaling works from the top edge, but an upward list must keep its bottom edge still.
        // With heights 72 and 24 the start is 48 lower, so the bottom stays 72 below the final
        // top.
        t->SetlocalPosition(Vector3(pos.x, pos.y - height + minHeight, pos.z));
        if (auto* tp = TweenPosition::Begin(go, animSpeed, pos)) tp->method = UITweener::Method::EaseOut;
    }
}

void UIPopupList::OnItemPress(GameObject* go, bool isPressed) {
    if (!isPressed || go == nullptr) return;
    // Setting the value runs listeners that may destroy this list, so it is held and tested again
    // afterwards.
    const Ref<UIPopupList> self(this);
    Select(go->GetComponent<UILabel>(), true);
    auto* listener = go->GetComponent<UIEventListener>();
    if (auto* param = listener != nullptr ? System::As<Param>(listener->parameter.Get()) : nullptr) {
        // The parameter is held too, since a listener may close the list and with it the row that
        // owns it.
        const Ref<Param> hold(param);
        // Stored before the value is set, so listeners already see the new index.
        mSelectedIndex = param->index;
        Setvalue(param->s);
        if (!IsAlive(self)) return;
    }
    // The press lands on a row, not on this object, so the click sounds placed here are played by
    // hand. They use their own volume but a pitch of 1.
    for (UIPlaySound* sound : gameObject()->GetComponents<UIPlaySound>()) {
        if (sound->trigger == UIPlaySound::Trigger::OnClick && IsAlive(sound->audioClip)) {
            FeskTools::PlaySound(sound->audioClip.Get(), sound->volume, 1.0f);
        }
    }
    CloseSelf();
}

void UIPopupList::OnItemHover(GameObject* go, bool isOver) {
    if (isOver && go != nullptr) Highlight(go->GetComponent<UILabel>(), false);
}

void UIPopupList::OnClick() {
    if (mOpenFrame == Time::frameCount()) return;
    if (!IsAlive(mChild)) {
        if (openOn == OpenOn::ClickOrTap || (openOn == OpenOn::RightClick && UICamera::currentTouchID == -2)) Show();
    } else if (IsAlive(mHighlightedLabel)) {
        // A click on the list's own object while it is open picks the highlighted row.
        OnItemPress(mHighlightedLabel->gameObject(), true);
    }
}

void UIPopupList::OnDoubleClick() {
    if (openOn == OpenOn::DoubleClick) Show();
}

void UIPopupList::OnNavigate(KeyCode key) {
    if (!enabled() || current != this) return;
    const auto at = std::find(mLabelList.begin(), mLabelList.end(), mHighlightedLabel);
    // With no highlighted row the first one is assumed, so Down goes to the second row and Up does
    // nothing. Movement stops at either end without wrapping.
    const size_t index = at == mLabelList.end() ? 0 : static_cast<size_t>(at - mLabelList.begin());
    if (key == KeyCode::DownArrow) {
        if (index + 1 < mLabelList.size()) Select(mLabelList[index + 1].Get(), false);
    } else if (key == KeyCode::UpArrow) {
        if (index > 0) Select(mLabelList[index - 1].Get(), false);
    }
}

void UIPopupList::OnKey(KeyCode key) {
    if (!enabled() || current != this) return;
    UICamera* cam = UICamera::FindCameraForLayer(gameObject()->layer());
    // The cancel keys come from the camera that handles this object's layer; without such a camera
    // no key closes the list here.
    if (cam != nullptr && (key == cam->cancelKey0 || key == cam->cancelKey1)) OnSelect(false);
}

void UIPopupList::OnSelect(bool isSelected) {
    if (!isSelected) CloseSelf();
}

void UIPopupList::OnEnable() {
    // The list's own callbacks replace the legacy receiver.
    if (EventDelegate::IsValid(&onChange.get())) {
        eventReceiver = nullptr;
        functionName.clear();
    }
    // The older font field: a font printing through a true-type font hands that over with its
    // style; a plain one becomes the bitmap font when there is none.
    if (IsAlive(font)) {
        if (font->isDynamic()) {
            trueTypeFont = Ref<VornicEngine::Font>(font->dynamicFont());
            fontStyle = static_cast<int32_t>(font->dynamicFontStyle());
        } else if (!IsAlive(bitmapFont)) {
            bitmapFont = font;
        }
        font = nullptr;
    }
    // The older size factor, of the bitmap font's size (a script's NaN or infinity changes nothing).
    if (textScale != 0.0f) {
        // A bitmap font of size 20 with a factor of 0.8 gives 16, the same size used when there is
        // no bitmap font. The result is kept between 0 and 256.
        const float size = IsAlive(bitmapFont) ? static_cast<float>(bitmapFont->defaultSize()) * textScale : 16.0f;
        if (std::isfinite(size)) fontSize = Mathf::RoundToInt(Mathf::Clamp(size, 0.0f, 256.0f));
        // Zero marks the factor as converted, so a later enable does not overwrite fontSize.
        textScale = 0.0f;
    }
    // Done last, because the size conversion above still reads the bitmap font that this step may
    // remove.
    if (!IsAlive(trueTypeFont) && IsAlive(bitmapFont) && bitmapFont->isDynamic()) {
        trueTypeFont = Ref<VornicEngine::Font>(bitmapFont->dynamicFont());
        bitmapFont = nullptr;
    }
}

// The selected text lasts only while the listeners run. Clearing it afterwards lets the same row
// be picked again and reported again, as the comparison at the top would otherwise drop it.
void UIPopupList::Set(const std::optional<std::string>& v, bool notify) {
    if (v == mSelectedItem) return;
    mSelectedItem = v;
    if (!mSelectedItem) return;
    if (notify) TriggerCallbacks();
    mSelectedItem.reset();
}

VornicEngine::Object* UIPopupList::ambigiousFont() const {
    if (IsAlive(trueTypeFont)) return trueTypeFont.Get();
    if (IsAlive(bitmapFont)) return bitmapFont.Get();
    return IsAlive(font) ? font.Get() : nullptr;
}

// The font fields exclude one another: setting one kind clears the rest. An object of neither kind
// changes nothing.
void UIPopupList::SetambigiousFont(VornicEngine::Object* value) {
    if (auto* dynamic = System::As<VornicEngine::Font>(value)) {
        trueTypeFont = Ref<VornicEngine::Font>(dynamic);
        bitmapFont = nullptr;
        font = nullptr;
    } else if (auto* bitmap = System::As<UIFont>(value)) {
        bitmapFont = Ref<UIFont>(bitmap);
        trueTypeFont = nullptr;
        font = nullptr;
    }
}

void UIPopupList::TriggerCallbacks() {
    if (mExecuting.get()) return;       // a callback that sets the value again is ignored
    const Ref<UIPopupList> self(this);  // a callback may destroy the list
    mExecuting = true;
    // Another list may be open while this one reports, so the previous value is put back at the
    // end.
    UIPopupList* const before = current;
    current = this;
    if (mLegacyEvent.get()) {
        // Called through a copy, so a callback may replace or clear the stored function while it
        // runs.
        const auto legacy = mLegacyEvent.get();
        legacy(mSelectedItem.value_or(std::string()));
    }
    if (UICamera::useGlobalNotify()) UICamera::Notify(gameObject(), "UIPopupListChange", this);
    // The legacy receiver gets its message only when the listener list has nothing valid to run.
    if (EventDelegate::IsValid(&onChange.get())) {
        EventDelegate::Execute(&onChange.get());
    } else if (IsAlive(eventReceiver) && !functionName.empty()) {
        eventReceiver->SendMessage(functionName, System::Box(mSelectedItem.value_or(std::string())).Get(),
                                   SendMessageOptions::DontRequireReceiver);
    }
    current = before;
    mExecuting = false;
}

System::Object* UIPopupList::data() const {
    // A selection of no text matches a row of no text.
    const auto at = std::find(items.begin(), items.end(), mSelectedItem);
    if (at == items.end()) return nullptr;
    const size_t index = static_cast<size_t>(at - items.begin());
    // The data list may be shorter than the items; a row beyond its end has no data. Among equal
    // texts the first row counts.
    return index < itemData.size() ? itemData[index].Get() : nullptr;
}

void UIPopupList::Clear() {
    items.clear();
    itemData.clear();
}

// Texts and data are matched by index, so each row adds to both lists, even when its data is null.
void UIPopupList::AddItem(const std::optional<std::string>& text, Ref<System::Object> rowData) {
    items.push_back(text);
    itemData.push_back(std::move(rowData));
}

void UIPopupList::RemoveItem(const std::optional<std::string>& text) {
    const auto at = std::find(items.begin(), items.end(), text);
    if (at == items.end()) return;
    // The index is taken before erase, which makes the iterator invalid. Only the first row with
    // this text goes.
    const auto index = at - items.begin();
    items.erase(at);
    // The data list may be shorter: only an entry that exists is taken out.
    if (static_cast<size_t>(index) < itemData.size()) itemData.erase(itemData.begin() + index);
}

void UIPopupList::RemoveItemByData(const System::Object* rowData) {
    const auto at = std::find_if(itemData.begin(), itemData.end(),
                                 [rowData](const Ref<System::Object>& d) { return d.Get() == rowData; });
    if (at == itemData.end()) return;
    const auto index = at - itemData.begin();
    itemData.erase(at);
    if (static_cast<size_t>(index) < items.size()) items.erase(items.begin() + index);
}

bool UIPopupList::isColliderEnabled() const {
    // A 3D collider decides if there is one, even when it is disabled; the 2D one is asked only in
    // its absence.
    if (const auto* c = GetComponent<Collider>()) return c->enabled();
    if (const auto* c2 = GetComponent<Collider2D>()) return c2->enabled();
    return false;
}

// A script may have made this list `current`: it must not outlive the list.
UIPopupList::~UIPopupList() {
    if (current == this) current = nullptr;
}

void UIPopupList::OnDestroy() {
    // Runs while `current` may still be this list, as CloseSelf needs that to remove the
    // drop-down.
    CloseSelf();
    // The source is often the list's own object: holding it would keep both alive.
    source = nullptr;
    if (current == this) current = nullptr;
}

void UIPopupList::RemapReferences(const VornicEngine::InstantiateMap& map) {
    // These references are passed through the map along with those of the base class, so that a
    // copied list can refer to the copied objects.
    UIWidgetContainer::RemapReferences(map);
    textLabel = map.Map(textLabel);
    source = map.Map(source);
    eventReceiver = map.Map(eventReceiver);
}
