// An atlas's replacement may be set to any atlas, by a script too: one that would close the chain into
// a loop must leave a chain that ends, so that every atlas of it still answers for the chain's last
// atlas (its records, material and pixel size) and the refresh of its users ends.
#include <functional>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/render/Texture2D.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"

namespace ToolkitTests {
namespace {

class AtlasReplacementTest : public ToolkitFixture {
protected:
    // Atlas i holds one record "s" whose width is 10 + i, so the record found tells which atlas answered.
    UIAtlas* MakeAtlas(int index) {
        UIAtlas* a = MakeTexturedAtlas("atlas" + std::to_string(index), 64, 64);
        auto record = MakeRef<UISpriteData>();
        record->name = "s";
        record->SetRect(0, 0, 10 + index, 8);
        a->spriteList().push_back(record);
        return a;
    }

    // A 20 x 20 sprite of the record "s" on `a`, in `panel`.
    UISprite* MakeSprite(UIPanel* panel, UIAtlas* a) {
        auto go = Node("sprite", panel->gameObject());
        keep.push_back(go);
        auto* sp = go->AddComponent<UISprite>();
        sp->Setatlas(a);
        sp->SetspriteName("s");
        sp->SetDimensions(20, 20);
        return sp;
    }

    // Everything made goes, for the next case.
    void StartOver() {
        Player::Instance().Reset();
        keep.clear();
        keepMats.clear();
        textures.clear();
        UIDrawCall::ReleaseAll();
    }
};

// The atlas reached from `a` by its replacements, or null when that takes more steps than there are atlases.
UIAtlas* EndOf(UIAtlas* a, size_t atlases) {
    for (size_t step = 0; step <= atlases; ++step) {
        if (a->replacement() == nullptr) return a;
        a = a->replacement();
    }
    return nullptr;
}

TEST_F(AtlasReplacementTest, AReplacementThatWouldCloseALoopLeavesAChainThatEnds) {
    struct Case {
        const char* what;
        int atlases;
        // Links set in turn: atlas `from` is replaced by atlas `to`.
        std::vector<std::pair<int, int>> links;
        // The replacement of each atlas afterwards (-1 for none).
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"itself", 1, {{0, 0}}, {-1}},
        {"a pair", 2, {{0, 1}, {1, 0}}, {-1, 0}},
        {"three", 3, {{0, 1}, {1, 2}, {2, 0}}, {1, -1, 0}},
        {"five", 5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}, {1, 2, 3, -1, 0}},
        {"back to the middle", 4, {{0, 1}, {1, 2}, {2, 3}, {3, 1}}, {1, 2, -1, 1}},
        {"a loop of three beside a tail", 4, {{0, 1}, {1, 2}, {2, 3}, {2, 0}}, {1, -1, 0, -1}},
        {"set twice", 3, {{0, 1}, {1, 2}, {2, 0}, {2, 0}}, {1, -1, 0}},
        {"no loop", 3, {{0, 1}, {2, 1}}, {1, -1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIPanel* panel = MakePanel("panel");
        std::vector<UIAtlas*> atlases;
        for (int i = 0; i < c.atlases; ++i) atlases.push_back(MakeAtlas(i));
        // A sprite on each atlas: the refresh of an atlas's users reaches them all.
        std::vector<UISprite*> sprites;
        for (UIAtlas* a : atlases) sprites.push_back(MakeSprite(panel, a));
        Frames(1);
        for (const auto& [from, to] : c.links) atlases[from]->Setreplacement(atlases[to]);
        for (int i = 0; i < c.atlases; ++i) {
            SCOPED_TRACE("atlas " + std::to_string(i));
            UIAtlas* a = atlases[static_cast<size_t>(i)];
            const int want = c.expected[static_cast<size_t>(i)];
            EXPECT_EQ(a->replacement(), want < 0 ? nullptr : atlases[static_cast<size_t>(want)]);
            UIAtlas* end = EndOf(a, atlases.size());
            ASSERT_NE(end, nullptr);
            // Every member answers for the end of the chain.
            UISpriteData* found = a->GetSprite("s");
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found, end->spriteList().front().Get());
            EXPECT_EQ(a->spriteMaterial(), end->internalMaterial());
            EXPECT_TRUE(UIAtlas::CheckIfRelated(a, end));
        }
        // The sprites are refilled from their chains' ends: one draws when its end has a material (an
        // atlas that forwarded gave its own up).
        atlases.front()->MarkAsChanged();
        Frames(1);
        for (size_t i = 0; i < sprites.size(); ++i) {
            EXPECT_EQ(sprites[i]->geometry.verts.size > 0,
                      EndOf(atlases[i], atlases.size())->internalMaterial() != nullptr)
                << "sprite " << i;
        }
        StartOver();
    }
}

// A sprite switched off (or under an object switched off) while its atlas's replacement changes draws,
// once back, what a sprite made afresh on that atlas draws: the record it kept came through the old
// chain.
TEST_F(AtlasReplacementTest, ASpriteAwayWhileTheReplacementChangesDrawsTheNewChainsRecordWhenBack) {
    struct Case {
        const char* what;
        bool wholePanel;  // the panel's object switched off, not the sprite's
        int from, to;     // the reference atlas's replacement before and after (-1: none)
    };
    const Case cases[] = {
        {"the sprite off, one replacement for another", false, 1, 2},
        {"the panel off, one replacement for another", true, 1, 2},
        {"the sprite off, a replacement set", false, -1, 1},
        {"the sprite off, the replacement taken away", false, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIPanel* panel = MakePanel("panel");
        std::vector<UIAtlas*> atlases;
        for (int i = 0; i < 3; ++i) atlases.push_back(MakeAtlas(i));
        UIAtlas* reference = atlases[0];
        if (c.from >= 0) reference->Setreplacement(atlases[static_cast<size_t>(c.from)]);
        UISprite* away = MakeSprite(panel, reference);
        Frames(1);
        GameObject* off = c.wholePanel ? panel->gameObject() : away->gameObject();
        off->SetActive(false);
        Frames(1);
        reference->Setreplacement(c.to >= 0 ? atlases[static_cast<size_t>(c.to)] : nullptr);
        Frames(1);
        off->SetActive(true);
        UISprite* fresh = MakeSprite(panel, reference);
        Frames(1);
        EXPECT_EQ(away->GetAtlasSprite(), fresh->GetAtlasSprite());
        ASSERT_EQ(away->geometry.verts.size, fresh->geometry.verts.size);
        ASSERT_EQ(away->geometry.uvs.size, fresh->geometry.uvs.size);
        for (int32_t i = 0; i < away->geometry.uvs.size; ++i) {
            EXPECT_EQ(away->geometry.uvs.buffer[static_cast<size_t>(i)],
                      fresh->geometry.uvs.buffer[static_cast<size_t>(i)])
                << "uv " << i;
        }
        StartOver();
    }
}

}  // namespace
}  // namespace ToolkitTests
