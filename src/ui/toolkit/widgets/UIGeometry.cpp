#include "ui/toolkit/widgets/UIGeometry.h"

#include <algorithm>
#include <cmath>

using VornicEngine::Vector3;
using VornicEngine::Vector4;

void UIGeometry::ApplyTransform(const VornicEngine::Matrix4x4& widgetToPanel, bool generateNormals) {
    mTransformed = verts.size;
    if (mTransformed == 0) return;
    // (Called with its own matrix when only the vertices changed: nothing to copy then.)
    if (&widgetToPanel != &mRtp) mRtp = widgetToPanel;
    if (generateNormals) {
        mRtpNormal = widgetToPanel.MultiplyVector(Vector3::back()).normalized();
        const Vector3 tangent = widgetToPanel.MultiplyVector(Vector3::right()).normalized();
        mRtpTan = Vector4{tangent.x, tangent.y, tangent.z, -1.0f};
    }
}

namespace {

// Four floats handled at once: each lane is worked out as the scalar expression would be, so the
// results are the same bit for bit.
using Lanes = float __attribute__((vector_size(16)));

// The smallest and largest of each coordinate so far, folded in the order the vertices are
// written, with the mesh's own comparisons (the smaller is a < b ? a : b): the same bounds as the
// mesh works out from its vertices. From +inf and -inf, which the first vertex replaces.
struct Fold {
    Lanes lo{INFINITY, INFINITY, INFINITY, INFINITY};
    Lanes hi{-INFINITY, -INFINITY, -INFINITY, -INFINITY};
    void Take(Lanes r) {
        lo = lo < r ? lo : r;
        hi = hi > r ? hi : r;
    }
    // From bounds held, and back into them (each corner one block).
    static Fold From(const UIGeometry::Bounds& b) {
        Fold f;
        __builtin_memcpy(&f.lo, b.lo, sizeof(Lanes));
        __builtin_memcpy(&f.hi, b.hi, sizeof(Lanes));
        return f;
    }
    void Into(UIGeometry::Bounds& b) const {
        __builtin_memcpy(b.lo, &lo, sizeof(Lanes));
        __builtin_memcpy(b.hi, &hi, sizeof(Lanes));
    }
};
static_assert(sizeof(UIGeometry::Bounds::lo) == sizeof(Lanes) && sizeof(UIGeometry::Bounds::hi) == sizeof(Lanes),
              "each corner of the bounds is one block of lanes");

// The matrix by columns as they lie in memory (the fourth row rides along in the unused lane): a
// point is ((column 0 * x + column 1 * y) + column 2 * z) + column 3, the order of the scalar
// m00 * x + m01 * y + m02 * z + m03 of each row. Read once: the stores of the points could alias
// the matrix otherwise.
struct Columns {
    static_assert(sizeof(VornicEngine::Matrix4x4) == 16 * sizeof(float), "a matrix is its sixteen floats");
    explicit Columns(const VornicEngine::Matrix4x4& m)
        : c0(Load(&m.m00)), c1(Load(&m.m01)), c2(Load(&m.m02)), c3(Load(&m.m03)) {}
    Lanes Point(const Vector3& p) const { return c0 * p.x + c1 * p.y + c2 * p.z + c3; }
    static Lanes Load(const float* from) {
        Lanes l;
        __builtin_memcpy(&l, from, sizeof(l));
        return l;
    }
    Lanes c0, c1, c2, c3;
};

template <bool kBounds>
inline void WriteOne(const UIGeometry& g, const UIGeometry::Counts& counts, Vector3* v, VornicEngine::Vector2* u,
                     VornicEngine::Color* c, Vector3* n, Vector4* t, Fold& fold) {
    const int32_t count = counts.verts;
    const Vector3* const in = g.verts.buffer.data();
    const Columns m(g.mRtp);
    const auto point = [&](const Vector3& p, Vector3& out) {
        const Lanes r = m.Point(p);
        out = Vector3{r[0], r[1], r[2]};
        if constexpr (kBounds) fold.Take(r);
    };
    const VornicEngine::Vector2* const iu = g.uvs.buffer.data();
    const VornicEngine::Color* const ic = g.cols.buffer.data();
    if (count == 4 && counts.uvs == 4 && counts.cols == 4) {
        // One quad (most widgets) as straight-line code, the items stored one by one (a copy of
        // four would be a call).
        point(in[0], v[0]);
        point(in[1], v[1]);
        point(in[2], v[2]);
        point(in[3], v[3]);
        u[0] = iu[0];
        u[1] = iu[1];
        u[2] = iu[2];
        u[3] = iu[3];
        c[0] = ic[0];
        c[1] = ic[1];
        c[2] = ic[2];
        c[3] = ic[3];
    } else {
        for (int32_t i = 0; i < count; ++i) point(in[i], v[i]);
        std::copy_n(iu, counts.uvs, u);
        std::copy_n(ic, counts.cols, c);
    }
    if (n != nullptr) std::fill_n(n, count, g.mRtpNormal);
    if (t != nullptr) std::fill_n(t, count, g.mRtpTan);
}

}  // namespace

