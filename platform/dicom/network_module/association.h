#pragma once
// What the module's associations share: every association set up alike, and the print
// client's film for the module's entry.
#include <string>
#include <vector>

#include "platform/dicom/network.h"
#include "platform/dicom/print_client.h"

class DcmSCU;
class DcmDataset;

namespace platform::dicom {

// An association about to be made with `peer`: its titles, address and every wait bounded
// by the peer's time-out.
void SetUpAssociation(DcmSCU& scu, const Peer& peer);
// Proposes `sopClass` with Explicit VR Little Endian first and Implicit beside it.
void AddUncompressedContext(DcmSCU& scu, const char* sopClass);

// The worklist query over one association: each answer's identifier as the bytes that came,
// in the transfer syntax the peer accepted (`explicitVr`).
std::int32_t FindWorklistAnswers(const Peer& peer, DcmDataset& query, std::vector<std::string>& answers,
                                 bool& explicitVr);

// PrintFilm (print_client.h) over one association.
std::int32_t PrintFilmOverNetwork(const Peer& printer, const FilmSettings& film,
                                  const std::vector<FilmImage>& images);

}  // namespace platform::dicom
