// Extended precision is long double: the x87 80-bit format, 64-bit significand, rounding to
// nearest. The number text, the fault checks and the form stream's Extended values rely on it.
#pragma once

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");
