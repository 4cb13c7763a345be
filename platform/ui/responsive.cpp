#include "platform/ui/responsive.h"
