#pragma once

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

namespace bench {

// The most corners a straight path is measured over; the floors keep a buffer of this many points.
inline constexpr int kStraightPathPoints = 64;

// The length of the straight path along an agent's corridor from where it stands to its target,
// the distance a walking unit still has to go. `straight` is the caller's scratch buffer, so a
// measured frame allocates nothing.
inline float StraightPathLength(const dtNavMeshQuery& query, const dtCrowdAgent& agent,
                                float (&straight)[kStraightPathPoints * 3]) {
    int points = 0;
    query.findStraightPath(agent.npos, agent.corridor.getTarget(), agent.corridor.getPath(),
                           agent.corridor.getPathCount(), straight, nullptr, nullptr, &points,
                           kStraightPathPoints);
    float length = 0.0f;
    for (int i = 1; i < points; ++i) {
        length += dtVdist(&straight[(i - 1) * 3], &straight[i * 3]);
    }
    return length;
}

}  // namespace bench
