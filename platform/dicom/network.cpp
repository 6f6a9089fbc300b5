#include "platform/dicom/network.h"

#include "platform/dicom/worklist_answer.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmnet/diutil.h>
#include <dcmtk/dcmnet/scu.h>
#include <dcmtk/oflog/oflog.h>

#include <algorithm>
#include <mutex>

namespace platform::dicom {

namespace {

Uint32 Seconds(std::int32_t ms) { return Uint32(std::max<std::int32_t>(1, (std::max(ms, 0) + 999) / 1000)); }

// An association in the making, its waits bounded by the peer's time-out.
class Association : public DcmSCU {
  public:
    explicit Association(const Peer& peer) { SetUpAssociation(*this, peer); }
    ~Association() override {
        if (isConnected()) abortAssociation();
    }

    // The worklist answers in order, copied out of the responses.
    std::vector<std::unique_ptr<DcmDataset>>* items = nullptr;

    OFCondition handleFINDResponse(const T_ASC_PresentationContextID presID, QRResponse* response,
                                   OFBool& waitForNextResponse) override {
        if (items && response && response->m_dataset && DICOM_PENDING_STATUS(response->m_status))
            items->push_back(std::make_unique<DcmDataset>(*response->m_dataset));
        return DcmSCU::handleFINDResponse(presID, response, waitForNextResponse);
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

}  // namespace

void QuietNetworkLog() {
    static std::once_flag once;
    std::call_once(once, [] { OFLog::configure(OFLogger::FATAL_LOG_LEVEL); });
}

void SetUpAssociation(DcmSCU& scu, const Peer& peer) {
    QuietNetworkLog();
    scu.setPeerHostName(peer.address.c_str());
    scu.setPeerPort(Uint16(peer.port));
    scu.setPeerAETitle(peer.calledAETitle.c_str());
    scu.setAETitle(peer.callingAETitle.c_str());
    scu.setConnectionTimeout(Sint32(Seconds(peer.timeoutMs)));
    scu.setACSETimeout(Seconds(peer.timeoutMs));
    scu.setDIMSETimeout(Seconds(peer.timeoutMs));
    scu.setDIMSEBlockingMode(DIMSE_NONBLOCKING);
}

void AddUncompressedContext(DcmSCU& scu, const char* sopClass) {
    OFList<OFString> ts;
    ts.push_back(UID_LittleEndianExplicitTransferSyntax);
    ts.push_back(UID_LittleEndianImplicitTransferSyntax);
    scu.addPresentationContext(sopClass, ts);
}

std::int32_t EchoPeer(const Peer& peer, const std::string& sopClass) {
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

std::int32_t StoreDataSet(const Peer& peer, DcmDataset& set) {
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

std::int32_t FindWorklist(const Peer& peer, const std::vector<std::pair<std::uint32_t, std::string>>& keys,
                          std::vector<std::unique_ptr<DcmDataset>>& items) {
    items.clear();
    const std::unique_ptr<DcmDataset> query = WorklistQuery(keys);
    if (!query) return kNetBadDataSet;

    Association a(peer);
    a.items = &items;
    T_ASC_PresentationContextID pc = 0;
    if (const std::int32_t open = OpenFor(a, peer, UID_FINDModalityWorklistInformationModel, pc); open != kNetOk)
        return open;
    OFList<QRResponse*> responses;
    const OFCondition c = a.sendFINDRequest(pc, query.get(), &responses);
    Uint16 last = 0;
    if (!responses.empty()) last = responses.back()->m_status;
    for (QRResponse* r : responses) delete r;
    if (c.bad()) {
        items.clear();
        return MessageCode(c);
    }
    Close(a);
    if (last != 0) {
        items.clear();
        return kNetRefusedStatus;
    }
    return kNetOk;
}

}  // namespace platform::dicom
