// Sprites, textures, atlases and sprite records from the scripts: the sprite's class chain and
// which class tables accept it, the atlas and its records (list setters keep what came before a
// bad entry, a replacement takes the list), record copies and the constructor, and the fields and
// clamps of the sprite base.
#include <gtest/gtest.h>

#include <string>

#include "UIBindingFixture.h"
#include "engine/render/Material.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISpriteAnimation.h"
#include "ui/toolkit/widgets/UISpriteData.h"

namespace BindingTest {
namespace {

// An atlas of three records, a second empty atlas, a material, an animation and a sprite without a
// name, built around the base fixture's sprite s. SetUp runs again for each case, so a case may
// rename records or empty the list without touching the next one. The parameter interface serves
// the TEST_P tables alone; the TEST_F tests further down use the same scene and must not call
// GetParam().
class SpriteBinding : public UIBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    // Each step needs the one before: the texture goes into the material, the material into the
    // atlas, the records into its list, and only then does s take the atlas, because taking it
    // also picks a sprite name from the list.
    void SetUp() override {
        UIBindingFixture::SetUp();
        // The pixel buffer has to match the size given: 64 * 64 pixels of 4 bytes are 16384 bytes,
        // here all 255.
        texture2D = MakeRef<VornicEngine::Texture2D>("atlas", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 255));
        material = MakeRef<VornicEngine::Material>(VornicEngine::Shader::Find("Unlit/Transparent Colored"));
        // TextureOfTheMaterial reads its 64 along this path, from the atlas to its material to the
        // main texture.
        material->SetmainTexture(texture2D);
        atlas = Node("atlas")->AddComponent<UIAtlas>();
        atlas->SetspriteMaterial(material.Get());
        other = Node("other")->AddComponent<UIAtlas>();
        // The order counts: a sprite without a name takes the first record, so rec1 is what s and
        // fresh get from this atlas. The shared start "rec" lets one animation prefix match all
        // three.
        for (const char* name : {"rec1", "rec2", "rec3"}) {
            auto record = MakeRef<UISpriteData>();
            record->name = name;
            // All three records have the same rectangle. Its width is the 16 at the end of
            // "rec1516" in CopyBorderOnly, after the name rec1 and the left border 5.
            record->SetRect(0, 0, 16, 8);
            atlas->spriteList().push_back(record);
            // The script gets the very object the list holds, which is why RecordIsTheAtlasOwn can
            // compare with == and OneRecordTwoHandles sees an x set through another handle.
            SetGlobal(name, record.Get());
        }
        // The records were pushed straight into the list and not through its setter, so the atlas
        // has to be told that the list changed before anything looks up a name.
        atlas->MarkSpriteListAsChanged();
        SetGlobal("atlas", atlas);
        SetGlobal("other", other);
        SetGlobal("mat", material.Get());
        // The animation sits on the object of s, so it drives that sprite: ResetToTheFirstFrame
        // finds s back on rec1.
        anim = sprite->gameObject()->AddComponent<UISpriteAnimation>();
        SetGlobal("anim", anim);
        // Left without an atlas and a name on purpose: the NullTexts cases need a sprite whose
        // name is none, which s no longer is once it has taken the atlas.
        SetGlobal("fresh", Node("fresh", panel->gameObject())->AddComponent<UISprite>());
        // Done last and through the binding, with the list complete; s comes out of it named rec1,
        // as FirstRecordNameTaken expects.
        Run("s:set_atlas(atlas)");
    }
    // The fixture keeps the texture and the material alive. The components below are owned by
    // their game objects, and DestroyedAtlasIsNilAndUnrelated destroys atlas while this class
    // still holds its pointer.
    Ref<VornicEngine::Texture2D> texture2D;
    Ref<VornicEngine::Material> material;
    UIAtlas* atlas = nullptr;
    UIAtlas* other = nullptr;
    UISpriteAnimation* anim = nullptr;
};

