// Ragdolls falling: N copies of the game's ragdoll template (11 parts with colliders and joints
// each) thrown with the death impulses onto a ground, stepped by our physics world (the sync of
// transforms in, the Bullet step, the write-back of poses to transforms) inside a frame of the
// Runtime, beside a raw Bullet world with the same bodies, shapes, masses, damping, joints,
// ground and impulses, stepped alone and writing its poses to a plain array. Each iteration
// throws every ragdoll again from its standing pose (not timed) and times the first second of
// the fall (50 steps) in both worlds, so the ratio printed beside the figures is what the engine
// adds to the same physics work. "allocs_per_frame" counts every heap allocation of a timed
// frame of ours, Bullet's own included; "raw_allocs_per_frame" the same for the raw world.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "bench/allocation_counter.h"
#include "bench/bench_support.h"
#include "bench/raw_battle.h"
#include "bench/raw_dynamics_world.h"
#include "content/battle/ragdoll_template.h"
#include "content/units/unit_templates.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace {

using engine::physics::Collider;
using engine::physics::Joint;
using engine::physics::RigidBody;
using engine::physics::ToBt;

// Both worlds get this same step: RunFrame takes it for ours and stepSimulation for the raw one,
// so the figures cover equal simulated time.
constexpr float kStep = 0.02f;
constexpr int kFallSteps = 50;

// Initialized for its side effect. The counting allocators go in during static initialization,
// before the benchmarks build a world, so Bullet memory in both worlds is taken and given back
// through the same pair of functions.
const bool kLibraryAllocatorsCounted = bench::CountLibraryAllocations();

// The world position of ragdoll `i` of `count`, 2 apart in rows of ten.
glm::vec3 Spot(int i) {
    // Integer division picks the row: 0 gives x = -9, z = 0; 9 gives x = 9, z = 0; 10 starts the
    // next row at x = -9, z = 2. The largest run, 100, ends at x = 9, z = 18, well inside the 60
    // by 60 ground.
    return {2.0f * static_cast<float>(i % 10) - 9.0f, 0.0f, 2.0f * static_cast<float>(i / 10)};
}

// One impulse per part of every ragdoll, magnitudes 20 to 30, from a fixed seed.
std::vector<glm::vec3> Impulses(std::size_t count) {
    // The generator is local, so equal counts give equal lists. Both worlds rely on this to throw
    // body i with the same impulse.
    std::mt19937 generator(21);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> magnitude(20.0f, 30.0f);
    std::vector<glm::vec3> impulses;
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 p{unit(generator), unit(generator), unit(generator)};
        // The shift of -1 in z is small beside the fivefold random part, so directions scatter
        // with a slight lean to -z. For p = (0.6, 0, 1) the sum is (3, 0, 4), its direction (0.6,
        // 0, 0.8), and a magnitude of 25 gives (15, 0, 20).
        impulses.push_back(magnitude(generator) * glm::normalize(5.0f * p - glm::vec3(0, 0, 1)));
    }
    return impulses;
}

// Ours: the template's copies in a Runtime with the battle's layers and collisions.
class OurRagdolls {
public:
    explicit OurRagdolls(int count) {
        // Layers, collisions and the template are set up before any object is created; the Load
        // below needs the template registered.
        content::NameBattleLayers(runtime_->LayerNames());
        content::SetBattleCollisions(engine::physics::PhysicsWorld::Of(*runtime_));
        content::RegisterRagdollTemplate(runtime_->Assets());
        auto& ground =
            runtime_->CreateObject("Ground").AddComponent<engine::physics::BoxCollider>();
        // A centre at -0.5 with a height of 1 puts the top of the ground at y = 0, where Spot
        // places the ragdolls.
        ground.SetCenter({0.0f, -0.5f, 0.0f});
        ground.SetSize({60.0f, 1.0f, 60.0f});
        const auto* original = runtime_->Assets().Load<engine::Template>("Units/Ragdoll");
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& ragdoll =
                runtime_->Instantiate(original->Root(), Spot(i), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            // The order found here is the index shared by bodies_, standing_ and impulses_, and by
            // the raw world, which is built from this list.
            for (RigidBody* body : ragdoll.GetComponentsInChildren<RigidBody>(true)) {
                bodies_.push_back(body);
                standing_.push_back(
                    {body->GetTransform().LocalPosition(), body->GetTransform().LocalRotation()});
            }
        }
        impulses_ = Impulses(bodies_.size());
        runtime_->RunFrame(kStep);
    }

