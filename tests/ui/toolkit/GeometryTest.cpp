// A widget's geometry on its way to the draw call: a fill whose lists do not match, the shared
// normal and tangent, a widget that keeps its vertices, and a widget faded out.
#include "ToolkitFixture.h"
#include "engine/render/MeshFilter.h"
#include "engine/core/Time.h"

namespace ToolkitTests {
namespace {

// Fills `verts` vertices, `uvs` texture coordinates and `cols` colours.
class UnevenWidget : public QuadWidget {
public:
    // The defaults make one matching quad. A test changes them between MakeUneven and the first
    // frame, because the lists are filled when the panel updates.
    int32_t nVerts = 4, nUvs = 4, nCols = 4;

protected:
    void OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color>& cols) override {
        ++fills;
        for (int32_t i = 0; i < nVerts; ++i) verts.Add({static_cast<float>(i), 0, 0});
        for (int32_t i = 0; i < nUvs; ++i) uvs.Add({0, 0});
        for (int32_t i = 0; i < nCols; ++i) cols.Add(Color::white());
    }
};

class GeometryTest : public ToolkitFixture {
protected:
    UnevenWidget* MakeUneven(UIPanel* panel, Material* mat) {
        auto go = Node("uneven", panel->gameObject());
        // The fixture's list keeps a handle to the node after the local one goes out of scope,
        // since the caller gets only a raw widget pointer.
        keep.push_back(go);
        auto* w = go->AddComponent<UnevenWidget>();
        w->mat = Ref<Material>(mat);
        return w;
    }
};

TEST_F(GeometryTest, AFillWithFewerCoordinatesOrColoursThanVerticesIsRefusedByTheDrawCall) {
    struct Case {
        int32_t verts, uvs, cols;
    };
    // Each vertex count is a multiple of four, so only the other two lists can cause the refusal:
    // none at all in the first two cases, too few for two quads in the third, and one entry for
    // 400 vertices in the last.
    const Case cases[] = {{4, 0, 4}, {4, 4, 0}, {8, 2, 3}, {400, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.verts) + "/" + std::to_string(c.uvs) + "/" + std::to_string(c.cols));
        UIPanel* panel = MakePanel("panel");
        auto mat = Atlas("X");
        UnevenWidget* w = MakeUneven(panel, mat.Get());
        w->nVerts = c.verts;
        w->nUvs = c.uvs;
        w->nCols = c.cols;
        Frames(1);
        // Only the newest error is compared, so anything logged before it does not disturb the
        // check.
        const auto errors = Logged(LogType::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(),
                  "UIWidgets must fill the buffer with 4 vertices per quad. Found " + std::to_string(c.verts));
        // The draw call is still listed in the panel. The refusal shows in its having no mesh,
        // whether the filter was never added or was left empty.
        ASSERT_EQ(panel->drawCalls.size, 1);
        auto* filter = panel->drawCalls[0]->gameObject()->GetComponent<MeshFilter>();
        EXPECT_TRUE(filter == nullptr || filter->sharedMesh() == nullptr);
        // Destroyed at once, because no frame runs between two cases and the next one makes its
        // own panel under the same name.
        Object::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(GeometryTest, WriteToBuffersCopiesOnlyWhatTheGeometryHolds) {
    UIGeometry g;
    BetterList<Vector3> v;
    BetterList<Vector2> u;
    BetterList<Color> c;
    BetterList<Vector3> n;
    BetterList<Vector4> t;
    g.WriteToBuffers(v, u, c, &n, &t);
    EXPECT_EQ(v.size, 0) << "nothing before a transform";

    // Three different counts, 4 vertices, 1 coordinate and 0 colours, show that each list is
    // copied by its own size. Normals and tangents are never added by hand, yet four of each are
    // expected, one per vertex.
    for (int i = 0; i < 4; ++i) g.verts.Add({1, 0, 0});
    g.uvs.Add({0.5f, 0.5f});
    g.ApplyTransform(Matrix4x4::identity(), true);
    g.WriteToBuffers(v, u, c, &n, &t);
    EXPECT_EQ(v.size, 4);
    EXPECT_EQ(u.size, 1);
    EXPECT_EQ(c.size, 0);
    EXPECT_EQ(n.size, 4);
    EXPECT_EQ(t.size, 4);
}

TEST_F(GeometryTest, NormalsAreSharedAndFollowThePanelsRotation) {
    UIPanel* panel = MakePanel("panel");
    // Set before the first frame, so that the geometry is already transformed with normals when
    // WriteToBuffers is called below.
    panel->generateNormals = true;
    auto mat = Atlas("X");
    QuadWidget* w = MakeQuad(panel, "w", 1, mat.Get());
    w->transform()->SetlocalEulerAngles({0, 90, 0});
    Frames(1);
    BetterList<Vector3> v, n;
    BetterList<Vector2> u;
    BetterList<Color> c;
    BetterList<Vector4> t;
    w->WriteToBuffers(v, u, c, &n, &t);
    ASSERT_EQ(n.size, 4);
    for (int i = 0; i < 4; ++i) {
        // A turn of 90 degrees about y takes backward (0, 0, -1) to (-1, 0, 0) and the tangent's
        // direction (1, 0, 0) to (0, 0, -1). Rotation leaves the tangent's w alone, so that one is
        // compared exactly.
        EXPECT_NEAR(n[i].x, -1.0f, 1e-5f) << "the widget's backward direction, turned by 90 degrees";
        EXPECT_NEAR(n[i].z, 0.0f, 1e-5f);
        EXPECT_NEAR(t[i].z, -1.0f, 1e-5f);
        EXPECT_EQ(t[i].w, -1.0f);
    }
}

TEST_F(GeometryTest, FadingToZeroClearsOnceAndAWidgetThatKeepsItsGeometryStillRewrites) {
    UIPanel* panel = MakePanel("panel");
    auto mat = Atlas("X");
    QuadWidget* faded = MakeQuad(panel, "faded", 1, mat.Get());
    Frames(1);
    ASSERT_TRUE(faded->hasVertices());
    faded->Setalpha(0.0f);
    // A number well ahead of the real frame count keeps the direct calls below apart from the
    // frames the engine has run.
    const int32_t frame = Time::frameCount() + 100;
    faded->UpdateTransform(frame);
    EXPECT_TRUE(faded->UpdateGeometry(frame)) << "cleared once";
    EXPECT_FALSE(faded->hasVertices());
    EXPECT_FALSE(faded->UpdateGeometry(frame + 1)) << "nothing more to clear";

    QuadWidget* kept = MakeQuad(panel, "kept", 2, mat.Get());
    Frames(1);
    ASSERT_TRUE(kept->hasVertices());
    // Switched off only after a frame has filled the widget, otherwise there would be no old
    // vertices to keep.
    kept->fillGeometry = false;
    kept->Setalpha(0.0f);
    kept->UpdateTransform(frame + 2);
    EXPECT_TRUE(kept->UpdateGeometry(frame + 2)) << "the panel still rewrites the draw call";
    EXPECT_TRUE(kept->hasVertices()) << "no fill: the old vertices stay";
}

}  // namespace
}  // namespace ToolkitTests
