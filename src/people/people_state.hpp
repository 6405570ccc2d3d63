#pragma once
// The patient header and the staff lists.
#include "rt/bytes.hpp"

struct PeopleState {};
