#pragma once

// Owning pointers for the navigation library's objects, each freed by its own function. Only the
// navigation sources include this header.

#include <memory>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

namespace engine::nav {

template <class T, void (*Free)(T*)>
struct FreeWith {
    void operator()(T* object) const { Free(object); }
};

template <class T, void (*Free)(T*)>
using LibraryPtr = std::unique_ptr<T, FreeWith<T, Free>>;

using HeightfieldPtr = LibraryPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfieldPtr = LibraryPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSetPtr = LibraryPtr<rcContourSet, rcFreeContourSet>;
using PolyMeshPtr = LibraryPtr<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetailPtr = LibraryPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;
using NavMeshPtr = LibraryPtr<dtNavMesh, dtFreeNavMesh>;
using NavMeshQueryPtr = LibraryPtr<dtNavMeshQuery, dtFreeNavMeshQuery>;
using CrowdPtr = LibraryPtr<dtCrowd, dtFreeCrowd>;

}  // namespace engine::nav
