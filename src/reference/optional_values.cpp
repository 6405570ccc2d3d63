#include "reference/optional_values.hpp"

// The optional values' marks are not drawn yet in this build, so there is nothing to wipe.
void KESU(Quorvex&) {}
