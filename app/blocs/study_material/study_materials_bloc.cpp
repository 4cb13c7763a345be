/*
 * Loads two kinds of list through one machine: study material by type, and the store's products.
 * Each goes from its own loading state to a list or an empty state, while failures of both share
 * StudyMaterialsError. requestOf tells a listener which material request a state belongs to.
 */
#include "app/blocs/study_material/study_materials_bloc.h"

#include "app/api/network_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {

std::optional<LoadStudyMaterialByType> requestOf(const StudyMaterialsState& state) {
    return std::visit(
        [](const auto& shown) -> std::optional<LoadStudyMaterialByType> {
            // The request is a plain value in some states and an optional in StudyMaterialsError.
            // The explicit conversion gives one return type for both and does not nest an
            // optional.
            if constexpr (requires { shown.request; })
                return std::optional<LoadStudyMaterialByType>(shown.request);
            else
                return std::nullopt;
        },
        state);
}

StudyMaterialsBloc::StudyMaterialsBloc(NetworkHelper& network)
    : Bloc(StudyMaterialsInitial{}), m_network(network) {
    on<LoadStudyMaterialByType>(
        [this](const LoadStudyMaterialByType& event, Emit emit) { return load(&m_network, event, emit); });
    on<LoadStore>([this](const LoadStore&, Emit emit) { return loadStore(&m_network, emit); });
}

QCoro::Task<> StudyMaterialsBloc::loadStore(NetworkHelper* network, Emit emit) {
    emit(StoreLoading{});
    try {
        StoreResponse reply = co_await network->getStore(nlohmann::ordered_json::object());
        if (reply.data.empty()) {
            emit(NoStore{});
            co_return;
        }
        emit(StoreLoaded{std::move(reply.data)});
    } catch (...) {
        // With no request here, requestOf returns nullopt and the failure is not taken for a
        // material list's.
        emit(StudyMaterialsError{std::nullopt, platform::currentExceptionText()});
    }
}

QCoro::Task<> StudyMaterialsBloc::load(NetworkHelper* network, LoadStudyMaterialByType event, Emit emit) {
    emit(StudyMaterialByTypeLoading{event});
    try {
        nlohmann::ordered_json query{{"start", event.start.toStdString()},
                                     {"type", event.type.toStdString()}};
        std::vector<StudyMaterialData> list = co_await network->getStudyMaterialByType(std::move(query));
        // Answered with the request as well, so only the list that asked for this type and start
        // shows as empty.
        if (list.empty()) {
            emit(NoStudyMaterialByType{event});
            co_return;
        }
        StudyMaterialByTypeLoaded loaded{event, std::move(list)};
        emit(std::move(loaded));
    } catch (...) {
        emit(StudyMaterialsError{event, platform::currentExceptionText()});
    }
}

}  // namespace app
