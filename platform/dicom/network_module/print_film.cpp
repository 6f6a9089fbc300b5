// The print client's film over DCMTK's network library, in the DICOM network module.
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmnet/scu.h>

#include "platform/dicom/network_module/association.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace platform::dicom {

namespace {

// Success and the warnings the standard lets a printer give (B600 … B605 and the like).
bool Accepted(Uint16 status) { return status == 0 || (status & 0xF000) == 0xB000; }

// Taking the array by reference keeps its full size for sizeof; a longer UID is cut to fit and
// still ends in a null.
void CopyUid(char (&to)[DIC_UI_LEN + 1], const char* uid) { OFStandard::strlcpy(to, uid, sizeof to); }

// The print management's requests on the one context of the grayscale print meta class:
// each is sent and its answer awaited; status reports the printer may send first are
// answered and passed over.
class PrintLink : public DcmSCU {
  public:
    explicit PrintLink(const Peer& printer) {
        SetUpAssociation(*this, printer);
        AddUncompressedContext(*this, UID_BasicGrayscalePrintManagementMetaSOPClass);
    }
    // Catches the ways out that leave the association open. After a completed release it is no
    // longer connected, and nothing is done.
    ~PrintLink() override {
        if (isConnected()) abortAssociation();
    }

    // N-CREATE; `instance` becomes the printer's name for the new object, `reply` its attributes.
    OFCondition Create(const char* sopClass, DcmDataset* set, OFString& instance, Uint16& status,
                       std::unique_ptr<DcmDataset>& reply) {
        // Zeroed, so the option flags are clear and no instance UID is sent: the choice of name is
        // left to the printer.
        T_DIMSE_Message rq{};
        rq.CommandField = DIMSE_N_CREATE_RQ;
        auto& m = rq.msg.NCreateRQ;
        m.MessageID = NextId();
        CopyUid(m.AffectedSOPClassUID, sopClass);
        m.DataSetType = DIMSE_DATASET_PRESENT;
        T_DIMSE_Message rsp{};
        const OFCondition c = Exchange(rq, m.MessageID, set, rsp, status, &reply);
        // The UID is optional in the answer, and its flag tells whether the field was filled.
        // Without it `instance` keeps its old value.
        if (c.good() && (rsp.msg.NCreateRSP.opts & O_NCREATE_AFFECTEDSOPINSTANCEUID))
            instance = rsp.msg.NCreateRSP.AffectedSOPInstanceUID;
        return c;
    }

    // Changes an existing object. A good condition only means that an answer came; whether the
    // printer agreed is in `status`, which the caller checks separately.
    OFCondition Set(const char* sopClass, const char* instance, DcmDataset* set, Uint16& status) {
        T_DIMSE_Message rq{};
        rq.CommandField = DIMSE_N_SET_RQ;
        const Uint16 id = Address(rq.msg.NSetRQ, sopClass, instance, DIMSE_DATASET_PRESENT);
        T_DIMSE_Message rsp{};
        return Exchange(rq, id, set, rsp, status, nullptr);
    }

    OFCondition Action(const char* sopClass, const char* instance, Uint16 actionType, Uint16& status) {
        T_DIMSE_Message rq{};
        rq.CommandField = DIMSE_N_ACTION_RQ;
        const Uint16 id = Address(rq.msg.NActionRQ, sopClass, instance, DIMSE_DATASET_NULL);
        // Address fills only the fields that the three requests share, so the action type is added
        // here.
        rq.msg.NActionRQ.ActionTypeID = actionType;
        T_DIMSE_Message rsp{};
        return Exchange(rq, id, nullptr, rsp, status, nullptr);
    }

    OFCondition Delete(const char* sopClass, const char* instance, Uint16& status) {
        T_DIMSE_Message rq{};
        rq.CommandField = DIMSE_N_DELETE_RQ;
        const Uint16 id = Address(rq.msg.NDeleteRQ, sopClass, instance, DIMSE_DATASET_NULL);
        T_DIMSE_Message rsp{};
        // With no place given for a reply, Exchange still reads a data set that comes with the
        // answer, and drops it.
        return Exchange(rq, id, nullptr, rsp, status, nullptr);
    }

  private:
    // Ids of our own requests; every request here is answered before the next.
    Uint16 NextId() { return ++lastId_; }

