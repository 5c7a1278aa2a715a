#pragma once
// The shade list ordered as a chain of nearest colours: the darkest shade first (the smallest
// R·R + G·G + B·B; among equal sums the first in the list), then again and again the remaining
// shade nearest in colour to the one placed last (among equal distances the one that came first
// in the list). Colours are the stored values, so a shade without colour values takes part as
// (300, 300, 300): it never starts the chain unless no shade has colour, and such shades follow
// one another once the chain reaches the first of them.
#include <vector>

#include "catalogue/catalogue_records.h"

std::vector<TOdstin> ColorSorted(const std::vector<TOdstin>& Odstiny);
