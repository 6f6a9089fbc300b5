/*
 * Builds the image of an archive disc in folders on one or two temporary drives.
 * КопированиеДанныхСПроверкой makes the folders, empties them, proves them empty and then copies
 * the database, the examination list, the images and the catalogue files; Конец adds the label
 * file, attributes and volume label afterwards. A step that must not fail returns
 * BuildEnd::EndProgram, which is passed straight up, while a lost file outside the examinations
 * and catalogues only gives a warning line. The steps share env_: CatalogueCopyError carries a
 * failed catalogue copy to CatalogueFailure, and the warning list gathers lines until
 * SaveWarningList stores them. Emptying has to come before copying, because it deletes by
 * extension and cannot tell new files from old.
 */
#include "archivewriter/selection/disc_image_build.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>

#include "archivewriter/common/exam_list_file.h"
#include "archivewriter/common/writer_files.h"
#include "archivewriter/common/writer_language.h"
#include "archivewriter/common/writer_logs.h"
#include "archivewriter/common/writer_messages.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/volume.h"

namespace selection {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// A listing handles its first match and at most 10,000 further ones.
constexpr std::size_t kListingCap = 10001;
// Each pass deletes one file, so this is also the largest number of files one call of
// ОчисткаКаталога removes for an extension; it ends the loop even if files keep appearing.
constexpr std::int32_t kCleaningPasses = 100000;

// Callers that walk the result once handle at most kListingCap files; ОчисткаКаталога lists again
// after each deletion and so is not held to that number.
std::vector<platform::FindEntry> FilesOf(const std::string& pattern) {
    std::vector<platform::FindEntry> found;
    for (auto& e : platform::FindFiles(pattern)) {
        // Skipped before counting, so a folder whose name fits the pattern is not handled and does
        // not use up the cap.
        if (e.attributes & platform::kAttrDirectory) continue;
        found.push_back(std::move(e));
        if (found.size() == kListingCap) break;
    }
    return found;
}

}  // namespace

void ОчисткаКаталога(const std::string& folder, const std::string& extension) {
    const std::string pattern = folder + "\\*." + extension;
    for (std::int32_t pass = 0; pass < kCleaningPasses; ++pass) {
        const std::vector<platform::FindEntry> found = FilesOf(pattern);
        if (found.empty()) return;
        const std::string path = folder + "\\" + found.front().name;
        // Replaces the attributes and so drops read-only, which ВсемФайламReadOnly may have set on
        // the files of a finished image, before the delete is tried.
        platform::SetAttributes(path, platform::kAttrArchive);
        if (platform::DeleteFile(path)) continue;
        // A file that stays would be found first again by every later pass: the check
        // after the cleaning reports it.
        return;
    }
}

void ReadOnlyКаталогу(const std::string& folder, const std::string& extension) {
    for (const platform::FindEntry& e : FilesOf(folder + "\\*." + extension))
        platform::SetAttributes(folder + "\\" + e.name, platform::kAttrReadOnly);
}

bool СоздатьLabelDat(const core::AppContext& ctx, const std::string& path, const std::string& caption) {
    std::string bytes = platform::ToAnsi(caption, ctx.codePage);
    // The length is counted in bytes, so the conversion to the single-byte code page has to come
    // first: in UTF-8 a Cyrillic letter takes two bytes and the cut could split it. "DISC1" gets
    // six blanks; a label of MakeDiscLabel with a four-digit year has exactly 11 characters and
    // stays as it is.
    bytes.resize(11, ' ');
    return platform::WriteFileNew(path, bytes);
}

DiscImageBuild::DiscImageBuild(DiscBuildEnv& env) : env_(env), copies_(env) {}

// TempDrive comes first and the second drive follows only in two-drive mode. The steps loop over
// this list, so both images get the same folders and files from them.
std::vector<std::string> DiscImageBuild::Drives() const {
    std::vector<std::string> drives{env_.settings.TempDrive};
    if (DualDrives(env_.settings)) drives.push_back(env_.settings.SecondaryTempDrive);
    return drives;
}

std::string DiscImageBuild::Text(const char* section, const char* key) const {
    return core::LangTextNoFallback(env_.ctx, "Form_Arh", section, key);
}

void DiscImageBuild::Log(const char* section, const char* key) { archivewriter::LogArchiveTime(env_.ctx, env_.settings, section, key); }

