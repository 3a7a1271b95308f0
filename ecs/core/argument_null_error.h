#pragma once

#include <stdexcept>
#include <string>

namespace RxECS::Core {

// A required argument was missing (null, or a destroyed object); names the argument.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}

    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

}  // namespace RxECS::Core
