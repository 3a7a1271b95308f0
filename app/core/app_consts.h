#pragma once

// Names of the two scenes.
struct AppConsts {
    static constexpr const char* GameProd = "GameProd";
    static constexpr const char* Loading = "Loading";
};
