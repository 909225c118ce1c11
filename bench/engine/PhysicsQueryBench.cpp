// The physics queries over a scene of 10,000 colliders (turned boxes and spheres scattered through a
// cube 400 units on a side) beside the collision library's own collision world holding the same
// shapes at the same places: 256 rays of 100 units (the closest hit of each) and 256 sphere overlaps
// of radius 5 (every collider each one touches), the same rays and spheres on both sides.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/Transform.h"
#include "support/RatioReporter.h"

namespace {

using namespace VornicEngine;

constexpr int kColliders = 10000;
constexpr int kQueries = 256;
constexpr float kSide = 400.0f;
constexpr float kRayLength = 100.0f;
constexpr float kOverlapRadius = 5.0f;

struct Piece {
    bool box = false;
    Vector3 position;
    Quaternion rotation;
    Vector3 size;  // box: full size; sphere: radius in x
};

struct Query {
    Vector3 origin;
    Vector3 direction;
};

const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> pieces = [] {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(-kSide / 2, kSide / 2), size(0.5f, 4.0f), angle(0.0f, 360.0f);
        std::vector<Piece> out;
        for (int i = 0; i < kColliders; ++i) {
            Piece p;
            p.box = (i % 2) == 0;
            p.position = {at(rng), at(rng), at(rng)};
            p.rotation = Quaternion::Euler(angle(rng), angle(rng), angle(rng));
            p.size = p.box ? Vector3{size(rng), size(rng), size(rng)} : Vector3{size(rng) / 2, 0, 0};
            out.push_back(p);
        }
        return out;
    }();
    return pieces;
}

const std::vector<Query>& Queries() {
    static const std::vector<Query> queries = [] {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> at(-kSide / 2, kSide / 2), unit(-1.0f, 1.0f);
        std::vector<Query> out;
        while (out.size() < kQueries) {
            const Vector3 d{unit(rng), unit(rng), unit(rng)};
            if (d.magnitude() < 0.1f) continue;
            out.push_back({{at(rng), at(rng), at(rng)}, d.normalized()});
        }
        return out;
    }();
    return queries;
}

// The engine's scene: one object per piece with its collider.
struct EngineScene {
    std::vector<Ref<GameObject>> objects;
    EngineScene() {
        for (const Piece& p : Pieces()) {
            auto go = MakeRef<GameObject>("piece");
            go->transform()->Setposition(p.position);
            go->transform()->Setrotation(p.rotation);
            if (p.box) {
                go->AddComponent<BoxCollider>()->Setsize(p.size);
            } else {
                go->AddComponent<SphereCollider>()->Setradius(p.size.x);
            }
            objects.push_back(go);
        }
    }
    ~EngineScene() {
        for (const Ref<GameObject>& go : objects) Object::DestroyImmediate(go.Get());
    }
};

// The same pieces in the library's collision world, over its dynamic-tree broad phase.
struct LibraryScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btSphereShape probeShape{kOverlapRadius};
    btCollisionObject probe;

    LibraryScene() {
        for (const Piece& p : Pieces()) {
            std::unique_ptr<btCollisionShape> shape;
            if (p.box) {
                shape = std::make_unique<btBoxShape>(btVector3(p.size.x / 2, p.size.y / 2, p.size.z / 2));
            } else {
                shape = std::make_unique<btSphereShape>(p.size.x);
            }
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setWorldTransform(btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w),
                                                  btVector3(p.position.x, p.position.y, p.position.z)));
            world.addCollisionObject(object.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        world.updateAabbs();
        probe.setCollisionShape(&probeShape);
    }
    ~LibraryScene() {
        for (const auto& object : objects) world.removeCollisionObject(object.get());
    }
};

// Counts the colliders met: a pair's contact points come one after another, and only points at
// which the shapes touch or cut into each other count (the library also reports points just apart,
// within its contact margins).
struct CountContacts : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    const btCollisionObject* last = nullptr;
    int colliders = 0;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        if (point.getDistance() <= 0 && other != last) ++colliders, last = other;
        return 0;
    }
};

void BM_EngineRaycast(benchmark::State& state) {
    EngineScene scene;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Query& q : Queries()) {
            RaycastHit hit;
            if (Physics::Raycast(q.origin, q.direction, hit, kRayLength, Physics::AllLayers)) ++hits;
            benchmark::DoNotOptimize(hit.distance);
        }
    }
    if (hits == 0) state.SkipWithError("no ray met a collider");
    state.counters["hits"] = hits;
}
BENCHMARK(BM_EngineRaycast)->Repetitions(15);

// The anchor: the library's closest-hit ray test over the same rays.
void BM_LibraryRayTest(benchmark::State& state) {
    LibraryScene scene;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Query& q : Queries()) {
            const btVector3 from(q.origin.x, q.origin.y, q.origin.z);
            const Vector3 end = q.origin + q.direction * kRayLength;
            const btVector3 to(end.x, end.y, end.z);
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            scene.world.rayTest(from, to, callback);
            if (callback.hasHit()) ++hits;
            benchmark::DoNotOptimize(callback.m_closestHitFraction);
        }
    }
    if (hits == 0) state.SkipWithError("no ray met a collider");
    state.counters["hits"] = hits;
}
BENCHMARK(BM_LibraryRayTest)->Repetitions(15);

void BM_EngineOverlapSphere(benchmark::State& state) {
    EngineScene scene;
    size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Query& q : Queries()) {
            found += Physics::OverlapSphere(q.origin, kOverlapRadius, Physics::AllLayers).size();
        }
    }
    if (found == 0) state.SkipWithError("no sphere touched a collider");
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_EngineOverlapSphere)->Repetitions(15);

// The anchor: the library's contact test of a sphere object placed at each point.
void BM_LibraryContactTest(benchmark::State& state) {
    LibraryScene scene;
    size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Query& q : Queries()) {
            scene.probe.setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(q.origin.x, q.origin.y, q.origin.z)));
            CountContacts count;
            count.probe = &scene.probe;
            scene.world.contactTest(&scene.probe, count);
            found += static_cast<size_t>(count.colliders);
        }
    }
    if (found == 0) state.SkipWithError("no sphere touched a collider");
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_LibraryContactTest)->Repetitions(15);

}  // namespace

BENCH_RATIO("BM_EngineRaycast", "BM_LibraryRayTest", "(no goal: the library's figure shown beside)",
            "the collision library's closest-hit rayTest of the same 256 rays over the same 10,000 shapes");
BENCH_RATIO("BM_EngineOverlapSphere", "BM_LibraryContactTest", "(no goal: the library's figure shown beside)",
            "the collision library's contactTest of a sphere object at the same 256 points, colliders counted");
