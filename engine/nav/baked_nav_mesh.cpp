/*
 * Turns a built Detour mesh into a checked file and back. Baking builds the mesh, hashes geometry
 * and settings into a file name, and writes tag, check hash and tile data; reading takes the same
 * layout apart, verifies it and makes a fresh query object for the mesh. The same hash class
 * serves both the key and the check, so changing it, or the order in which values are fed to it,
 * makes existing files unfindable or refused. Failures come back as an empty or false result with
 * the reason in the error string.
 */
#include "engine/nav/baked_nav_mesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <fmt/format.h>

#include "engine/nav/detour_world.h"

namespace engine::nav {

namespace {

// A baked file is this tag, a 64-bit hash of the data that follows (so a damaged file is
// refused before the navigation library reads it), then the library's tile data as it made it.
constexpr char kTag[8] = {'M', 'B', 'N', 'A', 'V', '0', '0', '1'};
// 8 bytes of tag and 8 of hash: the tile data begins at offset 16.
constexpr std::size_t kHeader = sizeof(kTag) + sizeof(std::uint64_t);
// The largest file taken: a level's mesh is a few kilobytes.
constexpr std::uintmax_t kMaxFileSize = 64u << 20;

// 64-bit FNV-1a: each byte is xored in and the result multiplied, wrapping modulo 2^64. The
// outcome depends on the order of the bytes.
class Fnv1a {
public:
    // Hashes the value's bytes as they lie in memory, so it suits plain numbers but not structs
    // with padding, whose filler bytes could differ between equal values. Floats count by their
    // bits: 0.0 and -0.0 give different hashes.
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        AddBytes(bytes, sizeof(T));
    }
    void AddBytes(const unsigned char* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

// The counts go in ahead of the lists, so that the border between vertices and indices is part of
// the key. The settings are added field by field; agentCapacity is left out, as it sizes the crowd
// and a change of it keeps the key.
std::string BakedNavMeshKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    Fnv1a hash;
    hash.Add(geometry.vertices.size());
    for (const glm::vec3& vertex : geometry.vertices) {
        hash.Add(vertex.x);
        hash.Add(vertex.y);
        hash.Add(vertex.z);
    }
    hash.Add(geometry.indices.size());
    for (int index : geometry.indices) {
        hash.Add(index);
    }
    hash.Add(settings.cellSize);
    hash.Add(settings.cellHeight);
    hash.Add(settings.agentRadius);
    hash.Add(settings.agentHeight);
    hash.Add(settings.agentMaxClimb);
    hash.Add(settings.agentMaxSlopeDegrees);
    return fmt::format("{:016x}", hash.Value());
}

std::filesystem::path BakedNavMeshFile(const std::filesystem::path& directory,
                                       const std::string& key) {
    return directory / (key + ".navmesh");
}

bool WriteBakedNavMesh(const BuiltNavMesh& built, const std::filesystem::path& file,
                       std::string& error) {
    const dtNavMesh* mesh = built.mesh.get();
    // Only tile 0 is stored, which is all that the single-tile init in ReadBakedNavMesh can take
    // back.
    const dtMeshTile* tile =
        mesh != nullptr && mesh->getMaxTiles() > 0 ? mesh->getTile(0) : nullptr;
    if (tile == nullptr || tile->data == nullptr || tile->dataSize <= 0) {
        error = "there is no built mesh to write";
        return false;
    }
    Fnv1a hash;
    hash.AddBytes(tile->data, static_cast<std::size_t>(tile->dataSize));
    const std::uint64_t check = hash.Value();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(kTag, sizeof(kTag));
    out.write(reinterpret_cast<const char*>(&check), sizeof(check));
    out.write(reinterpret_cast<const char*>(tile->data), tile->dataSize);
    // Closing flushes what is still buffered, and stream errors stick, so the one test below
    // covers opening, each write and the flush.
    out.close();
    if (!out) {
        error = fmt::format("\"{}\" could not be written", file.string());
        return false;
    }
    return true;
}

std::filesystem::path BakeNavMesh(const NavMeshGeometry& geometry,
                                  const NavMeshBuildSettings& settings,
                                  const std::filesystem::path& directory, std::string& error) {
    const BuiltNavMesh built = BuildNavMesh(geometry, settings, error);
    if (!built.mesh) {
        return {};
    }
    std::error_code ignored;
    // An error here needs no handling of its own: without the directory the file cannot be opened,
    // and WriteBakedNavMesh reports that.
    std::filesystem::create_directories(directory, ignored);
    std::filesystem::path file = BakedNavMeshFile(directory, BakedNavMeshKey(geometry, settings));
    return WriteBakedNavMesh(built, file, error) ? file : std::filesystem::path();
}

BuiltNavMesh ReadBakedNavMesh(const std::filesystem::path& file, std::string& error) {
    std::error_code ignored;
    const std::uintmax_t size = std::filesystem::file_size(file, ignored);
    // Checked before reading, so that an oversized file is not loaded. A file of exactly 16 bytes
    // is refused too, since it has a header but no data.
    if (ignored || size <= kHeader || size > kMaxFileSize) {
        error = fmt::format("\"{}\" is missing or not a baked mesh", file.string());
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint64_t check = 0;
    Fnv1a hash;
    // A file that could not be opened or read whole yields fewer bytes than its size; the header
    // is touched only when all are there.
    if (bytes.size() == size) {
        std::memcpy(&check, bytes.data() + sizeof(kTag), sizeof(check));
        hash.AddBytes(reinterpret_cast<const unsigned char*>(bytes.data()) + kHeader,
                      bytes.size() - kHeader);
    }
    if (bytes.size() != size || std::memcmp(bytes.data(), kTag, sizeof(kTag)) != 0 ||
        hash.Value() != check) {
        error = fmt::format("\"{}\" is not a baked mesh or is damaged", file.string());
        return {};
    }
    const int dataSize = static_cast<int>(bytes.size() - kHeader);
    // The mesh will free this block itself through Detour's allocator (DT_TILE_FREE_DATA), so it
    // has to come from dtAlloc.
    auto* data = static_cast<unsigned char*>(dtAlloc(dataSize, DT_ALLOC_PERM));
    if (data == nullptr) {
        error = "no memory for the baked mesh";
        return {};
    }
    std::memcpy(data, bytes.data() + kHeader, static_cast<std::size_t>(dataSize));
    BuiltNavMesh built;
    built.mesh.reset(dtAllocNavMesh());
    // Detour checks the tile's magic number and version and refuses data that does not fit.
    if (!built.mesh || dtStatusFailed(built.mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        // The mesh owns the data only once init has succeeded; until then it is freed here.
        dtFree(data);
        error = fmt::format("\"{}\" holds no mesh this build can use", file.string());
        return {};
    }
    built.query.reset(dtAllocNavMeshQuery());
    // 2048 is the most search nodes one query may use. When this fails, `built` goes out of scope
    // and the mesh frees the tile data with it.
    if (!built.query || dtStatusFailed(built.query->init(built.mesh.get(), 2048))) {
        error = "the mesh query could not be set up";
        return {};
    }
    // The cast picks the const overload of getTile, the one Detour makes public.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(built.mesh.get())->getTile(0);
    built.polygons = tile != nullptr && tile->header != nullptr ? tile->header->polyCount : 0;
    return built;
}

}  // namespace engine::nav
