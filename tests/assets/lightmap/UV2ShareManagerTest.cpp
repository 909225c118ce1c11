// Shared second UV sets: the start index (given, or found on the reference renderer or terrain),
// the lighting of every record's target, the batch groups per relative index and material, the
// routine that batches one group per frame over every group made so far, and the records'
// equality and text.
#include "assets/lightmap/UV2ShareManager.h"

#include "support/SceneFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace RestTest {
namespace {

using VornicEngine::GameObject;
using VornicEngine::Material;
using VornicEngine::MeshRenderer;
using VornicEngine::Transform;
using VornicEngine::Vector4;
using UV2Data = UV2ShareManager::UV2Data;

// The manager sits on "level" and its targets under a separate "props" object, so a target moved
// below a batch root can be told from one left in place by its parent alone.
class UV2Share : public SceneFixture {
protected:
    UV2Share() {
        m_root = Node("level");
        m_manager = m_root->AddComponent<UV2ShareManager>();
        m_props = Node("props");
    }

    // Each call makes a new material, even for a name used before. Tests that want several targets
    // in one group therefore create the material once and pass it on. The name ends up in the
    // batch root's name, as in "BatchGroup0:stone".
    Ref<Material> Mat(const std::string& name) { return MakeRef<Material>(name, "Lit", std::vector<std::string>{}); }

    // A target under "props" with a one-triangle mesh (so batching marks it), and its record.
    UV2Data& Target(const std::string& name, int32_t relativeIndex, const Ref<Material>& material,
                    bool canCombine = true) {
        auto go = Node(name, m_props.Get());
        auto mesh = MakeRef<VornicEngine::Mesh>(name);
        mesh->Setvertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->Settriangles({0, 1, 2});
        go->AddComponent<VornicEngine::MeshFilter>()->SetsharedMesh(mesh);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetsharedMaterial(material);
        // The renderer starts disabled, so finding it enabled later shows that Load turned it on.
        renderer->Setenabled(false);
        auto record = MakeRef<UV2Data>();
        record->targetObj = Ref<MeshRenderer>(renderer);
        record->lightmapIndex = relativeIndex;
        // The third component depends on the relative index, so records with different indices
        // also differ here: index 2 gives 0.5 * 2 = 1.0.
        record->lightmapScaleOffset = {0.5f, 0.5f, 0.5f * static_cast<float>(relativeIndex), 0};
        record->canCombine = canCombine;
        // The list holds references to records that live on their own, so the record returned
        // below stays valid when later calls make the list grow.
        m_manager->data.push_back(record);
        m_objects[name] = go;
        return *record;
    }
    // The lookup goes through at(), so a misspelt name throws instead of adding an empty entry to
    // the map.
    MeshRenderer* R(const std::string& name) { return m_objects.at(name)->GetComponent<MeshRenderer>(); }
    Transform* ParentOf(const std::string& name) { return m_objects.at(name)->transform()->parent(); }
    // Names come in the order of batchRoots, which the tests compare as is: groups appear in the
    // order in which their first target was met.
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (const auto& t : m_manager->batchRoots) names.push_back(t->gameObject()->name());
        return names;
    }

    Ref<GameObject> m_root;
    UV2ShareManager* m_manager = nullptr;
    Ref<GameObject> m_props;
    std::map<std::string, Ref<GameObject>> m_objects;
};

// The final index is the start plus the record's relative index, 3 + 2 = 5. Without batching no
// root is made and the target keeps its parent.
TEST_F(UV2Share, LoadWithoutBatchLightsTargetsOnly) {
    Target("rock", 2, Mat("stone"));
    m_manager->Load(false, 3);
    EXPECT_TRUE(R("rock")->enabled());
    EXPECT_EQ(R("rock")->lightmapIndex(), 5);
    EXPECT_EQ(R("rock")->lightmapScaleOffset(), (Vector4{0.5f, 0.5f, 1.0f, 0}));
    EXPECT_TRUE(m_manager->batchRoots.empty());
    EXPECT_EQ(ParentOf("rock"), m_props->transform());
    // Batching is spread over frames, so two frames pass before the test concludes that none was
    // started.
    Frames(2);
    EXPECT_FALSE(R("rock")->isPartOfStaticBatch());
}

