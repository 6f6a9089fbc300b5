/*
 * Prints a film as a chain of requests on one association, each built on what the printer returned
 * before. The session's UID goes into the film box, the film box reply names the image boxes to
 * fill, and the film box's UID is what the print action refers to. A request is checked first for
 * having got through and then for its status. Once the association stands, a failed step aborts it
 * and returns a code; the complete run ends in a release. As the action comes after the image
 * loop, a bad image or a missing box stops the film before printing.
 */
#include "platform/dicom/print_client.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmpstat/dvpspr.h>

#include <algorithm>
#include <memory>

namespace platform::dicom {

namespace {

// Success and the warnings the standard lets a printer give (B600 … B605 and the like).
bool Accepted(Uint16 status) { return status == 0 || (status & 0xF000) == 0xB000; }

// Rounds up to whole seconds, at least one: 2001 gives 3000 / 1000 = 3, and 0 gives 1.
std::int32_t Seconds(std::int32_t ms) { return std::max<std::int32_t>(1, (std::max(ms, 0) + 999) / 1000); }

}  // namespace

std::uint16_t PrintSample(std::uint16_t sample) { return std::uint16_t(sample >> 4); }

std::int32_t PrintFilm(const Peer& printer, const FilmSettings& film, const std::vector<FilmImage>& images) {
    if (printer.address.empty()) return kNetNotConfigured;
    QuietNetworkLog();
    DVPSPrintMessageHandler link;
    link.setTimeout(DIMSE_NONBLOCKING, Seconds(printer.timeoutMs));
    // The three false flags leave presentation LUTs and annotation boxes out of the negotiation
    // and do not restrict it to implicit VR.
    const OFCondition opened =
        link.negotiateAssociation(nullptr, printer.callingAETitle.c_str(), printer.calledAETitle.c_str(),
                                  printer.address.c_str(), printer.port, 16384, OFFalse, OFFalse, OFFalse);
    // Apart from an outright rejection, every failure to open, a time-out included, is reported as
    // kNetNoConnection.
    if (opened.bad()) return opened == DUL_ASSOCIATIONREJECTED ? kNetRejected : kNetNoConnection;

    const auto fail = [&](std::int32_t code) {
        link.abortAssociation();
        return code;
    };
    Uint16 status = 0;
    DcmDataset* reply = nullptr;
    // Film session.
    DcmDataset session;
    // A count of 0 or less is sent as 1.
    session.putAndInsertString(DCM_NumberOfCopies, std::to_string(std::max(1, film.copies)).c_str());
    session.putAndInsertString(DCM_PrintPriority, "MED");
    session.putAndInsertString(DCM_MediumType, film.medium.c_str());
    session.putAndInsertString(DCM_FilmDestination, film.destination.c_str());
    // Receives the instance UID of the created session, needed for the film box's reference and
    // for the deletion at the end.
    OFString sessionUid;
    if (link.createRQ(UID_BasicFilmSessionSOPClass, sessionUid, &session, status, reply).bad()) return fail(kNetAborted);
    // The reply data set passes to this function. The pointer is reset because the next request
    // uses the same variable, and a stale value could be freed a second time.
    delete reply;
    reply = nullptr;
    if (!Accepted(status)) return fail(kNetRefusedStatus);
    // Film box with its layout; the printer answers with the image boxes.
    DcmDataset box;
    box.putAndInsertString(DCM_ImageDisplayFormat, film.displayFormat.c_str());
    box.putAndInsertString(DCM_FilmOrientation, film.orientation.c_str());
    box.putAndInsertString(DCM_FilmSizeID, film.filmSize.c_str());
    DcmItem* ref = nullptr;
    // An item number of -2 appends a new item, creating the sequence when it is absent.
    box.findOrCreateSequenceItem(DCM_ReferencedFilmSessionSequence, ref, -2);
    if (!ref) return fail(kNetBadDataSet);
    ref->putAndInsertString(DCM_ReferencedSOPClassUID, UID_BasicFilmSessionSOPClass);
    ref->putAndInsertString(DCM_ReferencedSOPInstanceUID, sessionUid.c_str());
    OFString boxUid;
    if (link.createRQ(UID_BasicFilmBoxSOPClass, boxUid, &box, status, reply).bad()) return fail(kNetAborted);
    // Kept for the whole loop, because the image box items found below point into this data set.
    std::unique_ptr<DcmDataset> boxReply(reply);
    reply = nullptr;
    // A film box accepted without a data set is no use either: it names no image boxes to fill.
    if (!Accepted(status) || !boxReply) return fail(kNetRefusedStatus);
    // Each image into the next image box.
    for (std::size_t i = 0; i < images.size(); ++i) {
        DcmItem* imageBox = nullptr;
        OFString imageBoxUid;
        // More images than the layout has boxes ends here: with STANDARD\1,1 and two images, index
        // 1 finds no item. The first image has been sent by then, but nothing is printed.
        if (boxReply->findAndGetSequenceItem(DCM_ReferencedImageBoxSequence, imageBox, long(i)).bad() ||
            imageBox->findAndGetOFString(DCM_ReferencedSOPInstanceUID, imageBoxUid).bad())
            return fail(kNetRefusedStatus);
        const FilmImage& image = images[i];
        // The signs are tested first, since a negative size cast to size_t would become huge. An
        // image of 2 rows and 3 columns must bring exactly 6 samples.
        if (image.rows <= 0 || image.columns <= 0 ||
            image.samples.size() != std::size_t(image.rows) * std::size_t(image.columns))
            return fail(kNetBadDataSet);
        DcmDataset set;
        // Box positions count from 1, the items of the reply from 0.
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
        pixels->putAndInsertUint16(DCM_BitsStored, 12);
        pixels->putAndInsertUint16(DCM_HighBit, 11);
        pixels->putAndInsertUint16(DCM_PixelRepresentation, 0);
        std::vector<Uint16> twelve(image.samples.size());
        std::transform(image.samples.begin(), image.samples.end(), twelve.begin(), PrintSample);
        pixels->putAndInsertUint16Array(DCM_PixelData, twelve.data(), static_cast<unsigned long>(twelve.size()));
        if (link.setRQ(UID_BasicGrayscaleImageBoxSOPClass, imageBoxUid.c_str(), &set, status, reply).bad())
            return fail(kNetAborted);
        delete reply;
        reply = nullptr;
        if (!Accepted(status)) return fail(kNetRefusedStatus);
    }
    // Print, then the session goes.
    if (link.actionRQ(UID_BasicFilmBoxSOPClass, boxUid.c_str(), 1, nullptr, status, reply).bad())
        return fail(kNetAborted);
    delete reply;
    if (!Accepted(status)) return fail(kNetRefusedStatus);
    // The film is already accepted for printing, so the outcome of the deletion does not change
    // the result.
    link.deleteRQ(UID_BasicFilmSessionSOPClass, sessionUid.c_str(), status);
    link.releaseAssociation();
    return kNetOk;
}

}  // namespace platform::dicom
