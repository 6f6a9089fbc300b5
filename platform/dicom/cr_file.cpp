/*
 * Fills in what a computed radiography image needs and writes the data set so that the target name
 * never shows a half-written file. CompleteCrImage mostly adds what is absent and leaves given
 * values alone. WriteDataSetFile saves to a temporary file, reads it back, flushes it and only
 * then renames it over the target; each failure has its own result code, and those after creation
 * remove the temporary.
 */
#include "platform/dicom/cr_file.h"

#include <dcmtk/dcmdata/dctk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/dicom/uid.h"
#include "platform/sys/files.h"
#include "platform/sys/temp_files.h"

namespace platform::dicom {

namespace {

// Type 2 attributes of the CR image's modules: present, empty when unknown.
const DcmTagKey kPresentAlways[] = {
    DCM_PatientName,   DCM_PatientID,      DCM_PatientBirthDate,     DCM_PatientSex,
    DCM_StudyDate,     DCM_StudyTime,      DCM_ReferringPhysicianName, DCM_StudyID,
    DCM_AccessionNumber, DCM_SeriesNumber, DCM_Manufacturer,         DCM_InstanceNumber,
    DCM_PatientOrientation, DCM_BodyPartExamined, DCM_ViewPosition,
};

// Body parts that have no sides: their images carry no laterality. Any other part, paired or
// unknown, carries one, empty when the examination does not say which side.
constexpr const char* kUnpairedParts[] = {
    "ABDOMEN", "ABDOMENPELVIS", "BLADDER", "CHEST", "CHESTABDOMEN", "CHESTABDPELVIS", "COCCYX", "COLON",
    "CSPINE", "CTSPINE", "ESOPHAGUS", "FACE", "HEAD", "HEADNECK", "HEART", "JAW", "LARYNX", "LIVER", "LSPINE",
    "LSSPINE", "MEDIASTINUM", "NECK", "NOSE", "PANCREAS", "PELVIS", "PROSTATE", "RECTUM", "SACRUM", "SKULL",
    "SPINE", "SPLEEN", "SSPINE", "STERNUM", "STOMACH", "TLSPINE", "TRACHEA", "TSPINE", "UTERUS", "WHOLEBODY",
};

// Compares the whole text, case included. An empty part matches nothing and so counts as one with
// sides.
bool Unpaired(const OFString& part) {
    for (const char* p : kUnpairedParts)
        if (part == p) return true;
    return false;
}

}  // namespace

void CompleteCrImage(DataSet& set, std::string_view studyName) {
    DcmDataset* ds = set.file().getDataset();
    // Set without looking at what was there, unlike the values below.
    ds->putAndInsertString(DCM_SOPClassUID, UID_ComputedRadiographyImageStorage);
    if (!ds->tagExistsWithValue(DCM_SOPInstanceUID)) ds->putAndInsertString(DCM_SOPInstanceUID, NewUid().c_str());
    if (!ds->tagExistsWithValue(DCM_Modality)) ds->putAndInsertString(DCM_Modality, "CR");
    OFString study;
    if (ds->findAndGetOFString(DCM_StudyInstanceUID, study).bad() || study.empty()) {
        // Made from the study name alone, not fresh like the instance UID, so images given the
        // same name are meant to meet in one study.
        study = UidFromName(std::string("study:") + std::string(studyName)).c_str();
        ds->putAndInsertString(DCM_StudyInstanceUID, study.c_str());
    }
    OFString series;
    // A series UID that is present but not valid is replaced as well.
    if (ds->findAndGetOFString(DCM_SeriesInstanceUID, series).bad() || series.empty() ||
        !IsValidUid(series.c_str())) {
        OFString number;
        // A missing number leaves the string empty, which still gives a usable name. Study 1.2
        // with number 3 is named "series:1.2:3", so the study UID must be settled before this
        // point.
        ds->findAndGetOFString(DCM_SeriesNumber, number);
        ds->putAndInsertString(DCM_SeriesInstanceUID,
                               UidFromName(std::string("series:") + study.c_str() + ":" + number.c_str()).c_str());
    }
    // Monochrome samples without sign, unless told otherwise.
    if (!ds->tagExists(DCM_SamplesPerPixel)) ds->putAndInsertUint16(DCM_SamplesPerPixel, 1);
    if (!ds->tagExists(DCM_PixelRepresentation)) ds->putAndInsertUint16(DCM_PixelRepresentation, 0);
    OFString part;
    ds->findAndGetOFString(DCM_BodyPartExamined, part);
    // Adds the empty attribute only; a laterality already in the data set stays, whatever the
    // part.
    if (!ds->tagExists(DCM_Laterality) && !Unpaired(part)) ds->insertEmptyElement(DCM_Laterality);
    for (const DcmTagKey& k : kPresentAlways)
        if (!ds->tagExists(k)) ds->putAndInsertString(k, "");
}

std::int32_t WriteDataSetFile(DataSet& set, const std::string& path) {
    if (!set.HasPixels()) return kNoPixelData;
    DcmDataset& ds = set.Finish();
    namespace fs = std::filesystem;
    std::string temp;
    // The temporary must be on the target's file system, since rename cannot cross to another.
    // Only the name is needed from here on, because DCMTK opens the file itself.
    const int fd = CreateTempBeside(fs::path(path), temp);
    if (fd < 0) return kCannotCreate;
    ::close(fd);
    // Written as a full DICOM file with its meta header, in explicit little endian, with explicit
    // sequence lengths and recalculated group lengths.
    const OFCondition saved =
        set.file().saveFile(temp.c_str(), EXS_LittleEndianExplicit, EET_ExplicitLength, EGL_recalcGL, EPD_noChange,
                            0, 0, EWM_fileformat);
    // The overloads with an error code do not throw, so a failed clean-up cannot hide the result
    // being returned.
    std::error_code ec;
    if (saved.bad()) {
        fs::remove(temp, ec);
        return kWriteFailed;
    }
    // Read back: the file must parse whole and carry the instance written and pixels of the
    // length written; the pixel value itself is not read again.
    {
        DcmFileFormat check;
        OFString written, read;
        ds.findAndGetOFString(DCM_SOPInstanceUID, written);
        DcmElement* pixels = nullptr;
        ds.findAndGetElement(DCM_PixelData, pixels);
        DcmElement* readPixels = nullptr;
        // Values above 4096 bytes are left on disk by this load, so large pixel data is compared
        // by its length alone. The order of the conditions matters: readPixels is used only after
        // it was found and pixels is known not to be null.
        const bool ok = check.loadFile(temp.c_str(), EXS_Unknown, EGL_noChange, 4096).good() &&
                        check.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, read).good() && read == written &&
                        check.getDataset()->findAndGetElement(DCM_PixelData, readPixels).good() && pixels &&
                        readPixels->getLength() == pixels->getLength();
        if (!ok) {
            fs::remove(temp, ec);
            return kCheckFailed;
        }
    }
    // The temporary is private while written; the file is for anyone the folder lets read it.
    ::chmod(temp.c_str(), 0666 & ~platform::UmaskAtStart());
    // Mode "rb+" opens without emptying the file. Its data is flushed before the rename, so that
    // after a power loss the new name does not stand for content that never reached the disk.
    if (FILE* f = std::fopen(temp.c_str(), "rb+")) {
        ::fsync(fileno(f));
        std::fclose(f);
    }
    // Replaces an existing target in one step: a reader finds either the old file or the whole new
    // one.
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return kCannotReplace;
    }
    // The rename is a change to the folder, which flushing the file does not cover.
    SyncFolderOf(fs::path(path));
    return kFileWritten;
}

}  // namespace platform::dicom
