// Copies of the client's own UI kinds: the update panels, the speech chat, the message handler, touch
// and key input, the joystick and the rich-text kinds. Each copies with all its settings into a new,
// unattached object; what a kind marks NotCopied starts afresh.

#include <gtest/gtest.h>

#include <string>

#include "ComponentCopy.h"
#include "ui/ECUIInput.h"
#include "ui/GUIKeyInputDeliver.h"
#include "ui/GUIMsgHandler.h"
#include "ui/GUITouch.h"
#include "ui/UIJoystick.h"
#include "ui/chat/ECTextItemComponent.h"
#include "ui/toolkit/controls/UIInput.h"
#include "ui/toolkit/richtext/FeskHTML.h"
#include "ui/toolkit/richtext/FeskHtmlComponent.h"
#include "ui/toolkit/richtext/FeskLinkText.h"
#include "ui/toolkit/richtext/FeskObjCacheInfo.h"
#include "ui/toolkit/text/UILabel.h"
#include "ui/toolkit/widgets/UINoBounds.h"
#include "voice/SpeechChat.h"
#include "update/ProgramUpdateKWQ.h"
#include "update/ui/UIPanelMaintenanceInfo.h"
#include "update/ui/UIPanelUpdate.h"
#include "update/ui/UIPanelUpdateMessageBox.h"
#include "update/ui/UpdateMsgBoxSleepControl.h"

