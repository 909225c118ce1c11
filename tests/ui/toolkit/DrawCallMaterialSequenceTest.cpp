// Long seeded runs of changes to the materials a panel's widgets draw with (every kind of setting
// a material has, copies and blends between them), to which widget uses which, and to the draw
// calls' own materials as a script may make them, each followed by a full rebuild: after every
// rebuild each draw call's material carries exactly its base material's settings, whichever draw
// call, material or copy the rebuild took back from the one before.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/math/Matrix4x4.h"

namespace ToolkitTests {
namespace {

class DrawCallMaterialSequenceTest : public ToolkitFixture {
protected:
    void Rebuild() {
        p->SetDirty();
        p->RebuildAllDrawCalls();
        p->Refresh();
    }

    // The names every step reads and writes.
    static inline const std::array<std::string, 2> kNames{"_A", "_B"};

    // Each draw call's material has its base's settings (its queue and name are the draw call's).
    void ExpectCopiesOfTheirBases(int step) {
        ASSERT_GE(p->drawCalls.size, 1) << "step " << step;
        for (int32_t i = 0; i < p->drawCalls.size; ++i) {
            UIDrawCall* dc = p->drawCalls.buffer[static_cast<size_t>(i)].Get();
            const Material* base = dc->baseMaterial();
            const Material* mat = dc->dynamicMaterial();
            ASSERT_TRUE(IsAlive(mat)) << "step " << step << ", draw call " << i;
            ASSERT_NE(base, nullptr);
            SCOPED_TRACE("step " + std::to_string(step) + ", draw call " + std::to_string(i) + " of " + base->name());
            EXPECT_EQ(mat->shaderKeywords(), base->shaderKeywords());
            EXPECT_EQ(mat->floats(), base->floats());
            EXPECT_EQ(mat->vectors(), base->vectors());
            EXPECT_EQ(mat->color(), base->color());
            EXPECT_EQ(mat->textures(), base->textures());
            EXPECT_EQ(mat->mainTextureOffset(), base->mainTextureOffset());
            EXPECT_EQ(mat->mainTextureScale(), base->mainTextureScale());
            EXPECT_EQ(mat->shaderName(), base->shaderName());
            for (const std::string& name : kNames) {
                EXPECT_TRUE(mat->GetMatrix(name) == base->GetMatrix(name)) << name;
                EXPECT_EQ(mat->GetTextureOffset(name), base->GetTextureOffset(name)) << name;
                EXPECT_EQ(mat->GetTextureScale(name), base->GetTextureScale(name)) << name;
                EXPECT_EQ(mat->GetColor(name), base->GetColor(name)) << name;
            }
        }
    }

    UIPanel* p = nullptr;
};

TEST_F(DrawCallMaterialSequenceTest, EveryRebuildsDrawCallsCarryTheirBasesSettings) {
    Shader::Add("Unlit/Other");
    std::vector<Ref<Texture2D>> textures;
    for (int i = 0; i < 3; ++i) {
        textures.push_back(MakeRef<Texture2D>("t" + std::to_string(i), 4, 4, std::vector<uint8_t>(4 * 4 * 4, 9)));
    }
    std::vector<Ref<Material>> mats{Atlas("a"), Atlas("b"), Atlas("c")};
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
        const auto number = [&rng] { return static_cast<float>(rng() % 1000) / 8.0f - 60.0f; };
        p = MakePanel("panel");
        std::vector<QuadWidget*> quads;
        for (int32_t d = 0; d < 6; ++d) {
            quads.push_back(MakeQuad(p, "q" + std::to_string(d), d, mats[static_cast<size_t>(d % 2)].Get()));
            quads.back()->SetDimensions(20, 20);
        }
        Frames(1);
        Rebuild();
        using Change = std::function<void(Material&)>;
        const std::vector<Change> changes{
            [&](Material& m) { m.SetFloat(kNames[pick(2)], number()); },
            [&](Material& m) {
                m.SetVector(kNames[pick(2)], {number(), number(), number(), number()});
            },
            [&](Material& m) {
                m.SetColor(kNames[pick(2)], {number(), 0.5f, 0.25f, 1});
            },
            [&](Material& m) {
                m.Setcolor({0.1f, number(), 0.3f, 1});
            },
            [&](Material& m) {
                Matrix4x4 x = Matrix4x4::identity();
                x.m03 = number();
                m.SetMatrix(kNames[pick(2)], x);
            },
            [&](Material& m) {
                m.SetTextureOffset(kNames[pick(2)], {number(), number()});
            },
            [&](Material& m) {
                m.SetTextureScale(kNames[pick(2)], {number(), number()});
            },
            [&](Material& m) {
                m.SetmainTextureOffset({number(), number()});
            },
            [&](Material& m) {
                m.SetmainTextureScale({number(), number()});
            },
            [&](Material& m) { m.EnableKeyword(kNames[pick(2)]); },
            [&](Material& m) { m.DisableKeyword(kNames[pick(2)]); },
            [&](Material& m) { m.SetshaderKeywords({kNames[pick(2)]}); },
            [&](Material& m) { m.SetTexture(kNames[pick(2)], textures[pick(3)]); },
            [&](Material& m) { m.SetmainTexture(textures[pick(3)]); },
            [&](Material& m) { m.Setshader(Shader::Find(pick(2) == 0 ? "Unlit/Other" : "Unlit/Transparent Colored")); },
            [&](Material& m) { m.SetrenderQueue(static_cast<int32_t>(pick(3)) * 1000); },
            [&](Material& m) { m.Lerp(mats[pick(3)].Get(), mats[pick(3)].Get(), number() / 50.0f); },
            [&](Material& m) { m.CopyPropertiesFromMaterial(*mats[pick(3)]); },
            [&](Material& m) { m.CopySettingsFrom(*mats[pick(3)]); },
        };
        for (int step = 0; step < 150; ++step) {
            switch (pick(4)) {
                case 0:
                case 1:
                    // A base material changes.
                    changes[pick(changes.size())](*mats[pick(3)]);
                    break;
                case 2: {
                    // A widget draws with another material, or moves in the order.
                    QuadWidget* q = quads[pick(quads.size())];
                    if (pick(2) == 0) {
                        q->Setmaterial(mats[pick(3)].Get());
                    } else {
                        q->Setdepth(static_cast<int32_t>(pick(8)));
                    }
                    break;
                }
                default: {
                    // A script changes a draw call's own material (it must not stay so).
                    if (p->drawCalls.size == 0) break;
                    UIDrawCall* dc = p->drawCalls.buffer[pick(static_cast<size_t>(p->drawCalls.size))].Get();
                    if (Material* own = dc->dynamicMaterial()) changes[pick(changes.size() - 3)](*own);
                    break;
                }
            }
            Frames(1);
            Rebuild();
            ExpectCopiesOfTheirBases(step);
            if (HasFailure()) return;
        }
        Object::DestroyImmediate(p->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace ToolkitTests
