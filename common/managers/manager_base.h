#pragma once

#include "engine/core/behaviour.h"

namespace Vessmark::Common {

// Every manager derives Manager<T> with T set to its own class. Manager<> is the base they all
// share, the type under which the registry stores and catalogues managers of every class.
template <class T = void>
class Manager;

template <>
class Manager<void> : public engine::Behaviour {
protected:
    Manager() = default;
};

}  // namespace Vessmark::Common
