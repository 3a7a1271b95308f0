#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/runtime_fixture.h"

namespace testing_support {

// The texts of the captured messages of `type` that start with `prefix`, in order.
inline std::vector<std::string> LinesStartingWith(const std::vector<LoggedMessage>& logged,
                                                  engine::LogType type, std::string_view prefix) {
    std::vector<std::string> lines;
    for (const LoggedMessage& message : logged) {
        if (message.type == type && std::string_view(message.text).starts_with(prefix)) {
            lines.push_back(message.text);
        }
    }
    return lines;
}

}  // namespace testing_support
