// How a panel batches sprites among other widgets. The panel reads a sprite's material, texture
// and shader through the sprite's own calls, and any other widget's through the widget's getters;
// both must give the draw calls the getters give, read through the base widget, whatever changes
// between rebuilds and whatever a fill's handler changes during one: an atlas, its material, the
// material's texture or shader, an atlas's replacement, a widget's material; sprites switched
// off, destroyed or moved by a handler (nothing may read freed memory: ASan).
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/render/Mesh.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"

namespace ToolkitTests {
namespace {

// One draw call as the batching made it.
struct Batch {
    const Material* base = nullptr;
    const Texture* texture = nullptr;
    int32_t widgets = 0;
    int32_t depthStart = 0, depthEnd = 0;
    size_t vertices = 0;
    bool operator==(const Batch&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Batch& b) {
    return os << "{base " << b.base << ", texture " << b.texture << ", " << b.widgets << " widgets, depths "
              << b.depthStart << ".." << b.depthEnd << ", " << b.vertices << " vertices}";
}

class SpriteBatchTest : public ToolkitFixture {
public:
    // (The table's rows make textures of their own.)
    using ToolkitFixture::textures;

    UIAtlas* MakeAtlas(const std::string& name) {
        UIAtlas* a = MakeTexturedAtlas(name, 64, 64);
        auto sd = MakeRef<UISpriteData>();
        sd->name = "button";
        sd->SetRect(0, 0, 32, 32);
        a->spriteList().push_back(sd);
        return a;
    }

    UISprite* MakeSprite(UIAtlas* a, int32_t depth) {
        auto go = Node("sprite " + std::to_string(depth), panel->gameObject());
        keep.push_back(go);
        go->transform()->SetlocalPosition({40.0f * static_cast<float>(depth), 0, 0});
        auto* sp = go->AddComponent<UISprite>();
        sp->Setatlas(a);
        sp->SetspriteName("button");
        sp->SetDimensions(32, 32);
        sp->Setdepth(depth);
        widgets.push_back(sp);
        return sp;
    }

    // Depths 0-7: sprites on A, A, a plain quad on A's material (it batches with them), sprites on
    // B, B, A, a quad on a material of its own, a sprite on A.
    void Build() {
        panel = MakePanel("panel");
        a = MakeAtlas("A");
        b = MakeAtlas("B");
        own = Atlas("own");
        MakeSprite(a, 0);
        MakeSprite(a, 1);
        widgets.push_back(MakeQuad(panel, "quad 2", 2, a->spriteMaterial()));
        MakeSprite(b, 3);
        MakeSprite(b, 4);
        MakeSprite(a, 5);
        widgets.push_back(MakeQuad(panel, "quad 6", 6, own.Get()));
        MakeSprite(a, 7);
        Frames(2);
    }

    UISprite* SpriteAt(size_t i) const { return static_cast<UISprite*>(widgets[i]); }

    void Rebuild() {
        panel->SetDirty();
        panel->RebuildAllDrawCalls();
        panel->Refresh();
    }

    // The draw calls the widgets' getters give (read through the base widget, so that each
    // widget answers through its own override), by hand: runs of drawn widgets next in depth with
    // the same material, texture and shader; of those, the ones that start at `from` or deeper.
    std::vector<Batch> Expected(int32_t from = INT32_MIN) const {
        std::vector<Batch> out;
        const Material* mat = nullptr;
        const Texture* tex = nullptr;
        const Shader* sdr = nullptr;
        for (int32_t i = 0; i < panel->widgets.size; ++i) {
            const UIWidget* w = panel->widgets.buffer[static_cast<size_t>(i)];
            if (!w->isVisible() || !w->hasVertices()) continue;
            const Material* m = w->material();
            const Texture* t = w->mainTexture();
            const Shader* s = w->shader();
            if (m == nullptr && t == nullptr && s == nullptr) continue;
            if (out.empty() || m != mat || t != tex || s != sdr) {
                out.push_back({m, t, 0, w->depth(), w->depth(), 0});
                mat = m;
                tex = t;
                sdr = s;
            }
            ++out.back().widgets;
            out.back().depthEnd = w->depth();
            out.back().vertices += static_cast<size_t>(w->geometry.verts.size);
        }
        std::erase_if(out, [from](const Batch& b) { return b.depthStart < from; });
        return out;
    }

    std::vector<Batch> Drawn(int32_t from = INT32_MIN) const {
        std::vector<Batch> out;
        for (int32_t i = 0; i < panel->drawCalls.size; ++i) {
            const UIDrawCall* dc = panel->drawCalls.buffer[static_cast<size_t>(i)].Get();
            out.push_back({dc->baseMaterial(), dc->mainTexture(), dc->widgetCount, dc->depthStart, dc->depthEnd,
                           dc->mesh() != nullptr ? dc->mesh()->vertices().size() : 0});
        }
        std::erase_if(out, [from](const Batch& b) { return b.depthStart < from; });
        return out;
    }

