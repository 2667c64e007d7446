#pragma once

// A shape typed by the user: reading it, naming it, and explaining why a
// search does or does not list it (the reasons and the rule funnel).
#include "search/explain.h"
#include "search/funnel.h"
#include "search/naming.h"
#include "search/shape.h"
