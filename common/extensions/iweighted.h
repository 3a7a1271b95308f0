#pragma once

namespace Vessmark::Common::Extensions {

// Something picked with a probability proportional to its weight.
class IWeighted {
public:
    virtual ~IWeighted() = default;
    virtual int Weight() const = 0;
};

}  // namespace Vessmark::Common::Extensions