    UIPanel* panel = nullptr;
    UIAtlas* a = nullptr;
    UIAtlas* b = nullptr;
    Ref<Material> own;
    std::vector<UIWidget*> widgets;
};

// Each row changes something before a rebuild, or from the fill handler of the sprite at depth 1
// during one. The draw calls right after that rebuild are what the getters give (from a handler:
// those opened after it, from depth 2 on; the ones before hold what was read before it), and
// after one more rebuild all of them are.
TEST_F(SpriteBatchTest, SpritesBatchAsTheirGettersSayWhateverChangesBeforeOrDuringARebuild) {
    using Change = std::function<void(SpriteBatchTest&)>;
    struct Case {
        const char* what;
        Change change;
    };
    const auto texture = [](SpriteBatchTest& t, const std::string& name) {
        t.textures.push_back(MakeRef<Texture2D>(name, 32, 32, std::vector<uint8_t>(32 * 32 * 4, 255)));
        return t.textures.back();
    };
    const Case cases[] = {
        {"nothing", [](SpriteBatchTest&) {}},
        {"a sprite moves to the atlas of the sprites before it",
         [](SpriteBatchTest& t) { t.SpriteAt(4)->Setatlas(t.a); }},
        {"a sprite moves to an atlas of its own, splitting a run",
         [](SpriteBatchTest& t) { t.SpriteAt(7)->Setatlas(t.MakeAtlas("C")); }},
        {"B's atlas takes A's material: B's sprites join the quad's and A's",
         [](SpriteBatchTest& t) { t.b->SetspriteMaterial(t.a->spriteMaterial()); }},
        {"B's material gets another texture",
         [texture](SpriteBatchTest& t) { t.b->spriteMaterial()->SetmainTexture(texture(t, "other")); }},
        {"B's material gets another shader",
         [](SpriteBatchTest& t) { t.b->spriteMaterial()->Setshader(Shader::Add("Unlit/Transparent Colored Extra")); }},
        {"B's material gets A's texture",
         [](SpriteBatchTest& t) { t.b->spriteMaterial()->SetmainTexture(t.a->spriteMaterial()->mainTexture()); }},
        {"B replaced by A", [](SpriteBatchTest& t) { t.b->Setreplacement(t.a); }},
        {"A replaced by B", [](SpriteBatchTest& t) { t.a->Setreplacement(t.b); }},
        {"A's material gets another texture",
         [texture](SpriteBatchTest& t) { t.a->spriteMaterial()->SetmainTexture(texture(t, "other")); }},
        {"A's material gets another shader",
         [](SpriteBatchTest& t) { t.a->spriteMaterial()->Setshader(Shader::Add("Unlit/Transparent Colored Extra")); }},
        {"A's atlas takes B's material", [](SpriteBatchTest& t) { t.a->SetspriteMaterial(t.b->spriteMaterial()); }},
        {"B's atlas destroyed", [](SpriteBatchTest& t) { Object::DestroyImmediate(t.b->gameObject()); }},
        {"B's material destroyed", [](SpriteBatchTest& t) { Object::DestroyImmediate(t.b->spriteMaterial()); }},
        {"the quad on its own material takes B's",
         [](SpriteBatchTest& t) { t.widgets[6]->Setmaterial(t.b->spriteMaterial()); }},
        {"a sprite of B switched off", [](SpriteBatchTest& t) { t.SpriteAt(4)->Setenabled(false); }},
        {"a sprite of B's object switched off",
         [](SpriteBatchTest& t) { t.SpriteAt(3)->gameObject()->SetActive(false); }},
        {"a sprite of B destroyed", [](SpriteBatchTest& t) { Object::DestroyImmediate(t.SpriteAt(3)); }},
        {"a sprite of B moved behind the others", [](SpriteBatchTest& t) { t.SpriteAt(3)->Setdepth(9); }},
        {"a sprite of B hidden", [](SpriteBatchTest& t) { t.SpriteAt(4)->Setalpha(0); }},
    };
    for (const bool during : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (during ? ", from a fill's handler" : ", between rebuilds"));
            Build();
            Rebuild();
            bool once = true;
            if (during) {
                SpriteAt(1)->onPostFill = [this, &k, &once](UIWidget*, int32_t, BetterList<Vector3>&,
                                                            BetterList<Vector2>&, BetterList<Color>&) {
                    if (!once) return;
                    once = false;
                    k.change(*this);
                };
            } else {
                k.change(*this);
                Frames(1);
            }
            Rebuild();
            const int32_t from = during ? 2 : INT32_MIN;
            EXPECT_EQ(Drawn(from), Expected(from)) << "right after the change";
            SpriteAt(1)->onPostFill = nullptr;
            Frames(1);
            Rebuild();
            EXPECT_EQ(Drawn(), Expected()) << "one rebuild later";
            Player::Instance().Reset();
            keep.clear();
            keepMats.clear();
            widgets.clear();
            textures.clear();
            UIDrawCall::ReleaseAll();
            Shader::Remove("Unlit/Transparent Colored Extra");
        }
    }
}

}  // namespace
}  // namespace ToolkitTests
