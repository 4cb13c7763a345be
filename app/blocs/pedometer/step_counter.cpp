/*
 * Provides one shared step counter, built on the first call.
 */
#include "app/blocs/pedometer/step_counter.h"

namespace app {

StepCounter& StepCounter::instance() {
    static StepCounter counter;
    return counter;
}

}  // namespace app