    // A request on an existing object (N-SET, N-ACTION, N-DELETE): its id, which is returned,
    // the object's class and instance and whether a data set follows.
    template <class Rq>
    Uint16 Address(Rq& m, const char* sopClass, const char* instance, T_DIMSE_DataSetType dataSet) {
        // One template serves the three request structs because they name these fields alike. The
        // returned id is what Exchange compares with the answer.
        m.MessageID = NextId();
        CopyUid(m.RequestedSOPClassUID, sopClass);
        CopyUid(m.RequestedSOPInstanceUID, instance);
        m.DataSetType = dataSet;
        return m.MessageID;
    }

    // The answer's fields common to the four responses, read from its own member.
    struct Answer {
        Uint16 respondedTo = 0, status = 0;
        bool dataSet = false;
    };
    template <class Rsp>
    static Answer AnswerOf(const Rsp& r) {
        return {r.MessageIDBeingRespondedTo, r.DimseStatus, r.DataSetType != DIMSE_DATASET_NULL};
    }
    // The answer of the request `rq`, or nothing when `rsp` is no answer of its kind.
    static std::optional<Answer> AnswerTo(const T_DIMSE_Message& rq, const T_DIMSE_Message& rsp) {
        // The message is a union, so the command field must be checked before a member is read.
        // Request and response are checked as a pair: an N-SET response to an N-CREATE request
        // gives nothing.
        if (rq.CommandField == DIMSE_N_CREATE_RQ && rsp.CommandField == DIMSE_N_CREATE_RSP)
            return AnswerOf(rsp.msg.NCreateRSP);
        if (rq.CommandField == DIMSE_N_SET_RQ && rsp.CommandField == DIMSE_N_SET_RSP)
            return AnswerOf(rsp.msg.NSetRSP);
        if (rq.CommandField == DIMSE_N_ACTION_RQ && rsp.CommandField == DIMSE_N_ACTION_RSP)
            return AnswerOf(rsp.msg.NActionRSP);
        if (rq.CommandField == DIMSE_N_DELETE_RQ && rsp.CommandField == DIMSE_N_DELETE_RSP)
            return AnswerOf(rsp.msg.NDeleteRSP);
        return std::nullopt;
    }

    // The data set that follows a command; kept in `into` when given, else dropped.
    OFCondition TakeDataSet(std::unique_ptr<DcmDataset>* into) {
        T_ASC_PresentationContextID pc = 0;
        DcmDataset* set = nullptr;
        const OFCondition c = receiveDIMSEDataset(&pc, &set);
        // The received set belongs to the caller, so it is owned at once and freed on every path
        // that does not hand it on.
        std::unique_ptr<DcmDataset> owned(set);
        if (c.good() && into) *into = std::move(owned);
        return c;
    }

    // A status report of the printer, answered with success.
    OFCondition AnswerEventReport(T_ASC_PresentationContextID pc, const T_DIMSE_N_EventReportRQ& report) {
        // The report's data set must be read before anything else: it follows on the same
        // connection and would otherwise stand in the way of the next command.
        if (report.DataSetType != DIMSE_DATASET_NULL) {
            if (const OFCondition c = TakeDataSet(nullptr); c.bad()) return c;
        }
        T_DIMSE_Message rsp{};
        rsp.CommandField = DIMSE_N_EVENT_REPORT_RSP;
        auto& r = rsp.msg.NEventReportRSP;
        // The answer repeats the report's message id, UIDs and event type, by which the printer
        // matches it to its report.
        r.MessageIDBeingRespondedTo = report.MessageID;
        CopyUid(r.AffectedSOPClassUID, report.AffectedSOPClassUID);
        CopyUid(r.AffectedSOPInstanceUID, report.AffectedSOPInstanceUID);
        r.EventTypeID = report.EventTypeID;
        r.DimseStatus = 0;
        r.DataSetType = DIMSE_DATASET_NULL;
        // The flags mark which optional fields are present; without them the three values set
        // above would not be sent.
        r.opts = O_NEVENTREPORT_AFFECTEDSOPCLASSUID | O_NEVENTREPORT_AFFECTEDSOPINSTANCEUID |
                 O_NEVENTREPORT_EVENTTYPEID;
        return sendDIMSEMessage(pc, &rsp, nullptr);
    }

