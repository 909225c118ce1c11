// Copies of components: a copy is a new object (identity, owner, life, handlers reset) with the
// original's settings, for every engine component kind; what a kind marks NotCopied starts afresh.

#include <set>

#include "EngineFixture.h"
#include "support/PropertyText.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/NotCopied.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/StaticBatchingUtility.h"
#include "engine/physics/Terrain.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Cubemap.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/core/Transform.h"
#include "engine/animation/TweenPackage.h"

namespace EngineTests {
namespace {

// Adds the settings every renderer kind shares to the caller's text, so each derived kind calls
// this first and then adds its own. It reads through the Renderer base and works for any subclass.
// A setting added to Renderer is compared for all the renderer cases once it is read here.
void RendererProps(PropertyText& p, const Renderer& r) {
    p("enabled", r.enabled())("materials", r.sharedMaterials().size());
    // The count goes in before the entries, so a copy with a missing or extra slot differs in the
    // count as well as in the list. For the two slots of the MeshRenderer case the text has a
    // count of 2 and then two material entries.
    for (const auto& m : r.sharedMaterials()) p("material", m.Get());
    p("lightmapIndex", r.lightmapIndex())("lightmapScaleOffset", r.lightmapScaleOffset());
    p("realtimeIndex", r.realtimeLightmapIndex())("realtimeScaleOffset", r.realtimeLightmapScaleOffset());
    // Enums are cast to int throughout these functions, so what is compared is the enumerator's
    // number.
    p("motion", static_cast<int>(r.motionVectorGenerationMode()))("shadows", static_cast<int>(r.shadowCastingMode()));
    p("receive", r.receiveShadows())("probes", static_cast<int>(r.lightProbeUsage()));
    // The anchor is a Transform and is passed as a plain object pointer. It may be null, as for a
    // renderer that was never given one, so nothing here reads through it.
    p("volume", r.lightProbeProxyVolumeOverride())("anchor", static_cast<const System::Object*>(r.probeAnchor()));
    p("reflection", static_cast<int>(r.reflectionProbeUsage()))("layer", r.sortingLayerID())("order", r.sortingOrder());
}

// Writes a vector as text with std::to_string, which prints six decimals: {1, 2, 3} becomes
// "1.000000,2.000000,3.000000". Components that differ only beyond the sixth decimal give the same
// text, so the values set in the cases should differ by more than that from a new component's.
std::string Xyz(const Vector3& v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
}

// A collider's settings, with those of its shape.
std::string Collider2DProps(const Component& c) {
    // The cast is unchecked, so this function may only be paired with cases whose component is a
    // Collider2D. The shape is then found by dynamic_cast; a bare Collider2D matches none and
    // shows its two flags alone.
    const auto& k = static_cast<const Collider2D&>(c);
    PropertyText p;
    p("enabled", k.enabled())("isTrigger", k.isTrigger());
    if (auto* b = dynamic_cast<const BoxCollider2D*>(&k)) {
        // Two-dimensional values borrow the three-dimensional helper with z set to 0, so an offset
        // of {1, 2} reads "1.000000,2.000000,0.000000".
        p("offset", Xyz({b->offset().x, b->offset().y, 0}))("size", Xyz({b->size().x, b->size().y, 0}));
    }
    return p.str();
}

// Serves all the 3D collider cases. The tests for the shapes are separate ifs, so a kind adds the
// part of each shape it is or derives from. Collider and PlaneCollider match none of them and are
// told apart from a new instance by the enabled and isTrigger flags, which is why their cases
// change at least one of the two.
std::string ColliderProps(const Component& c) {
    const auto& k = static_cast<const Collider&>(c);
    PropertyText p;
    p("enabled", k.enabled())("isTrigger", k.isTrigger());
    if (auto* b = dynamic_cast<const BoxCollider*>(&k)) p("center", Xyz(b->center()))("size", Xyz(b->size()));
    if (auto* s = dynamic_cast<const SphereCollider*>(&k)) p("center", Xyz(s->center()))("radius", s->radius());
    if (auto* cap = dynamic_cast<const CapsuleCollider*>(&k))
        p("center", Xyz(cap->center()))("radius", cap->radius())("height", cap->height())("direction",
                                                                                          cap->direction());
    // The terrain data and the mesh below are passed as the getters return them. The collider
    // cases share one asset between original and copy rather than expecting a duplicate.
    if (auto* t = dynamic_cast<const TerrainCollider*>(&k)) p("terrainData", t->terrainData());
    if (auto* m = dynamic_cast<const MeshCollider*>(&k)) p("mesh", m->sharedMesh());
    return p.str();
}

// One row of the copy table. The three functions must agree on the component kind: make and fresh
// return it as a Component, and props casts it back without a check. The test calls props on the
// configured original, the fresh instance, the direct clone and, except for the joint, the
// component on the instantiated object.
struct CopyCase {
    // Appears in the failure trace and in the name of the holder object, so a failure in the loop
    // can be traced to its row.
    const char* kind;
    // A configured instance (its settings differ from a new one's) on the object given.
    std::function<Component*(GameObject&)> make;
    // A new, unconfigured instance, to show that the configuration is visible in the properties.
    std::function<Ref<Component>()> fresh;
    // Turns the settings into one string that can be compared. A setting that is not read here is
    // not checked by the test, even if make changes it. It also has to work on a component without
    // a game object, since the fresh instance and the direct clone have none.
    std::function<std::string(const Component&)> props;
};

// Returns a factory rather than an instance, so nothing is built until the test calls it. The
// component is made without AddComponent and therefore belongs to no object.
template <typename T>
std::function<Ref<Component>()> Fresh() {
    return [] { return Ref<Component>(MakeRef<T>()); };
}

class ComponentCopyTest : public EngineFixture {};

// Runs each row of the table through both ways of copying: CloneComponent, which gives a component
// on its own, and Object::Instantiate, which copies the whole holder. Equality of the property
// text stands for equality of the settings. At the end the type registry is compared with the
// kinds the rows covered, so the table has to grow with the engine.
TEST_F(ComponentCopyTest, EveryEngineKindCopiesItsSettingsIntoANewObject) {
    // The assets are made once, before the table, because the makers capture them by reference and
    // run later in the loop. They must therefore be declared ahead of the table and live as long
    // as it does.
    auto clip = MakeRef<AudioClip>("hit", 44100, 2, 44100);
    auto group = MakeRef<AudioMixerGroup>("sfx", nullptr);
    auto material = MakeRef<Material>("stone", "Standard", std::vector<std::string>{"_MainTex"});
    // Empty until the SpriteRenderer maker fills it. The renderer is handed only a raw pointer, so
    // this outer reference keeps the sprite alive while the original and its copies are compared.
    Ref<Sprite> sprite;
    auto mesh = MakeRef<Mesh>("rock");
    auto terrainData = MakeRef<TerrainData>();
    auto cubemap = MakeRef<Cubemap>("sky", 64);
    auto flare = MakeRef<Flare>("glare");
    // An object of its own, in no holder's tree. Instantiating the holder of the skinned renderer
    // does not copy it, so the bone references must come out unchanged.
    Ref<GameObject> boneHolder = Make("bone outside");
    auto animatorController = MakeRef<RuntimeAnimatorController>();
    animatorController->AddLayer("Base");

    // To add a kind, add a row whose make sets values unlike a new component's and whose props
    // reads those same values. A setting needs both halves: if it is only set it is not compared,
    // and if it is only read both sides merely show the starting value. Makers that need a shared
    // asset capture by reference; the others capture nothing.
    const CopyCase cases[] = {
        {"Camera",
         [](GameObject& go) {
             auto* c = go.AddComponent<Camera>();
             c->Setorthographic(true);
             c->SetorthographicSize(3.5f);
             c->SetfieldOfView(45.0f);
             c->SetnearClipPlane(0.5f);
             c->SetfarClipPlane(200.0f);
             c->Setrect({0.1f, 0.2f, 0.5f, 0.6f});
             // A mask with one bit set, 1 << 5 = 32.
             c->SetcullingMask(1 << 5);
             c->Setdepth(2.0f);
             c->SettargetDisplay(1);
             c->SeteventMask(0);
             c->SettransparencySortMode(TransparencySortMode::Orthographic);
             c->Setaspect(2.0f);
             c->Sethdr(true);
             c->SetlayerCullDistances({1.0f, 2.0f});
             c->SetlayerCullSpherical(true);
             c->SetstereoConvergence(4.0f);
             c->SetstereoSeparation(0.5f);
             return c;
         },
         Fresh<Camera>(),
         [](const Component& c) {
             const auto& m = static_cast<const Camera&>(c);
             PropertyText p;
             p("ortho", m.orthographic())("size", m.orthographicSize())("fov", m.fieldOfView());
             p("near", m.nearClipPlane())("far", m.farClipPlane())("x", m.rect().x)("w", m.rect().width);
             p("display", m.targetDisplay())("events", m.eventMask())("sort",
                                                                      static_cast<int>(m.transparencySortMode()));
             p("aspect", m.aspect())("hdr", m.hdr())("culls", m.layerCullDistances().size())("spherical",
                                                                                             m.layerCullSpherical());
             p("convergence", m.stereoConvergence())("separation", m.stereoSeparation());
             return p("mask", m.cullingMask())("depth", m.depth())("enabled", m.enabled()).str();
         }},
        {"TweenPackageScale",
         [](GameObject& go) {
             auto* t = go.AddComponent<TweenPackageScale>();
             // Begin is the only configuration; the properties then read the public fields from,
             // to and time, so the start, the end and the 0.5 must all reach the copy.
             t->Begin({1, 1, 1}, {2, 3, 4}, 0.5f);
             return t;
         },
         Fresh<TweenPackageScale>(),
         [](const Component& c) {
             const auto& t = static_cast<const TweenPackageScale&>(c);
             return PropertyText()("from", Xyz(t.from))("to", Xyz(t.to))("time", t.time)("enabled", t.enabled()).str();
         }},
        {"AudioListener",
         [](GameObject& go) {
             auto* l = go.AddComponent<AudioListener>();
             // The enabled flag is the one property this row reads, so it has to be switched away
             // from a new listener's value. Otherwise the check that the case configures something
             // visible would stop the test.
             l->Setenabled(false);
             return l;
         },
         Fresh<AudioListener>(),
         [](const Component& c) {
             return PropertyText()("enabled", static_cast<const AudioListener&>(c).enabled()).str();
         }},
        {"AudioSource",
         [&](GameObject& go) {
             auto* a = go.AddComponent<AudioSource>();
             a->Setclip(clip);
             a->SetoutputAudioMixerGroup(group);
             a->Setvolume(0.25f);
             a->Setloop(true);
             a->SetminDistance(2.0f);
             a->SetmaxDistance(40.0f);
             a->SetspatialBlend(0.75f);
             a->Setpriority(7);
             a->SetbypassEffects(true);
             a->SetdopplerLevel(2.0f);
             a->SetignoreListenerPause(true);
             a->SetignoreListenerVolume(true);
             a->SetplayOnAwake(false);
             a->SetrolloffMode(AudioRolloffMode::Linear);
             a->Setspread(90.0f);
             a->SetvelocityUpdateMode(AudioVelocityUpdateMode::Dynamic);
             a->Setenabled(false);
             return a;
         },
         Fresh<AudioSource>(),
         [](const Component& c) {
             const auto& a = static_cast<const AudioSource&>(c);
             PropertyText p;
             p("clip", a.clip())("output", a.outputAudioMixerGroup())("volume", a.volume())("loop", a.loop());
             p("min", a.minDistance())("max", a.maxDistance())("blend", a.spatialBlend())("priority", a.priority());
             p("bypass", a.bypassEffects())("doppler", a.dopplerLevel())("pause", a.ignoreListenerPause());
             p("listenerVolume", a.ignoreListenerVolume())("awake", a.playOnAwake())("spread", a.spread());
             p("rolloff", static_cast<int>(a.rolloffMode()))("velocity", static_cast<int>(a.velocityUpdateMode()));
             return p("enabled", a.enabled()).str();
         }},
        {"ParticleSystem",
         [](GameObject& go) {
             auto* s = go.AddComponent<ParticleSystem>();
             s->SetstartSize(2.0f);
             s->SetstartSpeed(3.0f);
             s->SetstartRotation(45.0f);
             s->SetgravityModifier(0.5f);
             s->SetstartLifetimeMultiplier(1.5f);
             return s;
         },
         Fresh<ParticleSystem>(),
         [](const Component& c) {
             const auto& s = static_cast<const ParticleSystem&>(c);
             PropertyText p;
             p("size", s.startSize())("speed", s.startSpeed())("rotation", s.startRotation());
             return p("gravity", s.gravityModifier())("lifetime", s.startLifetimeMultiplier()).str();
         }},
        {"Renderer",
         [&](GameObject& go) {
             auto* r = go.AddComponent<Renderer>();
             r->SetsharedMaterial(material);
             r->Setenabled(false);
             r->SetlightmapIndex(3);
             r->SetlightmapScaleOffset({0.5f, 0.5f, 0.25f, 0.0f});
             return r;
         },
         Fresh<Renderer>(),
         [](const Component& c) {
             PropertyText p;
             RendererProps(p, static_cast<const Renderer&>(c));
             return p.str();
         }},
        {"MeshRenderer",
         [&](GameObject& go) {
             auto* r = go.AddComponent<MeshRenderer>();
             // The same material fills two slots, so the copy must keep the number of slots and
             // not just the set of materials.
             r->SetsharedMaterials({material, material});
             r->SetlightmapIndex(1);
             r->SetrealtimeLightmapIndex(2);
             r->SetrealtimeLightmapScaleOffset({2, 2, 0.5f, 0.5f});
             r->SetmotionVectorGenerationMode(MotionVectorGenerationMode::ForceNoMotion);
             r->SetshadowCastingMode(ShadowCastingMode::TwoSided);
             r->SetreceiveShadows(false);
             r->SetlightProbeUsage(LightProbeUsage::UseProxyVolume);
             // The probe volume override and the anchor on the next line refer to the holder
             // itself. The direct clone sits on no object, yet its text for both must still equal
             // the original's, so these are settings to carry over and not links to the owner that
             // get cleared.
             r->SetlightProbeProxyVolumeOverride(Ref<GameObject>(&go));
             r->SetprobeAnchor(Ref<Transform>(go.transform()));
             r->SetreflectionProbeUsage(ReflectionProbeUsage::Simple);
             r->SetsortingLayerID(3);
             r->SetsortingOrder(-4);
             r->SetadditionalVertexStreams(mesh);
             return r;
         },
         Fresh<MeshRenderer>(),
         [](const Component& c) {
             PropertyText p;
             RendererProps(p, static_cast<const Renderer&>(c));
             return p("streams", static_cast<const MeshRenderer&>(c).additionalVertexStreams()).str();
         }},
        {"ParticleSystemRenderer",
         [&](GameObject& go) {
             auto* r = go.AddComponent<ParticleSystemRenderer>();
             r->SetsharedMaterial(material);
             r->SetrenderMode(ParticleSystemRenderMode::Mesh);
             r->SetlengthScale(3.0f);
             r->SetvelocityScale(0.25f);
             r->SetcameraVelocityScale(0.5f);
             r->SetnormalDirection(0.75f);
             r->Setalignment(ParticleSystemRenderSpace::Velocity);
             r->Setpivot({1, 2, 3});
             r->SetsortMode(ParticleSystemSortMode::YoungestInFront);
             r->SetsortingFudge(2.5f);
             r->SetminParticleSize(0.125f);
             r->SetmaxParticleSize(0.75f);
             r->SetMeshes({mesh, nullptr});
             r->SettrailMaterial(material);
             r->EnableVertexStreams(4096);
             return r;
         },
         Fresh<ParticleSystemRenderer>(),
         [](const Component& c) {
             const auto& r = static_cast<const ParticleSystemRenderer&>(c);
             PropertyText p;
             RendererProps(p, r);
             p("mode", static_cast<int>(r.renderMode()))("length", r.lengthScale())("velocity", r.velocityScale());
             p("camera", r.cameraVelocityScale())("normal", r.normalDirection())("align",
                                                                                 static_cast<int>(r.alignment()));
             p("pivot", Xyz(r.pivot()))("sort", static_cast<int>(r.sortMode()))("fudge", r.sortingFudge());
             p("min", r.minParticleSize())("max", r.maxParticleSize())("mesh", r.mesh())("meshes", r.meshCount());
             // The argument -1 has every bit set, so as a mask it asks for all streams and leaves
             // none of the enabled ones out of the comparison.
             return p("trail", r.trailMaterial())("streams", r.GetEnabledVertexStreams(-1)).str();
         }},
        {"TrailRenderer",
         [&](GameObject& go) {
             auto* r = go.AddComponent<TrailRenderer>();
             r->SetsharedMaterial(material);
             r->SetstartWidth(0.5f);
             r->SetendWidth(0.125f);
             return r;
         },
         Fresh<TrailRenderer>(),
         [](const Component& c) {
             const auto& r = static_cast<const TrailRenderer&>(c);
             PropertyText p;
             RendererProps(p, r);
             return p("start", r.startWidth())("end", r.endWidth()).str();
         }},
        {"LineRenderer",
         [](GameObject& go) {
             auto* r = go.AddComponent<LineRenderer>();
             r->SetWidth(0.5f, 0.25f);
             r->SetColors(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
             r->SetPositions(std::vector<Vector3>{{0, 0, 0}, {1, 2, 3}});
             r->SetuseWorldSpace(false);
             r->SetnumCapVertices(2);
             r->SettextureMode(LineTextureMode::Tile);
             // The reference made here is a temporary that ends with this statement, so the
             // renderer must hold the curve itself for widthCurve() to be readable afterwards. The
             // property text uses only the pointer, and the copy has to return the same text for
             // it.
             r->SetwidthCurve(MakeRef<AnimationCurve>().Get());
             return r;
         },
         Fresh<LineRenderer>(),
         [](const Component& c) {
             const auto& r = static_cast<const LineRenderer&>(c);
             PropertyText p;
             RendererProps(p, r);
             // The start and end values are added before they go in, so widths of 0.5 and 0.25
             // appear as the single number 0.75.
             p("widths", r.startWidth() + r.endWidth())("colors", Vector4(r.startColor() + r.endColor()));
             // The index is guarded because this also runs on a fresh renderer, which may hold
             // fewer than two points; it then shows 0. The configured one has two points, and the
             // z of the second, 3, is what appears.
             p("points", r.positionCount())("last", r.positionCount() > 1 ? r.GetPosition(1).z : 0.0f)(
                 "world", r.useWorldSpace());
             p("caps", r.numCapVertices())("mode", static_cast<int>(r.textureMode()));
             return p("curve", static_cast<const System::Object*>(r.widthCurve())).str();
         }},
        {"SpriteRenderer",
         [&](GameObject& go) {
             auto* r = go.AddComponent<SpriteRenderer>();
             r->SetsharedMaterial(material);
             sprite = Sprite::Create(nullptr, Rect(0, 0, 8, 8));
             r->Setsprite(sprite.Get());
             r->Setcolor(Color(0.25f, 0.5f, 0.75f, 1));
             // Only flipY is set while the properties read both flips, so a copy that exchanged
             // the two flags would give a different text.
             r->SetflipY(true);
             return r;
         },
         Fresh<SpriteRenderer>(),
         [](const Component& c) {
             const auto& r = static_cast<const SpriteRenderer&>(c);
             PropertyText p;
             RendererProps(p, r);
             return p("sprite", r.sprite())("color", Vector4(r.color()))("flipX", r.flipX())("flipY", r.flipY()).str();
         }},
        {"MeshFilter",
         [&](GameObject& go) {
             auto* f = go.AddComponent<MeshFilter>();
             f->SetsharedMesh(mesh);
             return f;
         },
         Fresh<MeshFilter>(),
         [](const Component& c) {
             return PropertyText()("mesh", static_cast<const MeshFilter&>(c).sharedMesh()).str();
         }},
        {"Rigidbody",
         [](GameObject& go) {
             auto* b = go.AddComponent<Rigidbody>();
             b->SetisKinematic(true);
             b->SetdetectCollisions(false);
             b->Setvelocity({1, 2, 3});
             b->SetangularVelocity({0, 1, 0});
             b->Setdrag(0.5f);
             b->SetangularDrag(0.25f);
             b->Setmass(3.0f);
             b->SetuseGravity(false);
             b->SetmaxDepenetrationVelocity(9.0f);
             b->Setconstraints(112);
             b->SetcollisionDetectionMode(CollisionDetectionMode::Continuous);
             b->SetcenterOfMass({0, 1, 0});
             b->SetinertiaTensor({2, 2, 2});
             b->SetuseConeFriction(true);
             b->Setinterpolation(RigidbodyInterpolation::Interpolate);
             b->SetsolverIterations(8);
             b->SetsolverVelocityIterations(3);
             b->SetsleepThreshold(0.5f);
             b->SetmaxAngularVelocity(11.0f);
             return b;
         },
         Fresh<Rigidbody>(),
         [](const Component& c) {
             const auto& b = static_cast<const Rigidbody&>(c);
             PropertyText p;
             p("kinematic", b.isKinematic())("detect", b.detectCollisions())("velocity", Xyz(b.velocity()));
             p("spin", Xyz(b.angularVelocity()))("drag", b.drag())("angularDrag", b.angularDrag())("mass", b.mass());
             p("gravity", b.useGravity())("depenetration", b.maxDepenetrationVelocity())("constraints",
                                                                                         b.constraints());
             p("detection", static_cast<int>(b.collisionDetectionMode()))("centre", Xyz(b.centerOfMass()));
             p("inertia", Xyz(b.inertiaTensor()))("cone", b.useConeFriction())("interp",
                                                                               static_cast<int>(b.interpolation()));
             p("solver", b.solverIterations())("velocitySolver", b.solverVelocityIterations());
             return p("sleep", b.sleepThreshold())("maxSpin", b.maxAngularVelocity()).str();
         }},
        {"Rigidbody2D",
         [](GameObject& go) {
             auto* b = go.AddComponent<Rigidbody2D>();
             b->SetisKinematic(true);
             return b;
         },
         Fresh<Rigidbody2D>(),
         [](const Component& c) {
             return PropertyText()("kinematic", static_cast<const Rigidbody2D&>(c).isKinematic()).str();
         }},
        {"Collider2D",
         [](GameObject& go) {
             auto* k = go.AddComponent<Collider2D>();
             k->Setenabled(false);
             k->SetisTrigger(true);
             return k;
         },
         Fresh<Collider2D>(), Collider2DProps},
        {"BoxCollider2D",
         [](GameObject& go) {
             auto* k = go.AddComponent<BoxCollider2D>();
             k->Setenabled(false);
             k->Setoffset({1, 2});
             k->Setsize({3, 4});
             return k;
         },
         Fresh<BoxCollider2D>(), Collider2DProps},
        {"CharacterJoint",
         [](GameObject& go) {
             auto* j = go.AddComponent<CharacterJoint>();
             // The connected body is put on the same object as the joint, so the reference lies
             // inside the tree that gets instantiated. A direct clone must still name this body,
             // while the instantiated joint must name the body on the new object. That is why the
             // loop treats joints separately.
             j->SetconnectedBody(go.AddComponent<Rigidbody>());
             return j;
         },
         Fresh<CharacterJoint>(),
         [](const Component& c) {
             return PropertyText()("body", static_cast<const CharacterJoint&>(c).connectedBody()).str();
         }},
        {"Collider",
         [](GameObject& go) {
             auto* k = go.AddComponent<Collider>();
             k->Setenabled(false);
             k->SetisTrigger(true);
             return k;
         },
         Fresh<Collider>(), ColliderProps},
        {"MeshCollider",
         [](GameObject& go) {
             auto* k = go.AddComponent<MeshCollider>();
             k->SetisTrigger(true);
             k->SetsharedMesh(MakeRef<Mesh>("card"));
             return k;
         },
         Fresh<MeshCollider>(), ColliderProps},
        {"Light",
         [](GameObject& go) {
             auto* l = go.AddComponent<Light>();
             l->Settype(LightType::Directional);
             l->Setcolor({1, 0.5f, 0.25f, 1});
             l->Setintensity(3);
             l->Setrange(25);
             l->Setenabled(false);
             l->SetbounceIntensity(2);
             l->Setshadows(LightShadows::Soft);
             l->SetshadowStrength(0.5f);
             l->SetshadowResolution(LightShadowResolution::High);
             l->SetshadowCustomResolution(512);
             l->SetshadowBias(0.1f);
             l->SetshadowNormalBias(0.2f);
             l->SetshadowNearPlane(0.3f);
             l->SetshadowSoftness(2);
             l->SetshadowSoftnessFade(0.5f);
             l->SetspotAngle(45);
             l->SetcookieSize(5);
             l->SetrenderMode(LightRenderMode::ForcePixel);
             l->SetbakedIndex(7);
             l->SetcullingMask(1 << 4);
             return l;
         },
         Fresh<Light>(),
         [](const Component& c) {
             const auto& l = static_cast<const Light&>(c);
             PropertyText p;
             p("bounce", l.bounceIntensity())("shadows", static_cast<int>(l.shadows()))("strength", l.shadowStrength());
             p("resolution", static_cast<int>(l.shadowResolution()))("custom", l.shadowCustomResolution());
             p("bias", l.shadowBias())("normalBias", l.shadowNormalBias())("near", l.shadowNearPlane());
             p("softness", l.shadowSoftness())("fade", l.shadowSoftnessFade())("spot", l.spotAngle());
             p("cookieSize", l.cookieSize())("mode", static_cast<int>(l.renderMode()))("baked", l.bakedIndex());
             p("mask", l.cullingMask());
             return p("type", static_cast<int>(l.type()))("color", Vector4(l.color()))("intensity", l.intensity())(
                        "range", l.range())("enabled", l.enabled())
                 .str();
         }},
        {"BoxCollider",
         [](GameObject& go) {
             auto* k = go.AddComponent<BoxCollider>();
             k->Setenabled(false);
             k->Setcenter({1, 2, 3});
             k->Setsize({4, 5, 6});
             return k;
         },
         Fresh<BoxCollider>(), ColliderProps},
        {"CapsuleCollider",
         [](GameObject& go) {
             auto* k = go.AddComponent<CapsuleCollider>();
             k->Setenabled(false);
             k->Setcenter({0, 1, 0});
             k->Setradius(0.25f);
             k->Setheight(3);
             k->Setdirection(2);
             return k;
         },
         Fresh<CapsuleCollider>(), ColliderProps},
        {"SphereCollider",
         [](GameObject& go) {
             auto* k = go.AddComponent<SphereCollider>();
             k->SetisTrigger(true);
             k->Setcenter({0, 0, 1});
             k->Setradius(2);
             return k;
         },
         Fresh<SphereCollider>(), ColliderProps},
        {"PlaneCollider",
         [](GameObject& go) {
             auto* k = go.AddComponent<PlaneCollider>();
             k->Setenabled(false);
             return k;
         },
         Fresh<PlaneCollider>(), ColliderProps},
        {"TerrainCollider",
         [&](GameObject& go) {
             auto* k = go.AddComponent<TerrainCollider>();
             k->SetterrainData(terrainData);
             return k;
         },
         Fresh<TerrainCollider>(), ColliderProps},
        {"Animator",
         [&](GameObject& go) {
             auto* a = go.AddComponent<Animator>();
             a->SetruntimeAnimatorController(animatorController);
             a->Setenabled(false);
             a->Setspeed(0.5f);
             a->SetcullingMode(AnimatorCullingMode::CullCompletely);
             // One goal's position stands for the inverse kinematics state. The properties read
             // back the z of the same goal, 3.
             a->SetIKPosition(AvatarIKGoal::LeftHand, {1.0f, 2.0f, 3.0f});
             return a;
         },
         Fresh<Animator>(),
         [](const Component& c) {
             const auto& a = static_cast<const Animator&>(c);
             return PropertyText()("enabled", a.enabled())("controller", a.runtimeAnimatorController())(
                        "layers", a.layerCount())("speed", a.speed())("culling", static_cast<int>(a.cullingMode()))(
                        "ik", a.GetIKPosition(AvatarIKGoal::LeftHand).z)
                 .str();
         }},
        {"Terrain",
         [&](GameObject& go) {
             auto* t = go.AddComponent<Terrain>();
             t->SetlightmapIndex(4);
             t->SetlightmapScaleOffset({2.0f, 2.0f, 0.5f, 0.5f});
             t->SetheightmapPixelError(1.5f);
             t->Setenabled(false);
             t->SettreeDistance(120.0f);
             t->SetcastShadows(false);
             t->SetterrainData(terrainData);
             return t;
         },
         Fresh<Terrain>(),
         [](const Component& c) {
             const auto& t = static_cast<const Terrain&>(c);
             PropertyText p;
             return p("index", t.lightmapIndex())("scaleOffset", t.lightmapScaleOffset())("enabled", t.enabled())(
                        "pixelError", t.heightmapPixelError())("trees", t.treeDistance())("shadows", t.castShadows())(
                        "data", t.terrainData())
                 .str();
         }},
        {"LensFlare",
         [&](GameObject& go) {
             auto* f = go.AddComponent<LensFlare>();
             f->Setflare(flare);
             f->Setbrightness(2);
             f->SetfadeSpeed(0.5f);
             f->Setcolor(Color::red());
             return f;
         },
         Fresh<LensFlare>(),
         [](const Component& c) {
             const auto& f = static_cast<const LensFlare&>(c);
             return PropertyText()("flare", f.flare())("brightness", f.brightness())("fade", f.fadeSpeed())(
                        "color", Vector4(f.color()))
                 .str();
         }},
        {"FlareLayer",
         [](GameObject& go) {
             auto* f = go.AddComponent<FlareLayer>();
             f->Setenabled(false);
             return f;
         },
         Fresh<FlareLayer>(),
         [](const Component& c) {
             return PropertyText()("enabled", static_cast<const FlareLayer&>(c).enabled()).str();
         }},
        {"ReflectionProbe",
         [&](GameObject& go) {
             auto* r = go.AddComponent<ReflectionProbe>();
             r->SetbakedTexture(cubemap);
             r->SetcustomBakedTexture(cubemap);
             r->Sethdr(false);
             r->Setsize({1, 2, 3});
             r->Setcenter({0, 1, 0});
             r->SetnearClipPlane(0.5f);
             r->SetfarClipPlane(50.0f);
             r->SetshadowDistance(20.0f);
             r->Setresolution(256);
             r->SetcullingMask(1 << 3);
             r->SetclearFlags(ReflectionProbeClearFlags::SolidColor);
             r->SetbackgroundColor(Color::red());
             r->Setintensity(2.0f);
             r->SetblendDistance(0.5f);
             r->SetboxProjection(true);
             r->Setmode(ReflectionProbeMode::Custom);
             r->Setimportance(3);
             r->SetrefreshMode(ReflectionProbeRefreshMode::ViaScripting);
             r->SettimeSlicingMode(ReflectionProbeTimeSlicingMode::NoTimeSlicing);
             return r;
         },
         Fresh<ReflectionProbe>(),
         [](const Component& c) {
             const auto& r = static_cast<const ReflectionProbe&>(c);
             PropertyText p;
             p("baked", r.bakedTexture())("custom", r.customBakedTexture())("hdr", r.hdr())("size", r.size().z);
             p("center", r.center().y)("near", r.nearClipPlane())("far", r.farClipPlane())("shadow",
                                                                                           r.shadowDistance());
             p("resolution", r.resolution())("mask", r.cullingMask())("clear", static_cast<int>(r.clearFlags()));
             p("background", r.backgroundColor().g)("intensity", r.intensity())("blend", r.blendDistance());
             p("box", r.boxProjection())("mode", static_cast<int>(r.mode()))("importance", r.importance());
             p("refresh", static_cast<int>(r.refreshMode()))("slicing", static_cast<int>(r.timeSlicingMode()));
             return p("enabled", r.enabled()).str();
         }},
        // Bones outside the copied tree stay the original's (the bones below it are followed in
        // SkinnedBonesFollowTheCopiedTree).
        {"SkinnedMeshRenderer",
         [&](GameObject& go) {
             auto* r = go.AddComponent<SkinnedMeshRenderer>();
             r->SetlightmapIndex(2);
             // The second bone is null. The properties write the number of bones and then each
             // one, so a copy that dropped the empty slot would show 1 instead of 2 and shift the
             // bone indices.
             r->Setbones({boneHolder->transform(), nullptr});
             r->SetrootBone(boneHolder->transform());
             r->Setquality(SkinQuality::Bone2);
             r->SetupdateWhenOffscreen(true);
             r->SetskinnedMotionVectors(false);
             r->SetlocalBounds(Bounds(Vector3(1, 2, 3), Vector3(2, 2, 2)));
             // The weight is set at index 1 without a mesh on the renderer, and the properties
             // read the same index back, so the weight must be copied independently of any mesh.
             r->SetBlendShapeWeight(1, 0.5f);
             return r;
         },
         Fresh<SkinnedMeshRenderer>(),
         [](const Component& c) {
             const auto& r = static_cast<const SkinnedMeshRenderer&>(c);
             PropertyText p;
             RendererProps(p, r);
             p("bones", r.bones().size());
             for (Transform* bone : r.bones()) p("bone", static_cast<const System::Object*>(bone));
             p("root", static_cast<const System::Object*>(r.rootBone()))("quality", static_cast<int>(r.quality()));
             p("offscreen", r.updateWhenOffscreen())("motion", r.skinnedMotionVectors());
             p("bounds", r.localBounds().center.y)("weight", r.GetBlendShapeWeight(1));
             return p.str();
         }},
        {"Animation",
         [](GameObject& go) {
             auto* a = go.AddComponent<Animation>();
             // The two states carry different changes: "walk" has the wrap mode and "run" the
             // speed. Each state is looked up by name in the properties, so settings exchanged
             // between the states would show.
             a->AddState("walk", 2.0f)->SetwrapMode(WrapMode::Loop);
             AnimationState* run = a->AddState("run", 1.0f);
             run->Setspeed(2.0f);
             a->Setenabled(false);
             return a;
         },
         Fresh<Animation>(),
         [](const Component& c) {
             const auto& a = static_cast<const Animation&>(c);
             PropertyText p;
             p("states", a.GetStateCount())("enabled", a.enabled());
             for (const char* name : {"walk", "run"}) {
                 const AnimationState* s = a.GetState(name);
                 // A fresh Animation has neither state, so the lookup gives null and must be
                 // skipped before the state is read. Its text still differs from the configured
                 // one through the number of states.
                 if (s == nullptr) continue;
                 p("name", s->name())("length", s->length())("speed", s->speed());
                 p("wrap", static_cast<int>(s->wrapMode()))("playing", s->enabled())("time", s->time());
             }
             return p.str();
         }},
    };

    // Holds the address of each kind's type object as proof that a row exists for it. This relies
    // on GetType() and AllTypes() giving the same object for the same kind.
    std::set<const System::Type*> covered;
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new holder for every row, so GetComponent on the instantiated object cannot find a
        // component left by an earlier row.
        Ref<GameObject> go = Make(std::string("holder of ") + c.kind);
        Component* original = c.make(*go);
        ASSERT_NE(original, nullptr);
        // Recorded from the instance and not from the row's label, so the coverage check at the
        // end follows what make really created.
        covered.insert(&original->GetType());
        // Guards the comparisons below: if the configured component read the same as a new one, a
        // copy that took no settings at all would pass them. It is an ASSERT, so a row like that
        // ends the whole test.
        ASSERT_NE(c.props(*original), c.props(*c.fresh())) << "the case configures nothing visible";

        // The clone belongs to no object and is kept alive by this reference alone.
        Ref<Component> copy = original->CloneComponent();
        ASSERT_TRUE(copy);
        // Types are compared by address, which also catches a clone made as a base class: its base
        // settings could match while its type does not.
        EXPECT_EQ(&copy->GetType(), &original->GetType());
        EXPECT_EQ(c.props(*copy), c.props(*original));
        EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
        EXPECT_EQ(copy->gameObject(), nullptr);
        EXPECT_EQ(copy->transform(), nullptr);
        // One reference, the local variable. A count copied from the original, which its object
        // also holds, or a hidden extra holder would give another number and a component that is
        // freed too early or not at all.
        EXPECT_EQ(copy->RefCount(), 1);
        EXPECT_TRUE(IsAlive(copy));

        // Through Object::Instantiate the copy sits on the copied object with the same settings.
        Ref<GameObject> tree = Object::Instantiate(go.Get());
        // Looked up by the original's runtime type, since the row knows its kind only through its
        // functions.
        Component* copied = tree->GetComponent(original->GetType());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->gameObject(), tree.Get());
        // A reference into the copied tree (the joint's body) points at the copy there.
        if (auto* joint = dynamic_cast<CharacterJoint*>(copied)) {
            // The expected body is the one on the new object. Comparing the property text as in
            // the other branch would ask for the opposite, the original's body.
            EXPECT_EQ(joint->connectedBody(), tree->GetComponent<Rigidbody>());
        } else {
            EXPECT_EQ(c.props(*copied), c.props(*original));
        }
    }

