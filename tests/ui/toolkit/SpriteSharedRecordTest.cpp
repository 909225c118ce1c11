// One sprite record held by two atlases whose textures differ in size, filled by a sprite on each in
// the same frame and in turn: the record keeps what its last fill worked out, and each sprite must
// still draw what a sprite on a record of its own draws, for each kind of sprite, with the second
// atlas's pixel size changed or its texture resized between frames.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/render/Texture2D.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"

namespace ToolkitTests {
namespace {

class SpriteSharedRecordTest : public ToolkitFixture {
protected:
    UIAtlas* MakeAtlas(const std::string& name, int32_t w, int32_t h) { return MakeTexturedAtlas(name, w, h); }

    UISprite* MakeSprite(UIAtlas* a, const std::string& spriteName, UIBasicSprite::Type type) {
        auto go = Node("sprite", panel->gameObject());
        keep.push_back(go);
        auto* sp = go->AddComponent<UISprite>();
        sp->Setatlas(a);
        sp->SetspriteName(spriteName);
        sp->Settype(type);
        sp->SetrawPivot(UIWidget::Pivot::BottomLeft);
        sp->SetDimensions(61, 47);
        return sp;
    }

    static bool SameGeometry(UISprite* x, UISprite* y) {
        const auto same = [](const auto& a, const auto& b) {
            return a.size == b.size && std::memcmp(a.buffer.data(), b.buffer.data(), sizeof(a.buffer[0]) * a.size) == 0;
        };
        return same(x->geometry.verts, y->geometry.verts) && same(x->geometry.uvs, y->geometry.uvs) &&
               same(x->geometry.cols, y->geometry.cols);
    }

    UIPanel* panel = nullptr;
};

TEST_F(SpriteSharedRecordTest, EachSpriteOnASharedRecordDrawsWhatAnOwnRecordDraws) {
    struct Case {
        const char* what;
        std::function<void(UIAtlas* second, Texture2D* secondTexture)> change;
    };
    const Case cases[] = {
        {"nothing changed", [](UIAtlas*, Texture2D*) {}},
        {"the second atlas's pixel size", [](UIAtlas* a, Texture2D*) { a->SetpixelSize(2.5f); }},
        {"the second texture resized to the first's size", [](UIAtlas*, Texture2D* t) { t->Resize(128, 64); }},
    };
    const UIBasicSprite::Type types[] = {UIBasicSprite::Type::Simple, UIBasicSprite::Type::Sliced,
                                         UIBasicSprite::Type::Tiled, UIBasicSprite::Type::Filled};
    for (const Case& c : cases) {
        for (const UIBasicSprite::Type type : types) {
            SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(static_cast<int>(type)));
            panel = MakePanel("panel");
            UIAtlas* first = MakeAtlas("first", 128, 64);
            UIAtlas* second = MakeAtlas("second", 40, 200);
            auto shared = MakeRef<UISpriteData>();
            shared->name = "shared";
            shared->SetRect(6, 9, 23, 17);
            shared->SetBorder(3, 2, 4, 1);
            shared->SetPadding(1, 2, 2, 1);
            first->spriteList().push_back(shared);
            second->spriteList().push_back(shared);
            // The same fields on records of their own, one in each atlas.
            for (UIAtlas* a : {first, second}) {
                auto own = MakeRef<UISpriteData>();
                own->CopyFrom(*shared);
                own->name = "own";
                a->spriteList().push_back(own);
            }
            UISprite* onFirst = MakeSprite(first, "shared", type);
            UISprite* onSecond = MakeSprite(second, "shared", type);
            UISprite* ownFirst = MakeSprite(first, "own", type);
            UISprite* ownSecond = MakeSprite(second, "own", type);
            Frames(1);
            for (int frame = 0; frame < 2; ++frame) {
                SCOPED_TRACE(frame == 0 ? "before the change" : "after it");
                ASSERT_GT(onFirst->geometry.verts.size, 0);
                EXPECT_TRUE(SameGeometry(onFirst, ownFirst));
                EXPECT_TRUE(SameGeometry(onSecond, ownSecond));
                EXPECT_EQ(onFirst->outerUV(), ownFirst->outerUV());
                EXPECT_EQ(onSecond->innerUV(), ownSecond->innerUV());
                c.change(second, textures.back().Get());
                // Refilled in the other order: the second's fill now comes first.
                onSecond->MarkAsChanged();
                ownSecond->MarkAsChanged();
                Frames(1);
                onFirst->MarkAsChanged();
                ownFirst->MarkAsChanged();
                Frames(1);
            }
            Player::Instance().Reset();
            keep.clear();
            keepMats.clear();
            textures.clear();
            UIDrawCall::ReleaseAll();
        }
    }
}

}  // namespace
}  // namespace ToolkitTests
