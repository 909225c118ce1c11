// The scratch card from a real VM: scratching from the scripts, covering and uncovering, object
// fields set, refused and cleared, odd numbers, and a destroyed card or target.
#include <gtest/gtest.h>

#include <string>

#include "BindingFixture.h"
#include "support/ScriptCase.h"
#include "content/render/GuaGuaLe.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Player.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace BindingTest {
namespace {

using namespace VornicEngine;

// Builds a complete scene around one scratch card: camera, mesh, material, collider and brush. The
// scripts see the card component as card, its game object as cardObject and the camera as cam.
class ScratchCardBinding : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        Run(kScriptResults);
        // The player is one instance for the whole process, so whatever an earlier test left in it
        // is dropped before the scene is made.
        Player::Instance().Reset();
        auto cameraObject = MakeRef<GameObject>("UI Camera");
        // The reference in keep holds the camera's object, because the camera member is only a
        // bare pointer to its component.
        keep.push_back(cameraObject);
        camera = cameraObject->AddComponent<Camera>();
        camera->Setorthographic(true);
        camera->SetorthographicSize(5);
        camera->transform()->Setposition({0, 0, -10});
        // A 4 x 4 card facing the camera, uv (0, 0) at its bottom left.
        auto mesh = MakeRef<Mesh>("card");
        mesh->Setvertices({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
        // Two triangles share the diagonal from corner 0 to corner 2. With x to the right and y up
        // both run clockwise: 0, 2, 1 goes bottom left, top right, bottom right. Swapping two
        // indices would turn that triangle round.
        mesh->Settriangles({0, 2, 1, 0, 3, 2});
        mesh->Setuv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        mesh->RecalculateBounds();
        card = MakeRef<GameObject>("card");
        card->AddComponent<MeshFilter>()->SetsharedMesh(mesh);
        const std::string shader = "Custom/GuaGuaLe/Mask_GuaGuaLe";
        auto material = MakeRef<Material>(shader + " material", shader, std::vector<std::string>{});
        material->Setshader(Shader::Add(shader));
        card->AddComponent<MeshRenderer>()->SetsharedMaterial(material);
        card->AddComponent<MeshCollider>()->SetsharedMesh(mesh);
        scratch = card->AddComponent<GuaGuaLe>();
        scratch->width = 64;
        scratch->height = 64;
        scratch->cam = Ref<Camera>(camera);
        // The brush has 16 pixels of four bytes, 64 bytes in all, each 0xFF.
        scratch->brushTexture = MakeRef<Texture2D>("brush", 4, 4, std::vector<uint8_t>(4 * 4 * 4, 0xFF));
        // The first step starts the card, so size, camera and brush are set before it. Starting is
        // also what gives the card its own object as target.
        Player::Instance().Step(0.02f);
        SetGlobal("card", scratch);
        SetGlobal("cam", camera);
        SetGlobal("cardObject", card.Get());
        // The card's middle is projected through the camera rather than written as fixed pixels,
        // so the strokes at cx, cy hit it whatever the screen size is.
        const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
        Run("cx, cy = " + std::to_string(centre.x) + ", " + std::to_string(centre.y));
        Run(R"(
            function v3(x, y, z) return _Vector3Ctor_(x, y, z) end
            function v2(x, y) return _Vector2Ctor_(x, y) end
        )");
    }
    void TearDown() override {
        keep.clear();
        // Destroyed at once rather than queued, since no further step runs in this test. The VM
        // goes last, in the base class, after the scene's objects.
        if (card) Object::DestroyImmediate(card.Get());
        card = nullptr;
        Player::Instance().Reset();
        BindingFixture::TearDown();
    }

    std::vector<Ref<GameObject>> keep;
    Ref<GameObject> card;
    // Neither this pointer nor scratch owns anything: they stay valid only while the game objects
    // in keep and card do.
    Camera* camera = nullptr;
    GuaGuaLe* scratch = nullptr;
};

class ScratchCases : public ScratchCardBinding, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScratchCases, Answer) {
    const ScriptCase& c = GetParam();
    // Set-up and expression run as separate chunks, so a value passed from one to the other, such
    // as old or r, has to be a global.
    Run(c.setup);
    ExpectCase(Eval(c.expression), c);
}

