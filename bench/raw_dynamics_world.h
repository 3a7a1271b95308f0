#pragma once

#include <btBulletDynamicsCommon.h>

namespace bench {

// A Bullet dynamics world built from the library's default parts, as the raw-library floors
// step it.
struct RawDynamicsWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

}  // namespace bench
