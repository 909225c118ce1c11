// Copies of the UI widget kinds: the spring position, atlas, widgets, sprites, textures, particles,
// panels and draw calls. Each copies with all its settings into a new, unattached object; what a kind
// marks NotCopied starts afresh.

#include <gtest/gtest.h>

#include <string>

#include "ComponentCopy.h"
#include "ui/toolkit/widgets/SpringPosition.h"
#include "ui/toolkit/widgets/UIDrawCall.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/widgets/UISpriteAnimation.h"
#include "ui/toolkit/widgets/UITexture.h"
#include "ui/toolkit/widgets/UIParticle.h"

namespace ComponentCopy {

// Each case gives a kind's name, a builder that sets up the original, a function that writes the
// settings to be copied as text, and a check of what must start afresh; {} in the last place means
// there is no such check. A builder should pick values that a new object does not start with, or a
// setting that was not copied would go unnoticed. The parameter has no name because no widget here
// refers to an outside object; the signature still matches WorldCopyCases, so both go through
// ExpectCopies.
std::vector<CopyCase> UIWidgetCopyCases(CopyTargets&) {
    return {
        {"SpringPosition",
         [] {
             auto c = MakeRef<SpringPosition>();
             c->target = {1, 2, 3};
             c->strength = 13;
             c->worldSpace = true;
             // The original gets a callable here so that finding none in the copy proves it was
             // left behind; it is kept out of the text because the two objects must differ in it.
             c->onFinished = [] {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<SpringPosition>(c);
             return PropertyText()("x", m.target.x)("strength", m.strength)("world", m.worldSpace).str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<SpringPosition>(copy).onFinished); }},
        {"UIAtlas",
         [] {
             auto c = MakeRef<UIAtlas>();
             c->SetpixelSize(2);
             c->alone = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             // The case is handed a const component, but pixelSize() is read through a non-const
             // reference, hence the cast.
             auto& m = const_cast<UIAtlas&>(As<UIAtlas>(c));
             return PropertyText()("pixelSize", m.pixelSize())("alone", m.alone).str();
         },
         {}},
        {"UIWidget",
         [] {
             auto c = MakeRef<UIWidget>();
             c->SetDimensions(40, 30);
             c->Setdepth(4);
             c->Setcolor({1, 0, 0, 0.5f});
             // Set to something callable, so the empty onChange of the copy is a real difference
             // and not just two unset fields.
             c->onChange = [] {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIWidget>(c);
             return PropertyText()("w", m.width())("h", m.height())("depth", m.depth())("a", m.alpha()).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<UIWidget>(copy).onChange);
             // A copy is unattached, so it must not name a panel that has never taken it in.
             EXPECT_FALSE(As<UIWidget>(copy).panel);
         }},
        {"UIBasicSprite",
         [] {
             auto c = MakeRef<UIBasicSprite>();
             c->Settype(UIBasicSprite::Type::Filled);
             c->SetfillAmount(0.25f);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIBasicSprite>(c);
             // The enum goes in as its integer value, since the text is built from plain values;
             // the settings below with enum types do the same.
             return PropertyText()("type", static_cast<int>(m.type()))("fill", m.fillAmount()).str();
         },
         {}},
        {"UISprite",
         [] {
             auto c = MakeRef<UISprite>();
             c->SetspriteName("button");
             // The flip type is declared by UIBasicSprite, so this case covers a setting shared
             // with that kind next to the sprite's own name.
             c->Setflip(UIBasicSprite::Flip::Both);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UISprite>(c);
             return PropertyText()("name", m.spriteName())("flip", static_cast<int>(m.flip())).str();
         },
         {}},
        {"UITexture",
         [] {
             auto c = MakeRef<UITexture>();
             // The text reads just the x of this rectangle, 0.5, along with the aspect flag.
             c->SetuvRect({0.5f, 0, 0.5f, 1});
             c->SetfixedAspect(true);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UITexture>(c);
             return PropertyText()("u", m.uvRect().x)("fixed", m.fixedAspect()).str();
         },
         {}},
        {"UISpriteAnimation",
         [] {
             auto c = MakeRef<UISpriteAnimation>();
             c->SetframesPerSecond(12);
             c->Setloop(false);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UISpriteAnimation>(c);
             return PropertyText()("fps", m.framesPerSecond())("loop", m.loop()).str();
         },
         {}},
        {"UIParticle",
         [] {
             auto c = MakeRef<UIParticle>();
             c->Setdepth(9);
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("depth", As<UIParticle>(c).depth()).str(); },
         {}},
        {"UIPanel",
         [] {
             auto c = MakeRef<UIPanel>();
             c->startingRenderQueue = 3500;
             c->renderQueue = UIPanel::RenderQueue::Explicit;
             // The clipping modes are declared by UIDrawCall, although the panel holds the
             // setting.
             c->Setclipping(UIDrawCall::Clipping::SoftClip);
             c->onClipMove = [](UIPanel*) {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIPanel>(c);
             return PropertyText()("rq", m.startingRenderQueue)("mode", static_cast<int>(m.renderQueue))(
                        "clip", static_cast<int>(m.clipping()))
                 .str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<UIPanel>(copy).onClipMove);
             // The list must start empty; otherwise two panels would hold the same draw calls.
             EXPECT_EQ(As<UIPanel>(copy).drawCalls.size, 0);
         }},
        {"UIDrawCall",
         [] {
             auto c = MakeRef<UIDrawCall>();
             c->depthStart = 2;
             c->depthEnd = 5;
             c->SetrenderQueue(3100);
             // One vertex makes the original's buffer non-empty, so a size of 0 in the copy shows
             // that geometry is not carried over. It stays out of the text, which holds what both
             // objects must share.
             c->verts.Add({1, 2, 3});
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIDrawCall>(c);
             return PropertyText()("start", m.depthStart)("end", m.depthEnd)("rq", m.renderQueue()).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_EQ(As<UIDrawCall>(copy).verts.size, 0);
             // The copy starts without a mesh and does not share one with the original.
             EXPECT_EQ(As<UIDrawCall>(copy).mesh(), nullptr);
         }},
    };
}

// The function is passed, not its result, which leaves ExpectCopies to supply the targets and
// build the cases.
TEST_F(ComponentCopyTest, UIWidgetKindsCopyTheirSettingsAndNotTheOriginalsLife) { ExpectCopies(&UIWidgetCopyCases); }

}  // namespace ComponentCopy
