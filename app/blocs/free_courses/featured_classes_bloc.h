#pragma once

#include "app/blocs/free_courses/featured_classes_event.h"
#include "app/blocs/free_courses/featured_classes_state.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The featured classes, loaded whole in one request; each load replaces the list. Provided once
// at the root, so its last state outlives the page.
class FeaturedClassesBloc : public platform::Bloc<FeaturedClassesEvent, FeaturedClassesState> {
public:
    // `network` must outlive the state machine.
    explicit FeaturedClassesBloc(NetworkHelper& network);

private:
    NetworkHelper& m_network;
};

}  // namespace app