void DiscImageBuild::CopyOutsideFile(const std::string& from, const std::string& to,
                                     std::vector<std::string>* pendingLines) {
    // A source that is not there is passed over without a warning; only a copy that was tried and
    // failed is reported.
    if (core::FileExists(from) != 1) return;
    if (CopyFileVerified(from, to)) return;
    // Step 8 restarts the warning list, so a caller that runs before it passes a vector and adds
    // the lines itself once the list has begun.
    if (pendingLines) {
        pendingLines->push_back(OutsideFileLine(to));
        return;
    }
    ReportOutsideFile(env_, to);
}

// A failed copy only sets the shared flag and the loop goes on with the next file. The flag is not
// cleared here: the caller asks CatalogueFailure after each drive.
void DiscImageBuild::ПереносКаталогаDat(const std::string& source, const std::string& target) {
    for (const platform::FindEntry& e : FilesOf(source + "\\*.dat"))
        if (!CopyFileVerified(source + "\\" + e.name, target + "\\" + e.name)) env_.state.CatalogueCopyError = true;
}

// Copies the icons, then engorgan.ini, and organ.ini too unless the language is "Eng". A missing
// ini file is no error, but one that exists and cannot be copied sets the same flag as a lost
// icon.
void DiscImageBuild::ПереносЗонаПроекцияИконка(const std::string& source, const std::string& target) {
    for (const platform::FindEntry& e : FilesOf(source + "\\*.ico"))
        if (!CopyFileVerified(source + "\\" + e.name, target + "\\" + e.name)) env_.state.CatalogueCopyError = true;
    std::vector<const char*> names{"engorgan.ini"};
    if (env_.ctx.LangCode != "Eng") names.push_back("organ.ini");
    for (const char* name : names) {
        const std::string from = source + "\\" + name;
        if (archivewriter::FileExistsFlag(from) == 1 && !CopyFileVerified(from, target + "\\" + name))
            env_.state.CatalogueCopyError = true;
    }
}

// Cleaning goes by the `deleted` column, the check after it by `checked`. A file whose extension
// stands only in `checked` is therefore not removed here and makes the check end the program.
void ОчисткаКаталогов(const archivewriter::WriterSettings& s) {
    std::vector<std::string> drives{s.TempDrive};
    if (DualDrives(s)) drives.push_back(s.SecondaryTempDrive);
    for (const std::string& drive : drives)
        for (const ImageFolderSet& set : ImageFolderSets())
            for (const char* extension : set.deleted) ОчисткаКаталога(drive + set.folder, extension);
}

// The selection:: prefix is needed: inside the class the bare name finds this member, which takes
// no argument, and hides the free function.
void DiscImageBuild::ОчисткаКаталогов() { selection::ОчисткаКаталогов(env_.settings); }

BuildEnd DiscImageBuild::ПроверкаЧистотыКаталога(const std::string& folder, const std::string& extension) {
    if (FilesOf(folder + "\\*." + extension).empty()) return BuildEnd::GoOn;
    archivewriter::ShowWriterMessage(env_.ctx, env_.ctx.ErrorText + "(code 103451: " + folder + "). " + env_.ctx.AddressText,
                       MsgIcon::Critical);
    return BuildEnd::EndProgram;
}

// Stops at the first leftover file, so the user sees one error box however many folders still hold
// files.
BuildEnd DiscImageBuild::ПроверкаЧистотыКаталогов() {
    for (const std::string& drive : Drives())
        for (const ImageFolderSet& set : ImageFolderSets())
            for (const char* extension : set.checked)
                if (ПроверкаЧистотыКаталога(drive + set.folder, extension) == BuildEnd::EndProgram)
                    return BuildEnd::EndProgram;
    return BuildEnd::GoOn;
}

BuildEnd DiscImageBuild::ПроверкаВыход(std::int32_t result) {
    if (result > 0) return BuildEnd::GoOn;
    archivewriter::ShowWriterMessage(env_.ctx, Text("Messages", "String1009") + " (Code 0104)", MsgIcon::Critical);
    // Empties the folders again, so that what was copied before the failure does not stay behind
    // as a half-made image.
    ОчисткаКаталогов();
    return BuildEnd::EndProgram;
}

// Turns the flag set by the two catalogue copies into the end of the run. The message text is the
// same for both; the code tells them apart, "0102" for \Dat and "0103" for \Exams.
BuildEnd DiscImageBuild::CatalogueFailure(const char* code) {
    if (!env_.state.CatalogueCopyError) return BuildEnd::GoOn;
    archivewriter::ShowWriterMessage(env_.ctx, Text("Messages", "String1009") + " (Code " + code + ")", MsgIcon::Critical);
    ОчисткаКаталогов();
    return BuildEnd::EndProgram;
}

