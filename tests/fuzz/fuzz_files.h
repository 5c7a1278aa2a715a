#pragma once
// Files for the fuzz entries: the readers of pictures take a file name, so the input is handed
// to them as a file held in memory; the mask file's round trip writes into a scratch folder of
// the process's own (in memory where the system has one), removed when the process ends.
#include <string>

#include "fuzz_entries.h"

namespace fuzz {

// The name of a file whose whole content is Input, valid until the next call.
std::string InputFile(TBytes Input);

// A folder of this process's own for files that an entry writes.
const std::string& ScratchFolder();

// Throws EFuzzFinding with What when Condition is false. (A plain text: it is formed on every
// check, most of a run's time.)
inline void Require(bool Condition, const char* What)
{
    if (!Condition) throw EFuzzFinding(What);
}

}  // namespace fuzz