    // Back to the standing pose, frozen, for a step; then let go with the impulses.
    void Throw() {
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            bodies_[i]->SetKinematic(true);
            bodies_[i]->GetTransform().SetLocalPosition(standing_[i].position);
            bodies_[i]->GetTransform().SetLocalRotation(standing_[i].rotation);
        }
        // Runs with every body kinematic, so the restored transforms reach the physics world
        // without gravity or joints moving them. Releasing bodies in the first loop instead would
        // let them start falling in this frame.
        runtime_->RunFrame(kStep);
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            bodies_[i]->SetKinematic(false);
            // Comes after the switch back to dynamic, because a kinematic body follows its
            // transform and not impulses.
            bodies_[i]->AddForce(impulses_[i], engine::physics::ForceMode::Impulse);
        }
    }
    void Frame() { runtime_->RunFrame(kStep); }
    const std::vector<RigidBody*>& Bodies() const { return bodies_; }

private:
    // Relative to the parent, as Throw writes it back; the raw world keeps world transforms
    // instead.
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    std::unique_ptr<engine::Runtime> runtime_ = bench::MakeQuietRuntime();
    // Not owned: the components belong to objects in runtime_, so the pointers must not outlive
    // it.
    std::vector<RigidBody*> bodies_;
    std::vector<Pose> standing_;
    std::vector<glm::vec3> impulses_;
};

// The raw world: Bullet alone, built from the same bodies as ours stand before the first fall.
class RawRagdolls {
public:
    explicit RawRagdolls(const std::vector<RigidBody*>& bodies) {
        physics_.world.setGravity({0.0f, -9.81f, 0.0f});
        // Bullet takes half extents, so this is the same 60 by 1 by 60 box as our ground. The zero
        // mass below makes its body static.
        ground_ = std::make_unique<btBoxShape>(btVector3(30.0f, 0.5f, 30.0f));
        btRigidBody::btRigidBodyConstructionInfo groundInfo(0.0f, nullptr, ground_.get(),
                                                            btVector3(0, 0, 0));
        groundInfo.m_startWorldTransform.setOrigin({0.0f, -0.5f, 0.0f});
        groundBody_ = std::make_unique<btRigidBody>(groundInfo);
        physics_.world.addRigidBody(groundBody_.get());
        for (RigidBody* body : bodies) {
            AddBody(*body);
        }
        // A second pass, because a joint needs both of its bodies in bodies_ and the connected one
        // may come later in the list. A body without a joint is skipped.
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            if (const Joint* joint = bodies[i]->Owner().GetComponent<Joint>()) {
                AddJoint(*joint, i, bodies);
            }
        }
        impulses_ = Impulses(bodies_.size());
        // Sized once here so that writing the poses in Frame allocates nothing.
        poses_.resize(bodies_.size());
    }
    ~RawRagdolls() {
        // The world holds plain pointers, so everything is taken out before the members that own
        // it are destroyed. Constraints go first, while the bodies they refer to are still in
        // place.
        for (auto& constraint : constraints_) {
            physics_.world.removeConstraint(constraint.get());
        }
        for (auto& body : bodies_) {
            physics_.world.removeRigidBody(body.get());
        }
        physics_.world.removeRigidBody(groundBody_.get());
    }

    void Throw() {
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            btRigidBody& body = *bodies_[i];
            body.setWorldTransform(standing_[i]);
            // Bullet keeps a separate transform for interpolation; without this line it would
            // still hold the end of the last fall.
            body.setInterpolationWorldTransform(standing_[i]);
            // Velocities and forces left from the last fall would otherwise add to the new impulse
            // and make the iterations differ.
            body.setLinearVelocity({0, 0, 0});
            body.setAngularVelocity({0, 0, 0});
            body.clearForces();
            // Bullet puts bodies that have come to rest to sleep and does not move them; the
            // forced activation wakes them for the next fall.
            body.activate(true);
            body.applyCentralImpulse(ToBt(impulses_[i]));
        }
    }
    void Frame() {
        // With zero substeps Bullet advances by exactly the time passed in, once per call, with no
        // clock remainder carried over.
        physics_.world.stepSimulation(kStep, 0, kStep);
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            poses_[i] = bodies_[i]->getWorldTransform();
        }
        // Keeps the compiler from dropping the pose copies, which nothing else reads.
        benchmark::DoNotOptimize(poses_.data());
    }

