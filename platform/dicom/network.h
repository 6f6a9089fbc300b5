#pragma once
// DICOM associations with one peer, each call one association from request to release:
// verification (C-ECHO), storage of one CR image (C-STORE) and the modality worklist query
// (C-FIND). The calls block, so the workstation runs them on its network worker; every
// wait ends within the given time-out. Results are the codes below, which the clients hand
// to the workstation as their event reasons. The associations are made by the DICOM
// network module (network_associations.h), opened at the first call.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DcmDataset;

namespace platform::dicom {

struct Peer {
    std::string address;     // IPv4 address or host name; empty = not configured
    std::int32_t port = 104;
    std::string calledAETitle;   // the server's
    std::string callingAETitle;  // ours
    std::int32_t timeoutMs = 180000;  // connection, association and each answer
};

enum NetworkCode : std::int32_t {
    kNetOk = 0,
    kNetNotConfigured = 1,   // no address
    kNetNoConnection = 2,    // refused, unreachable, unknown host
    kNetRejected = 3,        // association rejected (AE titles, contexts)
    kNetTimeout = 4,         // no answer within the time-out
    kNetAborted = 5,         // the association broke off midway
    kNetNoContext = 6,       // the peer accepted none of our presentation contexts
    kNetRefusedStatus = 7,   // the peer answered with a failure status
    kNetBadDataSet = 8,      // the data set could not be sent as it is
    kNetBadAnswer = 9,       // the peer's answer is no sound data set (lengths beyond its bytes)
};

// Keeps DCMTK's own log to fatal errors, so associations do not write to the terminal.
void QuietNetworkLog();

// Verification: kNetOk when the peer accepted an association with the class's context
// (`sopClass`, CR Image Storage for the storage check) and answered an echo.
std::int32_t EchoPeer(const Peer& peer, const std::string& sopClass);

// Stores the data set (SOP class and instance set), Explicit VR Little Endian offered
// first, Implicit beside it.
std::int32_t StoreDataSet(const Peer& peer, DcmDataset& set);

// The worklist query with the given keys (tag, value) over the usual return keys; each
// answer's identifier data set is put in `items`.
std::int32_t FindWorklist(const Peer& peer, const std::vector<std::pair<std::uint32_t, std::string>>& keys,
                          std::vector<std::unique_ptr<DcmDataset>>& items);

}  // namespace platform::dicom