// A start of -2 asks Load to take the start from the reference objects: the renderer first, then
// the terrain, then 0 with an error. Any other value is used directly, even -1.
TEST_F(UV2Share, StartIndexOfTheReferenceObjects) {
    auto reference = Node("reference");
    auto* refRenderer = reference->AddComponent<MeshRenderer>();
    refRenderer->SetlightmapIndex(7);
    auto ground = Node("ground");
    auto* terrain = ground->AddComponent<VornicEngine::Terrain>();
    terrain->SetlightmapIndex(4);
    auto gone = Node("gone");
    Ref<MeshRenderer> goneRenderer(gone->AddComponent<MeshRenderer>());
    // The value 9 would show up as 9 + 1 = 10 if the destroyed renderer were still read; the row
    // for it expects the terrain's 4 + 1 = 5.
    goneRenderer->SetlightmapIndex(9);
    VornicEngine::Object::DestroyImmediate(gone);

    const std::string kError =
        "UV2ShareManager.Load: field index0Renderer and index0Terrain is null,Set lightmapStartIndex to 0!";
    struct Case {
        const char* name;
        MeshRenderer* renderer;
        VornicEngine::Terrain* terrain;
        int32_t start;
        int32_t expected;
        bool error;
    };
    const Case cases[] = {
        {"renderer first", refRenderer, terrain, -2, 7 + 1, false},
        {"terrain when no renderer", nullptr, terrain, -2, 4 + 1, false},
        {"destroyed renderer is missing", goneRenderer.Get(), terrain, -2, 4 + 1, false},
        {"neither", nullptr, nullptr, -2, 0 + 1, true},
        {"given index wins", refRenderer, terrain, 10, 10 + 1, false},
        {"other negatives are used", nullptr, nullptr, -1, -1 + 1, false},
    };
    // A single target with relative index 1 serves all rows, which is why each expected value is
    // written as the start plus 1.
    Target("rock", 1, Mat("stone"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_manager->index0Renderer = Ref<MeshRenderer>(c.renderer);
        m_manager->index0Terrain = Ref<VornicEngine::Terrain>(c.terrain);
        // The log keeps growing over the rows, so each row compares against the count taken just
        // before its own call.
        const size_t errorsBefore = Logged(VornicEngine::LogType::Error).size();
        m_manager->Load(false, c.start);
        EXPECT_EQ(R("rock")->lightmapIndex(), c.expected);
        const std::vector<std::string> errors = Logged(VornicEngine::LogType::Error);
        ASSERT_EQ(errors.size(), errorsBefore + (c.error ? 1 : 0));
        if (c.error) {
            EXPECT_EQ(errors.back(), kError);
        }
    }
}

// Lighting and grouping are separate: every live target is lit, but only those that may combine
// and have a material are moved below a root. Relative index and material together form the group,
// so "a" and "c" part on the index, "a" and "d" on the material.
TEST_F(UV2Share, BatchGroupsPerRelativeIndexAndMaterialCombinedOnePerFrame) {
    auto reference = Node("reference");
    m_manager->index0Renderer = Ref<MeshRenderer>(reference->AddComponent<MeshRenderer>());
    // With the start of -2 passed to Load, this 7 becomes the base: relative index 0 gives 7 and
    // relative index 1 gives 8.
    m_manager->index0Renderer->SetlightmapIndex(7);
    const Ref<Material> stone = Mat("stone");
    const Ref<Material> moss = Mat("moss");
    Target("a", 0, stone);
    Target("b", 0, stone);
    Target("c", 1, stone);
    Target("d", 0, moss);
    Target("fixed", 0, stone, false);
    Target("bare", 0, nullptr);
    // The gap goes right after "a", so "b", "c" and "d" being handled shows that a missing record
    // is skipped and does not end the loop.
    m_manager->data.insert(m_manager->data.begin() + 1, Ref<UV2Data>());  // a missing record
    Target("gone", 0, stone);
    // The record for "gone" stays in the list while its target is destroyed; Load must pass over
    // it too.
    VornicEngine::Object::DestroyImmediate(m_objects.at("gone"));

    m_manager->Load(true, -2);

    EXPECT_EQ(RootNames(), (std::vector<std::string>{"BatchGroup0:stone", "BatchGroup1:stone", "BatchGroup0:moss"}));
    for (const auto& root : m_manager->batchRoots) EXPECT_EQ(root->parent(), m_root->transform());
    // The numbers are positions in batchRoots: "d" belongs to the third root because its group is
    // first met after those of "a" and "c".
    const std::vector<std::pair<const char*, int>> placement = {{"a", 0}, {"b", 0}, {"c", 1}, {"d", 2}};
    for (const auto& [name, group] : placement) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ParentOf(name), m_manager->batchRoots[static_cast<size_t>(group)].Get());
    }
    // "fixed" may not combine and "bare" has no material to group by, so both stay under "props",
    // though the next loop still expects them to be lit.
    for (const char* name : {"fixed", "bare"}) EXPECT_EQ(ParentOf(name), m_props->transform()) << name;
    for (const char* name : {"a", "b", "d", "fixed", "bare"}) {
        EXPECT_TRUE(R(name)->enabled()) << name;
        EXPECT_EQ(R(name)->lightmapIndex(), 7) << name;
    }
    EXPECT_EQ(R("c")->lightmapIndex(), 8);

    // The first group is combined at once, the next one each frame.
    const std::vector<std::vector<const char*>> batchedAfter = {{"a", "b"}, {"a", "b", "c"}, {"a", "b", "c", "d"}};
    // Pass 0 runs no frame, because Load itself has already combined the first group. Each later
    // pass advances one frame and expects one more group, while "fixed" and "bare" never join.
    for (size_t frame = 0; frame < batchedAfter.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (frame > 0) Frames(1);
        std::vector<const char*> batched;
        for (const char* name : {"a", "b", "c", "d", "fixed", "bare"})
            if (R(name)->isPartOfStaticBatch()) batched.push_back(name);
        EXPECT_EQ(batched, batchedAfter[frame]);
    }
    EXPECT_EQ(R("a")->staticBatchRootTransform(), m_manager->batchRoots[0].Get());
}