private:
    void AddBody(const RigidBody& body) {
        // A compound is used even for one collider, since it lets each shape sit at its own centre
        // away from the body's origin.
        auto compound = std::make_unique<btCompoundShape>();
        for (const Collider* collider : body.Owner().GetComponents<Collider>()) {
            std::unique_ptr<btCollisionShape> shape;
            if (const auto* box = dynamic_cast<const engine::physics::BoxCollider*>(collider)) {
                shape = std::make_unique<btBoxShape>(ToBt(0.5f * box->Size()));
            } else if (const auto* sphere =
                           dynamic_cast<const engine::physics::SphereCollider*>(collider)) {
                shape = std::make_unique<btSphereShape>(sphere->Radius());
            } else {
                // Whatever is neither box nor sphere is taken for a capsule without a check, so a
                // new collider type in the template needs a branch here.
                const auto& capsule =
                    static_cast<const engine::physics::CapsuleCollider&>(*collider);
                // Bullet's capsule height leaves out the two round caps: a height of 2 with radius
                // 0.5 passes 1.
                shape = std::make_unique<btCapsuleShape>(
                    capsule.Radius(), capsule.Height() - 2.0f * capsule.Radius());
            }
            btTransform local;
            local.setIdentity();
            local.setOrigin(ToBt(collider->Center()));
            compound->addChildShape(local, shape.get());
            // The compound stores only a pointer to its child, so shapes_ keeps the child alive.
            shapes_.push_back(std::move(shape));
        }
        btVector3 inertia(0, 0, 0);
        // Has to run once all children are in and before the construction info is filled; Bullet
        // reads zero inertia as a body that cannot rotate.
        compound->calculateLocalInertia(body.Mass(), inertia);
        btTransform start(ToBt(body.GetTransform().Rotation()),
                          ToBt(body.GetTransform().Position()));
        btRigidBody::btRigidBodyConstructionInfo info(body.Mass(), nullptr, compound.get(),
                                                      inertia);
        info.m_startWorldTransform = start;
        info.m_linearDamping = body.Drag();
        info.m_angularDamping = body.AngularDrag();
        auto rigid = std::make_unique<btRigidBody>(info);
        physics_.world.addRigidBody(rigid.get());
        standing_.push_back(start);
        compounds_.push_back(std::move(compound));
        bodies_.push_back(std::move(rigid));
    }

    void AddJoint(const Joint& joint, std::size_t own, const std::vector<RigidBody*>& bodies) {
        std::size_t other = 0;
        // The search has no other end, so the connected body must be in the list. The position
        // found is also its index in bodies_.
        while (bodies[other] != joint.ConnectedBody()) {
            ++other;
        }
        btRigidBody& a = *bodies_[own];
        btRigidBody& b = *bodies_[other];
        const auto* hinge = dynamic_cast<const engine::physics::HingeJoint*>(&joint);
        // Bullet's hinge turns about the frame's z axis (2) and its cone twist about the x axis
        // (0), so the joint's axis is laid on a different one for each.
        const btTransform frameA(
            engine::physics::BasisAlong(ToBt(glm::normalize(joint.Axis())), hinge ? 2 : 0),
            ToBt(joint.Anchor()));
        // The transpose of a rotation is its inverse, so this expresses the first frame's world
        // orientation in the second body's space. The two frames then line up in the pose the
        // bodies have now, and the limits count from that pose as zero. It therefore has to be
        // computed before the bodies move.
        const btTransform frameB(b.getWorldTransform().getBasis().transpose() *
                                     a.getWorldTransform().getBasis() * frameA.getBasis(),
                                 ToBt(joint.ConnectedAnchor()));
        std::unique_ptr<btTypedConstraint> constraint;
        if (hinge != nullptr) {
            auto made = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
            made->setLimit(glm::radians(hinge->MinAngle()), glm::radians(hinge->MaxAngle()));
            constraint = std::move(made);
        } else {
            // Any joint that is not a hinge is taken for a cone twist. As with the hinge, the
            // limits are converted from degrees to radians.
            const auto& cone = static_cast<const engine::physics::ConeTwistJoint&>(joint);
            auto made = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
            made->setLimit(glm::radians(cone.SwingSpan1()), glm::radians(cone.SwingSpan2()),
                           glm::radians(cone.TwistSpan()));
            constraint = std::move(made);
        }
        // The true turns off collisions between the two joined bodies, whose shapes may overlap at
        // the joint.
        physics_.world.addConstraint(constraint.get(), true);
        constraints_.push_back(std::move(constraint));
    }

    // Declared first so that it is destroyed last. Further down, shapes come before the bodies
    // that use them, and bodies before the constraints, for the same reason.
    bench::RawDynamicsWorld physics_;
    std::unique_ptr<btCollisionShape> ground_;
    std::unique_ptr<btRigidBody> groundBody_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCompoundShape>> compounds_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
    std::vector<btTransform> standing_;
    std::vector<glm::vec3> impulses_;
    std::vector<btTransform> poses_;
};

