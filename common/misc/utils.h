#pragma once

#include <string>
#include <string_view>

namespace engine {
class Material;
}

namespace Tarnwick::Common::Misc {

// The common library's static helpers; the nested classes group them by topic and live in the
// utils_*.h headers.
class Utils {
public:
    class UI;
    class Time;
    class Math;
    class String;
    class App;

    enum class BlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

    // Bit n is set when the physics world lets layer `currentLayer` collide with layer n. A
    // layer outside 0 to 31 gives 0 and an error line.
    static int GetPhysicsLayerMask(int currentLayer);

    // Short text for a count: one decimal below 100, none below 1000, and above that the value
    // in its band of powers of 1000 with the band's suffix ("2k", "3m"). NaN gives "".
    static std::string FormatFloat(float value);
    // Reads ',' as the decimal separator too, and a sign after the number ("3.25-") as well as
    // before it. Throws std::invalid_argument for text that is not a number.
    static float StringToFloat(std::string_view value);
    // Sets the material's blend factors, depth writes, alpha keywords and render queue for the
    // mode; a value outside the four modes changes nothing.
    static void ChangeRenderMode(engine::Material& material, BlendMode mode);
};

}  // namespace Tarnwick::Common::Misc
