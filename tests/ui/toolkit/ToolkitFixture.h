#pragma once
// The toolkit tests' fixture: a fresh engine with a manual clock, the shader registry holding the
// toolkit's default shaders, the draw-call pool emptied, and a quad widget that draws one quad
// with its own material (and one that also calls a handler from its fill).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "support/SceneFixture.h"
#include "ui/toolkit/widgets/UIDrawCall.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UIWidget.h"

namespace ToolkitTests {

using namespace VornicEngine;

// One quad over the widget's rectangle, tinted by its colour.
class QuadWidget : public UIWidget {
public:
    Ref<Material> mat;
    Material* material() const override { return mat.Get(); }
    void Setmaterial(Material* m) override {
        mat = Ref<Material>(m);
        MarkAsChanged();
    }
    int32_t fills = 0;

protected:
    void OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color>& cols) override {
        ++fills;
        const Vector4 d = drawingDimensions();
        verts.Add({d.x, d.y, 0});
        verts.Add({d.x, d.w, 0});
        verts.Add({d.z, d.w, 0});
        verts.Add({d.z, d.y, 0});
        for (Vector2 uv : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) uvs.Add(uv);
        Color c = color();
        c.a = finalAlpha;
        for (int i = 0; i < 4; ++i) cols.Add(c);
    }
};

// The quad above with a handler called at the end of each fill, as a fill's handler is; it writes
// its quad `quadsPerFill` times (more than one makes its lists grow in the fill). The handler is
// copied before the call, so it may replace or clear itself.
class HookedQuad : public QuadWidget {
public:
    std::function<void()> onFilled;
    int32_t quadsPerFill = 1;

protected:
    void OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color>& cols) override {
        for (int32_t i = 0; i < quadsPerFill; ++i) QuadWidget::OnFill(verts, uvs, cols);
        if (onFilled) {
            const std::function<void()> call = onFilled;
            call();
        }
    }
};

class ToolkitFixture : public RestTest::SceneFixture {
protected:
    ToolkitFixture() {
        Shader::ResetRegistry();
        Shader::Add("Unlit/Transparent Colored");
        Screen::SetResolution(1280, 720, false);
        UIDrawCall::ReleaseAll();
    }
    ~ToolkitFixture() override {
        UIDrawCall::ReleaseAll();
        Shader::ResetRegistry();
    }

    static Ref<Material> Atlas(const std::string& name) {
        auto m = MakeRef<Material>(Shader::Find("Unlit/Transparent Colored"));
        m->Setname(name);
        return m;
    }

    // An atlas on its own root object whose sprite material (named `name`) holds a white texture of
    // w by h, kept in `textures`; no sprite records yet.
    UIAtlas* MakeTexturedAtlas(const std::string& name, int32_t w, int32_t h) {
        textures.push_back(MakeRef<Texture2D>(name, w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255)));
        keepMats.push_back(Atlas(name));
        keepMats.back()->SetmainTexture(textures.back());
        auto go = Node(name);
        keep.push_back(go);
        auto* a = go->AddComponent<UIAtlas>();
        a->SetspriteMaterial(keepMats.back().Get());
        return a;
    }

    // A panel on its own root object.
    UIPanel* MakePanel(const std::string& name, int32_t depth = 0, int32_t layer = 0) {
        auto go = Node(name);
        go->Setlayer(layer);
        keep.push_back(go);
        UIPanel* p = go->AddComponent<UIPanel>();
        p->Setdepth(depth);
        return p;
    }

    QuadWidget* MakeQuad(UIPanel* panel, const std::string& name, int32_t depth, Material* mat) {
        auto go = Node(name, panel->gameObject());
        go->Setlayer(panel->gameObject()->layer());
        keep.push_back(go);
        auto* w = go->AddComponent<QuadWidget>();
        w->mat = Ref<Material>(mat);
        w->Setdepth(depth);
        return w;
    }

    std::vector<Ref<GameObject>> keep;
    std::vector<Ref<Material>> keepMats;
    std::vector<Ref<Texture2D>> textures;
};

}  // namespace ToolkitTests
