/*
 * Gives each DCMTK association the same set-up: peer, titles, time-outs and the offered transfer
 * syntaxes. Both functions must run before the association is negotiated.
 */
#include "platform/dicom/network_module/association.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmnet/scu.h>

#include <algorithm>

namespace platform::dicom {

namespace {

// Rounds up to whole seconds, at least 1: 1500 ms gives 2, and 0 or a negative value gives 1.
Uint32 Seconds(std::int32_t ms) { return Uint32(std::max<std::int32_t>(1, (std::max(ms, 0) + 999) / 1000)); }

}  // namespace

void SetUpAssociation(DcmSCU& scu, const Peer& peer) {
    scu.setPeerHostName(peer.address.c_str());
    scu.setPeerPort(Uint16(peer.port));
    scu.setPeerAETitle(peer.calledAETitle.c_str());
    scu.setAETitle(peer.callingAETitle.c_str());
    scu.setConnectionTimeout(Sint32(Seconds(peer.timeoutMs)));
    scu.setACSETimeout(Seconds(peer.timeoutMs));
    scu.setDIMSETimeout(Seconds(peer.timeoutMs));
    // DCMTK applies the DIMSE time-out only in non-blocking mode; a blocking wait could last for
    // ever.
    scu.setDIMSEBlockingMode(DIMSE_NONBLOCKING);
}

void AddUncompressedContext(DcmSCU& scu, const char* sopClass) {
    OFList<OFString> ts;
    ts.push_back(UID_LittleEndianExplicitTransferSyntax);
    ts.push_back(UID_LittleEndianImplicitTransferSyntax);
    scu.addPresentationContext(sopClass, ts);
}

}  // namespace platform::dicom
