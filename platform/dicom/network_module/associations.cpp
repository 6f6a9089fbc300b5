// The associations of the DICOM network module over DCMTK's network library: verification
// and storage (the worklist query is worklist_find.cpp); the module's entry.
#include "platform/dicom/network_module/association.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmnet/diutil.h>
#include <dcmtk/dcmnet/scu.h>

#include "platform/dicom/network_associations.h"

namespace platform::dicom {

namespace {

// An association in the making, its waits bounded by the peer's time-out.
class Association : public DcmSCU {
  public:
    explicit Association(const Peer& peer) { SetUpAssociation(*this, peer); }
    ~Association() override {
        if (isConnected()) abortAssociation();
    }
};

std::int32_t AssociationCode(const OFCondition& c) {
    if (c == DUL_ASSOCIATIONREJECTED) return kNetRejected;
    if (c == NET_EC_NoAcceptablePresentationContexts) return kNetNoContext;
    if (c == DUL_READTIMEOUT || c == DIMSE_NODATAAVAILABLE) return kNetTimeout;
    if (c == DUL_PEERABORTEDASSOCIATION || c == DUL_NETWORKCLOSED || c == DUL_UNEXPECTEDPDU) return kNetAborted;
    return kNetNoConnection;
}

std::int32_t MessageCode(const OFCondition& c) {
    if (c == DIMSE_NODATAAVAILABLE || c == DUL_READTIMEOUT) return kNetTimeout;
    if (c == DIMSE_NOVALIDPRESENTATIONCONTEXTID) return kNetNoContext;
    if (c == NET_EC_InvalidDatasetPointer || c == NET_EC_InvalidSOPClassUID || c == NET_EC_InvalidSOPInstanceUID)
        return kNetBadDataSet;
    return kNetAborted;
}

// Connects; kNetOk or the reason it did not.
std::int32_t Open(Association& a, const Peer& peer) {
    if (peer.address.empty()) return kNetNotConfigured;
    if (a.initNetwork().bad()) return kNetNoConnection;
    const OFCondition c = a.negotiateAssociation();
    return c.good() ? kNetOk : AssociationCode(c);
}

// Releases; a peer that does not answer the release is cut off.
void Close(Association& a) {
    if (a.isConnected() && a.releaseAssociation().bad() && a.isConnected()) a.abortAssociation();
}

// The association opened with one abstract syntax, `pc` its accepted context; a peer that
// accepts none of it is released again.
std::int32_t OpenFor(Association& a, const Peer& peer, const char* sopClass, T_ASC_PresentationContextID& pc) {
    AddUncompressedContext(a, sopClass);
    const std::int32_t open = Open(a, peer);
    if (open != kNetOk) return open;
    pc = a.findPresentationContextID(sopClass, "");
    if (pc != 0) return kNetOk;
    Close(a);
    return kNetNoContext;
}

std::int32_t Echo(const Peer& peer, const std::string& sopClass) {
    Association a(peer);
    AddUncompressedContext(a, UID_VerificationSOPClass);
    if (!sopClass.empty()) AddUncompressedContext(a, sopClass.c_str());
    const std::int32_t open = Open(a, peer);
    if (open != kNetOk) return open;
    if (!sopClass.empty() && a.findPresentationContextID(sopClass.c_str(), "") == 0) {
        Close(a);
        return kNetNoContext;
    }
    const OFCondition c = a.sendECHORequest(0);
    if (c.bad()) return MessageCode(c);
    Close(a);
    return kNetOk;
}

std::int32_t Store(const Peer& peer, DcmDataset& set) {
    OFString sopClass;
    if (set.findAndGetOFString(DCM_SOPClassUID, sopClass).bad() || sopClass.empty()) return kNetBadDataSet;
    Association a(peer);
    T_ASC_PresentationContextID pc = 0;
    if (const std::int32_t open = OpenFor(a, peer, sopClass.c_str(), pc); open != kNetOk) return open;
    Uint16 status = 0;
    const OFCondition c = a.sendSTORERequest(pc, "", &set, status);
    if (c.bad()) return MessageCode(c);
    Close(a);
    // Success or a warning (B000 … BFFF, 0107, 0116): the image is stored.
    const bool stored = status == 0 || (status & 0xF000) == 0xB000 || status == 0x0107 || status == 0x0116;
    return stored ? kNetOk : kNetRefusedStatus;
}

const NetworkAssociations kAssociations{Echo, Store, FindWorklistAnswers, PrintFilmOverNetwork};

}  // namespace

}  // namespace platform::dicom

extern "C" __attribute__((visibility("default"))) const platform::dicom::NetworkAssociations* xr_dicom_network() {
    return &platform::dicom::kAssociations;
}
