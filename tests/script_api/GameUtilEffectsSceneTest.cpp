// The effect, sound, HUD and cool-down functions and the UI and scene-object functions from a real
// VM: the millisecond units of the cool-down table, the displays on sprites (one component for two
// calls, the fill with an empty maximum), the sound switches, widget depths over whole subtrees,
// bones rebound by name, tweens stopped, the floating texts' preloaded fonts, glyphs requested from
// the engine font, and the argument errors.
#include <gtest/gtest.h>

#include <cstdint>

#include "GameUtilFixture.h"
#include "content/CoolDownComponet.h"
#include "content/render/SkyBoxBehavior.h"
#include "content/sound/SoundCacheMan.h"
#include "engine/core/Application.h"
#include "engine/render/Font.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/animation/TweenPackage.h"
#include "support/TempDir.h"
#include "ui/GUIMsgHandler.h"
#include "ui/HUDText2.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/widgets/UIWidget.h"

namespace ScriptApiTest {
namespace {

using VornicEngine::GameObject;
using VornicEngine::Transform;

// Drives the effect, sound, HUD, cool-down and scene functions from Lua and then inspects the
// engine objects they changed. A test makes named objects, which its Lua chunks use as globals,
// runs a call, and reads the component, transform or static switch through C++ or through a second
// Lua call. The argument errors are a table run against the same three objects. Some switches and
// hooks are static and outlive a test, so the tests that turn them on or off put them back.
class GameUtilEffects : public GameUtilFixture {
protected:
    UISprite* Sprite(const std::string& name) { return Object(name)->AddComponent<UISprite>(); }
    // A child of `parent` named `name`, published under `global` when one is given.
    GameObject* Child(GameObject* parent, const std::string& name) {
        // Every child is made under one fixed name and renamed afterwards, so several objects may
        // bear the same final name, as the two `hand` bones further down do.
        GameObject* child = Object("__child");
        child->Setname(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
};

TEST_F(GameUtilEffects, CoolDownTimesAreMillisecondsInAndSecondsOut) {
    // An index that was never set reads as two zeros, not as nil or an error.
    EXPECT_EQ(Eval("join(GameUtil.GetCoolDownData(3))"), "0 0");
    Run("GameUtil.AddCoolDownData(3, 1500, 6000)");
    EXPECT_EQ(Eval("join(GameUtil.GetCoolDownData(3))"), "1.5 6");
    // An update takes a single time and replaces both figures with it: 2000 ms reads back as 2 and
    // 2, with nothing left of the earlier 1.5 and 6.
    Run("GameUtil.UpdateCoolDownData(3, 2000)");
    EXPECT_EQ(Eval("join(GameUtil.GetCoolDownData(3))"), "2 2");
}

TEST_F(GameUtilEffects, ACoolDownDisplayIsOneComponentForTwoCalls) {
    UISprite* sprite = Sprite("cd");
    UISprite* gray = Sprite("gray");
    // Switched off beforehand, so that finding it active later shows that the library call turned
    // it on.
    sprite->gameObject()->SetActive(false);
    Run("GameUtil.AddCoolDownComponent(cd, 4, true)");
    // The second call differs in index, direction and gray sprite, so the values read below can
    // only come from it, written into the component the first call added.
    Run("GameUtil.AddCoolDownComponent(cd, 5, false, gray)");
    const auto components = sprite->gameObject()->GetComponents<CoolDownComponet>();
    ASSERT_EQ(components.size(), 1u);
    EXPECT_TRUE(components[0]->isCD);
    EXPECT_EQ(components[0]->CDIndex(), 5);
    EXPECT_FALSE(components[0]->IsForward());
    EXPECT_EQ(components[0]->GraySprite(), gray);
    EXPECT_TRUE(sprite->gameObject()->activeSelf());
    // The time-stamp form takes over the same component as well: `components[0]`, fetched before
    // this call, shows the new end time and has isCD cleared.
    Run("GameUtil.AddTimeStampCountDownComponent(cd, 1700000100, 30, true)");
    EXPECT_FALSE(components[0]->isCD);
    EXPECT_EQ(components[0]->EndTimeStamp(), 1700000100);
    EXPECT_EQ(components[0]->TotalTime(), 30);
}

// value / maximum as the fill; shown while above 0.
TEST_F(GameUtilEffects, ProgressFillsTheSpriteAndHidesAtZero) {
    UISprite* sprite = Sprite("bar");
    // 5 / 10 fills half the sprite, and the fourth argument picks the fill direction, here 2 for
    // Radial90.
    Run("GameUtil.SetProgress(bar, 5, 10, 2)");
    EXPECT_EQ(sprite->type(), UIBasicSprite::Type::Filled);
    EXPECT_EQ(sprite->fillDirection(), UIBasicSprite::FillDirection::Radial90);
    EXPECT_FLOAT_EQ(sprite->fillAmount(), 0.5f);
    EXPECT_TRUE(sprite->gameObject()->activeSelf());
    Run("GameUtil.SetProgress(bar, 3, 4, 2, 'extra')");  // five arguments: the direction is 0
    EXPECT_EQ(sprite->fillDirection(), UIBasicSprite::FillDirection::Horizontal);
    EXPECT_FLOAT_EQ(sprite->fillAmount(), 0.75f);
    // Zero value, zero maximum, negative maximum and NaN all have to end as an empty, hidden bar.
    // A plain division would give infinity for 5 / 0, and NaN fails every ordered comparison, so
    // neither may reach the fill.
    for (const char* call : {"GameUtil.SetProgress(bar, 0, 10)", "GameUtil.SetProgress(bar, 5, 0)",
                             "GameUtil.SetProgress(bar, 5, -1)", "GameUtil.SetProgress(bar, 0 / 0, 10)"}) {
        // Shows the bar at one half again before each call; otherwise the hidden state left by the
        // previous round would let the next one pass without doing anything.
        Run("GameUtil.SetProgress(bar, 1, 2)");
        ASSERT_TRUE(sprite->gameObject()->activeSelf());
        Run(call);
        EXPECT_FALSE(sprite->gameObject()->activeSelf()) << call;
        EXPECT_FLOAT_EQ(sprite->fillAmount(), 0.0f) << call;
    }
}

struct ErrorCase {
    const char* name;
    const char* call;      // `plain` has no sprite and no entity, `bar` a sprite, `dead` names nothing
    const char* expected;  // the error value starts with this
};

class EffectErrors : public GameUtilEffects, public ::testing::WithParamInterface<ErrorCase> {};

// Only the start of the error is compared, so text that follows the message, such as a traceback,
// does not matter. All three objects exist in every case, whichever of them the call uses.
TEST_P(EffectErrors, RaiseWithTheirMessages) {
    Object("plain");
    Sprite("bar");
    Forget("dead", Object("dead"));
    const std::string error = ErrorOf(GetParam().call);
    EXPECT_EQ(error.rfind(GetParam().expected, 0), 0u) << error;
}

// A wrong argument type or a missing sprite gives a message naming a function, while a dead object
// or a missing entity gives the bare traceback. Types are checked before the entity is looked up:
// `plain` has no entity, yet a bad velocity or animation name is still reported as the parameter
// error.
INSTANTIATE_TEST_SUITE_P(
    Effects, EffectErrors,
    ::testing::Values(
        ErrorCase{"FxPath", "GameUtil.RequestFx({})", "RequestFx: param 1 must be string"},
        ErrorCase{"SoundPriority", "GameUtil.RequestSound('a', 'ui', 'x', 0, 0, 1)",
                  "RequestSound: param 3 must be number [0-255]"},
        ErrorCase{"SoundCallback", "GameUtil.RequestSound('a', 'ui', 1, 0, 0, 1, 5)",
                  "RequestSound: param 7 must be function(cbLoaded)"},
        ErrorCase{"MuteFlag", "GameUtil.SetSoundMute('ui', 1)", "SetSoundMute: param 2 must be boolean"},
        ErrorCase{"MaxCount", "GameUtil.SetSoundMaxCount('ui')", "SetSoundMaxCount: param 2 must be number"},
        ErrorCase{"Mixer", "GameUtil.LoadAudioMixer()", "LoadAudioMixer: param 1 must be string"},
        ErrorCase{"HudVelocity", "GameUtil.SetHudText(plain, 't', 'f', 20, 1, 5, 0, true)",
                  "SetHudText: param 6 must be Vector3"},
        ErrorCase{"HudWithoutAnEntity", "GameUtil.SetHudText(plain, 't', 'f', 20, 1, {}, 0, true)", "Lua traceback:"},
        ErrorCase{"DieFlyOfNothing", "GameUtil.AddDieFlyEffect(dead, {}, 'fly')", "Lua traceback:"},
        ErrorCase{"DieFlyAnimation", "GameUtil.AddDieFlyEffect(plain, {}, nil)",
                  "AddDieFlyEffect: param 3 must be string"},
        ErrorCase{"CoolDownWithoutASprite", "GameUtil.AddCoolDownComponent(plain, 1, true)",
                  "AddCoolDownComponent: gameobject must have UISprite Component"},
        ErrorCase{"CoolDownGrayWithoutASprite", "GameUtil.AddCoolDownComponent(bar, 1, true, plain)",
                  "AddCoolDownComponent: gray gameobject must have UISprite Component"},
        ErrorCase{"CoolDownGrayIsAHandle", "GameUtil.AddCoolDownComponent(bar, 1, true, 5)",
                  "AddCoolDownComponent: param 4 must be gameobject"},
        ErrorCase{"CountDownTotal", "GameUtil.AddTimeStampCountDownComponent(bar, 1, 'x', true)",
                  "AddTimeStampCountDownComponent: param 3 must be int"},
        ErrorCase{"CountDownWithoutASprite", "GameUtil.AddTimeStampCountDownComponent(plain, 1, 2, true)",
                  "AddCoolDownComponent: gameobject must have UISprite Component"},
        ErrorCase{"ProgressOfNothing", "GameUtil.SetProgress(dead, 1, 2)", "Lua traceback:"},
        ErrorCase{"ProgressMaximum", "GameUtil.SetProgress(bar, 1)", "SetProgress: param 3 must be float"},
        ErrorCase{"ProgressWithoutASprite", "GameUtil.SetProgress(plain, 1, 2)",
                  "SetProgress: gameobject must have UISprite Component"},
        ErrorCase{"DepthDifference", "GameUtil.AddFeskDepthRecursively(plain, 'x')",
                  "AddFeskDepthRecursively: param 2 must be number"},
        ErrorCase{"TransObjectEntity", "GameUtil.ChangeTransObject(5, plain)",
                  "ChangeTransObject: param 1 must be gameobject"},
        ErrorCase{"TransObjectWithoutAnEntity", "GameUtil.ChangeTransObject(plain, plain)", "Lua traceback:"},
        ErrorCase{"SkyBoxOfNothing", "GameUtil.AddSkyBoxBehavior(dead)", "Lua traceback:"},
        ErrorCase{"StopTweensOfNothing", "GameUtil.StopSwayle(dead)", "Lua traceback:"},
        ErrorCase{"BatchNothing", "GameUtil.StaticBatching(dead)", "Lua traceback:"},
        ErrorCase{"HudFontName", "GameUtil.PreloadHUDFont(nil, 'fonts/hud')", "PreloadHUDFont: param 1 must be string"},
        ErrorCase{"HudFontPath", "GameUtil.PreloadHUDFont('hud', {})", "PreloadHUDFont: param 2 must be string"},
        ErrorCase{"GlyphsOfNothing", "GameUtil.FontRequestCharactersInTexture(dead, 'A', 16, 0)", "Lua traceback:"},
        ErrorCase{"GlyphsOfAnObject", "GameUtil.FontRequestCharactersInTexture(plain, 'A', 16, 0)", "Lua traceback:"}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameUtilEffects, SoundSwitchesAndARefusedEffect) {
    Run("GameUtil.SetSoundMute('ui', true)");  // instant when no third argument is given
    EXPECT_EQ(Eval("GameUtil.GetSoundMute('ui')"), "true");
    // An explicit false as third argument is accepted too, and the maximum count drops its
    // fraction, so 3.7 is stored as 3.
    Run("GameUtil.SetSoundMute('ui', false, false) GameUtil.SetSoundMaxCount('ui', 3.7)");
    EXPECT_EQ(Eval("GameUtil.GetSoundMute('ui')"), "false");
    EXPECT_EQ(SoundCacheMan::Instance().GetSoundType("ui").m_maxCount, 3);
    // An empty path is no argument error: the call returns nil, whereas a table in its place
    // raises one.
    EXPECT_EQ(Eval("GameUtil.RequestFx('')"), "nil");
    Run("GameUtil.EnableHudText(false)");
    EXPECT_FALSE(ECObjectComponent::EnableHudText);
    // The switch is a static member shared by the whole test program, so it is turned on again for
    // the tests that follow.
    Run("GameUtil.EnableHudText(true)");
}

TEST_F(GameUtilEffects, TheGlobalNotifyHookIsInstalledOnceAndRemoved) {
    using Hook = void (*)(GameObject*, const std::string&, System::Object*, System::Object*);
    // std::function::target gives null unless the stored callable has exactly the type asked for,
    // so `Hook` must match the type of GUIMsgHandler::OnNotify. The lambda reads the handler anew
    // at each call and therefore sees later changes.
    const auto installed = [] {
        const Hook* target = UICamera::onNotifyHandler.target<Hook>();
        return target != nullptr && *target == &GUIMsgHandler::OnNotify;
    };
    Run("GameUtil.SetUseFeskGlobalNotify(true)");
    EXPECT_TRUE(GUIMsgHandler::useGlobalNotify);
    EXPECT_TRUE(installed());
    Run("GameUtil.SetUseFeskGlobalNotify(true)");
    EXPECT_TRUE(installed());

    // Through the hook, a panel's handler hears its widget's click.
    GameObject* panel = Object("panel");
    GameObject* button = Child(panel, "button");
    auto* handler = panel->AddComponent<GUIMsgHandler>();
    Run("clicked = '' msg = { onClick = function(self, name) clicked = name end } inst = {}");
    LuaInterface::LuaDLL::lua_getglobal(L, "msg");
    LuaInterface::LuaDLL::lua_getglobal(L, "inst");
    // The two tables are passed by stack position, `msg` at -2 and `inst` at -1, so they must be
    // pushed in that order; the pop then clears both.
    handler->SetMsgTable(L, -2, -1);
    LuaInterface::LuaDLL::lua_pop(L, 2);
    // The click is sent to the button, but the handler sits on its parent. That `clicked` becomes
    // "button" shows that the event climbed to the panel and kept the name of the widget it came
    // from.
    UICamera::Notify(button, "OnClick", nullptr);
    EXPECT_EQ(Eval("clicked"), "button");

    Run("GameUtil.SetUseFeskGlobalNotify(false)");
    EXPECT_FALSE(GUIMsgHandler::useGlobalNotify);
    EXPECT_FALSE(static_cast<bool>(UICamera::onNotifyHandler));
    EXPECT_FALSE(UICamera::useGlobalNotify());
    // Cleared first, because the "button" left by the earlier click would hide whether this one
    // was heard.
    Run("clicked = ''");
    UICamera::Notify(button, "OnClick", nullptr);
    EXPECT_EQ(Eval("clicked"), "");
}

TEST_F(GameUtilEffects, DepthsOverTheWholeSubtreeInactiveChildrenIncluded) {
    GameObject* top = Object("top");
    EXPECT_EQ(Eval("GameUtil.GetMaxFeskDepthRecursively(top)"), "0");
    top->AddComponent<UIWidget>()->Setdepth(3);
    GameObject* hidden = Child(top, "hidden");
    // The inactive child carries the greatest depth, so a search that skipped inactive objects
    // would answer 3 instead of 7.
    hidden->SetActive(false);
    hidden->AddComponent<UIWidget>()->Setdepth(7);
    Child(hidden, "deep")->AddComponent<UIWidget>()->Setdepth(-2);
    EXPECT_EQ(Eval("GameUtil.GetMaxFeskDepthRecursively(top)"), "7");
    Run("GameUtil.AddFeskDepthRecursively(top, -5)");
    std::vector<int32_t> depths;
    for (UIWidget* w : top->GetComponentsInChildren<UIWidget>(true)) depths.push_back(w->depth());
    // Parent first, then downwards: 3 - 5 = -2, 7 - 5 = 2 and -2 - 5 = -7. Each widget moves by
    // the same difference, so their relative order stays.
    EXPECT_EQ(depths, (std::vector<int32_t>{-2, 2, -7}));
    EXPECT_EQ(Eval("GameUtil.GetMaxFeskDepthRecursively(top)"), "2");
    Run("GameUtil.AddFeskDepthRecursively(top, -10)");
    // The depths are now -12, -8 and -17, but the search does not go below 0, which is also the
    // answer for a tree without widgets.
    EXPECT_EQ(Eval("GameUtil.GetMaxFeskDepthRecursively(top)"), "0");  // all negative
    // select('#') counts the returned values, which tells returning nothing (0) from returning one
    // nil (1).
    EXPECT_EQ(Eval("select('#', GameUtil.GetMaxFeskDepthRecursively(nil))"), "0");
    Run("GameUtil.AddFeskDepthRecursively(nil, 1) GameUtil.UIReleaseInactive(0)");
}

// Differences at the ends of the int range saturate rather than wrap.
TEST_F(GameUtilEffects, DepthChangesSaturateAtTheIntRange) {
    GameObject* top = Object("top");
    UIWidget* widget = top->AddComponent<UIWidget>();
    // The first four rows overflow in the sum, such as 5 + 2147483647, which is 5 past the
    // greatest int. In the 1e30 rows the difference itself does not fit and has to be limited
    // before it is added. The last row is an ordinary sum.
    const struct {
        int32_t start;
        const char* difference;
        int32_t expected;
    } cases[] = {
        {INT32_MAX, "1", INT32_MAX},
        {INT32_MIN, "-1", INT32_MIN},
        {5, "2147483647", INT32_MAX},
        {-5, "-2147483648", INT32_MIN},
        {0, "1e30", INT32_MAX},
        {0, "-1e30", INT32_MIN},
        {7, "-7", 0},
    };
    for (const auto& c : cases) {
        widget->Setdepth(c.start);
        // The difference is pasted in as Lua source, so it arrives as a Lua number and goes
        // through the library's own conversion.
        Run(std::string("GameUtil.AddFeskDepthRecursively(top, ") + c.difference + ")");
        EXPECT_EQ(widget->depth(), c.expected) << c.start << " + " << c.difference;
    }
}

TEST_F(GameUtilEffects, BonesAreFoundByNameBelowTheRootSkippingCopies) {
    GameObject* body = Object("body");
    GameObject* root = Child(body, "root");
    GameObject* hand = Child(root, "hand");
    GameObject* copy = Child(root, "arm (1)");
    Child(copy, "finger");                                     // only below a ")" child: not found
    GameObject* lateHand = Child(Child(root, "leg"), "hand");  // visited after the first "hand"
    auto* skin = Object("skin")->AddComponent<VornicEngine::SkinnedMeshRenderer>();
    Publish("renderer", skin);
    // Five names give two bones. `hand` resolves to the one visited last, as a later object
    // replaces an earlier one of the same name; `finger`, `arm (1)` and `nothing` are not found
    // and are left out, with no null entry in their place. The result is therefore shorter than
    // the list, and `leg` moves up to index 1.
    Run("GameUtil.SetSkinRenderBones(renderer, body, 'root', {'hand', 'finger', 'arm (1)', 'leg', 'nothing'})");
    ASSERT_EQ(skin->bones().size(), 2u);
    EXPECT_EQ(skin->bones()[0], lateHand->transform());
    EXPECT_EQ(skin->bones()[1]->gameObject()->name(), "leg");
    EXPECT_NE(skin->bones()[0], hand->transform());
    // The name map and the bone list are static work space. They must be empty after the call, or
    // transforms of this body could turn up in the next one.
    EXPECT_TRUE(GameLuaInterface::s_child_transmap.empty());
    EXPECT_TRUE(GameLuaInterface::s_bone_list.empty());
    EXPECT_EQ(ErrorOf("GameUtil.SetSkinRenderBones(renderer, body, 'nowhere', {})").rfind("Lua traceback:", 0), 0u);
}

TEST_F(GameUtilEffects, SkyBoxesTweensAndBatching) {
    GameObject* sky = Object("sky");
    // Unlike the cool-down display, each call adds a further component, so two calls leave two.
    Run("GameUtil.AddSkyBoxBehavior(sky) GameUtil.AddSkyBoxBehavior(sky)");
    EXPECT_EQ(sky->GetComponents<SkyBoxBehavior>().size(), 2u);
    GameObject* swaying = Object("swaying");
    VornicEngine::TweenPackage::ScaleTo(swaying, {2, 2, 2}, 1.0f);
    // One step puts the tween under way before it is stopped. The scale is then noted, and four
    // more steps would change it if the tween were still running.
    Step(1);
    Run("GameUtil.StopSwayle(swaying)");
    const VornicEngine::Vector3 stopped = swaying->transform()->localScale();
    Step(4);
    EXPECT_EQ(TestHost::Text(swaying->transform()->localScale()), TestHost::Text(stopped));
    Run("GameUtil.StaticBatching(sky)");
    EXPECT_EQ(host->calls, "batch sky;");
    // The entity moves another object's transform from now on.
    ECObjectComponent* e = Entity("e");
    Run("GameUtil.ChangeTransObject(e, sky)");
    EXPECT_EQ(e->Trans(), sky->transform());
}

// The characters go into the engine font's texture at the size and style asked for; a size or style
// out of range is refused by the font and puts nothing there.
TEST_F(GameUtilEffects, GlyphsAreRequestedAtTheSizeAndStyleAskedFor) {
    Ref<VornicEngine::Font> font = VornicEngine::Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 16);
    // The test needs a face from the machine it runs on, so its absence ends the test here with a
    // clear message rather than with a null font further down.
    ASSERT_NE(font, nullptr) << "the DejaVu Sans face is not installed";
    Publish("font", font.Get());
    VornicEngine::CharacterInfo info;
    using VornicEngine::FontStyle;
    // Asked before the request, so that finding the glyph afterwards is due to the Lua call and
    // not to an earlier use of the font.
    EXPECT_FALSE(font->GetCharacterInfo(U'\u00e9', info, 20, FontStyle::Bold));
    Run("GameUtil.FontRequestCharactersInTexture(font, 'Aé', 20, 1)");
    EXPECT_TRUE(font->GetCharacterInfo(U'A', info, 20, FontStyle::Bold));
    // In UTF-8 this letter takes two bytes, so it is found only if the text is decoded into
    // characters and not taken byte by byte.
    EXPECT_TRUE(font->GetCharacterInfo(U'\u00e9', info, 20, FontStyle::Bold));
    // A glyph belongs to its size and style: A was requested in bold, so the normal style at the
    // same size still has none.
    EXPECT_FALSE(font->GetCharacterInfo(U'A', info, 20, FontStyle::Normal));
    // The sizes tried are zero, NaN and infinity, and the styles lie above and below the valid
    // range. `B` appears in no accepted request, so finding it would mean that one of these calls
    // got through.
    for (const char* refused : {"GameUtil.FontRequestCharactersInTexture(font, 'B', 0, 0)",
                                "GameUtil.FontRequestCharactersInTexture(font, 'B', 0 / 0, 0)",
                                "GameUtil.FontRequestCharactersInTexture(font, 'B', 1 / 0, 0)",
                                "GameUtil.FontRequestCharactersInTexture(font, 'B', 20, 7)",
                                "GameUtil.FontRequestCharactersInTexture(font, 'B', 20, -1)"}) {
        Run(refused);
        EXPECT_FALSE(font->GetCharacterInfo(U'B', info, 20, FontStyle::Normal)) << refused;
    }
}

}  // namespace
}  // namespace ScriptApiTest