namespace ComponentCopy {

// Builds the list of copy cases for the client's UI kinds, in the shape ExpectCopies takes: name,
// maker, settings text and check on the copy. Panels and other kinds with nothing to compare use
// None and {}, so they only have to be made and copied. For the rest, settings are read back as
// text, and links, listeners and running state are set on the original and expected to be missing
// or reset in the copy. The joystick's maker alone uses targets, which must outlive the list
// because the lambda refers to its target.
std::vector<CopyCase> UIClientCopyCases(CopyTargets& targets) {
    Ref<GameObject>& target = targets.target;
    return {
        {"UIPanelUpdate", [] { return Ref<Component>(MakeRef<UIPanelUpdate>()); }, None, {}},
        {"UIPanelUpdateMessageBox", [] { return Ref<Component>(MakeRef<UIPanelUpdateMessageBox>()); }, None, {}},
        {"UIPanelMaintenanceInfo", [] { return Ref<Component>(MakeRef<UIPanelMaintenanceInfo>()); }, None, {}},
        {"UpdateMsgBoxSleepControl", [] { return Ref<Component>(MakeRef<UpdateMsgBoxSleepControl>()); }, None, {}},
        {"ProgramUpdateKWQ",
         [] {
             auto c = MakeRef<ProgramUpdateKWQ>();
             // An empty listener is enough: the check asks only whether the copy's event holds
             // anything, and a copy that took it over would report progress to the original's
             // listener.
             c->m_OnDownloadAppProgressChangedEvent = [](int64_t, int64_t) {};
             return Ref<Component>(c);
         },
         None,
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<ProgramUpdateKWQ>(copy).m_OnDownloadAppProgressChangedEvent.get());
             // Message handlers are the counterpart to the event above: the listener must be gone,
             // yet the copy must still find a handler under this name, or it could not answer that
             // message.
             EXPECT_NE(As<ProgramUpdateKWQ>(copy).messages().Find("OnCheckNeedUpdateInfo"), nullptr);
         }},
        {"UINoBounds", [] { return Ref<Component>(MakeRef<UINoBounds>()); }, None, {}},
        {"SpeechChat",
         [] {
             auto c = MakeRef<SpeechChat>();
             // The values go in through setters and come out through getters, so the text holds
             // what the setters kept. Up and low differ in size and sign, 0.5 against -0.25, which
             // exposes an exchange of the two.
             c->SetScaleFactor(2);
             c->SetUp(0.5f);
             c->SetLow(-0.25f);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& s = As<SpeechChat>(c);
             return PropertyText()("scale", s.ScaleFactor())("up", s.Up())("low", s.Low()).str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<SpeechChat>(copy).IsRecording()); }},
        {"GUIMsgHandler",
         [] {
             auto c = MakeRef<GUIMsgHandler>();
             // The file name and tick count are plain settings and are carried over. The Lua
             // references are not: the check expects both to be NoRef, so that the copy does not
             // lean on the original's table or instance.
             c->m_LuaFile = "panel.lua";
             c->m_tickCount = 3;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& h = As<GUIMsgHandler>(c);
             return PropertyText()("file", h.m_LuaFile)("tick", h.m_tickCount).str();
         },
         [](const Component&, const Component& copy) {
             const auto& h = As<GUIMsgHandler>(copy);
             EXPECT_EQ(h.luaTableRef(), GUIMsgHandler::NoRef);
             EXPECT_EQ(h.luaInstanceRef(), GUIMsgHandler::NoRef);
             // The mask must be back at AllFunctions, so a copy starts with every function open to
             // it instead of with what the original had narrowed down.
             EXPECT_EQ(h.funcmask(), GUIMsgHandler::AllFunctions);
         }},
        {"GUITouch",
         [] {
             auto c = MakeRef<GUITouch>();
             // The handler link is the only thing set here, and it ties a component to one
             // particular handler. The copy must return nullptr until it is given its own.
             c->SetmsgHandler(MakeRef<GUIMsgHandler>().Get());
             return Ref<Component>(c);
         },
         None, [](const Component&, const Component& copy) { EXPECT_EQ(As<GUITouch>(copy).msgHandler(), nullptr); }},
        {"GUIKeyInputDeliver",
         [] {
             auto c = MakeRef<GUIKeyInputDeliver>();
             // Adds one listener with no owner, so the original's list is not empty. The copy's
             // list must be, otherwise a submit on the copy would also call what was registered on
             // the original.
             c->OnSubmitHandle.get().Add(nullptr, [](UIInput*) {});
             return Ref<Component>(c);
         },
         None,
         [](const Component&, const Component& copy) {
             EXPECT_TRUE(As<GUIKeyInputDeliver>(copy).OnSubmitHandle.get().empty());
         }},
        {"ECUIInput",
         [] {
             auto c = MakeRef<ECUIInput>();
             // The background object is a setting, so the text takes its pointer and the copy must
             // refer to the same object rather than to a duplicate. The current value is state,
             // and the check expects it empty.
             c->BackGroundTarget = MakeRef<GameObject>("background");
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("bg", As<ECUIInput>(c).BackGroundTarget.Get()).str(); },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<ECUIInput>(copy).current.get()); }},
        {"UIJoystick",
         [&] {
             auto c = MakeRef<UIJoystick>();
             c->handle = Ref<VornicEngine::Transform>(target->transform());
             c->radius = 40;
             c->fadeOutDelay = 0.3f;
             // The stick is pushed fully along x to give the original a value other than zero. The
             // check compares the copy with a default Vector3, so a carried-over (1, 0, 0) fails.
             c->JoyStickValue = VornicEngine::Vector3(1, 0, 0);
             c->JoystickPress.get().Add([] {});
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIJoystick>(c);
             // The maker adds no widgets, so the count written here is the one the constructor
             // leaves, and the copy must have the same.
             return PropertyText()("handle", m.handle.Get())("radius", m.radius)("fade", m.fadeOutDelay)(
                        "widgets", m.widgetsToFade.size())
                 .str();
         },
         [](const Component&, const Component& copy) {
             const auto& stick = As<UIJoystick>(copy);
             EXPECT_FALSE(stick.IsPressed());
             EXPECT_EQ(stick.JoyStickValue.get(), VornicEngine::Vector3());
         }},
        {"Kestrane.Fesk.FeskHTML",
         [] {
             auto c = MakeRef<Kestrane::Fesk::FeskHTML>();
             // The markup is set through its setter and read back through html(), together with
             // the layout settings. The compiler is left out of the text because the copy must
             // have another one, which the check tests by comparing addresses; the casts there are
             // needed because Compiler() is not a const method.
             c->Sethtml("<b>x</b>");
             c->maxLineWidth = 300;
             c->autoScroll = Kestrane::Fesk::FeskHTML::AutoScrollType::AUTO_BOTTOM;
             c->depth = 7;
             c->labelOverflow = UILabel::Overflow::ResizeFreely;
             c->labelCrispness = UILabel::Crispness::Always;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& h = As<Kestrane::Fesk::FeskHTML>(c);
             return PropertyText()("html", h.html())("width", h.maxLineWidth)("scroll", static_cast<int>(h.autoScroll))(
                        "depth", h.depth)("overflow", static_cast<int>(h.labelOverflow))(
                        "crisp", static_cast<int>(h.labelCrispness))
                 .str();
         },
         [](const Component& original, const Component& copy) {
             // A copy lays out with a compiler of its own.
             EXPECT_NE(const_cast<Kestrane::Fesk::FeskHTML&>(As<Kestrane::Fesk::FeskHTML>(copy)).Compiler(),
                       const_cast<Kestrane::Fesk::FeskHTML&>(As<Kestrane::Fesk::FeskHTML>(original)).Compiler());
         }},
        {"Kestrane.Fesk.FeskHtmlComponent",
         [] {
             auto c = MakeRef<Kestrane::Fesk::FeskHtmlComponent>();
             // The parameter is a string even though it looks like a number, and it is compared as
             // text through param().
             c->Setparam("1001");
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("param", As<Kestrane::Fesk::FeskHtmlComponent>(c).param()).str();
         },
         {}},
        {"ECTextItemComponent",
         [] {
             auto c = MakeRef<ECTextItemComponent>();
             // Only the parameter is compared as a setting. That the copy reacts to clicks is
             // checked apart from it, by looking for its own handler.
             c->Setparam("7");
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("param", As<ECTextItemComponent>(c).param()).str(); },
         [](const Component&, const Component& copy) {
             EXPECT_NE(copy.messages().Find("OnClick"), nullptr);  // the copy answers clicks itself
         }},
        {"Kestrane.Fesk.FeskLinkText",
         [] {
             auto c = MakeRef<Kestrane::Fesk::FeskLinkText>();
             // The link text is this kind's single compared setting, so no further check is given.
             c->linkText = "item";
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("link", As<Kestrane::Fesk::FeskLinkText>(c).linkText).str(); },
         {}},
        {"Kestrane.Fesk.FeskObjCacheInfo",
         [] {
             auto c = MakeRef<Kestrane::Fesk::FeskObjCacheInfo>();
             c->type = Kestrane::Fesk::FeskObjCacheInfo::ObjType::ImageLink;
             // The field takes a Ref to the base type, hence the conversion from the link text. It
             // gives the original an attached extra that the copy must not share.
             c->mExtraComp = Ref<Component>(MakeRef<Kestrane::Fesk::FeskLinkText>());
             return Ref<Component>(c);
         },
         [](const Component& c) {
             // Only the type is written. mExtraComp is filled in the original and must be empty in
             // the copy, so putting it into the text would make the two differ.
             return PropertyText()("type", static_cast<int>(As<Kestrane::Fesk::FeskObjCacheInfo>(c).type)).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<Kestrane::Fesk::FeskObjCacheInfo>(copy).mExtraComp.get());
         }},
    };
}

// Passes the function itself, since the list needs a CopyTargets before it can be built and this
// body has none.
TEST_F(ComponentCopyTest, UIClientKindsCopyTheirSettingsAndNotTheOriginalsLife) { ExpectCopies(&UIClientCopyCases); }

}  // namespace ComponentCopy
