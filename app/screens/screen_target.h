#pragma once

// Kept where screens have always found it; the record sits lower so tile records can carry one.
#include "app/base/screen_target.h"
