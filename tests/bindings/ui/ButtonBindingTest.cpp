// Buttons from the scripts: the colour functions reached on a button through the colour class
// table, the receiver rule, colours as boxed copies, state sprites and their missing names, the
// click list replaced entry by entry, the static current button, the action and message companions,
// the tween companions' fields and the image button's sprites and collider rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlBindingFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "system/Boxed.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/controls/UIButtonActivate.h"
#include "ui/toolkit/controls/UIButtonMessage.h"
#include "ui/toolkit/controls/UIButtonOffset.h"
#include "ui/toolkit/controls/UIButtonRotation.h"
#include "ui/toolkit/controls/UIButtonScale.h"
#include "ui/toolkit/controls/UIImageButton.h"
#include "ui/toolkit/widgets/UI2DSprite.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISpriteData.h"

namespace BindingTest {
namespace {

// A handler registered under a name, so a message button's script-set name can reach it.
class Receiver : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(Receiver, VornicEngine::MonoBehaviour, "BindingTest.Receiver")
    COMPONENT_COPY(Receiver)
public:
    // Scripts reach OnPing through this string, which the message button passes on. The string and
    // the member name are separate, so renaming the method alone leaves the script side as it was.
    Receiver() { RegisterMessage<&Receiver::OnPing>("OnPing"); }
    void OnPing() { ++pings; }
    // A count rather than a flag, so that a second, unwanted delivery shows up as 2 and not as
    // another true.
    int pings = 0;
};

// The fixture serves both the expression cases and the two TEST_F bodies at the end. Those bodies
// have no parameter, so SetUp and TearDown must not call GetParam(); gtest aborts when it is read
// outside a parameterised test.
class ButtonBinding : public ControlBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    void SetUp() override {
        ControlBindingFixture::SetUp();
        // The current button is static and outlives a scene. A value left over from another test
        // would make results depend on test order, because a click does nothing while a current
        // button is set.
        UIButton::current = nullptr;
        // Four bytes a pixel: 64 * 64 * 4 = 16384 bytes, all 255.
        auto tex = MakeRef<VornicEngine::Texture2D>("atlas", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 255));
        // Kept in a fixture member, since the atlas is handed only a raw pointer below; a local
        // Ref would drop its hold on the material when SetUp returns.
        material = MakeRef<VornicEngine::Material>(VornicEngine::Shader::Find("Unlit/Transparent Colored"));
        material->SetmainTexture(tex);
        atlas = Node("atlas")->AddComponent<UIAtlas>();
        atlas->SetspriteMaterial(material.Get());
        // Cases depend on which names exist. "fresh" is given to no button here, so seeing it
        // proves a script's change took effect, and "missing" must stay out of this list. The
        // rectangles are all the same because only names are compared.
        for (const char* name : {"normal", "down", "off", "hover", "fresh"}) {
            auto record = MakeRef<UISpriteData>();
            record->name = name;
            record->SetRect(0, 0, 8, 8);
            atlas->spriteList().push_back(record);
        }
        // The records were pushed straight into the list, so the atlas is told about them here,
        // before any sprite looks up a name.
        atlas->MarkSpriteListAsChanged();
        sprite->Setatlas(atlas);
        // The button gets no normal name of its own below, yet cases expect state 0 to show
        // "normal". The sprite must therefore already carry that name when the button first runs.
        sprite->SetspriteName("normal");
        sprite->gameObject()->AddComponent<VornicEngine::BoxCollider>();
        button = sprite->gameObject()->AddComponent<UIButton>();
        // The hover name is left unset on purpose of the cases: HoverFallsBackToTheNormalSprite
        // needs a button that has none.
        button->pressedSprite = "down";
        button->disabledSprite = "off";
        // A plain colour component on its own sprite. The colour functions accept it and the
        // UIButton functions must refuse it, which makes it the counterpart to the real button in
        // the receiver and cast cases.
        colour =
            Node("colour", panel->gameObject())->AddComponent<UISprite>()->gameObject()->AddComponent<UIButtonColor>();
        // Has no sprite and no names, so its name getters have nothing to return. It also serves
        // as some other button when a case sets the current one to something that is not b.
        runtime = Node("runtime")->AddComponent<UIButton>();
        auto* dead = Node("dead")->AddComponent<UIButton>();
        auto* offset = Node("offset")->AddComponent<UIButtonOffset>();
        auto* scale = Node("scale")->AddComponent<UIButtonScale>();
        auto* rotation = Node("rotation")->AddComponent<UIButtonRotation>();
        auto* activate = Node("activate")->AddComponent<UIButtonActivate>();
        auto message = Node("message");
        // The receiver sits on the same node as the message button. The delivery test sets no
        // target, so the button's own node is where the handler has to be found.
        receiver = message->AddComponent<Receiver>();
        auto* msg = message->AddComponent<UIButtonMessage>();
        auto imageNode = Node("image", panel->gameObject());
        imageSprite = imageNode->AddComponent<UISprite>();
        imageSprite->Setatlas(atlas);
        imageSprite->SetspriteName("normal");
        imageCollider = imageNode->AddComponent<VornicEngine::BoxCollider>();
        // The image button shares its node with a collider, which its enabled state depends on.
        // The bare one below has neither collider nor target and so stays disabled even after
        // being enabled.
        auto* image = imageNode->AddComponent<UIImageButton>();
        image->target = Ref<UISprite>(imageSprite);
        image->normalSprite = "normal";
        image->hoverSprite = "hover";
        image->disabledSprite = "off";
        auto* bare = Node("bare")->AddComponent<UIImageButton>();
        auto* sprite2D = Node("sprite2D", panel->gameObject())->AddComponent<UI2DSprite>();
        // Maps script names to objects; the common System::Object pointer lets components and a
        // node share one list. Note that the global off is the offset companion, while the string
        // 'off' in the cases is the disabled sprite's name.
        for (auto [name, obj] : std::vector<std::pair<const char*, const System::Object*>>{{"b", button},
                                                                                           {"bc", colour},
                                                                                           {"rt", runtime},
                                                                                           {"dead", dead},
                                                                                           {"off", offset},
                                                                                           {"sca", scale},
                                                                                           {"rot", rotation},
                                                                                           {"act", activate},
                                                                                           {"msg", msg},
                                                                                           {"img", image},
                                                                                           {"bare", bare},
                                                                                           {"s2d", sprite2D},
                                                                                           {"imgs", imageSprite},
                                                                                           {"mgo", message.Get()}}) {
            SetGlobal(name, obj);
        }
        // ed1 adds 1 and ed2 adds 10, so the total tells which entries ran: 11 means each ran
        // once, 1 or 10 that one was skipped. ed1 also records whether b was the current button
        // during the click.
        Delegate("ed1", "clicks = (clicks or 0) + 1 seen = UIButton.get_current() == b");
        Delegate("ed2", "clicks = (clicks or 0) + 10");
        Frames(1);
        // The global was set while this button lived and is not cleared afterwards. Scripts thus
        // hold a reference to a destroyed object, which is a different case from nil and must be
        // refused as well.
        VornicEngine::Object::Destroy(dead);
        Frames(1);
        // clicks starts at 0 so that a case in which no entry runs returns "0" and not nil.
        Run("red = Color.Color(1, 0, 0, 1) clicks = 0");
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that the static does not go on pointing at
        // a button from this test's scene.
        UIButton::current = nullptr;
        ControlBindingFixture::TearDown();
    }
    Ref<VornicEngine::Material> material;
    // Plain pointers to components that belong to their nodes. Once a script destroys a node they
    // must not be followed, which is why the destroying test asks through the script global b
    // instead.
    UIAtlas* atlas = nullptr;
    UIButton* button = nullptr;
    UIButtonColor* colour = nullptr;
    UIButton* runtime = nullptr;
    Receiver* receiver = nullptr;
    UISprite* imageSprite = nullptr;
    VornicEngine::BoxCollider* imageCollider = nullptr;
};

