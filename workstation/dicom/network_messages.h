#pragma once
// What a person is told of an association with a DICOM peer: the peer by its AE title,
// address and port, and how it ended, in the words of the main window's language file.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "platform/dicom/network.h"

namespace dicom {

// "DICOMServer (127.0.0.1:104)".
std::string PeerText(const platform::dicom::Peer& peer);

// Why an association ended without success (a network.h code).
std::string NetworkReasonText(const core::AppContext& ctx, std::int32_t code);

// The heading of [Messages] `headingKey`, the peer and the reason: "<heading>: <peer>, <reason>."
std::string PeerOutcomeText(const core::AppContext& ctx, std::string_view headingKey,
                            const platform::dicom::Peer& peer, std::int32_t code);

}  // namespace dicom
