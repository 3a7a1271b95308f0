#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/grid_data.h"

// The stored text of a GridData: compact JSON, the fields in declaration order, enumerations as
// their integer values, as in {"priceId":0,"genPriceId":0,"chemPriceId":0,"cellData":[
// {"id":2,"lvl":1,"type":0}]}.
std::string WriteGridData(const GridData& data);

// A GridData read from stored text. A missing field keeps its default and an unknown one is
// ignored. Text that is not JSON, or a counter or the cell list of the wrong type or beyond 32
// bits, gives nothing, with the reason in `error`. A cell record that cannot be read (not an
// object, an id, level or type of the wrong type or beyond 32 bits, a type that names no weapon
// type) is left out alone, with its reason added to `droppedRecords`.
std::optional<GridData> ReadGridData(std::string_view text, std::string& error,
                                     std::vector<std::string>& droppedRecords);