// Each case runs in a newly built scene, so an expression may change anything without affecting
// the next. Cases with several statements are wrapped in a function called on the spot, which
// makes them one expression, and their results are joined into one string.
TEST_P(ButtonBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// err yields the message of a call that is expected to fail. If the message lacks the wanted text,
// match gives nil and the joining itself fails, so a missing refusal cannot pass unnoticed. The
// namesake case calls two functions of the same name on bc: the colour class's returns true and
// the button's refuses, so the class table used decides the outcome. The statics take no receiver,
// so their first argument is already the value.
INSTANTIATE_TEST_SUITE_P(
    Receivers, ButtonBinding,
    ::testing::Values(
        UICase{"ColourFunctionsReachAButton",
               "(function() b:set_duration(0.5) b:set_hover(red) return b:get_duration() .. b:get_hover():ToString() "
               "end)()",
               "0.5RGBA(1.000, 0.000, 0.000, 1.000)"},
        UICase{"ButtonFunctionsRefuseAColourComponent", "err(UIButton.get_pixelSnap, bc):match('nullobj call')",
               "nullobj call"},
        UICase{"ButtonNamesakeOnAColourComponentWorks",
               "tostring(UIButtonColor.get_isEnabled(bc)) .. err(UIButton.get_isEnabled, bc):match('nullobj call')",
               "truenullobj call"},
        UICase{"NilAndDestroyedReceivers",
               "err(UIButtonColor.get_state, nil):match('nullobj call') .. "
               "err(UIButton.get_onClick, dead):match('nullobj call')",
               "nullobj callnullobj call"},
        UICase{"SiblingTweenCompanionsAreNotReceivers",
               "err(UIButtonOffset.get_duration, sca):match('nullobj call') .. "
               "err(UIButtonScale.get_hover, rot):match('nullobj call') .. "
               "err(UIButtonActivate.get_state, msg):match('nullobj call')",
               "nullobj callnullobj callnullobj call"},
        UICase{"ToggledClassesRefuseEachOther", "err(UIToggledObjects.Toggle, b):match('nullobj call')",
               "nullobj call"},
        UICase{"StaticsReadFromIndexOne",
               "(function() UIButton.set_current(b) local r = UIButton.get_current() == b UIButton.set_current(nil) "
               "return tostring(r) .. tostring(UIButton.get_current()) end)()",
               "truenil"},
        UICase{"CurrentRefusesAColourComponent",
               "err(UIButton.set_current, bc):match('cast is not valid') .. tostring(UIButton.get_current())",
               "cast is not validnil"}),
    [](const auto& info) { return std::string(info.param.name); });

// frames(20) gives the tint time to reach its final colour before it is read. In the wrong-type
// case gsub returns the text and the number of replacements, and select(2, ...) takes the number:
// two refusals give 2, followed by the untouched red. State 7 is stored as given and tints with
// the default colour, but it does not change the sprite, so "down" from state 2 remains. A
// disabled button, state 3, keeps its blue when the default colour changes. Non-numbers overwrite
// the old value with 0 instead of being refused.
INSTANTIATE_TEST_SUITE_P(
    Colours, ButtonBinding,
    ::testing::Values(
        UICase{"EachReadIsANewCopy",
               "(function() local a, c = b:get_hover(), b:get_hover() return tostring(rawequal(a, c)) .. "
               "tostring(a:ToString() == c:ToString()) end)()",
               "falsetrue"},
        UICase{"NilHoverIsAllZeroAndDoesNotTint",
               "(function() local before = s:get_color():ToString() b:set_hover(nil) frames(20) "
               "return b:get_hover():ToString() .. tostring(s:get_color():ToString() == before) end)()",
               "RGBA(0.000, 0.000, 0.000, 0.000)true"},
        UICase{"WrongTypeLeavesTheColour",
               "(function() b:set_pressed(red) local e = err(b.set_pressed, b, 5) .. err(b.set_pressed, b, s) "
               "return select(2, e:gsub('cast is not valid', '')) .. b:get_pressed():ToString() end)()",
               "2RGBA(1.000, 0.000, 0.000, 1.000)"},
        UICase{"DefaultColourRetintsInTheNormalState",
               "(function() b:set_defaultColor(red) frames(20) return s:get_color():ToString() end)()",
               "RGBA(1.000, 0.000, 0.000, 1.000)"},
        UICase{"DefaultColourNilIsTransparentBlack",
               "(function() b:set_defaultColor(nil) frames(20) return s:get_color():ToString() end)()",
               "RGBA(0.000, 0.000, 0.000, 0.000)"},
        UICase{"DefaultColourDoesNotRetintADisabledButton",
               "(function() b:set_disabledColor(Color.Color(0, 0, 1, 1)) b:SetState(3, true) frames(20) "
               "b:set_defaultColor(red) frames(20) return s:get_color():ToString() .. b:get_state() end)()",
               "RGBA(0.000, 0.000, 1.000, 1.000)3"},
        UICase{"StateOutsideTheEnumerationTintsNormal",
               "(function() b:set_defaultColor(red) b:SetState(2, true) b:SetState(7, true) frames(20) "
               "return b:get_state() .. s:get_color():ToString() .. s:get_spriteName() end)()",
               "7RGBA(1.000, 0.000, 0.000, 1.000)down"},
        UICase{
            "NonNumbersReadAsZero",
            "(function() b:set_state(2) b:set_state('x') b:set_duration({}) return b:get_state() .. b:get_duration() "
            "end)()",
            "00"},
        UICase{"TweenTargetCastAndNil",
               "(function() local e = err(bc.set_tweenTarget, bc, s) bc:set_tweenTarget(go) "
               "local r = tostring(bc:get_tweenTarget() == go) bc:set_tweenTarget(nil) "
               "return e:match('cast is not valid') .. r .. tostring(bc:get_tweenTarget()) end)()",
               "cast is not validtruenil"}),
    [](const auto& info) { return std::string(info.param.name); });

// The state numbers used are 0 normal, 1 hover, 2 pressed and 3 disabled. Lengths are in bytes:
// 'a\0b' is 3, so the zero byte does not end the name, and a two-byte plus a three-byte character
// make 5. A nil or a table stores no name, and the failure comes only later, from the getter. The
// isEnabled result reads true, 3, off, 0: disabled state and sprite are noted first, then enabling
// returns the button to state 0.
INSTANTIATE_TEST_SUITE_P(
    Sprites, ButtonBinding,
    ::testing::Values(
        UICase{"SetStateSwapsTheSprite",
               "(function() b:SetState(2, true) local p = s:get_spriteName() b:SetState(0, true) "
               "return p .. ',' .. s:get_spriteName() end)()",
               "down,normal"},
        UICase{"HoverFallsBackToTheNormalSprite", "(function() b:SetState(1, true) return s:get_spriteName() end)()",
               "normal"},
        UICase{"DonotSetSpriteKeepsTheSprite",
               "(function() b:set_donotSetSprite(true) b:SetState(2, true) "
               "return tostring(b:get_donotSetSprite()) .. s:get_spriteName() end)()",
               "truenormal"},
        UICase{"ColourStateSetterSwapsTheButtonsSprite",
               "(function() UIButtonColor.set_state(b, 2) return s:get_spriteName() end)()", "down"},
        UICase{"NormalSpriteShowsAtOnce",
               "(function() b:set_normalSprite('fresh') return b:get_normalSprite() .. s:get_spriteName() end)()",
               "freshfresh"},
        UICase{"NilNameIsNoneAndItsGetterFails",
               "(function() b:set_hoverSprite(nil) local a = err(b.get_hoverSprite, b):match('cannot be null') "
               "b:set_pressedSprite({}) return a .. err(b.get_pressedSprite, b):match('cannot be null') end)()",
               "cannot be nullcannot be null"},
        UICase{"NumberNameIsItsText", "(function() b:set_hoverSprite(5) return b:get_hoverSprite() end)()", "5"},
        UICase{"AButtonMadeAtRunTimeHasNoNames",
               "err(rt.get_hoverSprite, rt):match('cannot be null') .. err(rt.get_normalSprite, rt):match('cannot be "
               "null')",
               "cannot be nullcannot be null"},
        UICase{"ZeroBytesAndMultiByteNames",
               "(function() b:set_pressedSprite('a\\0b') local n = #b:get_pressedSprite() "
               "b:set_pressedSprite('\\195\\169\\228\\184\\173') return n .. ',' .. #b:get_pressedSprite() end)()",
               "3,5"},
        UICase{"Sprite2DNilAndCast",
               "(function() b:set_normalSprite2D(nil) local e = err(b.set_hoverSprite2D, b, s) "
               "return tostring(b:get_normalSprite2D()) .. e:match('cast is not valid') end)()",
               "nilcast is not valid"},
        UICase{"IsEnabledSwitchesTheCollider",
               "(function() b:set_isEnabled(false) local st = b:get_state() local n = s:get_spriteName() "
               "b:set_isEnabled(true) return tostring(b:get_isEnabled()) .. st .. n .. b:get_state() end)()",
               "true3off0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Setting the list works entry by entry and does not roll back. With {ed1, 2, ed2} the 2 is
// refused after ed1 has gone in, which leaves one entry. Nil entries keep their position, so keys
// 1 and 3 come back and 2 is a hole. In the metamethod case slot 2 is emptied before the metatable
// is attached, so only __index can supply ed2. Passing the getter's result straight back must not
// lose entries. After a click the current button is nil again.
INSTANTIATE_TEST_SUITE_P(
    ClickList, ButtonBinding,
    ::testing::Values(
        UICase{"NilAndEmptyTablesEmpty",
               "(function() b:set_onClick({ed1}) b:set_onClick(nil) local a = #b:get_onClick() b:set_onClick({ed1}) "
               "b:set_onClick({}) return a .. #b:get_onClick() end)()",
               "00"},
        UICase{"NullEntriesLeaveHoles",
               "(function() b:set_onClick({ed1, nil, ed2, n = 3}) local t = b:get_onClick() "
               "return keys(t) .. tostring(t[1] == ed1) end)()",
               "1,3true"},
        UICase{"ABadSecondEntryLeavesTheFirst",
               "(function() local e = err(b.set_onClick, b, {ed1, 2, ed2}) local t = b:get_onClick() "
               "return e:match('cast is not valid') .. #t .. tostring(t[1] == ed1) end)()",
               "cast is not valid1true"},
        UICase{"AScriptFunctionIsNoEntry",
               "(function() local e = err(b.set_onClick, b, {function() end}) return #b:get_onClick() .. "
               "e:match('GetObj') end)()",
               "0GetObj"},
        UICase{"SameEntriesAgain",
               "(function() b:set_onClick({ed1, ed2}) b:set_onClick(b:get_onClick()) local t = b:get_onClick() "
               "return #t .. tostring(t[2] == ed2) end)()",
               "2true"},
        UICase{
            "IndexMetamethodHonoured",
            "(function() local t = {ed1, 'x', ed1} t[2] = nil setmetatable(t, {__index = function() return ed2 end}) "
            "b:set_onClick(t) local r = b:get_onClick() return #r .. tostring(r[2] == ed2) end)()",
            "3true"},
        UICase{"ClickRunsTheListWithCurrentSet",
               "(function() b:set_onClick({ed1, ed2}) s:get_gameObject():SendMessage('OnClick') "
               "return clicks .. tostring(seen) .. tostring(UIButton.get_current()) end)()",
               "11truenil"},
        UICase{"AScriptSetCurrentStopsClicks",
               "(function() b:set_onClick({ed1}) UIButton.set_current(rt) s:get_gameObject():SendMessage('OnClick') "
               "UIButton.set_current(nil) return clicks end)()",
               "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Booleans follow script truth, where nil is false but 0 is true. In the message case the result
// is the error text, then "12" from the number used as a name, 7 kept as the trigger, and 0 from
// 'x': "cannot be null1270". A vector of {x = 1} reads back as 1, 0, 0, hence "100". The duration
// 0.1 passes through a float and returns as 0.10000000149011612. Changing a returned vector leaves
// the component as it was until it is set again.
INSTANTIATE_TEST_SUITE_P(
    Companions, ButtonBinding,
    ::testing::Values(
        UICase{"ActivateTargetAndState",
               "(function() act:set_target(go) act:set_state(nil) local a = tostring(act:get_state()) act:set_state(0) "
               "local e = err(act.set_target, act, msg) return a .. tostring(act:get_state()) .. "
               "tostring(act:get_target() == go) .. e:match('cast is not valid') end)()",
               "falsetruetruecast is not valid"},
        UICase{"MessageNameNoneNumberAndTrigger",
               "(function() local e = err(msg.get_functionName, msg):match('cannot be null') msg:set_functionName(12) "
               "local n = msg:get_functionName() msg:set_trigger(7) local t = msg:get_trigger() msg:set_trigger('x') "
               "return e .. n .. t .. msg:get_trigger() end)()",
               "cannot be null1270"},
        UICase{"MessageTargetRefusesAComponentAndKeepsTheOld",
               "(function() msg:set_target(go) local e = err(msg.set_target, msg, msg) .. err(msg.set_target, msg, 5) "
               "return select(2, e:gsub('cast is not valid', '')) .. tostring(msg:get_target() == go) end)()",
               "2true"},
        UICase{"MotionHoverMissingComponentsReadZero",
               "(function() off:set_hover({x = 1}) local h = off:get_hover() return h.x .. h.y .. h.z end)()", "100"},
        UICase{"MotionDurationIsSinglePrecision",
               "(function() rot:set_duration(0.1) local d = rot:get_duration() rot:set_duration('x') "
               "return string.format('%.17g', d) .. ',' .. rot:get_duration() end)()",
               "0.10000000149011612,0"},
        UICase{"MotionTargetIsATransform",
               "(function() off:set_tweenTarget(tr) local e = err(off.set_tweenTarget, off, go) off:set_tweenTarget() "
               "return e:match('cast is not valid') .. tostring(off:get_tweenTarget()) end)()",
               "cast is not validnil"},
        UICase{"MotionVectorCopiesAreTheScripts",
               "(function() local h = off:get_hover() h.x = 9 return off:get_hover().x end)()", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shown sprite changes only when the enabled state does. A new normal name set while disabled
// appears on enabling, giving "off,fresh", but the same name set while already enabled leaves
// "normal" on show, unlike UIButton, whose setter shows the name at once. A name missing from the
// atlas does not stop the disabling: the state reads false while the old sprite stays. A refused
// target leaves the previous one in place, which kept checks before nil clears it.
INSTANTIATE_TEST_SUITE_P(
    ImageButton, ButtonBinding,
    ::testing::Values(
        UICase{"WithoutAColliderItIsNeverEnabled",
               "(function() bare:set_isEnabled(true) return tostring(bare:get_isEnabled()) end)()", "false"},
        UICase{"DisablingShowsTheDisabledSprite",
               "(function() img:set_isEnabled(false) local a = imgs:get_spriteName() img:set_normalSprite('fresh') "
               "img:set_isEnabled(true) return a .. ',' .. imgs:get_spriteName() end)()",
               "off,fresh"},
        UICase{"ASpriteTheAtlasLacksKeepsTheShownOne",
               "(function() img:set_disabledSprite('missing') img:set_isEnabled(false) "
               "return tostring(img:get_isEnabled()) .. imgs:get_spriteName() end)()",
               "falsenormal"},
        UICase{"SameStateChangesNothing",
               "(function() img:set_normalSprite('fresh') img:set_isEnabled(true) return imgs:get_spriteName() end)()",
               "normal"},
        UICase{"NilNameFailsItsGetter",
               "(function() img:set_normalSprite(nil) return err(img.get_normalSprite, img):match('cannot be null') "
               "end)()",
               "cannot be null"},
        UICase{"TargetIsAnAtlasSprite",
               "(function() local e = err(img.set_target, img, s2d) .. err(img.set_target, img, go) "
               "local kept = img:get_target() == imgs img:set_target(nil) "
               "return select(2, e:gsub('cast is not valid', '')) .. tostring(kept) .. tostring(img:get_target()) "
               "end)()",
               "2truenil"}),
    [](const auto& info) { return std::string(info.param.name); });

// A name a script gives the message button reaches the handler registered under it, with and
// without the hover trigger, and a handler name nobody registered reaches nothing.
TEST_F(ButtonBinding, ScriptSetMessageNameReachesRegisteredHandlersOnly) {
    // The trigger has not been touched yet, so this also shows that a new message button responds
    // to a click.
    Run("msg:set_functionName('OnPing') mgo:SendMessage('OnClick')");
    EXPECT_EQ(receiver->pings, 1);
    // The name belongs to an engine function but was never registered by the receiver. The count
    // stays at 1, and the liveness check rules out that the engine function ran instead.
    Run("msg:set_functionName('Destroy') mgo:SendMessage('OnClick')");
    EXPECT_EQ(receiver->pings, 1);
    EXPECT_TRUE(VornicEngine::IsAlive(receiver)) << "a name no handler registered runs no member";
    // The registered name is put back first, so that the trigger is the only thing left that can
    // stop the delivery. The frame gives a late message time to arrive before the count is read.
    Run("msg:set_trigger(7) msg:set_functionName('OnPing') mgo:SendMessage('OnClick') frames(1)");
    EXPECT_EQ(receiver->pings, 1) << "a trigger outside the enumeration matches no event";
}

// A click entry that destroys its button, and one that empties the click list while it runs: the
// list run ends cleanly and no button stays current.
TEST_F(ButtonBinding, ClickEntriesThatDestroyTheButtonOrEmptyTheList) {
    // The entry replaces the list it is being called from, with ed1 still behind it. The check
    // covers that the entry ran and that the list stays empty afterwards, not whether ed1 was
    // still called.
    Delegate("empty", "b:set_onClick({}) emptied = true");
    Run("b:set_onClick({empty, ed1}) s:get_gameObject():SendMessage('OnClick')");
    EXPECT_EQ(Eval("tostring(emptied) .. #b:get_onClick()"), "true0");
    // DestroyImmediate acts within the call, so the button is gone while its own click is still
    // being handled and ed2 is still to come. A deferred destroy would only act after the click
    // and test nothing here.
    Delegate("kill", "package.loaded['VornicEngine.Object'].DestroyImmediate(s:get_gameObject())");
    Run("b:set_onClick({kill, ed2}) s:get_gameObject():SendMessage('OnClick')");
    // The click had made b current, so this shows that the static is reset even though the button
    // did not survive its click.
    EXPECT_EQ(UIButton::current, nullptr);
    // The script still holds b, and the receiver rule must turn its use into a script error.
    EXPECT_EQ(Eval("err(b.get_onClick, b):match('nullobj call')"), "nullobj call");
    // Further frames let leftover work that still refers to the destroyed button fail in this test
    // and not in a later one.
    Frames(2);
}

}  // namespace
}  // namespace BindingTest
