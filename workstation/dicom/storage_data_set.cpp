/*
 * Puts one examination into a DICOM data set in two ways: CreateDICOM_Storage_Tobe hands the
 * selected one to a storage client, CreateDICOM_File writes the one at a given index to a file.
 * Both load the image into image_, set the pixels, override the photometric tag if the settings
 * ask for it, look up worklist data by the stored study UID, set the examination tags and finish
 * with the image comment. Sending or writing comes last, after restoreCursors has run.
 */
#include "core/control_text.h"
#include "core/event_log.h"
#include "core/settings_access.h"
#include "platform/dicom/file_set_writer.h"
#include "workstation/dicom/dicom_files.h"
#include "workstation/dicom/exam_data_set.h"
#include "workstation/dicom/worklist_item.h"
#include "workstation/examstore/store_messages.h"

namespace dicom {

namespace {

// A tag is packed with its group in the high half and its element in the low half, so 0x00280004
// is (0028,0004).
constexpr std::uint32_t kPhotometric = 0x00280004;
constexpr std::uint32_t kImageComments = 0x00204000;

// Cuts blanks at both ends and keeps inner ones: " a b\r\n" gives "a b". A text of blanks alone is
// emptied by the first loop, and substr(0) of an empty string is still valid.
std::string Trimmed(std::string s) {
    const auto notBlank = [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
    while (!s.empty() && !notBlank(s.back())) s.pop_back();
    std::size_t k = 0;
    while (k < s.size() && !notBlank(s[k])) ++k;
    return s.substr(k);
}

}  // namespace

// Returns 1 once the data set was handed to Send, -2 if the image cannot be loaded, and -1 if
// storage is off, the client is null or the pixels are refused.
std::int32_t DicomFiles::CreateDICOM_Storage_Tobe(StorageClient* client, bool storageInUse) {
    core::AppContext& ctx = env_.ctx;
    examstore::ExamStore& store = env_.store;
    if (!storageInUse) {
        Warn("Error of DICOM Storage SCU, boolStorageCQUUse is False");
        return -1;
    }
    if (!LoadDicomImage(env_, image_, store.CurExamIndex)) return -2;
    if (!client) return -1;
    client->NewDataSet();
    // Refused pixels: nothing is sent.
    if (!SetDICOM_Image(env_, image_, *client, 0)) {
        // The normal path restores the cursors just before Send, so this early exit has to do it
        // itself.
        if (env_.restoreCursors) env_.restoreCursors();
        return -1;
    }
    // Only the exact text "1" switches this on; a missing key reads as "". The tag alone is set
    // here, the samples are not touched.
    if (core::IniGetStr(ctx, "DICOM", "StorageCSUInverse", "") == "1") client->SetTagValue("MONOCHROME1", kPhotometric, 0);
    const examstore::ExamRecord& r = store.ExamList[std::size_t(store.CurExamIndex)];
    // A worklist examination goes back with the Patient ID the hospital system gave it.
    const std::optional<WorklistReceived> received = WorklistReceivedOf(ctx, r.studyInstanceUid);
    // The pointer refers into the local optional, which lives until the method returns; null means
    // no worklist data was found.
    SetDICOM_Tag(env_, *client, store.CurExamIndex, 0, received ? &*received : nullptr);
    std::string comment;
    if (core::IniGetInt(ctx, "DICOM", "ImageCommentType", 0) == 1) {
        // A number outside the table gives an empty caption instead of reading past its end, so
        // two unknown numbers yield " / ".
        const auto caption = [](const auto& table, std::int32_t i) {
            return i >= 0 && std::size_t(i) < table.size() ? table[std::size_t(i)] : std::string();
        };
        comment = caption(env_.catalogue.ExamCaptions, r.organNumber) + " / " +
                  caption(env_.catalogue.ProjectionCaptions, r.projectionNumber);
    } else if (env_.reportText) {
        comment = Trimmed(env_.reportText(r));
    }
    client->SetTagValue(comment, kImageComments, 0);
    if (env_.restoreCursors) env_.restoreCursors();
    client->Send(0);
    return 1;
}

std::int32_t DicomFiles::CreateDICOM_File(const std::string& target, std::int32_t examIndex) {
    core::AppContext& ctx = env_.ctx;
    if (!LoadDicomImage(env_, image_, examIndex)) return -1;
    core::LogDicomStore(ctx, "CreateDICOM_File: IxoLoadFileX");
    core::LogDicomStore(ctx, "CreateDICOM_File: objFileSetOBJ create");
    platform::dicom::FileSetWriter writer;
    writer.ProgramPath = ctx.AppPath;
    writer.FileSetMode = 0;
    core::LogDicomStore(ctx, "CreateDICOM_File: objFileSetOBJ is created");
    // The number returned here addresses this data set in each later writer call; a negative one
    // means there is nothing to fill.
    const std::int16_t number = writer.AddFile(target);
    if (number < 0) {
        examstore::ShowBox(ctx, "Can't create DICOM file '" + target + "'", platform::ui::MsgIcon::None);
        writer.FreeFiles();
        return -1;
    }
    core::LogDicomStore(ctx, "CreateDICOM_File: objFileSetOBJ.AddFile=" + std::to_string(number));
    writer.SetClassIOD(0, number);
    core::LogDicomStore(ctx, "CreateDICOM_File: objFileSetOBJ.SetClassIOD");
    SetDICOM_Image(env_, image_, writer, number);
    core::LogDicomStore(ctx, "CreateDICOM_File: SetDICOM_Image");
    if (core::IniGetStr(ctx, "DICOM", "StorageCSUInverse", "") == "1") {
        const std::int32_t r = writer.SetTagValue("MONOCHROME1", kPhotometric, number);
        if (r > 0)
            core::LogDicomStore(ctx, "SetDICOM_Image Error: SetTagValue(TAG_PHOTOMETRIC_INTERPRETATION_1)=" +
                                         std::to_string(r));
    }
    const std::optional<WorklistReceived> received =
        WorklistReceivedOf(ctx, env_.store.ExamList[std::size_t(examIndex)].studyInstanceUid);
    SetDICOM_Tag(env_, writer, examIndex, number, received ? &*received : nullptr);
    core::LogDicomStore(ctx, "CreateDICOM_File: SetDICOM_Tag");
    // The report of the examination written, whichever examination the editor shows.
    const examstore::ExamRecord& record = env_.store.ExamList[std::size_t(examIndex)];
    const std::string report = env_.reportText ? Trimmed(env_.reportText(record)) : std::string();
    // A positive code is only logged, and the file is still written. Without a report callback the
    // value set is empty.
    const std::int32_t commented = writer.SetTagValue(report, kImageComments, number);
    if (commented > 0)
        core::LogDicomStore(ctx, "SetDICOM_Image Error: SetTagValue(TAG_IMAGE_COMMENTS)=" + std::to_string(commented));
    core::LogDicomStore(ctx, "CreateDICOM_File: TAG_IMAGE_COMMENTS");
    if (env_.restoreCursors) env_.restoreCursors();
    const std::int16_t code = writer.WriteFile(number);
    core::LogDicomStore(ctx, "CreateDICOM_File: objFileSetOBJ.WriteFile=" + std::to_string(code));
    if (code > 0) Warn("Error of DICOM WriteFile, Code=" + std::to_string(code));
    // Runs after a failed write too; the code was kept in a local, so the result can still be
    // decided afterwards.
    writer.FreeFiles();
    core::LogDicomStore(ctx, "CreateDICOM_File: objFileSetOBJ.FreeFiles");
    return code > 0 ? -1 : 1;
}

}  // namespace dicom
