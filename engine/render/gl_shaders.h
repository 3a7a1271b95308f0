#pragma once

namespace engine::render {

// The lit surface shader: a diffuse directional light plus ambient and emission, alpha test,
// premultiplied alpha and the three fog curves of RenderSettings.
inline constexpr const char* kSurfaceVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kSurfaceFragmentShader = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform float uCutoff;
uniform int uPremultiply;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    if (uBaseColor.a < uCutoff) {
        discard;
    }
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, -uLightDir), 0.0);
    vec3 color = uBaseColor.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
    if (uFogMode > 0) {
        float d = distance(vWorldPosition, uCameraPos);
        float keep;
        if (uFogMode == 1) {
            keep = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-5);
        } else if (uFogMode == 2) {
            keep = exp(-uFogParams.x * d);
        } else {
            float k = uFogParams.x * d;
            keep = exp(-k * k);
        }
        color = mix(uFogColor, color, clamp(keep, 0.0, 1.0));
    }
    float alpha = uBaseColor.a;
    if (uPremultiply == 1) {
        color *= alpha;
    }
    fragColor = vec4(color, alpha);
}
)";

// The sky behind a camera that clears to it: one triangle over the whole viewport, coloured by
// the height of the view ray through each pixel, from the horizon's colour at and below the
// horizon to the zenith's colour straight up.
inline constexpr const char* kSkyVertexShader = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragmentShader = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uHorizonColor;
uniform vec3 uZenithColor;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float height = smoothstep(0.0, 0.7, ray.y);
    fragColor = vec4(mix(uHorizonColor, uZenithColor, height), 1.0);
}
)";

// The UI shader's sources without their version line: a texture (white for solid rectangles)
// times the vertex colour. Built as they stand and with CLIP defined, which discards the fragments
// outside uClipRect (min x, min y, max x, max y in the space uWorldToCanvas maps world points to);
// both again with DESATURATE defined, which turns the colour to its luminance (Rec. 709 weights),
// for graphics whose material has "_Desaturate" at 1.
inline constexpr const char* kUiShaderVersion = "#version 330 core\n";
inline constexpr const char* kUiClipDefine = "#define CLIP\n";
inline constexpr const char* kUiDesaturateDefine = "#define DESATURATE\n";
inline constexpr const char* kUiVertexShaderBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
#ifdef CLIP
uniform mat4 uWorldToCanvas;
out vec2 vClipPosition;
#endif
void main() {
    vUv = aUv;
    vColor = aColor;
#ifdef CLIP
    vClipPosition = (uWorldToCanvas * vec4(aPosition, 1.0)).xy;
#endif
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kUiFragmentShaderBody = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
#ifdef CLIP
in vec2 vClipPosition;
uniform vec4 uClipRect;
#endif
void main() {
#ifdef CLIP
    if (any(lessThan(vClipPosition, uClipRect.xy)) ||
        any(greaterThanEqual(vClipPosition, uClipRect.zw))) {
        discard;
    }
#endif
    fragColor = texture(uTexture, vUv) * vColor;
#ifdef DESATURATE
    fragColor.rgb = vec3(dot(fragColor.rgb, vec3(0.2126, 0.7152, 0.0722)));
#endif
}
)";

}  // namespace engine::render