    // Every engine kind the type registry knows has a case (the bases and the transforms are no
    // kinds: every object has its own Transform or RectTransform, copied with the object).
    const std::set<std::string> notKinds = {"VornicEngine.Component", "VornicEngine.Behaviour",
                                            "VornicEngine.MonoBehaviour", "VornicEngine.Transform",
                                            "VornicEngine.RectTransform"};
    // Walks the registered types and keeps those that are components, have a name starting with
    // the engine's prefix and are not in the list above. rfind with position 0 can match only at
    // the very start, so a type such as "EngineTests.Counter", registered by this program's tests,
    // is passed over.
    for (const System::Type* type : System::Type::AllTypes()) {
        if (!type->IsSubclassOrSame(Component::StaticType()) || type->FullName().rfind("VornicEngine.", 0) != 0 ||
            notKinds.count(type->FullName()) != 0) {
            continue;
        }
        // A set counts 0 or 1, so this fails once for every engine kind without a row and names
        // it. Registering a new component kind therefore means adding a row above.
        EXPECT_EQ(covered.count(type), 1u) << type->FullName() << " has no copy case";
    }
}

// What describes what the original is doing now is not taken by a copy.
TEST_F(ComponentCopyTest, PlayStateBatchMembershipAndOwnMaterialStayWithTheOriginal) {
    auto clip = MakeRef<AudioClip>("hit", 44100, 2, 441000);
    Ref<GameObject> go = Make("busy");
    auto* source = go->AddComponent<AudioSource>();
    source->Setclip(clip);
    source->Play();
    auto* particles = go->AddComponent<ParticleSystem>();
    particles->Play(false);
    // Gives the original live particles, so the zero expected from the copy is a real difference.
    particles->Emit(12);
    auto* animation = go->AddComponent<Animation>();
    animation->AddState("walk", 2.0f);
    ASSERT_TRUE(animation->Play("walk"));

    Ref<GameObject> part = Make("part");
    // Parented under the object passed to Combine below, so that the renderer is within the tree
    // being batched.
    part->transform()->SetParent(go->transform(), false);
    auto mesh = MakeRef<Mesh>("quad");
    // A single triangle with three vertices, which gives the batching some geometry to work on.
    mesh->Setvertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->Settriangles({0, 1, 2});
    part->AddComponent<MeshFilter>()->SetsharedMesh(mesh);
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->SetsharedMaterial(MakeRef<Material>("m", "Standard", std::vector<std::string>{}));
    StaticBatchingUtility::Combine(go.Get());
    // The first call to material() gives the renderer a material of its own, and from then on its
    // shared material is that one. It has to happen before the clone is made, since the checks
    // below expect the clone to start out with this very material.
    Material* own = renderer->material();
    // Confirms that the original really is playing and batched; otherwise the checks that the
    // copies are not would pass without showing anything.
    ASSERT_TRUE(source->isPlaying());
    ASSERT_TRUE(renderer->isPartOfStaticBatch());

    // CloneComponent returns a temporary reference to the base type. The new reference is taken
    // from its raw pointer within the same statement, before the temporary lets go, so the copy is
    // never without an owner. The other copies below are made the same way.
    auto sourceCopy = Ref<AudioSource>(static_cast<AudioSource*>(source->CloneComponent().Get()));
    EXPECT_FALSE(sourceCopy->isPlaying());
    EXPECT_EQ(sourceCopy->clip(), clip.Get());
    auto particlesCopy = Ref<ParticleSystem>(static_cast<ParticleSystem*>(particles->CloneComponent().Get()));
    EXPECT_FALSE(particlesCopy->isPlaying());
    EXPECT_EQ(particlesCopy->particleCount(), 0);
    // The state must exist in the copy before anything is asked of it. Its address must differ
    // from the original's, because a shared state would let playing one animation move the other.
    auto animationCopy = Ref<Animation>(static_cast<Animation*>(animation->CloneComponent().Get()));
    ASSERT_NE(animationCopy->GetState("walk"), nullptr);
    EXPECT_NE(animationCopy->GetState("walk"), animation->GetState("walk")) << "a copy has states of its own";
    EXPECT_FALSE(animationCopy->IsPlaying("walk"));
    EXPECT_TRUE(animation->IsPlaying("walk"));

    auto rendererCopy = Ref<MeshRenderer>(static_cast<MeshRenderer*>(renderer->CloneComponent().Get()));
    EXPECT_FALSE(rendererCopy->isPartOfStaticBatch());
    EXPECT_EQ(rendererCopy->staticBatchRootTransform(), nullptr);
    EXPECT_EQ(rendererCopy->sharedMaterial(), own) << "the original's own material is shared by the copy";
    // Called only after the shared material has been checked, because this call replaces the
    // copy's material with its own.
    Material* copyOwn = rendererCopy->material();
    EXPECT_NE(copyOwn, own) << "and the copy makes its own on first use";
    EXPECT_NE(copyOwn->GetInstanceID(), own->GetInstanceID());
    // The copy getting its own material must leave the original with the one it had.
    EXPECT_EQ(renderer->material(), own);
}

// The bases: a copied behaviour has not woken, holds no routines or delayed calls, keeps the
// methods it registered (bound to itself) and drops closures that captured the original.
class Counter : public MonoBehaviour {
    // The name lies outside the engine's prefix, so the registry walk in the test above does not
    // demand a copy case for this class.
    SYSTEM_TYPE(Counter, MonoBehaviour, "EngineTests.Counter")
    COMPONENT_COPY(Counter)
public:
    // The method is named as a template argument and not through a closure holding this object.
    // The constructor runs no code for a copy of the registration to go wrong on: the test expects
    // "Bump" in a copy to act on the copy.
    Counter() { RegisterMessage<&Counter::Bump>("Bump"); }
    void Bump() { ++bumps; }
    int bumps = 0;
    // A plain field, so a copy starts with the original's number and its own waking adds to that.
    // The test uses this to tell a copied count from a new wake.
    int awakes = 0;
    int setting = 0;

protected:
    void Awake() override { ++awakes; }
};

TEST_F(ComponentCopyTest, ACopiedBehaviourIsANewBehaviourWithItsOwnMethods) {
    Ref<GameObject> go = Make("counter");
    auto* original = go->AddComponent<Counter>();
    original->setting = 5;
    int closureCalls = 0;
    // This closure holds the original's address, so calling it through a copy would act on the
    // original. The test expects the copy not to have it. If it ever ran it would add the setting,
    // 5, to the counter checked at the end.
    original->RegisterMessage("Closure", [&closureCalls, original] { closureCalls += original->setting; });
    // Leaves a delayed call waiting for the rest of the test: nothing here advances the time by
    // ten seconds. The copy must not inherit it, and the original's bumps stay at 0.
    original->Invoke("Bump", 10.0f);
    ASSERT_EQ(original->awakes, 1);
    ASSERT_TRUE(original->IsInvoking());

    // This reference owns the copy until it is added to an object; the raw pointer below is only a
    // typed view of the same instance.
    Ref<Component> clone = original->CloneComponent();
    auto* copy = static_cast<Counter*>(clone.Get());
    EXPECT_EQ(copy->setting, 5);
    EXPECT_EQ(copy->awakes, 1) << "a plain field is copied as it stands";
    EXPECT_FALSE(copy->IsInvoking());
    EXPECT_EQ(copy->messages().Find("Closure"), nullptr);
    // Must stop the test on null, since the handler found is called in the next statement.
    ASSERT_NE(copy->messages().Find("Bump"), nullptr);
    (*copy->messages().Find("Bump"))(nullptr);
    // The handler raised the copy's count from 0 to 1 and left the original at 0, which shows that
    // it is bound to the copy.
    EXPECT_EQ(copy->bumps, 1);
    EXPECT_EQ(original->bumps, 0);

    // Added to an object, the copy wakes as a new behaviour does.
    Ref<GameObject> other = Make("other");
    other->AddComponentRef(clone);
    // One wake carried over in the copied field plus the copy's own makes 2. A result of 1 would
    // mean it was taken as already awake.
    EXPECT_EQ(copy->awakes, 2);
    EXPECT_EQ(copy->gameObject(), other.Get());
    other->SendMessage("Bump");
    // The direct call gave 1 and the message sent through the new owner makes it 2.
    EXPECT_EQ(copy->bumps, 2);
    EXPECT_EQ(original->bumps, 0);
    EXPECT_EQ(closureCalls, 0);
}

// A class without a type of its own that derives from a copyable kind is left out rather than
// copied as its base (which would lose what it adds).
class UntypedCollider : public BoxCollider {};

TEST_F(ComponentCopyTest, AnUntypedSubclassOfAKindIsNotCopiedAsItsBase) {
    Ref<GameObject> go = Make("untyped");
    go->AddComponent<UntypedCollider>();
    // The clone of an untyped subclass is an empty reference, so callers of CloneComponent have to
    // test the result before using it.
    EXPECT_FALSE(go->GetComponent<UntypedCollider>()->CloneComponent());
    Ref<GameObject> copy = Object::Instantiate(go.Get());
    // Instantiate still delivers the object, without the component. Asking for BoxCollider finds
    // both the subclass and a plain base copy, so null rules out either.
    EXPECT_EQ(copy->GetComponent<BoxCollider>(), nullptr);
}

// A kind with a type of its own says how it copies, or AddComponent does not compile.
class Forgetful : public MonoBehaviour {
    // Declares a type of its own but no COMPONENT_COPY. The class exists for the compile-time
    // check below and is not instantiated here.
    SYSTEM_TYPE(Forgetful, MonoBehaviour, "EngineTests.Forgetful")
};
// These checks run while compiling, so a change to the rule breaks the build and not a test run.
static_assert(!CopiesItself<Forgetful>(), "a typed kind without COMPONENT_COPY is refused");
static_assert(CopiesItself<Counter>() && CopiesItself<BoxCollider>(), "COMPONENT_COPY says it");
// The trait accepts this class because it declares no type of its own. Leaving it out of copies
// happens at run time instead, when CloneComponent returns nothing.
static_assert(CopiesItself<UntypedCollider>(), "a class without a type of its own is no kind");

// NotCopied: the copy starts with the member's first value; the original keeps its own.
TEST(NotCopiedTest, ACopyStartsWithTheInitialValue) {
    // The struct declares no copy constructor, so the compiler's memberwise one is used and each
    // member decides for itself what a copy receives. The plain setting beside the wrappers shows
    // that ordinary members still copy.
    struct Holder {
        // A memberwise copy does not run this initializer again, so the wrapper itself has to know
        // the value -1 to give it to the copy. Here the value is passed at construction;
        // ResetOnCopy names it in the type instead.
        NotCopied<int32_t> slot{-1};
        NotCopied<std::vector<int>> list;
        NotCopied<Ref<Mesh>> mesh;
        int32_t setting = 0;
    };
    Holder h;
    h.slot = 3;
    h.list.push_back(1);
    h.mesh = MakeRef<Mesh>("m");
    h.setting = 9;
    Holder copy(h);
    EXPECT_EQ(copy.slot, -1);
    EXPECT_TRUE(copy.list.empty());
    EXPECT_FALSE(copy.mesh);
    EXPECT_EQ(copy.setting, 9);
    // Copying must only read the original, so its changed values are checked again after the copy
    // was made.
    EXPECT_EQ(h.slot, 3);
    EXPECT_EQ(h.list.size(), 1u);
    EXPECT_TRUE(h.mesh);
}

// ResetOnCopy: a new member and a copy start at the value its type names (T{} unless named),
// whatever the original holds; nothing is kept beside the value.
static_assert(sizeof(ResetOnCopy<int32_t, -1>) == sizeof(int32_t) && sizeof(ResetOnCopy<bool, true>) == 1 &&
                  sizeof(ResetOnCopy<Mesh*>) == sizeof(Mesh*),
              "a member reset on copy takes the room of its value alone");
// Follows one holder through three stages: new, changed in every member, and copied. Each member
// is changed to something other than its starting value before the copy, so a value that leaked
// through would show.
TEST(ResetOnCopyTest, ANewMemberAndACopyStartAtTheValueTheTypeNames) {
    struct Holder {
        // The starting value is part of the type, so no initializer is written. The members below
        // without a second argument start at false, 0, null and an empty list.
        ResetOnCopy<int32_t, -1> slot;
        ResetOnCopy<bool, true> fresh;
        ResetOnCopy<bool> seen;
        ResetOnCopy<float> weight;
        // A raw pointer that owns nothing; the local reference to the mesh keeps it alive while
        // the link is used.
        ResetOnCopy<Mesh*> link;
        ResetOnCopy<std::vector<int>> list;
        int32_t setting = 0;
    };
    auto mesh = MakeRef<Mesh>("m");
    Holder h;
    EXPECT_EQ(h.slot, -1);
    EXPECT_TRUE(h.fresh);
    EXPECT_FALSE(h.seen);
    EXPECT_EQ(h.weight, 0.0f);
    EXPECT_EQ(h.link, nullptr);
    // Written and stepped like the value.
    h.slot = 3;
    // The slot goes from 3 to 4 here, then to 6 by adding 2 and to 5 by subtracting 1, which is
    // the value checked below. The wrapper has to hand these operators on to the value it holds.
    ++h.slot;
    h.slot += 2;
    h.slot -= 1;
    h.fresh = false;
    h.seen = true;
    h.weight = 2.5f;
    h.link = mesh.Get();
    h.list.push_back(1);
    h.setting = 9;
    EXPECT_EQ(h.slot, 5);
    // The arrow works directly on the member, so code that uses a raw pointer field need not
    // change when the field is wrapped.
    EXPECT_EQ(h.link->name(), "m");
    // The compiler's memberwise copy again: the six wrapped members return to their starting
    // values, and only the plain setting arrives with its 9.
    Holder copy(h);
    EXPECT_EQ(copy.slot, -1);
    EXPECT_TRUE(copy.fresh);
    EXPECT_FALSE(copy.seen);
    EXPECT_EQ(copy.weight, 0.0f);
    EXPECT_EQ(copy.link, nullptr);
    EXPECT_TRUE(copy.list.empty());
    EXPECT_EQ(copy.setting, 9);
    // The original keeps its own.
    EXPECT_EQ(h.slot, 5);
    EXPECT_FALSE(h.fresh);
    EXPECT_TRUE(h.seen);
    EXPECT_EQ(h.weight, 2.5f);
    EXPECT_EQ(h.link, mesh.Get());
    EXPECT_EQ(h.list.size(), 1u);
}

}  // namespace
}  // namespace EngineTests