    // Sends one request and reads until its answer is there. `status` is set only when an answer
    // of the right kind and id arrived, so callers look at the returned condition first.
    OFCondition Exchange(T_DIMSE_Message& rq, Uint16 id, DcmDataset* set, T_DIMSE_Message& rsp, Uint16& status,
                         std::unique_ptr<DcmDataset>* reply) {
        const T_ASC_PresentationContextID pc =
            findPresentationContextID(UID_BasicGrayscalePrintManagementMetaSOPClass, "");
        // 0 means that the printer accepted no context for the print class, so there is nothing to
        // send on.
        if (pc == 0) return DIMSE_NOVALIDPRESENTATIONCONTEXTID;
        if (const OFCondition c = sendDIMSEMessage(pc, &rq, set); c.bad()) return c;
        // Each pass waits for one command, with the time-out starting afresh. A status report is
        // answered and the loop goes on; any other command ends it and is judged below.
        for (;;) {
            T_ASC_PresentationContextID from = 0;
            DcmDataset* detail = nullptr;
            const OFCondition c = receiveDIMSECommand(&from, &rsp, &detail);
            // The status detail is not used, but it was allocated for the caller and must be
            // freed; deleting null does nothing.
            delete detail;
            if (c.bad()) return c;
            if (rsp.CommandField != DIMSE_N_EVENT_REPORT_RQ) break;
            // Answered on the context the report came in on, before `rsp` is overwritten by the
            // next command.
            if (const OFCondition a = AnswerEventReport(from, rsp.msg.NEventReportRQ); a.bad()) return a;
        }
        const std::optional<Answer> answer = AnswerTo(rq, rsp);
        // An answer of the wrong kind, or with the id of another request, ends the exchange: after
        // sending id 3, only a response to 3 counts.
        if (!answer || answer->respondedTo != id) return DIMSE_BADMESSAGE;
        status = answer->status;
        // The announced data set is read even when nobody wants it, so that the next exchange
        // starts at a command.
        return answer->dataSet ? TakeDataSet(reply) : EC_Normal;
    }

    // Raised before use, so the first request has id 1.
    Uint16 lastId_ = 0;
};

}  // namespace

