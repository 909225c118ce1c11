/*
 * Drives UIDrawCall directly, through Create, Destroy, Park and the release calls, and also
 * through panels that build their own draw calls while Frames runs. The active list and the pool
 * are reached through static calls, so draw calls left by one pass of a loop could show up in the
 * next; the list and tear-down loops therefore end a pass with a player reset followed by
 * ReleaseAll. Expected results are literal values or, in the list test, a plain model updated
 * beside the real lists. The tear-down tests hang a small behaviour on a draw call's object, or
 * under it, that calls back into creation or refresh while destruction is still running.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/render/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace ToolkitTests {
namespace {

class DrawCallTest : public ToolkitFixture {
protected:
    // Takes a vertex count, not a quad count, and does not round it, so a test can ask for an
    // incomplete quad. The three buffers grow together and stay equal in length; x carries the
    // vertex index.
    static void Quads(UIDrawCall* dc, int vertices) {
        for (int i = 0; i < vertices; ++i) {
            dc->verts.Add({static_cast<float>(i), 0, 0});
            dc->uvs.Add({0, 0});
            dc->cols.Add(Color::white());
        }
    }
};

// Compares the exact sequence of names passed to Shader::Find, so an extra, missing or reordered
// lookup fails even when the same shader is chosen in the end.
TEST_F(DrawCallTest, ShaderResolutionOrderUnderClipping) {
    Shader::SetrecordFinds(true);
    Shader::Add("Unlit/Transparent Colored 2");
    Shader::Add("Unlit/Text");
    Shader::Add("GUI/Text Shader");
    struct Case {
        std::string shader;
        UIDrawCall::Clipping clipping;
        std::vector<std::string> asked;
    };
    // With soft clipping, the trailing " 2" of the first shader is dropped before names are built:
    // " 1" takes its place in the first two lookups, then come the "(SoftClip)" form and the plain
    // name. "GUI/Text Shader" is looked up under the "Unlit/Text" name once it is clipped. Without
    // clipping the material's own shader name is asked for and nothing else.
    const std::vector<Case> cases{
        {"Unlit/Transparent Colored 2",
         UIDrawCall::Clipping::SoftClip,
         {"Hidden/Unlit/Transparent Colored 1", "Unlit/Transparent Colored 1", "Unlit/Transparent Colored (SoftClip)",
          "Unlit/Transparent Colored"}},
        {"GUI/Text Shader",
         UIDrawCall::Clipping::TextureMask,
         {"Hidden/Unlit/Text (TextureClip)", "Unlit/Transparent Colored"}},
        {"Unlit/Text", UIDrawCall::Clipping::None, {"Unlit/Text"}},
    };
    // Panels from earlier cases are not removed, so the counter gives each one its own name and
    // second argument.
    int n = 0;
    for (const Case& c : cases) {
        UIPanel* panel = MakePanel("panel" + std::to_string(n), n);
        ++n;
        panel->Setclipping(c.clipping);
        auto mat = MakeRef<Material>(Shader::Find(c.shader));
        // MakeQuad gets a bare pointer and the quad is still there when later cases run a frame,
        // so a reference has to outlive this iteration.
        keepMats.push_back(mat);
        MakeQuad(panel, "w", 1, mat.Get());
        // The Find that made the material was recorded too; clearing here leaves just the lookups
        // of the coming frame.
        Shader::ClearFindLog();
        Frames(1);
        ASSERT_EQ(panel->drawCalls.size, 1) << c.shader;
        EXPECT_EQ(Shader::findLog(), c.asked) << c.shader;
    }
}

// Plays the panel's part by hand: sets the owner, fills the buffers and asks for the upload,
// without any widget.
TEST_F(DrawCallTest, EightVerticesGiveTwelveIndices) {
    UIPanel* panel = MakePanel("panel");
    Frames(1);
    UIDrawCall* dc = UIDrawCall::Create(panel, Atlas("X").Get(), nullptr, nullptr);
    dc->panel = Ref<UIPanel>(panel);
    Quads(dc, 8);
    dc->UpdateGeometry(2);
    // A quad starting at vertex b becomes b, b+1, b+2, b+2, b+3, b. Eight vertices are two quads,
    // with b = 0 and b = 4, hence 12 indices and 4 triangles.
    EXPECT_EQ(dc->indices(), (std::vector<int32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(dc->triangles(), 4);
    EXPECT_EQ(dc->mesh()->triangles(), dc->indices());
    EXPECT_EQ(dc->mesh()->uv().size(), 8u);
    EXPECT_EQ(dc->mesh()->colors().size(), 8u);
    EXPECT_EQ(dc->verts.size, 0);  // the buffers are emptied
    EXPECT_EQ(dc->gameObject()->GetComponent<MeshFilter>()->sharedMesh(), dc->mesh());
}

// A refused buffer must leave an error, no mesh on the filter and empty buffers, so that the bad
// vertices are not carried into the next fill.
TEST_F(DrawCallTest, BadVertexCountsAreRefused) {
    UIPanel* panel = MakePanel("panel");
    Frames(1);
    struct Case {
        int vertices;
        std::string message;
    };
    // 6 leaves a remainder of 2 when divided by 4, so it fails the quad rule. 65000 divides evenly
    // by 4 and so can be refused for its size alone; it also shows that 65000 itself is already
    // over the limit.
    for (const Case& c : {Case{6, "UIWidgets must fill the buffer with 4 vertices per quad. Found 6"},
                          Case{65000, "Too many vertices on one panel: 65000"}}) {
        UIDrawCall* dc = UIDrawCall::Create(panel, Atlas("X").Get(), nullptr, nullptr);
        dc->panel = Ref<UIPanel>(panel);
        Quads(dc, c.vertices);
        dc->UpdateGeometry(1);
        const auto errors = Logged(LogType::Error);
        ASSERT_FALSE(errors.empty());
        // Comparing just the newest error keeps anything logged earlier, such as by the previous
        // case, from mattering.
        EXPECT_EQ(errors.back(), c.message);
        auto* filter = dc->gameObject()->GetComponent<MeshFilter>();
        // Either outcome counts as refused: the filter was not added yet, or it was added but
        // given no mesh.
        EXPECT_TRUE(filter == nullptr || filter->sharedMesh() == nullptr);
        EXPECT_EQ(dc->verts.size, 0);
    }
}

TEST_F(DrawCallTest, MoveToSceneTakesTheActiveAndThePooledDrawCalls) {
    UIPanel* panel = MakePanel("panel");
    Frames(1);
    UIDrawCall* active = UIDrawCall::Create(panel, nullptr, nullptr, nullptr);
    UIDrawCall* pooled = UIDrawCall::Create(panel, nullptr, nullptr, nullptr);
    // Destroy puts the draw call in the pool and keeps its object, which is why the pointer can
    // still be used below.
    UIDrawCall::Destroy(pooled);
    ASSERT_EQ(UIDrawCall::inactiveList().size, 1);
    Scene* scene = SceneManager::GetActiveScene();
    // Without this precondition the check after the move would pass even if MoveToScene did
    // nothing.
    ASSERT_NE(active->gameObject()->scene(), scene) << "draw calls outlive scene loads";
    UIDrawCall::MoveToScene(scene);
    EXPECT_EQ(active->gameObject()->scene(), scene);
    EXPECT_EQ(pooled->gameObject()->scene(), scene);
}

TEST_F(DrawCallTest, ReleaseInactiveKeepsTheReserve) {
    UIPanel* panel = MakePanel("panel");
    Frames(1);
    std::vector<UIDrawCall*> made;
    for (int i = 0; i < 5; ++i) made.push_back(UIDrawCall::Create(panel, nullptr, nullptr, nullptr));
    for (UIDrawCall* dc : made) UIDrawCall::Destroy(dc);
    ASSERT_EQ(UIDrawCall::inactiveList().size, 5);
    // The argument is how many to keep, not how many to release. With five pooled, entries 0 and 1
    // stay and 2, 3 and 4 lose their objects.
    UIDrawCall::ReleaseInactive(2);
    EXPECT_EQ(UIDrawCall::inactiveList().size, 2);
    EXPECT_EQ(UIDrawCall::inactiveList()[0].Get(), made[0]);
    EXPECT_EQ(UIDrawCall::inactiveList()[1].Get(), made[1]);
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(IsAlive(made[static_cast<size_t>(i)]->gameObject()));
    // A pool already at the reserve is left as it is.
    UIDrawCall::ReleaseInactive(2);
    EXPECT_EQ(UIDrawCall::inactiveList().size, 2);
    // A pooled draw call comes back for the next Create.
    EXPECT_EQ(UIDrawCall::Create(panel, nullptr, nullptr, nullptr), made[1]);
}

// Draw calls let go in any order, by Destroy or by Park (then settled), or destroyed with their
// object (a script reaches a draw call through a widget), some of them after the active list was
// emptied by ClearAll and refilled: the active list holds exactly those still in use, each once,
// and the pool those let go, in the order they went.
TEST_F(DrawCallTest, TheActiveListHoldsExactlyTheDrawCallsInUseWhateverOrderTheyGoIn) {
    enum class How { Destroy, Park, DestroyObject };
    struct Case {
        const char* what;
        // Indices into the draw calls made, in the order they go: five first, then (with
        // clearFirst) ClearAll and two more, 5 and 6.
        std::vector<int> order;
        How how;
        bool clearFirst;
    };
    // Take order {0, 5, 4, 1} with clearFirst. ClearAll puts 0 to 4 out of use and 5 and 6 are
    // made after it. Letting go of 0, 4 and 1 must then change nothing, while 5 moves to the pool,
    // so the active list ends as {6} and the pool as {5}.
    const Case cases[] = {
        {"first to last", {0, 1, 2, 3, 4}, How::Destroy, false},
        {"last to first", {4, 3, 2, 1, 0}, How::Destroy, false},
        {"from the middle out", {2, 1, 3, 0, 4}, How::Destroy, false},
        {"only some, last in the list first", {4, 0, 2}, How::Destroy, false},
        {"parked, last to first", {4, 3, 2, 1, 0}, How::Park, false},
        {"parked, some", {1, 3}, How::Park, false},
        {"after the list was emptied and refilled", {0, 5, 4, 1}, How::Destroy, true},
        {"the refilled ones, first to last", {5, 6}, How::Destroy, true},
        {"parked after the list was emptied and refilled", {3, 6, 0}, How::Park, true},
        {"objects destroyed, from the middle out", {2, 4, 0}, How::DestroyObject, false},
        {"objects destroyed after the list was emptied and refilled", {1, 6, 5}, How::DestroyObject, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        UIPanel* panel = MakePanel("panel");
        Frames(1);
        std::vector<UIDrawCall*> made;
        for (int i = 0; i < 5; ++i) made.push_back(UIDrawCall::Create(panel, nullptr, nullptr, nullptr));
        // The model of what should be active. It is separate from made, whose positions must stay
        // fixed because the case orders index into it.
        std::vector<UIDrawCall*> inUse = made;
        if (k.clearFirst) {
            // Those switched off by ClearAll are no longer in use, and in no list.
            UIDrawCall::ClearAll();
            inUse.clear();
            for (int i = 0; i < 2; ++i) {
                made.push_back(UIDrawCall::Create(panel, nullptr, nullptr, nullptr));
                inUse.push_back(made.back());
            }
        }
        std::vector<UIDrawCall*> gone;
        for (int i : k.order) {
            UIDrawCall* dc = made[static_cast<size_t>(i)];
            if (k.how == How::Park) {
                UIDrawCall::Park(dc);
            } else if (k.how == How::Destroy) {
                UIDrawCall::Destroy(dc);
            } else {
                // From here on the pointer is only compared as an address; it does not enter gone,
                // so nothing below reads through it.
                Object::DestroyImmediate(dc->gameObject());
            }
            const auto at = std::find(inUse.begin(), inUse.end(), dc);
            // A draw call that ClearAll already took out of use is not found here, so the model
            // expects no second removal and no entry in the pool for it.
            if (at != inUse.end()) {
                inUse.erase(at);
                if (k.how != How::DestroyObject) gone.push_back(dc);
            }
        }
        // Parking is only the first half of letting go; the pool contents and the switched-off
        // objects are checked once the parked ones are settled.
        if (k.how == How::Park) UIDrawCall::SettleParked();
        std::vector<UIDrawCall*> active;
        for (int32_t i = 0; i < UIDrawCall::activeList().size; ++i) active.push_back(UIDrawCall::activeList()[i].Get());
        // Both sides are sorted because the order of the active list is not part of the rule. The
        // pool is compared unsorted below, since its order is.
        std::sort(active.begin(), active.end());
        std::sort(inUse.begin(), inUse.end());
        EXPECT_EQ(active, inUse);
        std::vector<UIDrawCall*> pooled;
        for (int32_t i = 0; i < UIDrawCall::inactiveList().size; ++i)
            pooled.push_back(UIDrawCall::inactiveList()[i].Get());
        EXPECT_EQ(pooled, gone);
        for (UIDrawCall* dc : gone) EXPECT_FALSE(dc->gameObject()->activeSelf());
        // The next case expects lists holding nothing but its own draw calls, so anything left
        // active or pooled here would break its comparisons.
        Player::Instance().Reset();
        UIDrawCall::ReleaseAll();
    }
}

// Runs `call` from its OnDisable or its OnDestroy, as a script's behaviour on a draw call's object
// (or on an object put under it) may: a handler that starts a panel's rebuild makes draw calls.
class TearDownHook : public MonoBehaviour {
public:
    // Selects which of the two handlers makes the call; the other one stays silent, so a test
    // knows at which stage of the tear-down it ran.
    bool fromDestroy = false;
    std::function<void()> call;

protected:
    void OnDisable() override {
        // The check for an empty function matters because the component exists before call is
        // assigned, and invoking an empty std::function throws.
        if (!fromDestroy && call) call();
    }
    void OnDestroy() override {
        if (fromDestroy && call) call();
    }
};

// A draw call whose object is being torn down is never handed out again, whether it is parked or
// in use, and whichever handler of the tear-down asks for one.
TEST_F(DrawCallTest, ADrawCallWhoseObjectIsTornDownIsNotHandedOutAgain) {
    // (One waiting switched off in the pool has no handlers: its object is inactive.)
    enum class Where { Parked, InUse };
    struct Case {
        const char* what;
        Where where;
        bool fromDestroy;
        bool onChild;  // the hook on an object under the draw call's (its handlers run first)
    };
    const Case cases[] = {
        {"parked, asked from OnDisable", Where::Parked, false, false},
        {"parked, asked from OnDestroy", Where::Parked, true, false},
        {"parked, asked from a child's OnDisable", Where::Parked, false, true},
        {"parked, asked from a child's OnDestroy", Where::Parked, true, true},
        {"in use, asked from OnDisable", Where::InUse, false, false},
        {"in use, asked from OnDestroy", Where::InUse, true, false},
        {"in use, asked from a child's OnDisable", Where::InUse, false, true},
        {"in use, asked from a child's OnDestroy", Where::InUse, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIPanel* panel = MakePanel("panel");
        Frames(1);
        UIDrawCall* dying = UIDrawCall::Create(panel, nullptr, nullptr, nullptr);
        if (c.where == Where::Parked) UIDrawCall::Park(dying);
        GameObject* host = dying->gameObject();
        // Declared outside the branch so that the reference lasts until after the destruction
        // below.
        Ref<GameObject> child;
        if (c.onChild) {
            child = Node("child", host);
            host = child.Get();
        }
        auto* hook = host->AddComponent<TearDownHook>();
        hook->fromDestroy = c.fromDestroy;
        UIDrawCall* got = nullptr;
        // Captures got and panel by reference, which holds because the hook's object is destroyed
        // within this same iteration.
        hook->call = [&] { got = UIDrawCall::Create(panel, nullptr, nullptr, nullptr); };
        // Keeps the dying draw call referenced while its object goes, so that a new one cannot
        // turn up at the same address and look like a reuse.
        const Ref<UIDrawCall> held(dying);
        Object::DestroyImmediate(dying->gameObject());
        // Also proves that the handler ran: with got still null, the comparison with dying would
        // pass without testing anything.
        ASSERT_NE(got, nullptr);
        EXPECT_NE(got, dying);
        EXPECT_TRUE(IsAlive(got) && IsAlive(got->gameObject()) && got->gameObject()->activeSelf());
        // Looks beyond the returned draw call: the tear-down must not leave an entry in the active
        // list that is dead or has lost its object.
        for (int32_t i = 0; i < UIDrawCall::activeList().size; ++i) {
            UIDrawCall* dc = UIDrawCall::activeList()[i].Get();
            EXPECT_TRUE(IsAlive(dc) && IsAlive(dc->gameObject())) << "active entry " << i;
        }
        UIDrawCall::SettleParked();
        Player::Instance().Reset();
        UIDrawCall::ReleaseAll();
    }
}

// A panel whose draw call's object a script destroys, with a handler there that refreshes the
// panel, draws its quad again with a live draw call.
TEST_F(DrawCallTest, APanelRefreshedFromItsDrawCallsTearDownDrawsAgain) {
    for (const bool fromDestroy : {false, true}) {
        SCOPED_TRACE(fromDestroy ? "from OnDestroy" : "from OnDisable");
        UIPanel* panel = MakePanel("panel");
        MakeQuad(panel, "quad", 0, Atlas("A").Get());
        Frames(2);
        ASSERT_EQ(panel->drawCalls.size, 1);
        UIDrawCall* first = panel->drawCalls[0].Get();
        // The hook sits on a child, so the refresh comes before the draw call's own handlers have
        // run.
        auto child = Node("child", first->gameObject());
        auto* hook = child->AddComponent<TearDownHook>();
        hook->fromDestroy = fromDestroy;
        hook->call = [panel] { panel->Refresh(); };
        Object::DestroyImmediate(first->gameObject());
        Frames(2);
        // Sums vertices over the panel's draw calls instead of expecting a certain number of them.
        // One quad is 4 vertices: 0 would mean it was lost, 8 that it was drawn twice.
        int32_t drawn = 0;
        for (int32_t i = 0; i < panel->drawCalls.size; ++i) {
            UIDrawCall* dc = panel->drawCalls[i].Get();
            ASSERT_TRUE(IsAlive(dc) && IsAlive(dc->gameObject())) << "draw call " << i;
            if (dc->mesh() != nullptr) drawn += dc->mesh()->vertexCount();
        }
        EXPECT_EQ(drawn, 4);
        Player::Instance().Reset();
        UIDrawCall::ReleaseAll();
    }
}

TEST_F(DrawCallTest, NestedClipVectorsUseTheirNames) {
    UIPanel* parent = MakePanel("outer");
    std::vector<UIPanel*> chain{parent};
    // parent moves on to the panel just added, so each new panel nests in the previous one. After
    // the loop it is the innermost of four, and the quad is placed there to be clipped by the
    // whole chain.
    for (int i = 0; i < 3; ++i) {
        auto go = Node("clip" + std::to_string(i), parent->gameObject());
        keep.push_back(go);
        parent = go->AddComponent<UIPanel>();
        parent->Setdepth(i + 1);
        chain.push_back(parent);
    }
    for (UIPanel* p : chain) {
        p->Setclipping(UIDrawCall::Clipping::SoftClip);
        p->SetbaseClipRegion({0, 0, 200, 100});
    }
    auto x = Atlas("X");
    MakeQuad(parent, "w", 1, x.Get());
    Frames(1);
    ASSERT_EQ(parent->clipCount(), 4);
    ASSERT_EQ(parent->drawCalls.size, 1);
    UIDrawCall* dc = parent->drawCalls[0].Get();
    // Called by hand so that the clip vectors are written to the material before they are read
    // below.
    dc->OnWillRenderObject();
    Material* m = dc->dynamicMaterial();
    ASSERT_NE(m, nullptr);
    // The two series are numbered differently: the fourth range is _ClipRange4, with no
    // _ClipRange3, while the fourth set of arguments is _ClipArgs3.
    for (const char* name : {"_ClipRange0", "_ClipRange1", "_ClipRange2", "_ClipRange4", "_ClipArgs0", "_ClipArgs3"}) {
        EXPECT_TRUE(m->HasProperty(name)) << name;
    }
    EXPECT_FALSE(m->HasProperty("_ClipRange3"));
    // 200 x 100 region: half sizes 100 and 50; soft edge 4.
    EXPECT_EQ(m->GetVector("_ClipRange0"), Vector4(0, 0, 0.01f, 0.02f));
    // The first two values are half size over soft edge: 100 / 4 = 25 and 50 / 4 = 12.5. The range
    // above holds the inverse half sizes, 1 / 100 and 1 / 50. The four panels share one region, so
    // these numbers check the formula and not which panel has index 0.
    EXPECT_EQ(m->GetVector("_ClipArgs0"), Vector4(25, 12.5f, 0, 1));
    EXPECT_EQ(m->name(), "[Fesk] X");
}

}  // namespace
}  // namespace ToolkitTests
