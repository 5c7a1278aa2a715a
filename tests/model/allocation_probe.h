#pragma once
// Counts the heap allocations made through operator new while a probe is alive, so that tests
// can show that painting allocates nothing and that a hostile file never causes a large one.
#include <cstddef>

class TAllocationProbe {
public:
    TAllocationProbe();  // starts counting from zero
    std::size_t Count() const;
    std::size_t Largest() const;  // bytes of the largest single allocation
};
