/*
 * Puts the outcome of a DICOM exchange into one sentence: PeerOutcomeText joins a heading from the
 * language file, the peer from PeerText and, for a code other than kNetOk, the reason from
 * NetworkReasonText.
 */
#include "workstation/dicom/network_messages.h"

#include "workstation/examstore/store_messages.h"

namespace dicom {

std::string PeerText(const platform::dicom::Peer& peer) {
    return peer.calledAETitle + " (" + peer.address + ":" + std::to_string(peer.port) + ")";
}

std::string NetworkReasonText(const core::AppContext& ctx, std::int32_t code) {
    if (code >= platform::dicom::kNetNotConfigured && code <= platform::dicom::kNetBadAnswer) {
        const std::string text = examstore::MainWindowMessage(ctx, "DicomReason" + std::to_string(code));
        if (!text.empty()) return text;
    }
    // A code outside the known range, or one without words in the language file, still reaches the
    // person as a number, "code 42" at the least.
    std::string other = examstore::MainWindowMessage(ctx, "DicomReasonOther");
    return (other.empty() ? std::string("code") : other) + " " + std::to_string(code);
}

std::string PeerOutcomeText(const core::AppContext& ctx, std::string_view headingKey,
                            const platform::dicom::Peer& peer, std::int32_t code) {
    std::string text = examstore::MainWindowMessage(ctx, headingKey) + ": " + PeerText(peer);
    if (code != platform::dicom::kNetOk) text += ", " + NetworkReasonText(ctx, code);
    return text + ".";
}

}  // namespace dicom
