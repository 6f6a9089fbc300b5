#pragma once
// What the DICOM network module (network_module/, opened on the first association) gives
// the calls of network.h and print_client.h. DCMTK's network library and its chain
// (libwrap, nsl, Kerberos) are then loaded only by a program that makes an association.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dicom/network.h"
#include "platform/dicom/print_client.h"

class DcmDataset;

namespace platform::dicom {

// The module, and its entry: a function taking nothing that gives the table below.
inline constexpr const char* kNetworkModuleFile = "xr_dicom_network.so";
inline constexpr const char* kNetworkModuleSymbol = "xr_dicom_network";

// Each as its call in network.h and print_client.h; the worklist query comes ready made, its
// answers go back as the bytes that came (explicit or implicit VR), to be checked and read
// by the caller.
struct NetworkAssociations {
    std::int32_t (*echo)(const Peer& peer, const std::string& sopClass);
    std::int32_t (*store)(const Peer& peer, DcmDataset& set);
    std::int32_t (*findWorklist)(const Peer& peer, DcmDataset& query, std::vector<std::string>& answers,
                                 bool& explicitVr);
    std::int32_t (*printFilm)(const Peer& printer, const FilmSettings& film,
                              const std::vector<FilmImage>& images);
};


// The module's associations, opened at the first call; null when it cannot be loaded, and
// every call then ends as with a peer that cannot be reached (kNetNoConnection).
const NetworkAssociations* Associations();

}  // namespace platform::dicom