// Six tables feed this one body. gtest puts the table's name in front and the case's name behind,
// as in Chain/SpriteBinding.Answer/WidgetToRect, which is the form a test filter needs.
TEST_P(SpriteBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Getters are called through a class table with the object as explicit argument. A sprite passes
// through UISprite, UIBasicSprite, UIWidget and UIRect, but not through its sibling UITexture; a
// texture passes through UIBasicSprite but not UISprite. OwnPixelSize shows that the table only
// checks the class: called through UIBasicSprite, the getter still answers with the atlas's 2. The
// same holds for the material read through UIWidget.
INSTANTIATE_TEST_SUITE_P(
    Chain, SpriteBinding,
    ::testing::Values(
        UICase{"SpriteTableLinksToBasicSprite", "UISprite.get_fillAmount(s)", "1"},
        UICase{"BasicSpriteToWidget", "UIBasicSprite.get_width(s)", "100"},
        UICase{"WidgetToRect", "UIWidget.get_isAnchored(s)", "false"},
        UICase{"RectToComponent", "UIRect.get_gameObject(s) == s:get_gameObject()", "true"},
        UICase{"SpriteThroughTheTextureTable", "err(UITexture.get_uvRect, s):sub(1, 12)", "nullobj call"},
        UICase{"SpriteThroughTheWidgetTable", "UIWidget.get_material(s) == mat", "true"},
        UICase{"TextureThroughTheSpriteTable", "err(UISprite.get_atlas, tex):sub(1, 12)", "nullobj call"},
        UICase{"TextureThroughTheBaseTable", "UIBasicSprite.get_type(tex)", "0"},
        UICase{"PanelThroughTheBaseTable", "err(UIBasicSprite.get_type, panel):sub(1, 12)", "nullobj call"},
        UICase{"OwnPixelSize", "(function() atlas:set_pixelSize(2) return UIBasicSprite.get_pixelSize(s) end)()", "2"},
        UICase{"AtlasIsServedByItsBinding", "s:get_atlas() == atlas and getmetatable(atlas) == UIAtlas", "true"}),
    [](const auto& info) { return std::string(info.param.name); });

// CustomUVStoredOnly joins three values: true, then 0.1 narrowed to single precision and printed
// with 14 digits as 0.10000000149012, then the untouched vertical scale 0. The fill amount is
// clamped to 0 and 1, so 1.5 and -2 give "1,0", while the type keeps any number, here 7. A name
// without a record is stored, yet leaves the sprite without record, invalid and with a zero
// border.
INSTANTIATE_TEST_SUITE_P(
    SpriteState, SpriteBinding,
    ::testing::Values(
        UICase{"FirstRecordNameTaken", "s:get_spriteName() .. ' ' .. s:GetAtlasSprite():get_name()", "rec1 rec1"},
        UICase{"RecordIsTheAtlasOwn", "s:GetAtlasSprite() == rec1 and atlas:GetSprite('rec1') == rec1", "true"},
        UICase{"UnknownNameIsNoRecord",
               "(function() s:set_spriteName('none') return tostring(s:GetAtlasSprite()) .. tostring(s:get_isValid()) "
               "end)()",
               "nilfalse"},
        UICase{"AtlasCleared",
               "(function() s:set_atlas(nil) return tostring(s:get_atlas()) .. tostring(s:GetAtlasSprite()) .. "
               "tostring(s:get_material()) .. s:get_pixelSize() end)()",
               "nilnilnil1"},
        UICase{"NilNameEmpties", "(function() s:set_spriteName(nil) return '[' .. s:get_spriteName() .. ']' end)()",
               "[]"},
        UICase{"AtlasOfAnotherClassRefused", "err(s.set_atlas, s, mat):match('cast is not valid')",
               "cast is not valid"},
        UICase{"CustomUVStoredOnly",
               "(function() s:set_isCustomUV(true) s:set_customUScale(0.1) return tostring(s:get_isCustomUV()) .. "
               "s:get_customUScale() .. s:get_customVScale() end)()",
               "true0.100000001490120"},
        UICase{"BorderWithoutRecordIsZero",
               "(function() s:set_spriteName('none') local b = s:get_border() return b.x + b.y + b.z + b.w end)()",
               "0"},
        UICase{"FillAmountClamped",
               "(function() s:set_fillAmount(1.5) local a = s:get_fillAmount() s:set_fillAmount(-2) "
               "return a .. ',' .. s:get_fillAmount() end)()",
               "1,0"},
        UICase{"TypeUnchecked", "(function() s:set_type(7) return s:get_type() end)()", "7"},
        UICase{"AdvancedTypeField", "(function() s:set_centerType(2) return s:get_centerType() end)()", "2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The list setter writes entry by entry and does not roll back: of {rec1, 42, rec3} the first is
// stored, 42 fails the cast and rec3 is not reached, so one record is left. While a replacement is
// set, the setter writes to it: afterwards atlas still has its own 3 records and other has 1.
// Relation needs two atlases and follows a replacement in either argument: atlas and other become
// related once other points to atlas. Removing the material also empties the stored image path.
INSTANTIATE_TEST_SUITE_P(
    Atlas, SpriteBinding,
    ::testing::Values(
        UICase{"ListInOrder",
               "(function() local t = atlas:get_spriteList() return #t .. t[1]:get_name() .. t[3]:get_name() end)()",
               "3rec1rec3"},
        UICase{"ListIsANewTableOfTheSameRecords",
               "(function() local a, b = atlas:get_spriteList(), atlas:get_spriteList() "
               "return tostring(a ~= b) .. tostring(a[2] == b[2] and a[2] == rec2) end)()",
               "truetrue"},
        UICase{
            "BadEntryKeepsWhatCameBefore",
            "(function() local e = err(atlas.set_spriteList, atlas, {rec1, 42, rec3}) local t = atlas:get_spriteList() "
            "return e:match('cast is not valid') .. ' ' .. #t .. (t[1] == rec1 and 'rec1' or '?') end)()",
            "cast is not valid 1rec1"},
        UICase{"EmptyTableEmpties", "(function() atlas:set_spriteList({}) return #atlas:get_spriteList() end)()", "0"},
        UICase{"NilEmpties", "(function() atlas:set_spriteList(nil) return #atlas:get_spriteList() end)()", "0"},
        UICase{"NewListFindsItsRecords",
               "(function() atlas:set_spriteList({rec3}) return tostring(atlas:GetSprite('rec3') == rec3) .. "
               "tostring(atlas:GetSprite('rec1')) end)()",
               "truenil"},
        UICase{"ReplacementTakesTheList",
               "(function() atlas:set_replacement(other) atlas:set_spriteList({rec2}) atlas:set_replacement(nil) "
               "return #atlas:get_spriteList() .. ',' .. #other:get_spriteList() end)()",
               "3,1"},
        UICase{"NoNameFindsNothing", "tostring(atlas:GetSprite(nil)) .. tostring(atlas:GetSprite(''))", "nilnil"},
        UICase{
            "RelatedAtlases",
            "(function() local a = UIAtlas.CheckIfRelated(nil, atlas) local b = UIAtlas.CheckIfRelated(atlas, atlas) "
            "local c = UIAtlas.CheckIfRelated(atlas, other) other:set_replacement(atlas) "
            "return tostring(a) .. tostring(b) .. tostring(c) .. tostring(UIAtlas.CheckIfRelated(atlas, other)) "
            "end)()",
            "falsetruefalsetrue"},
        UICase{"RelatedRefusesAText", "err(UIAtlas.CheckIfRelated, atlas, 'x'):match('cast is not valid')",
               "cast is not valid"},
        UICase{
            "ExternalMaterialAndPath",
            "(function() other:SetExternalMaterial(mat, 'img/a.png') local p = other:get_externalMaterialImagePath() "
            "local m = other:get_spriteMaterial() == mat other:set_spriteMaterial(nil) "
            "return p .. tostring(m) .. '[' .. other:get_externalMaterialImagePath() .. ']' end)()",
            "img/a.pngtrue[]"},
        UICase{"TextureOfTheMaterial", "atlas:get_texture():get_width()", "64"},
        UICase{"AtlasOnASprite", "err(UIAtlas.get_alone, s):sub(1, 12)", "nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

// The constructor ignores its arguments: (1, 'x') still gives a record named "Sprite" with zeros.
// The four numbers of SetPadding and SetBorder go left, bottom, right, top, so SetBorder(5, 6, 7,
// 8) makes the left border 5 and the top 8; "rec28" is the copied name rec2 followed by that 8. A
// border counts as present when it is not zero, even at -1.
INSTANTIATE_TEST_SUITE_P(
    Records, SpriteBinding,
    ::testing::Values(
        UICase{"NewRecordDefaults",
               "(function() local r = UISpriteData.UISpriteData(1, 'x') return r:get_name() .. r:get_x() .. "
               "r:get_paddingTop() .. tostring(r:get_hasBorder()) .. tostring(r:get_hasPadding()) end)()",
               "Sprite00falsefalse"},
        UICase{"PaddingOrder",
               "(function() rec1:SetPadding(1, 2, 3, 4) return rec1:get_paddingLeft() .. rec1:get_paddingBottom() .. "
               "rec1:get_paddingRight() .. rec1:get_paddingTop() end)()",
               "1234"},
        UICase{"NegativeBorderCounts", "(function() rec1:set_borderTop(-1) return rec1:get_hasBorder() end)()", "true"},
        UICase{
            "CopyFromTakesTheName",
            "(function() rec2:SetBorder(5, 6, 7, 8) rec1:CopyFrom(rec2) return rec1:get_name() .. rec1:get_borderTop() "
            "end)()",
            "rec28"},
        UICase{"CopyBorderOnly",
               "(function() rec2:SetBorder(5, 6, 7, 8) rec1:CopyBorderFrom(rec2) return rec1:get_name() .. "
               "rec1:get_borderLeft() .. rec1:get_width() end)()",
               "rec1516"},
        UICase{"CopyFromNil",
               "(function() local e = err(rec1.CopyFrom, rec1, nil) return e:match('record to copy from is null') .. "
               "rec1:get_name() end)()",
               "record to copy from is nullrec1"},
        UICase{"CopyBorderWithoutArgument", "err(rec1.CopyBorderFrom, rec1):match('record to copy from is null')",
               "record to copy from is null"},
        UICase{"CopyFromAnotherClass", "err(rec1.CopyFrom, rec1, atlas):match('cast is not valid')",
               "cast is not valid"},
        UICase{"RecordSelfTest", "err(UISpriteData.get_x, atlas):sub(1, 12)", "nullobj call"},
        UICase{"OneRecordTwoHandles",
               "(function() atlas:GetSprite('rec2'):set_x(9) return atlas:get_spriteList()[2]:get_x() end)()", "9"}),
    [](const auto& info) { return std::string(info.param.name); });

// The frames are the records whose name starts with the prefix: 'rec' gives 3, 'rec2' gives 1,
// none or empty gives all. The list is built when the prefix changes, so after the atlas shrinks
// to one record, setting 'rec' again still reports 3 until RebuildSpriteList brings it to 1.
INSTANTIATE_TEST_SUITE_P(
    Animation, SpriteBinding,
    ::testing::Values(
        UICase{"Defaults",
               "anim:get_framesPerSecond() .. tostring(anim:get_loop()) .. tostring(anim:get_isPlaying()) .. '[' .. "
               "anim:get_namePrefix() .. ']'",
               "30truetrue[]"},
        UICase{"FramesOfAPrefix",
               "(function() anim:set_namePrefix('rec') local a = anim:get_frames() anim:set_namePrefix('rec2') "
               "return a .. ',' .. anim:get_frames() end)()",
               "3,1"},
        UICase{"SamePrefixDoesNotRebuild",
               "(function() anim:set_namePrefix('rec') atlas:set_spriteList({rec1}) anim:set_namePrefix('rec') "
               "local a = anim:get_frames() anim:RebuildSpriteList() return a .. ',' .. anim:get_frames() end)()",
               "3,1"},
        UICase{"NilPrefixTakesEveryRecord",
               "(function() anim:set_namePrefix('rec3') anim:set_namePrefix(nil) return anim:get_frames() end)()", "3"},
        UICase{"RateUnchecked", "(function() anim:set_framesPerSecond(-4) return anim:get_framesPerSecond() end)()",
               "-4"},
        UICase{"ResetToTheFirstFrame",
               "(function() anim:set_namePrefix('rec') s:set_spriteName('rec3') anim:ResetToBeginning() "
               "return s:get_spriteName() end)()",
               "rec1"},
        UICase{"AnimationSelfTest", "err(UISpriteAnimation.get_loop, s):sub(1, 12)", "nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts that can be none (a script's nil, or a value that is neither a text nor a number): their
// getters give the error pair instead of nil or an empty text, and a text stored again reads back.
INSTANTIATE_TEST_SUITE_P(
    NullTexts, SpriteBinding,
    ::testing::Values(
        UICase{"RecordNameNil", "(function() rec1:set_name(nil) return err(rec1.get_name, rec1) end)()",
               "test:1: UISpriteData.get_name: Value cannot be null.\nParameter name: str"},
        UICase{"RecordNameOfATable", "(function() rec1:set_name({}) return err(rec1.get_name, rec1) end)()",
               "test:1: UISpriteData.get_name: Value cannot be null.\nParameter name: str"},
        UICase{"RecordNameNumberAndEmpty",
               "(function() rec1:set_name(nil) rec1:set_name(5) local a = rec1:get_name() rec1:set_name('') "
               "return a .. '[' .. rec1:get_name() .. ']' end)()",
               "5[]"},
        UICase{"RecordNoneIsCopied",
               "(function() rec2:set_name(nil) rec1:CopyFrom(rec2) return err(rec1.get_name, rec1) end)()",
               "test:1: UISpriteData.get_name: Value cannot be null.\nParameter name: str"},
        UICase{"RecordWithoutNameIsNotFound",
               "(function() rec1:set_name(nil) atlas:set_spriteList({rec1, rec2}) "
               "return tostring(atlas:GetSprite('')) .. tostring(atlas:GetSprite('rec2') == rec2) end)()",
               "niltrue"},
        UICase{"ImagePathNil",
               "(function() other:SetExternalMaterial(mat, nil) return err(other.get_externalMaterialImagePath, other) "
               "end)()",
               "test:1: UIAtlas.get_externalMaterialImagePath: Value cannot be null.\nParameter name: str"},
        UICase{"ImagePathAndMaterialNil",
               "(function() other:SetExternalMaterial(nil, nil) return '[' .. other:get_externalMaterialImagePath() .. "
               "']' end)()",
               "[]"},
        UICase{"ImagePathStoredAgain",
               "(function() other:SetExternalMaterial(mat, nil) other:SetExternalMaterial(mat, 'b.png') "
               "return other:get_externalMaterialImagePath() end)()",
               "b.png"},
        UICase{"AnimationPrefixNil",
               "(function() anim:set_namePrefix(nil) return err(anim.get_namePrefix, anim) end)()",
               "test:1: UISpriteAnimation.get_namePrefix: Value cannot be null.\nParameter name: str"},
        UICase{"AnimationPrefixEmptyAgain",
               "(function() anim:set_namePrefix(nil) anim:set_namePrefix('') return '[' .. anim:get_namePrefix() .. "
               "']' .. anim:get_frames() end)()",
               "[]3"},
        UICase{"NewSpriteHasNoName", "err(fresh.get_spriteName, fresh)",
               "test:1: UISprite.get_spriteName: Value cannot be null.\nParameter name: str"},
        UICase{"NewSpriteKeepsNoneOnNil",
               "(function() fresh:set_spriteName(nil) fresh:set_spriteName('') return err(fresh.get_spriteName, fresh) "
               "end)()",
               "test:1: UISprite.get_spriteName: Value cannot be null.\nParameter name: str"},
        UICase{"NamedSpriteEmptiedByNil",
               "(function() fresh:set_spriteName('rec2') fresh:set_spriteName(nil) "
               "return '[' .. fresh:get_spriteName() .. ']' end)()",
               "[]"},
        UICase{"NewSpriteTakesTheAtlasName", "(function() fresh:set_atlas(atlas) return fresh:get_spriteName() end)()",
               "rec1"}),
    [](const auto& info) { return std::string(info.param.name); });

// One frame does not advance; a huge rate advances without stepping through every frame's time.
TEST_F(SpriteBinding, AnimationOverFrames) {
    // The prefix 'rec1' matches a single record, so there is no second frame to move to and the
    // index has to stay 0.
    Run("anim:set_namePrefix('rec1') s:set_spriteName('rec1')");
    Frames(5);
    EXPECT_EQ(anim->frameIndex, 0);
    EXPECT_EQ(Eval("s:get_spriteName()"), "rec1");
    // 2147483647 is the largest 32-bit signed integer, the highest rate the setter can take as
    // one.
    Run("anim:set_namePrefix('rec') anim:set_framesPerSecond(2147483647)");
    Frames(3);
    // Only the range is checked, since the frame reached depends on the time that passed. Three
    // records match 'rec', so 0, 1 and 2 are valid indices.
    EXPECT_GE(anim->frameIndex, 0);
    EXPECT_LT(anim->frameIndex, 3);
    // Nothing is asserted for a rate of zero: the two frames only have to run to their end.
    Run("anim:set_framesPerSecond(0)");
    Frames(2);
}

// An atlas marked alone refreshes none of its sprites; without the mark, the sprites take the
// record again.
TEST_F(SpriteBinding, AloneAtlasRefreshesNothing) {
    Frames(1);
    // The mark is set before the list changes, so the change below already meets an atlas marked
    // alone.
    Run("atlas:set_alone(true) s:set_spriteName('rec2')");
    // The new list leaves out rec2, the name s carries, so a refresh would find no record for it.
    Run("atlas:set_spriteList({rec1}) atlas:MarkAsChanged()");
    EXPECT_EQ(Eval("s:get_spriteName()"), "rec2");
    // With the mark gone, the same call reaches s. It looks up rec2 again, finds nothing in {rec1}
    // and becomes invalid.
    Run("atlas:set_alone(false) atlas:MarkAsChanged()");
    EXPECT_EQ(Eval("tostring(s:get_isValid())"), "false");
}

// Only the component is destroyed, not its game object. The scripts still hold a handle to it, and
// the four checks cover what such a handle may do: read as nil, relate to nothing, fail as a
// receiver and survive the next frames.
TEST_F(SpriteBinding, DestroyedAtlasIsNilAndUnrelated) {
    Run("keep = atlas");
    VornicEngine::Object::DestroyImmediate(atlas);
    EXPECT_EQ(Eval("tostring(s:get_atlas())"), "nil");
    // For a living atlas the same call gives true, as RelatedAtlases shows; a destroyed one counts
    // as none even when compared with itself.
    EXPECT_EQ(Eval("tostring(UIAtlas.CheckIfRelated(keep, keep))"), "false");
    // rfind with position 0 tests for a beginning: it returns 0 only if the message starts with
    // these words.
    EXPECT_EQ(ErrorOf("keep:get_pixelSize()").rfind("nullobj call", 0), 0u);
    // The sprite still refers to the destroyed atlas, so these frames check that its updates get
    // along without one.
    Frames(2);
}

}  // namespace
}  // namespace BindingTest
