// The sprite renderer from the scripts: sprite, tint (copies per read, nil all zero) and mirroring
// by the VM's truth.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/render/SpriteRenderer.h"

namespace BindingTest {
namespace {

using VornicEngine::SpriteRenderer;

// Drives a sprite renderer through script calls and checks the answers both from the script and on
// the engine object itself. The fixture builds one game object with a renderer and a sprite, and
// publishes all three as script globals. The single test runs a table of expressions in order on
// that shared renderer, then checks refused arguments, a wrong self and finally a destroyed
// renderer.
class SpriteScripts : public BindingFixture {
protected:
    void SetUp() override {
        VornicEngine::Player::Instance().Reset();
        BindingFixture::SetUp();
        go = MakeRef<VornicEngine::GameObject>("sprite");
        renderer = go->AddComponent<SpriteRenderer>();
        // The Ref member keeps the sprite alive for the whole test, because the script global is
        // set from a plain pointer.
        sprite = VornicEngine::Sprite::Create(nullptr, VornicEngine::Rect(0, 0, 4, 4));
        SetGlobal("sr", renderer);
        SetGlobal("sprite", sprite.Get());
        SetGlobal("go", go.Get());
    }
    void TearDown() override {
        // The script side is torn down before the player is reset, the reverse of the order in
        // SetUp.
        BindingFixture::TearDown();
        VornicEngine::Player::Instance().Reset();
    }
    Ref<VornicEngine::GameObject> go;
    SpriteRenderer* renderer = nullptr;
    Ref<VornicEngine::Sprite> sprite;
};

TEST_F(SpriteScripts, SpriteTintAndMirroring) {
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"tostring(sr:get_sprite())", "nil"},
        {"(function() sr:set_sprite(sprite) return sr:get_sprite() == sprite end)()", "true"},
        {"(function() sr:set_sprite() return tostring(sr:get_sprite()) end)()", "nil"},
        {"sr:get_color():get_g()", "1"},
        {"rawequal(sr:get_color(), sr:get_color())", "false"},
        {"(function() sr:get_color():set_r(0) return sr:get_color():get_r() end)()", "1"},
        {"(function() sr:set_color(nil) return sr:get_color():ToString() end)()", "RGBA(0.000, 0.000, 0.000, 0.000)"},
        // Mirroring takes the VM's truth: 0 and the empty string are true.
        {"(function() sr:set_flipX(0) sr:set_flipY('') return tostring(sr:get_flipX()) .. tostring(sr:get_flipY()) "
         "end)()",
         "truetrue"},
        {"(function() sr:set_flipX(nil) sr:set_flipY() return tostring(sr:get_flipX()) .. tostring(sr:get_flipY()) "
         "end)()",
         "falsefalse"},
        // The renderer base and the component above it answer through the class link.
        {"sr:get_gameObject() == go", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script;
    // The table left the tint all zero through set_color(nil). Setting alpha to 1 here lets the
    // check below tell a refused call from one that wrote zeros.
    renderer->Setcolor(VornicEngine::Color(1, 1, 1, 1));
    EXPECT_NE(ErrorOf("sr:set_color(5)").find("Specified cast is not valid"), std::string::npos);
    EXPECT_NE(ErrorOf("sr:set_sprite(go)").find("Specified cast is not valid"), std::string::npos);
    EXPECT_EQ(renderer->color().a, 1) << "a refused tint leaves the renderer as it was";
    EXPECT_EQ(ErrorOf("SpriteRenderer.get_flipX(go)").rfind("nullobj call", 0), 0u);
    // Has to come last: the script global sr still exists afterwards, but its calls now fail, and
    // the raw renderer pointer must not be used again.
    VornicEngine::Object::DestroyImmediate(renderer);
    EXPECT_EQ(ErrorOf("sr:get_color()").rfind("nullobj call", 0), 0u);
}

}  // namespace
}  // namespace BindingTest
