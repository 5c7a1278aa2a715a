#pragma once
// Runs as (layer, start, end) in failure messages instead of raw bytes.
#include <ostream>

#include "model/mask.h"

inline void PrintTo(const TMaskRun& run, std::ostream* os)
{
    *os << "(" << int(run.Layer) << ", " << run.StartX << ", " << run.EndX << ")";
}
