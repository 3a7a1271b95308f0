#pragma once

#include <array>
#include <string_view>

namespace engine {

class Logger;
class Runtime;

// The graphics quality level in use, by index into its names. Until quality is chosen from the
// device, the highest level is in use, so nothing that switches itself off on the lowest level
// (index 0) does so by default. The Runtime's one instance: Runtime::Service<QualitySettings>().
class QualitySettings {
public:
    static constexpr std::array<std::string_view, 4> kNames{"Low", "Medium", "High", "Ultra"};
    static constexpr int kHighest = static_cast<int>(kNames.size()) - 1;

    explicit QualitySettings(Runtime& runtime);

    int Index() const { return index_; }
    std::string_view Name() const { return kNames[static_cast<std::size_t>(index_)]; }
    // An index outside the names is refused with an error line and changes nothing.
    void SetIndex(int index);

private:
    Logger& log_;
    int index_ = kHighest;
};

}  // namespace engine
