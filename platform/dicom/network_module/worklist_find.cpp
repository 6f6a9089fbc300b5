// The worklist query over DCMTK's association and message layers, its answers kept as the
// bytes that came: the caller checks every declared length against them before anything
// is parsed, which DCMTK's own receiver does not.
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmnet/assoc.h>
#include <dcmtk/dcmnet/dimse.h>
#include <dcmtk/dcmnet/dul.h>

#include <algorithm>
#include <cstring>

#include "platform/dicom/network_module/association.h"

namespace platform::dicom {

namespace {

// A worklist answer is a few hundred bytes; anything this long is no answer.
constexpr std::size_t kLongestAnswer = 4 * 1024 * 1024;

// DCMTK takes its waits in whole seconds, so milliseconds are rounded up: 1500 gives 2499 / 1000 =
// 2. Zero and negative values come out as 1, which keeps a wait from having no length at all.
int Seconds(std::int32_t ms) { return std::max(1, (std::max(ms, 0) + 999) / 1000); }

// The association and its network, released or cut off at the end of the scope.
struct Link {
    T_ASC_Network* net = nullptr;
    T_ASC_Association* assoc = nullptr;
    // Set once the peer has accepted the association. A failed request can still leave an
    // association object behind, which is then destroyed without a release handshake.
    bool open = false;
    ~Link() {
        if (assoc) {
            if (open && ASC_releaseAssociation(assoc).bad()) ASC_abortAssociation(assoc);
            ASC_destroyAssociation(&assoc);
        }
        // The network goes last because the association above was opened on it.
        if (net) ASC_dropNetwork(&net);
    }
};

// The two time-out conditions come from different layers: DIMSE_receiveCommand gives the first,
// DUL_ReadPDVs the second. Callers see one code for both.
std::int32_t Received(const OFCondition& c) {
    if (c == DIMSE_NODATAAVAILABLE || c == DUL_READTIMEOUT) return kNetTimeout;
    return kNetAborted;
}

// The data set that follows a response, fragment by fragment, as its bytes.
std::int32_t ReadDataSet(T_ASC_Association* assoc, T_ASC_PresentationContextID pc, int timeout,
                         std::string& bytes) {
    bytes.clear();
    for (;;) {
        // One PDU may carry several fragments, so those already read are used up before the
        // network is waited on again.
        DUL_PDV pdv{};
        OFCondition c = DUL_NextPDV(&assoc->DULassociation, &pdv);
        if (c.bad()) {
            // "P-DATA arrived" is how the reader says it has read more.
            c = DUL_ReadPDVs(&assoc->DULassociation, nullptr, DUL_NOBLOCK, timeout);
            if (c != DUL_PDATAPDUARRIVED) return Received(c);
            c = DUL_NextPDV(&assoc->DULassociation, &pdv);
            if (c.bad()) return kNetAborted;
        }
        // A command fragment, or one of another presentation context, in the middle of a data set
        // means the stream is out of step, and the answer is given up.
        if (pdv.pdvType != DUL_DATASETPDV || pdv.presentationContextID != pc) return kNetAborted;
        // The held size never passes the limit, so the subtraction cannot wrap, as a sum with a
        // huge fragment length could. With 4194000 bytes held, 304 more fit and 305 are refused
        // before anything is copied.
        if (pdv.fragmentLength > kLongestAnswer - bytes.size()) return kNetBadAnswer;
        bytes.append(static_cast<const char*>(pdv.data), pdv.fragmentLength);
        if (pdv.lastPDV) return kNetOk;
    }
}

}  // namespace

// Answers are filled only when kNetOk is returned; kNetOk with an empty list means that nothing
// matched. explicitVr is written once a context has been accepted and keeps the caller's value on
// earlier returns.
std::int32_t FindWorklistAnswers(const Peer& peer, DcmDataset& query, std::vector<std::string>& answers,
                                 bool& explicitVr) {
    answers.clear();
    if (peer.address.empty()) return kNetNotConfigured;
    const int timeout = Seconds(peer.timeoutMs);
    Link link;
    // This is a global of DCMTK for the TCP connect, so the value stays in force for later
    // connections of the process.
    dcmConnectionTimeout.set(timeout);
    if (ASC_initializeNetwork(NET_REQUESTOR, 0, timeout, &link.net).bad()) return kNetNoConnection;
    T_ASC_Parameters* params = nullptr;
    if (ASC_createAssociationParameters(&params, ASC_DEFAULTMAXPDU).bad()) return kNetNoConnection;
    ASC_setAPTitles(params, peer.callingAETitle.c_str(), peer.calledAETitle.c_str(), nullptr);
    const std::string address = peer.address + ":" + std::to_string(peer.port);
    ASC_setPresentationAddresses(params, "localhost", address.c_str());
    const char* syntaxes[] = {UID_LittleEndianExplicitTransferSyntax, UID_LittleEndianImplicitTransferSyntax};
    ASC_addPresentationContext(params, 1, UID_FINDModalityWorklistInformationModel, syntaxes, 2);
    const OFCondition requested = ASC_requestAssociation(link.net, params, &link.assoc, nullptr, nullptr,
                                                         DUL_NOBLOCK, timeout);
    // Once an association exists it owns the parameters and frees them in the destructor of Link.
    // Freeing them here as well would do it twice.
    if (!link.assoc) ASC_destroyAssociationParameters(&params);
    if (requested.bad()) {
        if (requested == DUL_ASSOCIATIONREJECTED) return kNetRejected;
        if (requested == DUL_READTIMEOUT) return kNetTimeout;
        if (requested == DUL_PEERABORTEDASSOCIATION || requested == DUL_NETWORKCLOSED) return kNetAborted;
        return kNetNoConnection;
    }
    // Set before the context check, so that a peer which accepts the association but not the
    // worklist still gets an orderly release.
    link.open = true;
    const T_ASC_PresentationContextID pc =
        ASC_findAcceptedPresentationContextID(link.assoc, UID_FINDModalityWorklistInformationModel);
    if (pc == 0) return kNetNoContext;
    T_ASC_PresentationContext accepted{};
    ASC_findAcceptedPresentationContext(link.assoc->params, pc, &accepted);
    // Two syntaxes were offered, so an accepted one that is not implicit is the explicit one. The
    // caller needs this to read the raw bytes.
    explicitVr = std::strcmp(accepted.acceptedTransferSyntax, UID_LittleEndianImplicitTransferSyntax) != 0;

    T_DIMSE_Message request{};
    request.CommandField = DIMSE_C_FIND_RQ;
    T_DIMSE_C_FindRQ& find = request.msg.CFindRQ;
    find.MessageID = link.assoc->nextMsgID++;
    OFStandard::strlcpy(find.AffectedSOPClassUID, UID_FINDModalityWorklistInformationModel,
                        sizeof find.AffectedSOPClassUID);
    find.Priority = DIMSE_PRIORITY_MEDIUM;
    find.DataSetType = DIMSE_DATASET_PRESENT;
    if (DIMSE_sendMessageUsingMemoryData(link.assoc, pc, &request, nullptr, &query, nullptr, nullptr).bad())
        return kNetAborted;
    for (;;) {
        T_DIMSE_Message response{};
        T_ASC_PresentationContextID from = 0;
        DcmDataset* detail = nullptr;
        const OFCondition c = DIMSE_receiveCommand(link.assoc, DIMSE_NONBLOCKING, timeout, &from, &response, &detail);
        // The status detail belongs to the caller of DIMSE_receiveCommand and is not used here.
        // The data set is still unread at this point; ReadDataSet fetches it.
        delete detail;
        if (c.bad()) {
            answers.clear();
            return Received(c);
        }
        if (response.CommandField != DIMSE_C_FIND_RSP) {
            answers.clear();
            return kNetAborted;
        }
        const T_DIMSE_C_FindRSP& answer = response.msg.CFindRSP;
        // A data set is read off the association whatever the status, but kept only with a pending
        // one. A pending response without a data set adds nothing and the loop waits for the next.
        if (answer.DataSetType != DIMSE_DATASET_NULL) {
            std::string bytes;
            if (const std::int32_t r = ReadDataSet(link.assoc, from, timeout, bytes); r != kNetOk) {
                answers.clear();
                return r;
            }
            if (DICOM_PENDING_STATUS(answer.DimseStatus)) answers.push_back(std::move(bytes));
        }
        if (DICOM_PENDING_STATUS(answer.DimseStatus)) continue;
        // A final status other than success, a cancel for instance, also discards the answers
        // gathered so far, so a partial list is not taken for a full one.
        if (answer.DimseStatus != STATUS_Success) {
            answers.clear();
            return kNetRefusedStatus;
        }
        return kNetOk;
    }
}

}  // namespace platform::dicom