// Load does not reuse earlier roots. The second call goes through all records again, makes a new
// "BatchGroup0:stone" and moves "a" into it, leaving three roots in the list.
TEST_F(UV2Share, SecondLoadAddsGroupsAndItsRoutineWalksThemAll) {
    Target("a", 0, Mat("stone"));
    m_manager->Load(true, 0);
    // Lets the first routine finish before the second Load, so that only the new routine's steps
    // are measured below.
    Frames(3);
    ASSERT_TRUE(R("a")->isPartOfStaticBatch());

    Target("late", 0, Mat("moss"));
    m_manager->Load(true, 0);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"BatchGroup0:stone", "BatchGroup0:stone", "BatchGroup0:moss"}));
    EXPECT_EQ(ParentOf("a"), m_manager->batchRoots[1].Get());
    // The new routine starts from the first root made by the first Load, so the third root's turn
    // comes two frames later; a destroyed root is skipped.
    VornicEngine::Object::DestroyImmediate(m_manager->batchRoots[0]->gameObject());
    // Root 0 had its turn within Load, root 1 gets the next frame and root 2, which holds "late",
    // the one after. The three checks pin that delay down.
    EXPECT_FALSE(R("late")->isPartOfStaticBatch());
    Frames(1);
    EXPECT_FALSE(R("late")->isPartOfStaticBatch());
    Frames(1);
    EXPECT_TRUE(R("late")->isPartOfStaticBatch());
    // Destroying a root does not remove its entry from the list, so the count stays at 3.
    EXPECT_EQ(m_manager->batchRoots.size(), 3u);
}

