#pragma once
// tweeny's headers use the fixed-width integer types without including their header.
#include <stdint.h>  // NOLINT: tweeny names them unqualified

#include <tweeny/tweeny.h>