// Works on any type with Throw and Frame. The count and the clock are read after Throw, so
// resetting the ragdolls costs neither time nor allocations; the count is added to the caller's
// running total.
template <class World>
double TimeFall(World& world, long& allocations) {
    world.Throw();
    const long before = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < kFallSteps; ++step) {
        world.Frame();
    }
    const auto end = std::chrono::steady_clock::now();
    allocations += bench::AllocationCount() - before;
    return std::chrono::duration<double>(end - start).count();
}

void BM_RagdollsFalling(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    OurRagdolls ours(count);
    // Built before the first Throw, since it copies the poses the bodies have at this moment.
    RawRagdolls raw(ours.Bodies());
    double ourSeconds = 0.0;
    double rawSeconds = 0.0;
    long ourAllocations = 0;
    long rawAllocations = 0;
    for (auto _ : state) {
        // Both worlds run in each iteration, so changes in the machine's load touch both sums.
        const double seconds = TimeFall(ours, ourAllocations);
        rawSeconds += TimeFall(raw, rawAllocations);
        ourSeconds += seconds;
        // Only our time is reported as the iteration's time, and it covers all 50 steps; the raw
        // world appears just in the counters.
        state.SetIterationTime(seconds);
    }
    // Turns totals into figures per step: 10 iterations make 500 frames, so 0.05 seconds in all
    // would show as 100 microseconds.
    const double frames = static_cast<double>(state.iterations()) * kFallSteps;
    state.counters["ragdolls"] = count;
    state.counters["bodies"] = static_cast<double>(ours.Bodies().size());
    state.counters["our_us_per_frame"] = 1e6 * ourSeconds / frames;
    state.counters["raw_us_per_frame"] = 1e6 * rawSeconds / frames;
    state.counters["ratio"] = ourSeconds / rawSeconds;
    state.counters["allocs_per_frame"] = static_cast<double>(ourAllocations) / frames;
    state.counters["raw_allocs_per_frame"] = static_cast<double>(rawAllocations) / frames;
}
// UseManualTime makes the library use the time passed to SetIterationTime instead of its own
// clock, which would include the throws and the raw world.
BENCHMARK(BM_RagdollsFalling)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