void UIGeometry::WriteTransformed(const Counts& counts, Vector3* v, VornicEngine::Vector2* u, VornicEngine::Color* c,
                                  Vector3* n, Vector4* t) const {
    Fold unused;
    WriteOne<false>(*this, counts, v, u, c, n, t, unused);
}

void UIGeometry::WriteToBuffers(BetterList<Vector3>& v, BetterList<VornicEngine::Vector2>& u,
                                BetterList<VornicEngine::Color>& c, BetterList<Vector3>* n, BetterList<Vector4>* t,
                                Bounds* bounds) const {
    const Counts counts = WrittenCounts();
    if (counts.verts == 0) return;
    // Each list grows once per widget, not per vertex. A fill that left fewer texture coordinates
    // or colours than vertices gives only what it has: the draw call then finds the counts apart
    // and logs its quad-count error.
    Vector3* const nv = n != nullptr ? n->Extend(counts.verts) : nullptr;
    Vector4* const tv = n != nullptr && t != nullptr ? t->Extend(counts.verts) : nullptr;
    Vector3* const vv = v.Extend(counts.verts);
    VornicEngine::Vector2* const uv = u.Extend(counts.uvs);
    VornicEngine::Color* const cv = c.Extend(counts.cols);
    if (bounds == nullptr) {
        WriteTransformed(counts, vv, uv, cv, nv, tv);
        return;
    }
    Fold fold = Fold::From(*bounds);
    WriteOne<true>(*this, counts, vv, uv, cv, nv, tv, fold);
    fold.Into(*bounds);
}

namespace {

// WriteQuadToBuffers into lists of which one or more must grow first: they grow as Extend would,
// then the quad is written as always.
[[gnu::cold, gnu::noinline]] void GrowThenWriteQuad(const UIGeometry& g, BetterList<Vector3>& v,
                                                    BetterList<VornicEngine::Vector2>& u,
                                                    BetterList<VornicEngine::Color>& c, UIGeometry::Bounds& bounds) {
    v.MakeRoomFor(4);
    u.MakeRoomFor(4);
    c.MakeRoomFor(4);
    g.WriteQuadToBuffers(v, u, c, bounds);
}

}  // namespace

void UIGeometry::WriteQuadToBuffers(BetterList<Vector3>& v, BetterList<VornicEngine::Vector2>& u,
                                    BetterList<VornicEngine::Color>& c, Bounds& bounds) const {
    static_assert(sizeof(Vector3) == 3 * sizeof(float), "a vertex is three floats");
    if (!v.HasRoomFor(4) || !u.HasRoomFor(4) || !c.HasRoomFor(4)) {
        GrowThenWriteQuad(*this, v, u, c, bounds);
        return;
    }
    Vector3* const vv = v.buffer.data() + v.size;
    VornicEngine::Vector2* const uv = u.buffer.data() + u.size;
    VornicEngine::Color* const cv = c.buffer.data() + c.size;
    v.size += 4;
    u.size += 4;
    c.size += 4;
    const Columns m(mRtp);
    Fold fold = Fold::From(bounds);
    const Vector3* const in = verts.buffer.data();
    const auto point = [&](const Vector3& p) {
        const Lanes r = m.Point(p);
        fold.Take(r);
        return r;
    };
    const Lanes r0 = point(in[0]), r1 = point(in[1]), r2 = point(in[2]), r3 = point(in[3]);
    // Each of the first three points is stored with its unused lane, which the next point's store
    // then covers; the last as three floats, so nothing past the quad is written.
    auto* const out = reinterpret_cast<char*>(vv);
    __builtin_memcpy(out, &r0, sizeof(Lanes));
    __builtin_memcpy(out + sizeof(Vector3), &r1, sizeof(Lanes));
    __builtin_memcpy(out + 2 * sizeof(Vector3), &r2, sizeof(Lanes));
    __builtin_memcpy(out + 3 * sizeof(Vector3), &r3, sizeof(Vector3));
    __builtin_memcpy(uv, uvs.buffer.data(), 4 * sizeof(VornicEngine::Vector2));
    __builtin_memcpy(cv, cols.buffer.data(), 4 * sizeof(VornicEngine::Color));
    fold.Into(bounds);
}
