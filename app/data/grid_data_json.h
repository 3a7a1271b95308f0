#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/data/grid_data.h"

// The stored text of a GridData: compact JSON, the fields in declaration order, enumerations as
// their integer values, as in {"priceId":0,"genPriceId":0,"chemPriceId":0,"cellData":[
// {"id":2,"lvl":1,"type":0}]}.
std::string WriteGridData(const GridData& data);

// A GridData read from stored text. A missing field keeps its default and an unknown one is
// ignored; text that is not JSON, a field of the wrong type, a number that does not fit 32 bits
// or a type that names no weapon type gives nothing, with the reason in `error`.
std::optional<GridData> ReadGridData(std::string_view text, std::string& error);
