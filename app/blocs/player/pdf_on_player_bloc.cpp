/*
 * Turns each open or close event into one state, raising a shared counter first, so numbering
 * starts at 1.
 */
#include "app/blocs/player/pdf_on_player_bloc.h"

namespace app {

PdfOnPlayerBloc::PdfOnPlayerBloc() : Bloc(PdfOnPlayerInitialState{}) {
    on<OpenPdfEvent>([this](const OpenPdfEvent& event, Emit emit) {
        emit(OpenPdfState{++m_sequence, event.videoId, event.link});
    });
    on<ClosePdfEvent>([this](const ClosePdfEvent&, Emit emit) { emit(PdfClosed{++m_sequence}); });
}

}  // namespace app