void DiscImageBuild::ВсемФайламReadOnly() {
    for (const std::string& drive : Drives())
        for (const ImageFolderSet& set : ImageFolderSets())
            for (const char* extension : set.checked) ReadOnlyКаталогу(drive + set.folder, extension);
}

void DiscImageBuild::SaveWarningList() {
    const std::string path = env_.ctx.AppPath + "\\Error\\archive2.log";
    // O_EXCL below refuses an existing file, so the old list must go first. A new file also gets
    // the 0600 mode, which opening an old one would not change.
    core::DeleteFileForce(path);
    // The list names patients: only its owner may read it.
    const int fd = ::open(platform::ResolvePath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // The list is given up without a message when the file cannot be created; the build itself
    // still counts as done.
    if (fd < 0) return;
    const std::string bytes = platform::ToAnsi(env_.window.Warnings().PlainText(), env_.ctx.codePage);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes. If 4,096 of 5,000 are accepted, the next call
        // starts at offset 4,096 with the remaining 904; an error or zero ends the loop with what
        // was stored so far.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    ::close(fd);
}

BuildEnd DiscImageBuild::КопированиеДанныхСПроверкой() {
    core::AppContext& ctx = env_.ctx;
    DiscBuildWindow& w = env_.window;
    const std::vector<std::string> drives = Drives();
    const std::int32_t count = std::int32_t(env_.DiscExamList.size());

    // 1.
    w.SetBusyPointer(true);
    // The bar gets at least 2 steps. Timed mode adds a tenth, so with 50 examinations the range is
    // 55 and the bar stands at 50 after the last one instead of at its end.
    std::int32_t max = count <= 1 ? 2 : count;
    if (TimedMode(env_.settings)) max = std::int32_t(std::nearbyint(max * 1.1));
    w.SetProgressRange(max);
    // The flag lives in the shared state; left over from an earlier run, it would end this one at
    // the first CatalogueFailure even though the copies succeeded.
    env_.state.CatalogueCopyError = false;

    // 2., 3.
    core::DeleteFileForce(ctx.AppPath + "\\Error\\archive.log");
    archivewriter::LogArchiveDate(ctx, env_.settings, "ARCHIVATION", "Date");
    Log("CREATE_CATALOG", "begin");
    for (const std::string& drive : drives)
        for (const char* folder : {"\\Exams", "\\IXO", "\\BMP", "\\RTF", "\\Dat"})
            archivewriter::CreateFolderRepairing(ctx, drive + folder, false);
    Log("CREATE_CATALOG", "end");

    // 4. The run asked about the first drive's date file itself.
    if (DualDrives(env_.settings) && env_.settings.ArcDiskCheck == 0) {
        const std::string dateFile = env_.settings.SecondaryTempDrive + "\\Exams\\date.dat";
        if (archivewriter::FileExistsFlag(dateFile) == 1) {
            std::string date;
            archivewriter::ReadDateFile(ctx, dateFile, date);
            const std::string question = env_.settings.SecondaryTempDrive + " " + date + " " +
                                         Text("Messages", "String1007") + " " + Text("Messages", "String1008");
            // Yes ends the program here, before step 5 deletes the files the question is about.
            // Another answer goes on to the cleaning.
            if (archivewriter::ShowWriterMessage(ctx, question, MsgIcon::Warning, MsgButtons::YesNo) == MsgResult::Yes)
                return BuildEnd::EndProgram;
        }
    }

    // 5.
    Log("CLEAR_CATALOG", "begin");
    ОчисткаКаталогов();
    if (ПроверкаЧистотыКаталогов() == BuildEnd::EndProgram) return BuildEnd::EndProgram;
    w.SetProgressValue(1);

    // 6.
    std::vector<std::string> earlyLines;
    // The cleaning is proved by now, so these are the first files of the new image. Failed
    // database copies wait in earlyLines until the warning list has been restarted.
    for (const std::string& drive : drives) {
        CopyOutsideFile(ctx.BigExamsPath + "\\BibExams\\bigexams.mdb", drive + "\\Exams\\bigexams.mdb", &earlyLines);
        const std::int32_t written =
            archivewriter::WriteExamListFile(ctx, env_.DiscExamList, count, drive + "\\Exams\\exams.dat");
        if (ПроверкаВыход(written) == BuildEnd::EndProgram) return BuildEnd::EndProgram;
    }

    // 7., 8.
    w.Warnings().Restart(
        archivewriter::LangTextSaveArchival(ctx, "Messages", "String1046", "Errors & Warning (file 'archive2.log'):", "Form_Arh"));
    // Logged only here, so the stage in the log also spans the database copy and the examination
    // list.
    Log("CLEAR_CATALOG", "end");
    const std::string T1 = Text("RichTextBox", "Text1001");
    const std::string T2 = Text("RichTextBox", "Text1002");
    env_.state.ArcWarningFlag = false;
    // The held-back lines go in after the flag was reset; in the other order the reset would hide
    // them.
    for (const std::string& line : earlyLines) {
        w.Warnings().AppendLine(line, LineColour::Red);
        env_.state.ArcWarningFlag = true;
    }

    // 9., 10.
    Log("COPY_IMAGES", "begin");
    // The warning list has started, so nullptr lets a failed copy be reported at once.
    for (const std::string& drive : drives)
        CopyOutsideFile(ctx.AppPath + "\\IxoView.exe", drive + "\\IXO\\IxoView.exe", nullptr);
    for (std::int32_t i = 0; i < count; ++i) {
        // Keeps the value within the range set in step 1.
        if (w.ProgressMax() >= i + 1) w.SetProgressValue(i + 1);
        if (TimedMode(env_.settings)) w.PaintTimerShape(i % 2 == 0 ? 0x00FF00 : 0x00FFFF);
        if (env_.settings.UseDICOMArchive == 1) copies_.КопироватьIXOtoDICOM(i, T1, T2);
        copies_.КопироватьIXO(i, T1, T2);
        copies_.КопироватьBMP(i, T1, T2);
        copies_.КопироватьRTF(i, T1, T2);
    }
    // 11. No image is opened at the root of the program's drive: nothing there is ours.
    Log("COPY_IMAGES", "end");

    // 12., 13.
    Log("COPY_BD", "begin");
    w.ShowCountText("\\Dat");
    for (const std::string& drive : drives) {
        ПереносКаталогаDat(ctx.WorkPath + "\\Dat", drive + "\\Dat");
        // Asked after each drive, so a failure on the first one ends the run before the second is
        // tried.
        if (CatalogueFailure("0102") == BuildEnd::EndProgram) return BuildEnd::EndProgram;
    }
    w.ShowCountText("\\Exams");
    for (const std::string& drive : drives) {
        ПереносЗонаПроекцияИконка(ctx.WorkPath + "\\Exams", drive + "\\Exams");
        if (CatalogueFailure("0103") == BuildEnd::EndProgram) return BuildEnd::EndProgram;
    }

    // 14., 15.
    Log("COPY_BD", "end");
    w.MarkStepDone(5, Text("Captions", "Label_Work_C4"));
    w.SetBusyPointer(false);
    // Saved after the last copying step so that the warnings of all of them are in it. The paths
    // that end the program above return before this and leave the earlier archive2.log as it was.
    SaveWarningList();
    return BuildEnd::GoOn;
}

void DiscImageBuild::Конец() {
    DiscBuildWindow& w = env_.window;
    w.MarkStepDone(4, Text("Captions", "Label_Work_C12"));
    w.SetBusyPointer(false);
    w.SetProgressValue(0);
    w.DisableBeginButton();
    // Read once, so the label files and volume labels of both drives come from the same text.
    const std::string caption = w.DiscLabelCaption();
    for (const std::string& drive : Drives()) {
        const std::string label = drive + "\\Exams\\label.dat";
        // СоздатьLabelDat writes only a new file, so a label left from an earlier call would make
        // it fail.
        core::DeleteFileForce(label);
        if (!СоздатьLabelDat(env_.ctx, label, caption)) ReportOutsideFile(env_, label);
    }
    // Has to follow the label files: they are then in place when the attributes are set, and no
    // later step writes into the folders.
    if (env_.settings.TempDataReadOnly == 1) ВсемФайламReadOnly();
    const std::string& d1 = env_.settings.TempDrive;
    const std::string& d2 = env_.settings.SecondaryTempDrive;
    // The volume root is made from the first two characters: "E:\Image" gives "E:\". A shorter
    // setting holds no drive letter with its colon and is skipped. Unlike label.dat, the caption
    // is passed here at full length.
    if (env_.settings.WriteVolumeLabel == 1 && d1.size() >= 2) {
        platform::SetVolumeLabel(d1.substr(0, 2) + "\\", caption);
        if (DualDrives(env_.settings) && d2.size() >= 2) platform::SetVolumeLabel(d2.substr(0, 2) + "\\", caption);
    }
}

}  // namespace selection
