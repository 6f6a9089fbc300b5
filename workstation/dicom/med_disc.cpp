/*
 * Builds the staging folder of a medical disc from the examinations checked in the list and starts
 * the burning tool on it. An adding run takes each checked row through one chain: place from the
 * ExamId, DICOM file, size and count limits, index section, index totals, DICOMDIR. The row is
 * unchecked only once the index holds the examination, so a failed row can be tried again. The
 * running totals live in `in.dat` and not in the object, and are read anew for each row. A new
 * disc empties the tree first and stops if anything stayed behind.
 */
#include "workstation/dicom/med_disc.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/ini_batch.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "workstation/dicom/med_disc_index.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/examstore/store_messages.h"

namespace dicom {

namespace fs = std::filesystem;
using platform::ui::MsgButtons;
using platform::ui::MsgDefault;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// Must stay defined above kIndex: strings at namespace scope are initialised in the order of their
// definitions, and kIndex is built from this one.
const std::string kRoot = kMedDiskFolder;
const std::string kIndex = kRoot + "\\in.dat";

std::string Below(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

// A file that cannot be opened reads as empty text, so a disc without an index simply lists no
// examinations.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// Exactly 19 characters: three letters or digits for the station, then 16 digits. MedDiskPlace
// relies on this when it cuts at fixed positions, so the check comes before any cutting.
bool ValidExamId(const std::string& id) {
    if (id.size() != 19) return false;
    for (const char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    for (std::size_t i = 3; i < 19; ++i)
        if (!std::isdigit(static_cast<unsigned char>(id[i]))) return false;
    return true;
}

// A folder created when missing; its parent must exist.
void MakeFolder(const std::string& folder) {
    if (!platform::IsFolder(folder)) platform::CreateDir(folder);
}

// `name` in the program folder, found without regard to case, with or without ".exe"; its
// stored path, or empty when there is none.
std::string ProgramFolderFile(const core::AppContext& ctx, const std::string& name) {
    // Both entries start as the full name; if the second is not shortened below, the loop just
    // probes the same name twice.
    std::string candidates[2] = {name, name};
    // The length test keeps `name.size() - 4` from wrapping and leaves at least one character
    // before the suffix. With "Dovex.exe" missing, the second candidate becomes "Dovex".
    if (name.size() > 4 && core::FileExists(ctx.AppPath + "\\" + name) < 0) {
        std::string lower = name.substr(name.size() - 4);
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (lower == ".exe") candidates[1] = name.substr(0, name.size() - 4);
    }
    for (const std::string& c : candidates) {
        const std::string path = ctx.AppPath + "\\" + c;
        std::error_code ec;
        // The path goes back as it was built, not resolved, so callers resolve it again before
        // they read the file or take its name.
        if (fs::is_regular_file(platform::ResolvePath(path), ec)) return path;
    }
    return {};
}

}  // namespace

// Cuts the id at 3 and 11: "ab12024030510153012" gives the folder "TARVIX\AB1\20240305" and the
// name "10153012". Both outputs stay untouched when the id is refused.
bool MedDiskPlace(const std::string& examId, std::string& folderBelowRoot, std::string& name) {
    if (!ValidExamId(examId)) return false;
    std::string station = examId.substr(0, 3);
    // DICOM file IDs allow capitals, digits and the underscore only, with at most eight characters
    // per part; the day and the time are eight digits each and fit as they are.
    for (char& c : station) c = char(std::toupper(static_cast<unsigned char>(c)));
    folderBelowRoot = std::string(kMedDiskExamFolder) + "\\" + station + "\\" + examId.substr(3, 8);
    name = examId.substr(11, 8);
    return true;
}

std::string FirstLeftover(const std::string& folder) {
    // A file that stayed names the cause better than the folders that hold it.
    std::error_code ec;
    // A root that does not exist sets `ec` at once and gives an empty result, so a missing folder
    // counts as emptied.
    const fs::path root = platform::ResolvePath(folder);
    std::string firstFolder;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // The link's own status is asked, so a link to a folder is reported like a file and not
        // taken for a folder.
        if (!fs::is_directory(it->symlink_status(ec))) return it->path().string();
        if (firstFolder.empty()) firstFolder = it->path().string();
    }
    return firstFolder;
}

// The context, the store and the catalogue are held by reference and must outlive this object; the
// links are its own and can be exchanged through SetLinks.
MedicalDisc::MedicalDisc(core::AppContext& ctx, examstore::ExamStore& store, const exposure::ExamCatalogue& catalogue,
                         MedDiscLinks links)
    : ctx_(ctx), store_(store), catalogue_(catalogue), links_(std::move(links)) {}

const std::vector<std::string>& MedicalDisc::ViewerFiles() {
    // NewMedDisk skips a name that the program folder lacks, so an entry here does not promise
    // that the file is on the disc.
    static const std::vector<std::string> files = {"Autorun.inf", "iz.dat",      "nh.dat",           "ip.dat",
                                                   "Dovex.exe",   "IxoFile.dll", "OvProc.dll",       "OvView.dll",
                                                   "OvMiniViewer.exe", "OvMiniViewer.ini", "GDIPLUS.DLL"};
    return files;
}

platform::dicom::DicomDirWriter& MedicalDisc::DirWriter() {
    if (!dirWriter_) dirWriter_ = std::make_unique<platform::dicom::DicomDirWriter>();
    return *dirWriter_;
}

std::string MedicalDisc::Message(const char* key, const char* text) const {
    // A text found for the key wins; the built-in English one is used when the lookup gives
    // nothing.
    std::string t = examstore::MainWindowMessage(ctx_, key);
    return t.empty() ? text : t;
}

// The index, the image mark and the id are checked before the disc is touched, so a refused
// examination leaves no folders. `path` is set before the file is made, and the caller may use it
// only when the result is 1.
std::int32_t MedicalDisc::CreateMedDiskItem(std::int32_t index, std::string& path) {
    if (index < 0 || index >= store_.ExamCount) return -1;
    const examstore::ExamRecord& r = store_.ExamList[std::size_t(index)];
    if (r.imageTaken != 1) return -1;
    const std::string id = core::TrimAtControl(r.ExamId);
    std::string folder, name;
    if (!MedDiskPlace(id, folder, name)) return -1;
    // Each level made in turn: TARVIX, the station, the day.
    MakeFolder(kRoot);
    std::string level = kRoot;
    std::size_t start = 0;
    // For "TARVIX\001\20240305" the cuts fall at 6, 10 and 19. The last search finds no separator
    // and is clipped to the length, after which `start` is 20 and the loop ends. MakeFolder makes
    // one level at a time, hence the walk from the top.
    while (start < folder.size()) {
        const std::size_t end = std::min(folder.find('\\', start), folder.size());
        level = Below(level, folder.substr(start, end - start));
        MakeFolder(level);
        start = end + 1;
    }
    path = Below(level, name);
    // An older file of this name is removed first, so that a size measured afterwards is not meant
    // to come from an earlier attempt.
    core::DeleteFileForce(path);
    if (!links_.createDicomFile || links_.createDicomFile(path, index) <= 0) return -1;
    // The previews lie in folders named by six characters of the id: "0012024030510153012" is
    // looked for in "202403". A missing preview is no failure, the result is still 1.
    const std::string preview = ctx_.BigExamsPath + "\\BMPS\\" + id.substr(3, 6) + "\\s" + id + ".gif";
    if (core::FileExists(preview) > 0) platform::CopyFileTo(preview, Below(level, name + ".gif"), false);
    return 1;
}

bool MedicalDisc::WriteIndexSection(const std::string& indexFile, std::int32_t n, const examstore::ExamRecord& r,
                                    const std::string& pathBelowRoot) {
    // A record may carry a number outside the catalogue's table; its caption is then empty instead
    // of an access out of range.
    const auto caption = [](const auto& table, std::int32_t i) {
        return i >= 0 && std::size_t(i) < table.size() ? table[std::size_t(i)] : std::string();
    };
    std::string report;
    const std::string rtf = ctx_.WorkPath + "\\RTF\\" + core::TrimAtControl(r.ExamId) + ".rtf";
    // The report is read only when its file exists and is not empty; otherwise the comment value
    // of the section stays empty.
    if (core::FileSizeOrMissing(rtf) > 0 && links_.reportText) report = links_.reportText(rtf);
    const MedDiskItem m = MakeMedDiskItem(r, caption(catalogue_.ExamCaptions, r.organNumber),
                                          caption(catalogue_.ProjectionCaptions, r.projectionNumber), pathBelowRoot,
                                          report);
    const std::string section = MedDiskSectionName(n);
    const auto keys = MedDiskItemKeys(m);
    std::vector<platform::ProfileKeyValue> entries;
    for (const auto& [key, value] : keys) entries.push_back({key, value});
    // All ten values go to the file in one call, whose result tells the caller whether the totals
    // may follow.
    return platform::WriteProfileStrings(indexFile, section, entries, ctx_.codePage);
}

void MedicalDisc::AddImageInMedDisk() {
    if (links_.waitCursor) links_.waitCursor(true);
    // Without a rowCount link there are no rows, and the row links are never called. With one,
    // rowChecked, rowExamId and uncheckRow must be set too, since they are called untested.
    const int rows = links_.rowCount ? links_.rowCount() : 0;
    std::int32_t checked = 0;
    for (int i = 0; i < rows; ++i) checked += links_.rowChecked(i) ? 1 : 0;
    if (links_.openProgress) links_.openProgress(checked);
    // Both ways out after this point go through here, so the cursor and the progress window are
    // put back on a full disc as well.
    const auto end = [&] {
        if (links_.waitCursor) links_.waitCursor(false);
        if (links_.closeProgress) links_.closeProgress();
    };

    // Examinations already on the disc, by their path below its root.
    MedDiskIndex onDisc = ReadMedDiskIndex(ReadAll(platform::ResolvePath(kIndex)));
    // Counts the checked rows reached so far, whatever became of them. It drives the progress and,
    // when still 0 at the end, shows that nothing was checked.
    std::int32_t k = 0;
    for (int row = 0; row < rows; ++row) {
        if (!links_.rowChecked(row)) continue;
        ++k;
        const std::int32_t index = exambook::FindExamIndex(store_, links_.rowExamId(row));
        std::string folder, name;
        // The place is compared before any file is made. Paths added in this run are in the set
        // too, so a second row with the same ExamId is only unchecked.
        if (index >= 0 &&
            MedDiskPlace(core::TrimAtControl(store_.ExamList[std::size_t(index)].ExamId), folder, name) &&
            onDisc.paths.count(IndexPathKey(folder + "\\" + name))) {
            links_.uncheckRow(row);
            if (links_.setProgress) links_.setProgress(k);
            continue;
        }
        std::string path;
        const std::int32_t made = index >= 0 ? CreateMedDiskItem(index, path) : -1;
        // An empty file counts as a failure just like a missing one; the row then stays checked
        // and the index is not touched.
        const std::int32_t size = made > 0 ? core::FileSizeOrMissing(path) : -1;
        if (made > 0 && size > 0) {
            // The currency reader works in ten-thousandths, so the default is multiplied and the
            // result divided by 10000. With no TS yet and a file of 1000000 bytes, the total is
            // 384535 + 1000000 = 1384535.
            const std::int64_t total =
                core::IniFileGetCurrency(ctx_, "MD", "TS", kMedDiskStartSize * 10000, kIndex) / 10000 + size;
            const std::int32_t count = core::IniFileGetInt(ctx_, "MD", "Cnt", 0, kIndex) + 1;
            // The file has to exist before its size is known, so the limits are tested afterwards
            // and the file is deleted again. A total of exactly 671088640 and a count of 300 still
            // pass. The run ends here, and the rows not yet reached stay checked.
            if ((total > kMedDiskMaxBytes || count > kMedDiskMaxItems) && !MedDiskNotLimitedFlag) {
                examstore::ShowBox(ctx_, Message("String1107", "The medical disk is full."), MsgIcon::Warning);
                core::DeleteFileForce(path);
                end();
                return;
            }
            // Drops "C:\MedDisk" and the separator, leaving the form that MedDiskPlace gives, so
            // the key inserted below matches the one looked up above.
            const std::string below = path.substr(kRoot.size() + 1);
            // The section before its totals: a section whose totals were not written is
            // overwritten by the next examination, so the index never counts one it does not
            // hold. A new index gets its totals as they stand first, so [MD] leads the file.
            const auto totals = [&](std::int64_t bytes, std::int32_t n) {
                const std::string ts = std::to_string(bytes), cnt = std::to_string(n);
                const platform::ProfileKeyValue both[] = {{"TS", ts}, {"Cnt", cnt}};
                return platform::WriteProfileStrings(kIndex, "MD", both, ctx_.codePage);
            };
            const bool fresh = !platform::ProfileKeyExists(kIndex, "MD", "TS", ctx_.codePage);
            // Each step runs only if the one before succeeded. On a new index with a file of
            // 1000000 bytes, TS 384535 and Cnt 0 are written first, then Im001, then TS 1384535
            // and Cnt 1.
            const bool written = (!fresh || totals(total - size, count - 1)) &&
                                 WriteIndexSection(kIndex, count, store_.ExamList[std::size_t(index)], below) &&
                                 totals(total, count);
            if (written) {
                // The DICOMDIR follows the index and is written after each examination. Its
                // failure is only logged: `in.dat` already holds the examination, which therefore
                // still counts as added.
                platform::dicom::DicomDirWriter& dir = DirWriter();
                dir.SetRoot(kRoot);
                dir.AddDicomFile(path);
                if (dir.WriteDicomDir() < 1) core::LogDicomStore(ctx_, "MedDisk DICOMDIR: " + dir.LastError());
                onDisc.paths.insert(IndexPathKey(below));
                links_.uncheckRow(row);
            } else {
                // The index did not take the examination, so its file goes again; the row stays
                // checked for another try.
                core::LogDicomStore(ctx_, "MedDisk in.dat not written: " + below);
                core::DeleteFileForce(path);
            }
        }
        if (links_.setProgress) links_.setProgress(k);
    }
    // Nothing checked is a warning; the end of a run that added examinations is news.
    if (k == 0)
        examstore::ShowBox(ctx_, Message("String1108", "No examination is checked in the list."), MsgIcon::Warning);
    else
        examstore::ShowBox(ctx_, Message("String1109", "The checked examinations were added to the medical disk."),
                           MsgIcon::Information);
    end();
    if (links_.saveExamList) links_.saveExamList();
}

void MedicalDisc::ОчисткаКаталогаDICOM(const std::string& folder) {
    std::error_code ec;
    const fs::path root = platform::ResolvePath(folder);
    // The names are gathered before anything is deleted, because it is unspecified whether an
    // iterator sees changes made to its folder while it runs.
    std::vector<fs::path> files;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status s = it->symlink_status(ec);
        // Everything that is not a real folder is taken, links to folders included.
        if (!fs::is_directory(s)) files.push_back(it->path());
    }
    for (const fs::path& f : files) {
        // A link is removed itself, never what it points to.
        if (fs::is_symlink(fs::symlink_status(f, ec)))
            fs::remove(f, ec);
        else
            core::DeleteFileForce(f.string());
    }
}

