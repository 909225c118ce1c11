// Copies of the UI root, placement, model, debug and engine-sprite kinds. Each copies with all its
// settings into a new, unattached object; what a kind marks NotCopied starts afresh.

#include <gtest/gtest.h>

#include <string>

#include "ComponentCopy.h"
#include "content/CoolDownComponet.h"
#include "engine/render/Sprite.h"
#include "ui/toolkit/input/UIShowControlScheme.h"
#include "ui/toolkit/input/FeskDebug.h"
#include "ui/toolkit/debug/UISnapshotPoint.h"
#include "ui/toolkit/placement/UIAnchor.h"
#include "ui/toolkit/placement/UIFollowTarget.h"
#include "ui/toolkit/root/UIOrthoCamera.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/placement/UIStretch.h"
#include "ui/toolkit/placement/UIViewport.h"
#include "ui/toolkit/widgets/UI2DSprite.h"
#include "ui/toolkit/widgets/UI2DSpriteAnimation.h"
#include "ui/toolkit/widgets/UIFullscreen.h"
#include "ui/toolkit/widgets/UIInputOnGUI.h"
#include "ui/toolkit/models/UIModel.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"

namespace ComponentCopy {

// Builds the table of cases for the test at the end. Each entry holds a name, a maker that returns
// a configured component, a function that writes its settings out as text, and a check given two
// components, the copy second. Nothing is made here: the makers are only stored, and run after
// this function has returned. A kind with no settings to compare passes None for the text, and {}
// leaves the last check out. A new setting on a kind has to be added to both its maker and its
// text, or the text cannot show that it was lost.
std::vector<CopyCase> UIRootCopyCases(CopyTargets& targets) {
    // A reference, not a copy: the makers below capture it with [&], so they reach the object
    // inside targets itself. A local Ref here would be gone by the time they run. The caller must
    // therefore keep targets alive for as long as it uses the returned list.
    Ref<GameObject>& target = targets.target;
    return {
        {"CoolDownComponet",
         [] {
             auto c = MakeRef<CoolDownComponet>();
             // These are the values the text below reads back: cd true, index 7, end 1234, total
             // 30, forward false. Four go in through setters and come out through the matching
             // getters, while isCD is a plain field.
             c->isCD = true;
             c->SetCDIndex(7);
             c->SetEndTimeStamp(1234);
             c->SetTotalTime(30);
             c->SetIsForward(false);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<CoolDownComponet>(c);
             // Each call on PropertyText takes one name and value and gives back something that
             // takes the next pair; str() ends the chain with the finished string. The names keep
             // apart settings that happen to hold equal values.
             return PropertyText()("cd", m.isCD)("index", m.CDIndex())("end", m.EndTimeStamp())("total", m.TotalTime())(
                        "forward", m.IsForward())
                 .str();
         },
         {}},
        // The root, placement, model, drag-and-drop, debug and engine-sprite kinds.
        {"FeskDebug", [] { return Ref<Component>(MakeRef<FeskDebug>()); }, None, {}},
        {"UISnapshotPoint",
         [&] {
             auto c = MakeRef<UISnapshotPoint>();
             // The five settings get values that differ from each other, so a copy that put one
             // number in another's place, such as nearClip -5 for farClip 50, would give a
             // different text.
             c->isOrthographic = false;
             c->nearClip = -5;
             c->farClip = 50;
             c->fieldOfView = 20;
             c->orthoSize = 3;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UISnapshotPoint>(c);
             return PropertyText()("ortho", m.isOrthographic)("near", m.nearClip)("far", m.farClip)(
                        "fov", m.fieldOfView)("size", m.orthoSize)
                 .str();
         },
         {}},
        {"UIFullscreen", [] { return Ref<Component>(MakeRef<UIFullscreen>()); }, None, {}},
        {"UIInputOnGUI", [] { return Ref<Component>(MakeRef<UIInputOnGUI>()); }, None, {}},
        {"UIWidgetContainer", [] { return Ref<Component>(MakeRef<UIWidgetContainer>()); }, None, {}},
        {"UIShowControlScheme",
         [&] {
             auto c = MakeRef<UIShowControlScheme>();
             // The component refers to the shared target object rather than to one of its own. The
             // text below takes the raw pointer from Get(), so it shows which object is referred
             // to, and a copy that pointed at a clone of the target would read differently.
             c->target = target;
             c->mouse = true;
             c->touch = true;
             c->controller = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIShowControlScheme>(c);
             return PropertyText()("target", m.target.Get())("mouse", m.mouse)("touch", m.touch)("controller",
                                                                                                 m.controller)
                 .str();
         },
         {}},
        {"UIRoot",
         [] {
             auto c = MakeRef<UIRoot>();
             // The heights are kept in order, with manualHeight 768 between minimumHeight 300 and
             // maximumHeight 1000. The fitWidth and fitHeight flags get opposite values, so a copy
             // that mixed up the two would be seen in the text.
             c->scalingStyle = UIRoot::Scaling::Constrained;
             c->manualWidth = 1024;
             c->manualHeight = 768;
             c->minimumHeight = 300;
             c->maximumHeight = 1000;
             c->fitWidth = true;
             c->fitHeight = false;
             c->adjustByDPI = true;
             c->shrinkPortraitUI = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIRoot>(c);
             // The cast puts the scaling style into the text as a plain number, as is done for the
             // other enum settings in these cases. All nine fields set by the maker appear here.
             return PropertyText()("style", static_cast<int>(m.scalingStyle))("w", m.manualWidth)("h", m.manualHeight)(
                        "min", m.minimumHeight)("max", m.maximumHeight)("fitW", m.fitWidth)("fitH", m.fitHeight)(
                        "dpi", m.adjustByDPI)("shrink", m.shrinkPortraitUI)
                 .str();
         },
         {}},
        {"UIAnchor",
         [&] {
             auto c = MakeRef<UIAnchor>();
             // Only the container is linked to an object. The maker leaves uiCamera alone, so the
             // "cam" entry in the text shows whatever a new anchor holds there.
             c->container = target;
             c->side = UIAnchor::Side::TopLeft;
             c->runOnlyOnce = false;
             // Both offsets have unequal parts, and the text lists the parts one by one: rx 0.5,
             // ry 0.25, px 3, py 4. Swapped axes, or one offset copied over the other, would
             // therefore show.
             c->relativeOffset = {0.5f, 0.25f};
             c->pixelOffset = {3, 4};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIAnchor>(c);
             return PropertyText()("container", m.container.Get())("cam", m.uiCamera.Get())(
                        "side", static_cast<int>(m.side))("once", m.runOnlyOnce)("rx", m.relativeOffset.x)(
                        "ry", m.relativeOffset.y)("px", m.pixelOffset.x)("py", m.pixelOffset.y)
                 .str();
         },
         {}},
        {"UIStretch",
         [&] {
             auto c = MakeRef<UIStretch>();
             c->container = target;
             c->style = UIStretch::Style::FillKeepingRatio;
             c->runOnlyOnce = false;
             // The three pairs hold six different numbers (0.5 and 2, 16 and 9, 4 and 6), and the
             // text gives each its own name, so that no pair can stand in for another unnoticed.
             c->relativeSize = {0.5f, 2};
             c->initialSize = {16, 9};
             c->borderPadding = {4, 6};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIStretch>(c);
             return PropertyText()("container", m.container.Get())("style", static_cast<int>(m.style))(
                        "once", m.runOnlyOnce)("rs", m.relativeSize.x)("rs.y", m.relativeSize.y)("is", m.initialSize.x)(
                        "is.y", m.initialSize.y)("pad", m.borderPadding.x)("pad.y", m.borderPadding.y)
                 .str();
         },
         {}},
        {"UIViewport",
         [&] {
             auto c = MakeRef<UIViewport>();
             // The field holds a transform, not a game object, so a Ref is made from the target's
             // transform. The target is dereferenced when the maker runs, not when the list is
             // built, so it must be set by then.
             c->topLeft = Ref<VornicEngine::Transform>(target->transform());
             c->fullSize = 3;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIViewport>(c);
             // Only topLeft is assigned by the maker. The bottomRight pointer is read as well, so
             // a copy that filled the wrong corner would change two entries, "tl" and "br".
             return PropertyText()("tl", m.topLeft.Get())("br", m.bottomRight.Get())("full", m.fullSize).str();
         },
         {}},
        {"UIFollowTarget",
         [&] {
             auto c = MakeRef<UIFollowTarget>();
             // Of the three references in the text only this one is set here. The game and ui
             // cameras are still written out, which would reveal a copy that came to hold a
             // different camera from the original's.
             c->target = Ref<VornicEngine::Transform>(target->transform());
             c->disableIfInvisible = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIFollowTarget>(c);
             return PropertyText()("target", m.target.Get())("game", m.gameCamera.Get())("ui", m.uiCamera.Get())(
                        "hide", m.disableIfInvisible)
                 .str();
         },
         {}},
        {"UIOrthoCamera", [] { return Ref<Component>(MakeRef<UIOrthoCamera>()); }, None, {}},
        {"UIModel",
         [&] {
             auto c = MakeRef<UIModel>();
             c->mOffsetZ = 5;
             c->mFov = 30;
             c->mFarClipPlane = 20;
             c->mOrthographic = true;
             c->fx = target;
             c->mLookAtBone = "hips/head";
             c->mLookAtBoneDist = 2;
             c->mLookBoneOffsetX = 0.5f;
             // Gives the original a slot number other than kNoSlot. Without it the slot check at
             // the end of this case could pass even if the copy had simply taken over the
             // original's number.
             c->mNO = 12;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIModel>(c);
             // Leaves out mNO, because there the copy must differ: the original has 12 and the
             // copy must have kNoSlot. Adding it to this text would make the two texts unequal for
             // a correct copy. The last function of the case checks it instead.
             return PropertyText()("z", m.mOffsetZ)("fov", m.mFov)("far", m.mFarClipPlane)("ortho", m.mOrthographic)(
                        "fx", m.fx.Get())("bone", m.mLookAtBone)("dist", m.mLookAtBoneDist)("bx", m.mLookBoneOffsetX)
                 .str();
         },
         [](const Component&, const Component& copy) {
             // The slot and the camera are the original's own: a copy takes its own when it wakes.
             EXPECT_EQ(As<UIModel>(copy).mNO, UIModel::kNoSlot);
             EXPECT_FALSE(As<UIModel>(copy).modelCamera);
         }},
        {"UI2DSprite",
         [&] {
             auto c = MakeRef<UI2DSprite>();
             c->SetDimensions(30, 20);
             // The four border values are all different, and the text takes the border as one
             // value rather than side by side.
             c->Setborder({1, 2, 3, 4});
             c->SetfixedAspect(true);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UI2DSprite>(c);
             return PropertyText()("w", m.width())("border", m.border())("fixed", m.fixedAspect()).str();
         },
         {}},
        {"UI2DSpriteAnimation",
         [&] {
             auto c = MakeRef<UI2DSpriteAnimation>();
             c->frameIndex = 2;
             c->framerate = -5;
             c->ignoreTimeScale = false;
             c->loop = false;
             // One sprite is enough for the text, and it is created with a null first argument, so
             // the case needs no texture of its own. The frameIndex of 2 is only a stored number
             // here; the text reads entry 0 whatever the index says.
             c->frames = {VornicEngine::Sprite::Create(nullptr, VornicEngine::Rect(0, 0, 4, 4))};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UI2DSpriteAnimation>(c);
             // Compares the first frame by its pointer, so the copy must refer to the same sprite
             // and not to a new one with the same rectangle. The at(0) call needs at least one
             // frame in the object being read, which the maker provides for the original.
             return PropertyText()("index", m.frameIndex)("rate", m.framerate)("real", m.ignoreTimeScale)(
                        "loop", m.loop)("frame", m.frames.at(0).Get())
                 .str();
         },
         {}},
    };
}

// Passes the function's address instead of a finished list, because the list can only be built
// from a CopyTargets, and none exists at this point.
TEST_F(ComponentCopyTest, UIRootKindsCopyTheirSettingsAndNotTheOriginalsLife) { ExpectCopies(&UIRootCopyCases); }

}  // namespace ComponentCopy
