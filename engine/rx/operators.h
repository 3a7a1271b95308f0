#pragma once

// Every stream operator; each also has its own header.
#include "engine/rx/filtering.h"
#include "engine/rx/merge.h"
#include "engine/rx/pipe.h"
#include "engine/rx/select.h"
#include "engine/rx/throttle_first.h"
