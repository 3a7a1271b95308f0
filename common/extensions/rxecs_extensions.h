#pragma once

// The entity framework reaches the common helpers under its own namespace; the code is the same.
#include "common/extensions/ienumerable_extension.h"
#include "common/extensions/timespan_extension.h"

namespace RxECS::Extensions {

using Vessmark::Common::Extensions::IEnumerableExtension;
using Vessmark::Common::Extensions::TimeSpanExtension;

}  // namespace RxECS::Extensions