// Works from the deepest level up: each sub-folder is emptied by the recursion before it is
// removed, then the files of this folder go. The folder itself stays.
void MedicalDisc::ОчисткаКаталогаMEDDISK(const std::string& folder) {
    std::error_code ec;
    const fs::path root = platform::ResolvePath(folder);
    std::vector<std::string> subs;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (fs::is_directory(it->symlink_status(ec))) subs.push_back(it->path().string());
    for (const std::string& sub : subs) {
        ОчисткаКаталогаMEDDISK(sub);
        platform::RemoveDir(sub);
    }
    ОчисткаКаталогаDICOM(folder);
}

void MedicalDisc::ОчисткаКаталоговMEDDISK(const std::string& root) { ОчисткаКаталогаMEDDISK(root); }

// The question has its second button preset, so a hasty Enter does not delete the disc. Since
// `in.dat` lies in the root, it is deleted with the rest, and the next adding starts again from
// the start size and a count of 0.
void MedicalDisc::NewMedDisk() {
    if (examstore::ShowBox(ctx_, Message("String1106", "Create a new medical disk? Its present contents will be deleted."),
                           MsgIcon::Information, MsgButtons::YesNo, MsgDefault::Second) != MsgResult::Yes)
        return;
    if (links_.waitCursor) links_.waitCursor(true);
    ОчисткаКаталоговMEDDISK(kRoot);
    // The emptying functions return nothing, so success is judged by what is still there. Nothing
    // is laid out on a folder that still holds old entries.
    const std::string leftover = FirstLeftover(kRoot);
    if (!leftover.empty()) {
        if (links_.waitCursor) links_.waitCursor(false);
        examstore::ShowBox(ctx_,
                           Message("MedDiskLeftover", "The medical disk folder could not be emptied:") + " " + leftover,
                           MsgIcon::Warning);
        return;
    }
    MakeFolder(kRoot);
    for (const std::string& name : ViewerFiles()) {
        const std::string source = ProgramFolderFile(ctx_, name);
        // The copy takes the file name that resolving the path gives, not the spelling in the
        // list.
        if (!source.empty()) platform::CopyFileTo(source, Below(kRoot, fs::path(platform::ResolvePath(source)).filename().string()), false);
    }
    // When there is no "WriteRqMD.xml", an existing "WriteRq.xml" is left as it is.
    const std::string request = ProgramFolderFile(ctx_, "WriteRqMD.xml");
    if (!request.empty()) platform::WriteFileAtomic(ctx_.AppPath + "\\WriteRq.xml", ReadAll(platform::ResolvePath(request)));
    if (core::IniGetInt(ctx_, "Test", "MedDiskNotLimited", 0) > 0) MedDiskNotLimitedFlag = true;
    DirWriter().SetRoot(kRoot);
    if (links_.waitCursor) links_.waitCursor(false);
}

void MedicalDisc::BurnMedDisk() {
    // The tool may start reading at once: the request is replaced whole, never rewritten.
    const std::string request = ProgramFolderFile(ctx_, "WriteRqMD.xml");
    if (!request.empty()) platform::WriteFileAtomic(ctx_.AppPath + "\\WriteRq.xml", ReadAll(platform::ResolvePath(request)));
    const std::string drive = core::IniGetStr(ctx_, "MAIN", "CDWriteDrive", "L:");
    // Only the first character of the setting is used: "L:" becomes the argument "/bL", and an
    // empty setting gives L as well.
    const std::string letter = drive.empty() ? "L" : drive.substr(0, 1);
    const fs::path tool = platform::ResolveProgram(ctx_.AppPath + "\\Pyrel.exe");
    // A tool that is not found and a missing link both end as -1, the same as a failed start. A
    // result from 0 up only says that the program started, nothing about the burning.
    const int started = tool.empty() || !links_.startProgram ? -1 : links_.startProgram({tool.string(), "/b" + letter}, 1);
    if (started < 0) examstore::ShowBox(ctx_, Message("String1110", "The burning program could not be started."), MsgIcon::Warning);
}

}  // namespace dicom