// Two records are equal when they have the same target, whatever their other values, and a
// destroyed target counts the same as none. This test uses no fixture, so it resets the player
// itself at both ends.
TEST(UV2DataRecord, EqualityFollowsTheTarget) {
    VornicEngine::Player::Instance().Reset();
    auto one = MakeRef<GameObject>("one");
    auto two = MakeRef<GameObject>("two");
    auto gone = MakeRef<GameObject>("gone");
    Ref<MeshRenderer> r1(one->AddComponent<MeshRenderer>());
    Ref<MeshRenderer> r2(two->AddComponent<MeshRenderer>());
    Ref<MeshRenderer> rGone(gone->AddComponent<MeshRenderer>());
    VornicEngine::Object::DestroyImmediate(gone);

    // The index also goes into the scale-offset, so records built with different indices differ in
    // two fields besides the target.
    const auto record = [](const Ref<MeshRenderer>& target, int32_t index) {
        auto d = MakeRef<UV2Data>();
        d->targetObj = target;
        d->lightmapIndex = index;
        d->lightmapScaleOffset = {static_cast<float>(index), 1, 0, 0};
        return d;
    };
    struct Case {
        const char* name;
        Ref<UV2Data> a;
        Ref<UV2Data> b;
        bool equal;
    };
    const Case cases[] = {
        {"same target, other values", record(r1, 1), record(r1, 9), true},
        {"other targets", record(r1, 1), record(r2, 1), false},
        {"both missing", record(nullptr, 1), record(nullptr, 2), true},
        {"destroyed counts as missing", record(rGone, 1), record(nullptr, 1), true},
        {"missing and present", record(nullptr, 1), record(r1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both directions are checked, as are the operators, so that equality stays symmetric and
        // == and != agree with Equals.
        EXPECT_EQ(c.a->Equals(c.b.Get()), c.equal);
        EXPECT_EQ(c.b->Equals(c.a.Get()), c.equal);
        EXPECT_EQ(*c.a == *c.b, c.equal);
        EXPECT_EQ(*c.a != *c.b, !c.equal);
        // Equal records must have equal hash codes. Unequal ones may still share a hash, so
        // nothing is asked of them.
        if (c.equal) {
            EXPECT_EQ(c.a->GetHashCode(), c.b->GetHashCode());
        }
    }
    // The argument is the record's own target, the closest thing to a match that is not itself a
    // record.
    EXPECT_FALSE(record(r1, 1)->Equals(r1.Get())) << "only a record equals a record";
    EXPECT_FALSE(record(r1, 1)->Equals(nullptr));
    VornicEngine::Player::Instance().Reset();
}

// UpdateValue takes over the source, index, scale-offset and combine flag but leaves the target
// object and its ID alone.
TEST(UV2DataRecord, UpdateValueKeepsTheTargetAndToStringListsSevenLines) {
    VornicEngine::Player::Instance().Reset();
    auto target = MakeRef<GameObject>("target");
    auto source = MakeRef<GameObject>("source");
    auto d = MakeRef<UV2Data>();
    d->targetObj = Ref<MeshRenderer>(target->AddComponent<MeshRenderer>());
    d->targetObjInstanceID = 11;
    UV2Data from;
    from.sourceObj = Ref<MeshRenderer>(source->AddComponent<MeshRenderer>());
    from.sourceObjInstanceID = -22;
    // This 99 must not arrive: the text below still shows targetObjInstanceID 11, along with the
    // target object that "from" does not have.
    from.targetObjInstanceID = 99;
    from.lightmapIndex = 3;
    from.lightmapScaleOffset = {0.5f, 0.25f, 1.0f, -0.125f};
    from.canCombine = false;
    d->UpdateValue(from);

    // The exact text matters: each line ends in \r\n, including the last, floats have six decimals
    // and the flag is written with a capital letter.
    EXPECT_EQ(d->ToString(),
              "targetObj:target (VornicEngine.MeshRenderer)\r\n"
              "targetObjInstanceID:11\r\n"
              "lightmapIndex:3\r\n"
              "lightmapScaleOffset:(0.500000, 0.250000, 1.000000, -0.125000)\r\n"
              "sourceObj:source (VornicEngine.MeshRenderer)\r\n"
              "sourceObjInstanceID:-22\r\n"
              "canCombine:False\r\n");
    // A default record shows the starting values: missing objects print nothing after the colon,
    // the numbers are 0 and canCombine is True.
    EXPECT_EQ(UV2Data().ToString(),
              "targetObj:\r\ntargetObjInstanceID:0\r\nlightmapIndex:0\r\n"
              "lightmapScaleOffset:(0.000000, 0.000000, 0.000000, 0.000000)\r\nsourceObj:\r\n"
              "sourceObjInstanceID:0\r\ncanCombine:True\r\n");
    VornicEngine::Player::Instance().Reset();
}

TEST_F(UV2Share, CopiesKeepRecordsOfTheirOwnTargets) {
    auto outside = Node("outside");
    Ref<MeshRenderer> outsideRenderer(outside->AddComponent<MeshRenderer>());
    // "props" normally stands apart from "level". It has to go below it here, or copying the
    // manager's object would not copy the target.
    m_props->transform()->SetParent(m_root->transform(), false);
    // The returned record is the one in the manager's list, so setting its source here changes
    // what gets copied.
    UV2Data& inside = Target("rock", 2, Mat("stone"));
    inside.sourceObj = outsideRenderer;
    m_manager->index0Renderer = outsideRenderer;

    Ref<GameObject> copy = VornicEngine::Object::Instantiate(m_root.Get());
    auto* copied = copy->GetComponent<UV2ShareManager>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->data.size(), 1u);
    // The list holds references, so copying it entry by entry would leave both managers sharing
    // records, and redirecting the copy's target would then change the original's as well.
    ASSERT_NE(copied->data[0], m_manager->data[0]) << "each copy has records of its own";
    EXPECT_EQ(copied->data[0]->targetObj.Get(),
              copy->transform()->Find("props/rock")->gameObject()->GetComponent<MeshRenderer>());
    // The source and the index-0 renderer lie outside the copied hierarchy, so the copy keeps the
    // same references, unlike the target, which now points at the copied "rock".
    EXPECT_EQ(copied->data[0]->sourceObj, outsideRenderer);
    EXPECT_EQ(copied->data[0]->lightmapIndex, 2);
    EXPECT_EQ(copied->index0Renderer, outsideRenderer);
    EXPECT_EQ(m_manager->data[0]->targetObj.Get(), R("rock"));
}

}  // namespace
}  // namespace RestTest
