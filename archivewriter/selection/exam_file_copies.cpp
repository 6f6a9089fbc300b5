/*
 * Copies one examination's image, preview and report to the disc image roots and builds its DICOM
 * file for the server folder. The copy methods take a position in DiscExamList, which they do not
 * range-check, so the caller must pass a valid one. They build file names from the trimmed ExamId
 * and turn a failed copy into a warning line, so one bad file does not stop the rest. All of them
 * share the build environment: its settings give the roots, its window takes the lines and its
 * state carries ArcWarningFlag and the current DICOM image path.
 */
#include "archivewriter/selection/exam_file_copies.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <filesystem>

#include "archivewriter/common/writer_logs.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/transliteration.h"
#include "core/utf8_chars.h"
#include "platform/dicom/charset.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/dicom/exam_data_set.h"

namespace selection {

namespace {

// Names of files are made only from identifiers of 19 letters and digits.
bool UsableExamId(const std::string& id) {
    if (id.size() != examstore::kExamIdLength) return false;
    // The ranges are plain ASCII, so a dot, a backslash, a blank or a Cyrillic letter fails and
    // cannot become part of a path.
    for (unsigned char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// Keeps the low 32 bits of the size: 4294967396 bytes count as 100. Both image size limits are
// compared with this value.
std::int64_t Low32Size(const platform::FindEntry& e) { return std::int64_t(std::uint32_t(e.size)); }

}  // namespace

std::string CopyReportLine(const std::string& root, const std::string& T1, const std::string& T2,
                           const examstore::ExamRecord& record, const std::string& reason,
                           const std::string& codeText) {
    std::string line;
    // Callers leave the root empty when the trouble lies with the source or the server copy and
    // not with one drive.
    if (!root.empty()) line = root + " ";
    line += T1 + " " + core::PaddedChars(record.imageNumber, 4) + T2 + " " + core::PaddedChars(record.surname, 30) +
            " - " + reason + codeText;
    return line;
}

bool CopyFileVerified(const std::string& from, const std::string& to, platform::Durability durability) {
    // A copy that reports failure ends here without any deletion; the removal below is for one
    // that reported success but has the wrong length.
    if (!platform::CopyFileTo(from, to, false, durability)) return false;
    const auto source = platform::FileSize(from);
    const auto target = platform::FileSize(to);
    // Length is the whole comparison, contents are not read. A size that cannot be determined
    // counts as a mismatch.
    if (source && target && *source == *target) return true;
    core::DeleteFileForce(to);
    return false;
}

std::string OutsideFileLine(const std::string& target) { return target + " - copying is corrupted"; }

void ReportOutsideFile(DiscBuildEnv& env, const std::string& target) {
    env.window.Warnings().AppendLine(OutsideFileLine(target), LineColour::Red);
    env.state.ArcWarningFlag = true;
}

// Works on the file in place, so it is given the Temp copy and not the examination's own image.
// Any result below 1 becomes -1.
std::int32_t СжатьIXO(const std::string& path) { return platform::IxoReduce(path) >= 1 ? 1 : -1; }

ExamFileCopies::ExamFileCopies(DiscBuildEnv& env) : env_(env), dicom_(env) {}

void ExamFileCopies::Report(const std::string& line, LineColour colour) {
    env_.window.Warnings().AppendLine(line, colour);
    env_.state.ArcWarningFlag = true;
}

std::string ExamFileCopies::Reason(const char* key) const {
    return core::LangTextNoFallback(env_.ctx, "Form_Arh", "RichTextBox", key);
}

// The order is relied on: callers take element 0 as TempDrive and match the preview results to the
// roots by position.
std::vector<std::string> ExamFileCopies::Roots() const {
    std::vector<std::string> roots{env_.settings.TempDrive};
    if (DualDrives(env_.settings)) roots.push_back(env_.settings.SecondaryTempDrive);
    return roots;
}

void ExamFileCopies::CopyToEveryRoot(const std::string& source, const std::string& below,
                                     const examstore::ExamRecord& r, const std::string& T1, const std::string& T2,
                                     const std::string& reason) {
    // Both copies are made before a line is written, TempDrive's line first.
    const std::vector<std::string> roots = Roots();
    std::vector<bool> ok;
    for (const std::string& root : roots) ok.push_back(CopyFileVerified(source, root + below));
    for (std::size_t k = 0; k < roots.size(); ++k)
        if (!ok[k]) Report(CopyReportLine(roots[k], T1, T2, r, reason));
}

std::string ExamFileCopies::DicomStagingFolder() const { return env_.ctx.AppPath + "\\Temp\\DICOM"; }

// Must run right after CreateDICOMFile for the same examination, because the expected rows and
// columns come from the crop that call left behind. A tag missing from the file leaves its
// variable at 0 or empty, so it fails unless that is the value meant.
bool ExamFileCopies::DicomFileReadsBack(const std::string& file, const std::string& patientId) const {
    DcmFileFormat f;
    if (f.loadFile(platform::ResolvePath(file).c_str()).bad()) return false;
    DcmDataset* set = f.getDataset();
    OFString id, charset;
    Uint16 rows = 0, columns = 0;
    // The array form returns the whole value; the plain string call would stop at the first
    // backslash, which DICOM treats as a separator between values.
    set->findAndGetOFStringArray(DCM_PatientID, id);
    set->findAndGetOFString(DCM_SpecificCharacterSet, charset);
    set->findAndGetUint16(DCM_Rows, rows);
    set->findAndGetUint16(DCM_Columns, columns);
    // The Patient ID as the writer stores it: trimmed, transliterated, in the file's set.
    std::string meant = core::TrimAtControl(patientId);
    if (env_.ctx.Transliteration.TranslitTableLoaded) meant = core::TransliterateText(env_.ctx, meant);
    // The round trip through the code page loses the same characters the stored value lost, so an
    // identifier with such characters still compares equal.
    meant = platform::FromAnsi(platform::ToAnsi(meant, env_.ctx.codePage), env_.ctx.codePage);
    meant = platform::dicom::EncodeText(meant, platform::dicom::CharacterSetFromTerm(charset.c_str()));
    const ArchiveCrop& crop = dicom_.lastCrop();
    return std::string(id.c_str()) == meant && rows == crop.rows && columns == crop.columns;
}

void ExamFileCopies::КопироватьIXOtoDICOM(std::int32_t index, const std::string& T1, const std::string& T2) {
    const examstore::ExamRecord& r = env_.DiscExamList[std::size_t(index)];
    // This state ends the call silently, with no log entry and no warning line.
    if (core::TrimAtControl(r.imageState) == "Delt") return;
    const std::string id = core::TrimAtControl(r.ExamId);
    archivewriter::LogArchive(env_.ctx, env_.settings, "COPY", "Copy File Name for DICOM", id + ".ixo");
    archivewriter::LogArchiveTime(env_.ctx, env_.settings, "COPY", "Copy File Time for DICOM");
    const std::string image = env_.ctx.WorkPath + "\\IXO\\" + id + ".ixo";
    // The identifier is tested before any search is made with it. An unusable one, an absent file
    // and one that is too short all end in the same warning.
    const auto found = UsableExamId(id) ? platform::FindFirst(image) : std::nullopt;
    if (!found || Low32Size(*found) < kMinDicomImageBytes) {
        Report(CopyReportLine("", T1, T2, r, Reason("Text1021")));
        return;
    }
    // A file built now from the previous current image would carry another patient's pixels.
    if (platform::IxoOpenFile(image, 0) < 1) {
        Report(CopyReportLine("", T1, T2, r, Reason("Text1021")));
        return;
    }
    // Set once the image has opened; the early returns above leave the previous path in place.
    env_.state.DicomImagePath = image;

    namespace fs = std::filesystem;
    const std::string folder = DicomStagingFolder();
    std::error_code ec;
    fs::create_directories(platform::ResolvePath(folder), ec);
    // Replaces the permissions even when the folder already existed, since the staged file carries
    // patient data. Errors here go into ec and do not stop the work; a file that could not be made
    // is caught by the read-back.
    fs::permissions(platform::ResolvePath(folder), fs::perms::owner_all, fs::perm_options::replace, ec);
    const std::string staged = folder + "\\" + id + ".dcm";
    // Without this, a build that wrote nothing could leave an earlier run's file to be checked and
    // sent.
    core::DeleteFileForce(staged);
    std::string patientId;
    dicom_.CreateDICOMFile(index, staged, &patientId);

    const std::string target = env_.settings.ServerDICOMPath + "\\" + id + ".dcm";
    // The copy replaces the server's file in one rename, so a reader never sees half of it.
    if (!DicomFileReadsBack(staged, patientId) || !CopyFileVerified(staged, target))
        Report(CopyReportLine("", T1, T2, r, "DICOM copying is corrupted"));
}

void ExamFileCopies::КопироватьIXO(std::int32_t index, const std::string& T1, const std::string& T2) {
    const examstore::ExamRecord& r = env_.DiscExamList[std::size_t(index)];
    if (core::TrimAtControl(r.imageState) == "Delt") return;
    const std::string id = core::TrimAtControl(r.ExamId);
    const std::string source = env_.ctx.WorkPath + "\\IXO\\" + id + ".ixo";
    const bool present = UsableExamId(id) && core::FileExists(source) == 1;
    archivewriter::LogArchive(env_.ctx, env_.settings, "COPY", "Copy File Name", id + ".ixo");
    archivewriter::LogArchiveTime(env_.ctx, env_.settings, "COPY", "Copy File Time");
    env_.window.ShowCountText(id + ".ixo");
    if (!present) {
        Report(CopyReportLine("", T1, T2, r, Reason("Text1021")));
        return;
    }
    const std::vector<std::string> roots = Roots();
    const std::string failed = Reason("Text1022");
    // A "Full" image goes to the roots unchanged; any other mark leads through the reduced Temp
    // copy below, which leaves the source as it was.
    if (core::TrimAtControl(r.fullMark) == "Full") {
        CopyToEveryRoot(source, "\\IXO\\" + id + ".ixo", r, T1, T2, failed);
        return;
    }

    const std::string temp = env_.ctx.AppPath + "\\Temp\\" + id + ".ixo";
    const std::string first = roots[0] + "\\IXO\\" + id + ".ixo";
    // The chain stops at the first step that fails and the code names it: 1 working copy, 2
    // reduction, 4 reduced file not found, 3 reduced file too long, 5 first drive, 6 second drive.
    int code = 0;
    // The working copy is reduced and deleted at once: it need not reach the disk.
    if (!CopyFileVerified(source, temp, platform::Durability::Cached)) {
        code = 1;
    } else if (СжатьIXO(temp) == -1) {
        code = 2;
    } else if (const auto reduced = platform::FindFirst(temp); !reduced) {
        code = 4;
    } else if (Low32Size(*reduced) > kMaxReducedImageBytes) {
        // The copy on the first drive is also opened, which shows that the reduced image is
        // readable; the second drive's copy is checked by length alone.
        code = 3;
    } else if (!CopyFileVerified(temp, first) || platform::IxoOpenFile(first, 0) <= 0) {
        // A copy of the right length that does not open is still on the drive at this point.
        core::DeleteFileForce(first);
        code = 5;
    } else if (roots.size() > 1 && !CopyFileVerified(temp, roots[1] + "\\IXO\\" + id + ".ixo")) {
        code = 6;
    }
    if (code != 0) {
        const std::string codeText = ", Code 00" + std::to_string(code);
        // Codes 1 to 5 mean that no drive got the image, so every root has its line. Code 6 starts
        // at the second root, because the first copy succeeded: one line ending in ", Code 006".
        for (std::size_t k = code == 6 ? 1 : 0; k < roots.size(); ++k)
            Report(CopyReportLine(roots[k], T1, T2, r, failed, codeText));
    }
    core::DeleteFileForce(temp);
}

void ExamFileCopies::КопироватьBMP(std::int32_t index, const std::string& T1, const std::string& T2) {
    const examstore::ExamRecord& r = env_.DiscExamList[std::size_t(index)];
    const std::string id = core::TrimAtControl(r.ExamId);
    // An unusable identifier ends the call without a line here, unlike in the image copy, which
    // reports it.
    if (!UsableExamId(id)) return;
    const std::string source = env_.ctx.WorkPath + "\\BMP\\m" + id + ".bmp";
    const bool present = core::FileExists(source) == 1;
    archivewriter::LogArchive(env_.ctx, env_.settings, "COPY", "Copy File Name", id + ".bmp");
    archivewriter::LogArchiveTime(env_.ctx, env_.settings, "COPY", "Copy File Time");
    env_.window.ShowCountText(id + ".bmp");
    const std::vector<std::string> roots = Roots();
    if (present) {
        CopyToEveryRoot(source, "\\BMP\\m" + id + ".bmp", r, T1, T2, Reason("Text1028"));
        return;
    }
    std::int32_t second = -1;
    // Braced initialisers are evaluated left to right, so the call has filled `second` before it
    // is read as the second element. Keep this order, or the second drive would be judged by the
    // initial -1.
    const std::int32_t results[2] = {env_.window.ВосстановитьPreview(id, second), second};
    // Runs over the roots and not the results, so with a single drive the second result is
    // ignored.
    for (std::size_t k = 0; k < roots.size(); ++k) {
        // Below 1 the preview could not be made and the line is red. Otherwise a black line notes
        // that it was rendered, unless critical messages alone are wanted; that line sets
        // ArcWarningFlag too.
        if (results[k] < 1)
            Report(CopyReportLine(roots[k], T1, T2, r, Reason("Text1025")));
        else if (env_.settings.MessageOnlyCriticalError == 0)
            Report(CopyReportLine(roots[k], T1, T2, r, Reason("Text1024")), LineColour::Black);
    }
}

void ExamFileCopies::КопироватьRTF(std::int32_t index, const std::string& T1, const std::string& T2) {
    const examstore::ExamRecord& r = env_.DiscExamList[std::size_t(index)];
    const std::string id = core::TrimAtControl(r.ExamId);
    if (!UsableExamId(id)) return;
    const std::string source = env_.ctx.WorkPath + "\\RTF\\" + id + ".rtf";
    const bool present = core::FileExists(source) == 1;
    archivewriter::LogArchive(env_.ctx, env_.settings, "COPY", "Copy File Name", id + ".rtf");
    archivewriter::LogArchiveTime(env_.ctx, env_.settings, "COPY", "Copy File Time");
    env_.window.ShowCountText(id + ".rtf");
    // A missing report gives one line without a root, however many drives there are.
    if (!present) {
        Report(CopyReportLine("", T1, T2, r, Reason("Text1027")));
        return;
    }
    CopyToEveryRoot(source, "\\RTF\\" + id + ".rtf", r, T1, T2, Reason("Text1026"));
}

}  // namespace selection
