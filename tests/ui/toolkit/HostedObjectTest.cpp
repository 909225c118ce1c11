/*
 * Puts widgets that host an object with its own renderer into panels, runs frames, and checks the
 * draw calls that come out. MakeHosted builds such a widget, and the tests then read the panel's
 * drawCalls by index, which follows widget depth. A quad's draw call has a mesh, while a hosted
 * object's has none and carries an mUIParticleData record instead, through which the render queue
 * reaches the object's materials. The layer barrier is static state shared by the panels, so the
 * test that depends on it sets it first.
 */
#include "ToolkitFixture.h"
#include "engine/render/MeshRenderer.h"
#include "ui/toolkit/widgets/UIParticle.h"

namespace ToolkitTests {
namespace {

// A hosted-object widget whose object keeps its own layer, as a model widget does.
class FixedLayerModel : public UIParticle {
public:
    bool IsLayerChanglable() const override { return false; }
};

class HostedObjectTest : public ToolkitFixture {
protected:
    // Returns the widget and, if asked, hands out the hosted object through hostedOut. The type
    // parameter lets LayerBarrier use FixedLayerModel with the same setup.
    template <typename T = UIParticle>
    T* MakeHosted(UIPanel* panel, int depth, GameObject** hostedOut = nullptr) {
        auto go = Node("hosted widget", panel->gameObject());
        // Copies the panel's layer by hand, so that a panel on layer 5, as in LayerBarrier, gets a
        // widget on layer 5 too.
        go->Setlayer(panel->gameObject()->layer());
        keep.push_back(go);
        auto hosted = Node("effect");
        keep.push_back(hosted);
        auto* r = hosted->AddComponent<MeshRenderer>();
        r->SetsharedMaterial(Atlas("effect"));
        T* w = go->AddComponent<T>();
        w->Setdepth(depth);
        // Done last, when the object already has its renderer and material.
        w->SetmodelGameObject(hosted.Get());
        if (hostedOut != nullptr) *hostedOut = hosted.Get();
        return w;
    }
};

TEST_F(HostedObjectTest, AModelBetweenTwoSpritesOfOneAtlasSplitsTheBatch) {
    UIPanel* panel = MakePanel("panel");
    auto x = Atlas("X");
    // This quad and the one at depth 3 share a material, so only the hosted widget at depth 2
    // keeps them apart. The three draw calls take queues 3000, 3001 and 3002.
    MakeQuad(panel, "a", 1, x.Get());
    GameObject* effect = nullptr;
    UIParticle* p = MakeHosted(panel, 2, &effect);
    MakeQuad(panel, "c", 3, x.Get());
    Frames(1);
    ASSERT_EQ(panel->drawCalls.size, 3);
    EXPECT_NE(panel->drawCalls[0]->mesh(), nullptr);
    EXPECT_EQ(panel->drawCalls[1]->mesh(), nullptr);
    ASSERT_NE(panel->drawCalls[1]->mUIParticleData, nullptr);
    EXPECT_EQ(p->drawCall.Get(), panel->drawCalls[1].Get());
    // The hosted object's own material copy follows the draw call's render queue.
    EXPECT_EQ(effect->GetComponent<MeshRenderer>()->sharedMaterial()->renderQueue(), 3001);
    EXPECT_EQ(panel->drawCalls[2]->renderQueue(), 3002);
}

TEST_F(HostedObjectTest, EveryMaterialOfAHostedRendererFollowsTheRenderQueue) {
    UIPanel* panel = MakePanel("panel");
    GameObject* effect = nullptr;
    MakeHosted(panel, 1, &effect);
    auto* r = effect->GetComponent<MeshRenderer>();
    // The materials are replaced after the object was given to the widget but before the first
    // frame, and all three must still be picked up.
    r->SetsharedMaterials({Atlas("first"), Atlas("second"), Atlas("third")});
    Frames(1);
    ASSERT_EQ(panel->drawCalls.size, 1);
    // Read back from the renderer after the frame, because it may hold copies by then. All three
    // share queue 3000, as the queue goes by draw call and not by material.
    const auto mats = r->sharedMaterials();
    ASSERT_EQ(mats.size(), 3u);
    for (const auto& m : mats) EXPECT_EQ(m->renderQueue(), 3000) << m->name();
}

TEST_F(HostedObjectTest, LayerBarrier) {
    UIPanel::s_layBarrier = 0;
    UIPanel* ui = MakePanel("ui", 0, 5);
    auto x = Atlas("X");
    auto y = Atlas("Y");
    MakeQuad(ui, "first", 1, x.Get());
    MakeHosted<FixedLayerModel>(ui, 2);
    MakeQuad(ui, "second", 3, y.Get());
    GameObject* effect = nullptr;
    MakeHosted(ui, 4, &effect);
    UIPanel* world = MakePanel("world", 1, 8);
    MakeQuad(world, "w", 1, x.Get());
    Frames(1);
    ASSERT_EQ(ui->drawCalls.size, 4);
    // The draw call before the fixed-layer model stays on the panel's layer 5. Those after it, at
    // index 2 and 3, move to layer 20 and take the hosted effect along, while the other panel
    // keeps its layer 8.
    EXPECT_EQ(ui->drawCalls[0]->gameObject()->layer(), 5);
    EXPECT_EQ(ui->drawCalls[2]->gameObject()->layer(), 20);
    EXPECT_EQ(ui->drawCalls[3]->gameObject()->layer(), 20);
    EXPECT_EQ(effect->layer(), 20);
    EXPECT_EQ(world->drawCalls[0]->gameObject()->layer(), 8);
    // A fixed-layer model's record ignores render queues.
    ASSERT_NE(ui->drawCalls[1]->mUIParticleData, nullptr);
    EXPECT_TRUE(ui->drawCalls[1]->mUIParticleData->materials().empty());
}

TEST_F(HostedObjectTest, PooledDrawCallCarriesNoStaleRecord) {
    UIPanel* panel = MakePanel("panel");
    auto x = Atlas("X");
    UIParticle* p = MakeHosted(panel, 1);
    Frames(1);
    ASSERT_EQ(panel->drawCalls.size, 1);
    UIDrawCall* used = panel->drawCalls[0].Get();
    // Taking away the only hosted widget and adding a quad before the same frame makes the panel
    // give up one draw call and need another, which brings the pool into play.
    p->gameObject()->SetActive(false);
    MakeQuad(panel, "a", 2, x.Get());
    Frames(1);
    ASSERT_EQ(panel->drawCalls.size, 1);
    EXPECT_EQ(panel->drawCalls[0].Get(), used);  // the pooled draw call came back
    // A record left over from the hosted object would make this draw call look like a hosted one,
    // although it now draws the quad's mesh.
    EXPECT_EQ(panel->drawCalls[0]->mUIParticleData, nullptr);
    EXPECT_NE(panel->drawCalls[0]->mesh(), nullptr);
}

TEST_F(HostedObjectTest, HostedObjectWithoutRenderersGetsNoMaterials) {
    UIPanel* panel = MakePanel("panel");
    // Built by hand, since MakeHosted would add a MeshRenderer.
    auto go = Node("w", panel->gameObject());
    keep.push_back(go);
    auto empty = Node("empty");
    keep.push_back(empty);
    auto* w = go->AddComponent<UIParticle>();
    w->SetmodelGameObject(empty.Get());
    Frames(1);
    ASSERT_EQ(panel->drawCalls.size, 1);
    ASSERT_NE(panel->drawCalls[0]->mUIParticleData, nullptr);
    EXPECT_TRUE(panel->drawCalls[0]->mUIParticleData->materials().empty());
    // With no materials to change, setting the queue still reports success.
    EXPECT_TRUE(panel->drawCalls[0]->mUIParticleData->SetRenderQueue(4000));
}

}  // namespace
}  // namespace ToolkitTests