// Operands of a Lua concatenation are evaluated left to right, so MaskAllThenShowAll reads 0
// before its inner function shows all and reads 1, giving "01". SizeInteger turns the text '32'
// into 32 and cuts 3.9 to 3, hence "323". A rate of 0.1 comes back as the nearest single-precision
// value, and 0 counts as true, as it does in Lua. A refused brush leaves the old one in place.
INSTANTIATE_TEST_SUITE_P(
    Calls, ScratchCases,
    ::testing::Values(
        ScriptCase{"ScratchFromTheScripts", "card:set_isEnabled(false) card:PaintAt(v3(cx, cy, 0), v2(0, 0), false)",
                   "tostring(card:get_removedRate() >= 0)", "true"},
        ScriptCase{"MaskAllThenShowAll", "card:PaintAt(v3(cx, cy, 0), v2(0, 0), true) card:MaskAll()",
                   "card:get_removedRate() .. (function() card:ShowAll() return card:get_removedRate() end)()", "01"},
        ScriptCase{"MissWithoutStroke", "card:MaskAll() card:PaintAt(v3(-1000, -1000, 0), v2(0, 0), true)",
                   "card:get_removedRate()", "0"},
        ScriptCase{"NaNAndInfinitePoint", "card:PaintAt(v3(0/0, 1/0, -1/0), v2(0/0, 1/0), true)",
                   "tostring(card:get_removedRate() >= 0)", "true"},
        ScriptCase{"BrushOfAnotherClass",
                   "old = card:get_brushTexture() r = res(GuaGuaLe_.set_brushTexture_, card, cam)",
                   "r:sub(1, 3) .. tostring(card:get_brushTexture() == old)", "ERRtrue"},
        ScriptCase{"CamCleared", "card:set_cam(nil)", "tostring(card:get_cam())", "nil"},
        ScriptCase{"RateNarrowed", "card:set_removedRate(0.1)", "string.format('%.17g', card:get_removedRate())",
                   "0.10000000149011612"},
        ScriptCase{"EnabledTruth", "card:set_isEnabled(0)", "tostring(card:get_isEnabled())", "true"},
        ScriptCase{"SizeInteger", "card:set_width('32') card:set_height(3.9)", "card:get_width() .. card:get_height()",
                   "323"},
        ScriptCase{"TargetSet", "card:set_targetObj(cardObject)", "tostring(card:get_targetObj() == cardObject)",
                   "true"},
        ScriptCase{"TargetOtherClass", "", "res(GuaGuaLe_.set_targetObj_, card, cam)", "~ERR"},
        // The card started without a target: its own object is the target, until a script unsets it.
        ScriptCase{"TargetAfterStartIsTheOwnObject", "", "tostring(card:get_targetObj() == cardObject)", "true"},
        ScriptCase{"TargetUnset", "card:set_targetObj(nil)", "tostring(card:get_targetObj())", "nil"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScratchCardBinding, TargetBeforeStartIsUnset) {
    auto fresh = MakeRef<GameObject>("fresh");
    // Switched off before the component is added, so the card never starts and its target stays
    // unset.
    fresh->SetActive(false);
    SetGlobal("fresh", fresh->AddComponent<GuaGuaLe>());
    EXPECT_EQ(Eval("tostring(fresh:get_targetObj())"), "nil");
}

// A mask made before the card has its texture keeps to the texture's size limit: a script's size near
// the integers' end is refused with the texture's own error, never an allocation of exabytes.
TEST_F(ScratchCardBinding, AMaskBeyondTheTextureLimitIsRefused) {
    auto fresh = MakeRef<GameObject>("fresh");
    fresh->SetActive(false);
    SetGlobal("fresh", fresh->AddComponent<GuaGuaLe>());
    // The values are 2147483647, one past the limit of 8192, and -2147483649, which lies one below
    // the 32-bit range. Lua binds ^ tighter than the minus sign, so the last is -(2^31) - 1.
    for (const char* size : {"2^31 - 1", "8193", "-2^31 - 1"}) {
        SCOPED_TRACE(size);
        // Eval takes an expression while the setters are statements, so they are wrapped in a
        // function that is called on the spot.
        const std::string r = Eval(std::string("(function() fresh:set_width(") + size + ") fresh:set_height(" + size +
                                   ") return res(GuaGuaLe_.MaskAll_, fresh) end)()");
        EXPECT_NE(r.find("is outside 0..8192"), std::string::npos) << r;
    }
    // The same card accepts 8 by 2 afterwards, so a refusal leaves nothing behind that blocks a
    // later mask. The empty text means the call gave no results.
    EXPECT_EQ(Eval("(function() fresh:set_width(8) fresh:set_height(2) return res(GuaGuaLe_.MaskAll_, fresh) end)()"),
              "");
}

TEST_F(ScratchCardBinding, DestroyedTargetAndDestroyedCard) {
    auto other = MakeRef<GameObject>("other");
    SetGlobal("other", other.Get());
    Run("card:set_targetObj(other)");
    // The reference other is still held here, so the nil below comes from the object being
    // destroyed and not from its memory being gone.
    Object::DestroyImmediate(other.Get());
    EXPECT_EQ(Eval("tostring(card:get_targetObj())"), "nil");
    Object::DestroyImmediate(card.Get());
    EXPECT_NE(Eval("res(GuaGuaLe_.MaskAll_, card)").find("nullobj call"), std::string::npos);
}

}  // namespace
}  // namespace BindingTest
