// The whole registration list: each of its 257 positions names its class (by the full name its
// type-name pass records), 256 distinct classes register 5,060 script functions in all, and a global
// stands for each of the 253 classes whose short name the type-name index lists once (a class
// registered at two positions is listed twice and gets none).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BindingFixture.h"
#include "bridge/LuaStringToTypeMapper.h"
#include "system/Type.h"

namespace BindingTest {
namespace {

// The full name each position records, in list order.
const char* const kPositions[] = {
    "TestNamespace.TestClass",
    "TestNamespace.TestClass+TestNestedClass",
    "System.Object",
    "System.Type",
    "VornicEngine.Quaternion",
    "VornicEngine.Transform",
    "VornicEngine.Object",
    "VornicEngine.GameObject",
    "VornicEngine.Animation",
    "VornicEngine.SceneManagement.SceneManager",
    "VornicEngine.SceneManagement.Scene",
    "VornicEngine.Terrain",
    "VornicEngine.Animator",
    "VornicEngine.Application",
    "VornicEngine.Light",
    "UIAtlas",
    "VornicEngine.AnimationState",
    "VornicEngine.AnimationClip",
    "VornicEngine.Motion",
    "VornicEngine.AnimationEvent",
    "VornicEngine.AnimatorClipInfo",
    "VornicEngine.Resources",
    "VornicEngine.RectTransform",
    "RadialBlur",
    "ColorCorrection",
    "VornicEngine.Camera",
    "VornicEngine.FlareLayer",
    "VASK.Common.Octets",
    "VASK.Common.OctetsStream",
    "System.IO.BinaryReader",
    "System.IO.BinaryWriter",
    "ECGameSession",
    "TaskInterface",
    "UIInput",
    "ID_FILTER",
    "GUIMsgHandler",
    "UIFollowTarget",
    "VornicEngine.Color",
    "VornicEngine.ReflectionProbe",
    "VornicEngine.RenderSettings",
    "VornicEngine.Rendering.SphericalHarmonicsL2",
    "VornicEngine.Rigidbody",
    "UIRoot",
    "UIBasicSprite",
    "UISprite",
    "UILabel",
    "UIPanel",
    "FxOne",
    "VornicEngine.Renderer",
    "VornicEngine.SkinnedMeshRenderer",
    "VornicEngine.MeshRenderer",
    "VornicEngine.ParticleSystemRenderer",
    "VornicEngine.SpriteRenderer",
    "VornicEngine.Collider",
    "AnimEvent",
    "VornicEngine.Bounds",
    "VornicEngine.Screen",
    "VornicEngine.Resolution",
    "Motor",
    "LinearMotor",
    "VornicEngine.Physics",
    "VornicEngine.Texture",
    "VornicEngine.Texture2D",
    "VornicEngine.Material",
    "VornicEngine.Shader",
    "LightmapSavingData",
    "UISpriteData",
    "VornicEngine.Component",
    "VornicEngine.Behaviour",
    "UIGrid",
    "VornicEngine.StaticBatchingUtility",
    "VornicEngine.MonoBehaviour",
    "VornicEngine.AudioClip",
    "VornicEngine.AudioSource",
    "VornicEngine.AudioListener",
    "SoundOne",
    "UITweener",
    "TweenPosition",
    "TweenRotation",
    "TweenRotation360",
    "TweenScale",
    "TweenTransform",
    "TweenVolume",
    "TweenAlpha",
    "TweenColor",
    "TweenFOV",
    "TweenHeight",
    "TweenWidth",
    "TweenOrthoSize",
    "UICamera",
    "VornicEngine.BoxCollider",
    "VornicEngine.TextAsset",
    "ByteArray",
    "UITexture",
    "UIAnchor",
    "UIResizedSnap",
    "UIScaledSnap",
    "UI2DSprite",
    "UI2DSpriteAnimation",
    "UIFont",
    "UIOrthoCamera",
    "UISpriteAnimation",
    "UIStretch",
    "UITextList",
    "UITooltip",
    "UIViewport",
    "ECSkillGfx",
    "AnimatedAlpha",
    "AnimatedColor",
    "SpringPosition",
    "FeskTools",
    "ActiveAnimation",
    "BMFont",
    "BMGlyph",
    "BMSymbol",
    "FeskMath",
    "FeskText",
    "PropertyBinding",
    "PropertyReference",
    "VornicEngine.LineRenderer",
    "RealTime",
    "SpringPanel",
    "UIRect",
    "UISnapshotPoint",
    "UIWidget",
    "UIButton",
    "UIButtonActivate",
    "UIButtonColor",
    "UIButtonColorExt",
    "UIButtonMessage",
    "UIButtonOffset",
    "UIButtonRotation",
    "UIButtonScale",
    "UICenterOnChild",
    "UICenterOnClick",
    "UIDragCamera",
    "UIDragDropContainer",
    "UIDragDropItem",
    "UIDragDropRoot",
    "UIDraggableCamera",
    "UIDragObject",
    "UIDragResize",
    "UIDragScrollView",
    "UIGrid",
    "UIImageButton",
    "UIKeyBinding",
    "UIPlayAnimation",
    "UIPlaySound",
    "UIPlayTween",
    "UIPopupList",
    "UIProgressBar",
    "UIScrollBar",
    "UIScrollView",
    "UISlider",
    "UISoundVolume",
    "UITable",
    "UIToggle",
    "UIToggleLabel",
    "UIToggledComponents",
    "UIToggledObjects",
    "UIToggleEx",
    "UIWidgetContainer",
    "UIWrapContent",
    "UIBoundsAnchor",
    "UIList",
    "UIJoystick",
    "UIScrollList",
    "GUIScrollList",
    "FxCacheMan",
    "SoundCacheMan",
    "MaterialFxPlayer",
    "MaterialFx",
    "HUDFollowTarget",
    "ECPateTextComponent",
    "ECTextItemComponent",
    "VornicEngine.QualitySettings",
    "VornicEngine.SystemInfo",
    "VornicEngine.Time",
    "ShowQuitTips",
    "ECMonoEventBehavor",
    "VornicEngine.RenderTexture",
    "ECSkill",
    "ECPerform",
    "ECSkillMoveJumpInfo",
    "ECSubObjSkill",
    "ECSkillManager",
    "RTT",
    "UIParticle",
    "UIModel",
    "VornicEngine.Mesh",
    "RQK.WEvent",
    "CGLuaEvent",
    "RQK.WEventMove",
    "CGLuaEventMove",
    "CGLuaEventScreenTint",
    "RQK.WDrama",
    "CGLuaEventPlayOther",
    "CGLuaEventUITween",
    "CGLuaEventShake",
    "ECGameInst",
    "Battery",
    "ECUIInput",
    "ECInputCtrl",
    "MainCamera",
    "CECGameCamCtrl",
    "ECMallItem",
    "ECMallCatalogItem",
    "ECMallCatalog",
    "ECMall",
    "CGCameraMove",
    "CGLuaDrama",
    "CGLuaEventScale",
    "CGLuaEventPlayAni",
    "MainPostCamera",
    "SpeechChat",
    "VornicEngine.Input",
    "Kestrane.Fesk.FeskHTML",
    "UIBetterGrid",
    "UILayout",
    "DynamicObj",
    "GUIRoot",
    "GuaGuaLe",
    "VornicEngine.WWW",
    "ECReturnComponent",
    "VornicEngine.AsyncOperation",
    "VornicStandardAssets.CinematicEffects.PimbrelBloom",
    "VornicStandardAssets.CinematicEffects.PimbrelBloom+Settings",
    "VornicEngine.LightmapSettings",
    "UV2ShareManager",
    "LightmapToCharacter",
    "LightmapToCharacterConfig",
    "VornicEngine.MeshFilter",
    "LuaQProfiler",
    "VornicStandardAssets.ImageEffects.DepthOfFieldDeprecated",
    "CBEncodeHDR",
    "Glarewick",
    "BloomCmptReg",
    "LarkspinAgent",
    "HeadLookAtCamera",
    "InteractiveGrassMove",
    "InteractiveGrass",
    "CommandBuffer_ClearWater",
    "VornicEngine.LensFlare",
    "MaterialLayer.MaterialLayerSetting",
    "Quillet",
    "VornicStandardAssets.Water.ReflectionWater",
    "Harnfeld.JubApi.Api.JubCloud",
    "System.Security.AccessControl.FileSecurity",
    "System.IO.FileStream",
    "System.IO.StreamReader",
    "System.IO.StreamWriter",
    "System.IO.FileInfo",
    "System.IO.File",
    "System.IO.Directory",
    "VornicEngine.Ray",
    "VornicEngine.RaycastHit",
    "ExtraPatcherDownload",
};

// Replays the type-name pass one position at a time against an emptied index, so a class that is
// missing, misnamed or out of order is reported with the position where it happened. A check on
// the totals alone would not notice two entries that had swapped places.
TEST_F(BindingFixture, EachPositionRecordsItsClass) {
    // Checked at compile time, because the loop below reads kPositions[position - 1] up to
    // position 257. Adding or removing a name without changing the count stops the build instead
    // of shifting or overrunning the reads.
    static_assert(sizeof(kPositions) / sizeof(kPositions[0]) == 257);
    // ASSERT rather than EXPECT: with a different count the table and the list no longer line up,
    // so the test ends before it asks for any binding.
    ASSERT_EQ(Lua_Register::PositionCount(), 257u);
    auto& index = LuaInterface::LuaStringToTypeMapper::Instance();
    // Positions count from 1 while the array counts from 0, so position 3 is compared with
    // kPositions[2], "System.Object".
    for (size_t position = 1; position <= 257; ++position) {
        const std::string expected = kPositions[position - 1];
        // The index is one shared instance and gathers names under their short name. Without this
        // reset, position 7 (VornicEngine.Object) would find System.Object from position 3 in the
        // same "Object" list, and the one-element comparison below would fail. After the loop the
        // index holds just what the last position recorded.
        index.Clear();
        // Passes only the type-name flag and a single binding, so whatever the index holds
        // afterwards comes from this position.
        LuaGenerated::Initialize(L, static_cast<int32_t>(LuaInitializeType::LUA_ADD_TYPE_NAME),
                                 Lua_Register::Binding(position));
        // Cuts after the last '.' or '+', since nested classes are written with '+' here:
        // "TestNamespace.TestClass+TestNestedClass" gives "TestNestedClass". For a name with
        // neither, such as "UIAtlas", find_last_of returns npos, and adding 1 wraps to 0, which
        // keeps the whole string.
        const std::string shortName = expected.substr(expected.find_last_of(".+") + 1);
        const std::vector<std::string>* listed = index.GetClassFullNameList(shortName);
        // Must be an ASSERT because the next line dereferences the pointer. It ends the whole
        // test, so later positions are not checked after a missing record.
        ASSERT_NE(listed, nullptr) << "position " << position << " records no " << expected;
        // Compares the whole list, not just its first element, so a position that records an extra
        // full name under the same short name fails too.
        EXPECT_EQ(*listed, std::vector<std::string>{expected}) << "position " << position;
    }
}

// Works from the registered types rather than from kPositions, and does not fill the index itself:
// the full list must already be registered when the body starts, or the list sizes read below
// would be wrong.
TEST_F(BindingFixture, TheRegistrationListHoldsEveryClass) {
    EXPECT_EQ(Lua_Register::PositionCount(), 257u);

    std::set<const LuaClassBinding*> classes;
    size_t functions = 0;
    for (const System::Type* type : System::Type::AllTypes()) {
        const LuaClassBinding* binding = type->Binding();
        // Types without a binding are skipped. The set compares binding pointers, and insert
        // reports false for one already held, so a binding reached through several types adds its
        // functions once.
        if (binding == nullptr || !classes.insert(binding).second) continue;
        functions += binding->functions.size();
    }
    // One less than the number of positions, because UIGrid appears twice in the list.
    EXPECT_EQ(classes.size(), 256u);
    EXPECT_EQ(functions, 5060u);

    // A class global stands for each short name listed once.
    const auto& index = LuaInterface::LuaStringToTypeMapper::Instance();
    size_t globals = 0;
    for (const LuaClassBinding* binding : classes) {
        const std::string& dotted = binding->dottedFullName;
        // Only '.' is searched for, as the dotted form is expected to separate nested classes with
        // a dot as well. A name without a dot is kept whole through the same wrap from npos to 0.
        const std::string shortName = dotted.substr(dotted.rfind('.') + 1);
        // rawget bypasses any metamethod on _G, so only a global that is really stored counts. The
        // nil test comes first because a missing global and a missing package.loaded entry would
        // otherwise compare equal as nil == nil. The second half requires the global to be the
        // very value loaded under the full name, not another class with the same short name.
        const bool global = Eval("rawget(_G, '" + shortName + "') ~= nil and rawget(_G, '" + shortName +
                                 "') == package.loaded['" + dotted + "']") == "true";
        const std::vector<std::string>* listed = index.GetClassFullNameList(shortName);
        ASSERT_NE(listed, nullptr) << dotted;
        // Checks both directions: a name listed once must have its global, and a name listed more
        // often must not. "Object" is listed for both System.Object and VornicEngine.Object, so
        // neither may own the global.
        EXPECT_EQ(global, listed->size() == 1) << dotted;
        if (global) ++globals;
    }
    // The 256 classes less three: UIGrid, listed twice, and the two classes that share the short
    // name "Object".
    EXPECT_EQ(globals, 253u);
}

}  // namespace
}  // namespace BindingTest
