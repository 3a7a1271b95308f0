#pragma once

namespace engine {

// Blend factors as the integer values stored in a material's "_SrcBlend" and "_DstBlend".
enum class BlendFactor {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

// Render queues: lower draws first. Queues from kFirstSorted on are drawn after the opaque
// ones, farthest first, without relying on the depth buffer.
namespace render_queue {
inline constexpr int kFromShader = -1;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kTransparent = 3000;
inline constexpr int kFirstSorted = 2501;
}  // namespace render_queue

}  // namespace engine