// Prints one film in a fixed order: session, film box, one N-SET for each image, print, delete the
// session. Each step needs a UID from an earlier answer, so the first failure ends the run.
std::int32_t PrintFilmOverNetwork(const Peer& printer, const FilmSettings& film, const std::vector<FilmImage>& images) {
    if (printer.address.empty()) return kNetNotConfigured;
    PrintLink link(printer);
    if (link.initNetwork().bad()) return kNetNoConnection;
    const OFCondition opened = link.negotiateAssociation();
    if (opened.bad()) return opened == DUL_ASSOCIATIONREJECTED ? kNetRejected : kNetNoConnection;

    // Used for failures once the association is open. It aborts instead of deleting what was
    // created, so no further answer has to be awaited.
    const auto fail = [&](std::int32_t code) {
        link.abortAssociation();
        return code;
    };
    Uint16 status = 0;
    std::unique_ptr<DcmDataset> reply;
    // Film session.
    DcmDataset session;
    // At least one copy is asked for: 0 or a negative number becomes "1".
    session.putAndInsertString(DCM_NumberOfCopies, std::to_string(std::max(1, film.copies)).c_str());
    session.putAndInsertString(DCM_PrintPriority, "MED");
    session.putAndInsertString(DCM_MediumType, film.medium.c_str());
    session.putAndInsertString(DCM_FilmDestination, film.destination.c_str());
    OFString sessionUid;
    if (link.Create(UID_BasicFilmSessionSOPClass, &session, sessionUid, status, reply).bad())
        return fail(kNetAborted);
    // Transport and status are judged apart: a broken exchange gives kNetAborted, while a printer
    // that answered with a failure gives kNetRefusedStatus.
    if (!Accepted(status)) return fail(kNetRefusedStatus);
    // Film box with its layout; the printer answers with the image boxes.
    DcmDataset box;
    box.putAndInsertString(DCM_ImageDisplayFormat, film.displayFormat.c_str());
    box.putAndInsertString(DCM_FilmOrientation, film.orientation.c_str());
    box.putAndInsertString(DCM_FilmSizeID, film.filmSize.c_str());
    DcmItem* ref = nullptr;
    // The item number -2 makes DCMTK append a new item. It ties the film box to the session by the
    // UID the printer just returned.
    box.findOrCreateSequenceItem(DCM_ReferencedFilmSessionSequence, ref, -2);
    if (!ref) return fail(kNetBadDataSet);
    ref->putAndInsertString(DCM_ReferencedSOPClassUID, UID_BasicFilmSessionSOPClass);
    ref->putAndInsertString(DCM_ReferencedSOPInstanceUID, sessionUid.c_str());
    OFString boxUid;
    std::unique_ptr<DcmDataset> boxReply;
    if (link.Create(UID_BasicFilmBoxSOPClass, &box, boxUid, status, boxReply).bad()) return fail(kNetAborted);
    // Without a data set in the answer there are no image box UIDs, and so nowhere to put the
    // images.
    if (!Accepted(status) || !boxReply) return fail(kNetRefusedStatus);
    // Each image into the next image box.
    for (std::size_t i = 0; i < images.size(); ++i) {
        DcmItem* imageBox = nullptr;
        OFString imageBoxUid;
        // The images follow the order of the printer's list. A layout with two boxes and three
        // images fails at i = 2, before anything is printed.
        if (boxReply->findAndGetSequenceItem(DCM_ReferencedImageBoxSequence, imageBox, long(i)).bad() ||
            imageBox->findAndGetOFString(DCM_ReferencedSOPInstanceUID, imageBoxUid).bad())
            return fail(kNetRefusedStatus);
        const FilmImage& image = images[i];
        // The factors are widened before they are multiplied, so the product cannot overflow 32
        // bits. An image of 2 rows and 3 columns must hold exactly 6 samples.
        if (image.rows <= 0 || image.columns <= 0 ||
            image.samples.size() != std::size_t(image.rows) * std::size_t(image.columns))
            return fail(kNetBadDataSet);
        DcmDataset set;
        // Box positions count from 1, the list index from 0: the first image goes to position "1".
        set.putAndInsertString(DCM_ImageBoxPosition, std::to_string(i + 1).c_str());
        DcmItem* pixels = nullptr;
        set.findOrCreateSequenceItem(DCM_BasicGrayscaleImageSequence, pixels, -2);
        if (!pixels) return fail(kNetBadDataSet);
        pixels->putAndInsertUint16(DCM_SamplesPerPixel, 1);
        pixels->putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
        pixels->putAndInsertUint16(DCM_Rows, Uint16(image.rows));
        pixels->putAndInsertUint16(DCM_Columns, Uint16(image.columns));
        pixels->putAndInsertString(DCM_PixelAspectRatio, "1\\1");
        pixels->putAndInsertUint16(DCM_BitsAllocated, 16);
        // 12 bits used in a 16-bit word, with the highest at bit 11, give levels from 0 to 4095.
        pixels->putAndInsertUint16(DCM_BitsStored, 12);
        pixels->putAndInsertUint16(DCM_HighBit, 11);
        pixels->putAndInsertUint16(DCM_PixelRepresentation, 0);
        // A sample above white is refused and not clipped, so the samples must already be film
        // levels, as FilmSamples makes them.
        if (std::any_of(image.samples.begin(), image.samples.end(), [](std::uint16_t s) { return s > kFilmWhite; }))
            return fail(kNetBadDataSet);
        // The count is in 16-bit values, not bytes.
        pixels->putAndInsertUint16Array(DCM_PixelData, image.samples.data(),
                                        static_cast<unsigned long>(image.samples.size()));
        if (link.Set(UID_BasicGrayscaleImageBoxSOPClass, imageBoxUid.c_str(), &set, status).bad())
            return fail(kNetAborted);
        if (!Accepted(status)) return fail(kNetRefusedStatus);
    }
    // Print, then the session goes.
    if (link.Action(UID_BasicFilmBoxSOPClass, boxUid.c_str(), 1, status).bad()) return fail(kNetAborted);
    if (!Accepted(status)) return fail(kNetRefusedStatus);
    // The result is ignored on purpose: the printer has already accepted the film, and a failed
    // clean-up must not report it as unprinted.
    link.Delete(UID_BasicFilmSessionSOPClass, sessionUid.c_str(), status);
    // If the release fails and the association is still open, the destructor of `link` aborts it.
    link.releaseAssociation();
    return kNetOk;
}

}  // namespace platform::dicom
