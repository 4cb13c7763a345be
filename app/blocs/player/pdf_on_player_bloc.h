#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/bloc/bloc.h"

namespace app {

// `link` is the PDF's link as the content item holds it (enciphered).
struct OpenPdfEvent {
    std::string videoId;
    std::string link;
    bool operator==(const OpenPdfEvent&) const = default;
};
struct ClosePdfEvent {
    bool operator==(const ClosePdfEvent&) const = default;
};
using PdfOnPlayerEvent = std::variant<OpenPdfEvent, ClosePdfEvent>;

// Every emitted state is a transition of its own (its sequence number), so opening the same PDF
// twice shows it twice.
struct PdfOnPlayerInitialState {
    std::uint64_t sequence = 0;
    bool operator==(const PdfOnPlayerInitialState&) const = default;
};
struct OpenPdfState {
    std::uint64_t sequence = 0;
    std::string videoId;
    std::string link;
    bool operator==(const OpenPdfState&) const = default;
};
struct PdfClosed {
    std::uint64_t sequence = 0;
    bool operator==(const PdfClosed&) const = default;
};
using PdfOnPlayerState = std::variant<PdfOnPlayerInitialState, OpenPdfState, PdfClosed>;

// Which PDF a player screen shows beside its video. A player screen closes a PDF left open by the
// last video when it opens.
class PdfOnPlayerBloc : public platform::Bloc<PdfOnPlayerEvent, PdfOnPlayerState> {
public:
    PdfOnPlayerBloc();

private:
    std::uint64_t m_sequence = 0;
};

}  // namespace app
