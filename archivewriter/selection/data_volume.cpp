/*
 * Estimates in bytes what the working data will take on an archive disc and decides whether the
 * program may go on. A counted file usually costs its size plus one cluster. One path adds up the
 * described examinations and refuses a total that is zero or below the minimum; the other adds up
 * the whole working folders, may ask about a poorly filled disc and then checks the temporary
 * drives. Both leave their total in st.ArcVolume and return StepEnd::EndProgram when the run must
 * stop.
 */
#include "archivewriter/selection/data_volume.h"
#include "archivewriter/selection/disc_index_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "archivewriter/common/writer_language.h"
#include "archivewriter/common/writer_messages.h"
#include "archivewriter/selection/image_folder_sets.h"
#include "core/control_text.h"
#include "core/language.h"
#include "workstation/datacard/analysis_result_file.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace selection {

namespace {

// A listing counts its first entry and at most 10,000 further ones.
constexpr std::size_t kListedEntries = 10001;

// Every entry of a pattern with its size and one cluster; `sizes` false counts clusters only.
std::int64_t PatternVolume(std::string_view pattern, std::int32_t clusterSize, bool sizes = true) {
    // The extra cluster is an upper bound for the unused end of a file's last cluster: with
    // 2048-byte clusters a 5000-byte file counts as 7048, while it occupies 6144.
    std::int64_t total = 0;
    std::size_t n = 0;
    for (const platform::FindEntry& e : platform::FindFiles(pattern)) {
        if (n++ == kListedEntries) break;
        total += (sizes ? e.size : 0) + clusterSize;
    }
    return total;
}

// Record fields are trimmed before use, here for file names and in Marked for comparison with a
// mark.
std::string Id(const examstore::ExamRecord& r) { return core::TrimAtControl(r.ExamId); }

bool Marked(const std::string& field, std::string_view mark) { return core::TrimAtControl(field) == mark; }

}  // namespace

std::optional<std::int64_t> ExamFileSizes::Folder::Size(const std::string& name) const {
    struct stat st;
    if (::stat((local / name).c_str(), &st) != 0) {
        // The listing is a snapshot taken at the first miss and kept as long as the object lives.
        // Each count therefore creates its own ExamFileSizes. Since this const method fills the
        // listing, one object must not be shared between threads without a lock.
        if (!listing) listing = platform::FolderListing::Of(stored);
        const auto other = listing->PathOf(name);
        if (!other || ::stat(other->c_str(), &st) != 0) return std::nullopt;
    }
    // A folder that happens to bear the file's name counts as not there.
    if (S_ISDIR(st.st_mode)) return std::nullopt;
    return std::int64_t(st.st_size);
}

ExamFileSizes::ExamFileSizes(const core::AppContext& ctx) {
    // The pairs hold the addresses of the members, so the loop fills the members themselves and
    // not copies.
    for (auto [folder, name] : {std::pair{&bmp_, "BMP"}, std::pair{&ixo_, "IXO"}, std::pair{&rtf_, "RTF"}}) {
        folder->stored = ctx.WorkPath + "\\" + name;
        folder->local = platform::ResolvePath(folder->stored);
    }
}

std::optional<std::int64_t> ExamFileSizes::Preview(std::string_view id) const {
    return bmp_.Size("m" + std::string(id) + ".bmp");
}
std::optional<std::int64_t> ExamFileSizes::Image(std::string_view id) const { return ixo_.Size(std::string(id) + ".ixo"); }
std::optional<std::int64_t> ExamFileSizes::Report(std::string_view id) const {
    return rtf_.Size(std::string(id) + ".rtf");
}

std::int32_t ОбъемОписанногоСнимка(const examstore::ExamRecord& r, std::int32_t clusterSize,
                                   const ExamFileSizes& files) {
    const std::string id = Id(r);
    // No path is built from an identifier that cannot name a file.
    if (r.analysisResult == 0 || Marked(r.imageState, "Delt") || !datacard::ExamIdNamesFile(id)) return 0;
    // Summed in 64 bits and narrowed only at the end. A missing file adds neither size nor
    // cluster.
    std::int64_t total = 0;
    if (const auto bmp = files.Preview(id)) total += *bmp + clusterSize;
    if (auto ixo = files.Image(id)) {
        // Only an image not marked "Full" is reduced, and only above the threshold: 10,000,000
        // bytes count as 3,708,544, while exactly 8,388,608 stay as they are.
        if (!Marked(r.fullMark, "Full") && *ixo > kReducedImageThreshold) *ixo -= kReducedImageDeduction;
        total += *ixo + clusterSize;
    }
    if (const auto rtf = files.Report(id)) total += *rtf + clusterSize;
    // The record gets no cluster of its own. It is added even when no file was found, so an
    // examination that passes the test above never counts as 0.
    total += std::int64_t(examstore::kExamRecordSize);
    // Capped at the largest 32-bit value, since a plain conversion of a larger sum could turn
    // negative.
    return std::int32_t(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

std::int64_t ВычислитьОбъемДанныхВКаталоге(const core::AppContext& ctx, std::int32_t clusterSize,
                                             std::string_view folder) {
    return PatternVolume(ctx.WorkPath + "\\" + std::string(folder) + "\\*.*", clusterSize);
}

std::int64_t ВычислитьОбъемДанныхВКаталогеExams(const core::AppContext& ctx, std::int32_t clusterSize) {
    const std::string exams = ctx.WorkPath + "\\Exams\\";
    // Icons pass `sizes` as false and cost one cluster each. The patterns without a wildcard each
    // stand for a single file and add nothing when it is missing.
    return PatternVolume(exams + "*.ico", clusterSize, false) + PatternVolume(exams + "*.ini", clusterSize) +
           PatternVolume(ctx.BigExamsPath + "\\BibExams\\bigexams.mdb", clusterSize) +
           PatternVolume(exams + "exams.dat", clusterSize) + PatternVolume(ctx.AppPath + "\\IxoView.exe", clusterSize);
}

// Counts each examination passed in, including undescribed ones and those marked "Delt", which
// ОбъемОписанногоСнимка leaves out. One without an image still costs a cluster.
std::int64_t ВычислитьОбъемДанныхВКаталогеIXO(const core::AppContext& ctx, std::int32_t clusterSize,
                                                const std::vector<examstore::ExamRecord>& exams,
                                                const std::function<void(int)>& progress) {
    const ExamFileSizes files(ctx);
    std::int64_t total = 0;
    for (std::size_t p = 0; p < exams.size(); ++p) {
        const examstore::ExamRecord& r = exams[p];
        std::int64_t s = 0;
        if (const auto ixo = files.Image(Id(r)))
            s = Marked(r.fullMark, "Full") ? *ixo : *ixo - kReducedImageThreshold + kReducedImageFolderEstimate;
        total += s + clusterSize;
        if (progress) progress(int(p));
    }
    return total;
}

std::int64_t FixedDiscPart(const core::AppContext& ctx, std::int32_t clusterSize) {
    // The disc viewer and its files go onto every disc too: counted at their size, so that the
    // image of a disc filled to its size still fits the disc.
    std::int64_t viewer = 0;
    for (const std::string& name : DiscViewerFiles()) viewer += PatternVolume(DiscViewerSource(ctx, name), clusterSize);
    return kDiscListHeaderBytes + clusterSize + ВычислитьОбъемДанныхВКаталоге(ctx, clusterSize, "Dat") +
           ВычислитьОбъемДанныхВКаталогеExams(ctx, clusterSize) + viewer;
}

StepEnd АнализОбъемаОписанныхСнимков(const core::AppContext& ctx, const archivewriter::WriterSettings& s,
                                    SelectionState& st, const std::function<void(int)>& progress) {
    const ExamFileSizes files(ctx);
    st.ArcVolume = 0;
    // The smaller of the stated count and the list's real length limits the loop, and a negative
    // count is taken as 0.
    for (std::size_t p = 0; p < st.ArcExamList.size() && p < std::size_t(std::max<int>(st.ArcExamCount, 0)); ++p) {
        st.ArcVolume += ОбъемОписанногоСнимка(st.ArcExamList[p], s.ClusterSize, files);
        if (progress) progress(int(p));
    }
    const char* refusal = nullptr;
    // Tested before the fixed amounts are added, because afterwards the total could no longer show
    // that no examination qualified. The minimum below is compared with the fixed amounts
    // included.
    if (st.ArcVolume == 0) {
        refusal = "String1027";
    } else {
        st.ArcVolume += kDiscListHeaderBytes + s.ClusterSize + ВычислитьОбъемДанныхВКаталоге(ctx, s.ClusterSize, "Dat");
        if (st.ArcVolume < s.MinSize) refusal = "String1028";
    }
    if (!refusal) return StepEnd::Continue;
    std::string text = core::LangTextNoFallback(ctx, "Form_Arh", "Messages", refusal);
    if (st.ArcVolume == 0) {
        // Said why: a list of examinations that all wait for their description looks like
        // data to archive.
        int waiting = 0, deleted = 0;
        const int count = std::max<int>(st.ArcExamCount, 0);
        for (int p = 0; p < count && std::size_t(p) < st.ArcExamList.size(); ++p) {
            // The missing result is tested first, so an examination that is both undescribed and
            // marked deleted is counted once, as waiting.
            if (st.ArcExamList[std::size_t(p)].analysisResult == 0) ++waiting;
            else if (Marked(st.ArcExamList[std::size_t(p)].imageState, "Delt")) ++deleted;
        }
        std::string counts = archivewriter::LangTextSaveArchival(
            ctx, "Messages", "NoDataCounts",
            "Examinations in the list: %1; without an analysis result (only described examinations are "
            "archived): %2; marked deleted: %3.",
            "Form_Arh");
        // Each mark is looked up by its text, so a translation may reorder the marks or leave one
        // out. Only the first occurrence of each is replaced.
        const std::pair<const char*, int> values[] = {{"%1", count}, {"%2", waiting}, {"%3", deleted}};
        for (const auto& [mark, n] : values)
            if (const std::size_t at = counts.find(mark); at != std::string::npos)
                counts.replace(at, 2, std::to_string(n));
        text += " " + counts;
    }
    archivewriter::ShowWriterMessage(ctx, text, platform::ui::MsgIcon::Critical);
    return StepEnd::EndProgram;
}

// Only the images follow the list of examinations. The other four folders are counted as they
// stand, whether or not their files belong to a listed examination.
std::int64_t WholeDataVolume(const core::AppContext& ctx, std::int32_t clusterSize,
                             const std::vector<examstore::ExamRecord>& exams, const std::function<void(int)>& progress) {
    return ВычислитьОбъемДанныхВКаталоге(ctx, clusterSize, "BMP") + ВычислитьОбъемДанныхВКаталоге(ctx, clusterSize, "Dat") +
           ВычислитьОбъемДанныхВКаталогеIXO(ctx, clusterSize, exams, progress) +
           ВычислитьОбъемДанныхВКаталоге(ctx, clusterSize, "Exams") + ВычислитьОбъемДанныхВКаталоге(ctx, clusterSize, "RTF");
}

// With a MaxSize of 700,000,000 the question comes below 420,000,000 bytes; exactly 420,000,000
// does not raise it.
bool AskBelowSixtyPercent(std::int64_t volume, const archivewriter::WriterSettings& s) {
    // Compared in whole numbers: volume < 0.6 × MaxSize.
    return s.MessageOnlyCriticalError == 0 && volume * 10 < s.MaxSize * 6;
}

// With the default rounding mode 2,500,000 bytes give 2 and 3,500,000 give 4.
std::int64_t Megabytes(std::int64_t bytes) { return std::int64_t(std::nearbyint(double(bytes) / 1000000.0)); }

std::int64_t TempDriveFreeBytes(std::string_view drive) {
    const std::string root = std::string(drive) + "\\";
    const std::int64_t free = platform::FreeBytes(root);
    // A negative answer means no room at all, and the files to be cleaned are then not added
    // either.
    if (free < 0) return 0;
    // What the image cleaning deletes before the build is room for this disc.
    std::int64_t cleaned = 0;
    // Only plain sizes are added, without clusters, so the gain from cleaning is not overstated.
    // The folders and extensions must match what the cleaning deletes, or this room will not exist
    // at build time.
    for (const ImageFolderSet& set : ImageFolderSets())
        for (const char* extension : set.deleted)
            for (const platform::FindEntry& e :
                 platform::FindFiles(std::string(drive) + set.folder + "\\*." + extension))
                if (!(e.attributes & platform::kAttrDirectory)) cleaned += e.size;
    return free + cleaned;
}

// Each drive in use must have room for a full disc of MaxSize bytes, whatever the actual data
// volume; exactly MaxSize is enough. With two drives the first is tested first, so if both are
// short only String1040 is reported.
std::string CapacityShortfall(const archivewriter::WriterSettings& s, const FreeSpace& freeBytes) {
    if (s.UseDualTempDrive == 1) {
        if (freeBytes(s.TempDrive) < s.MaxSize) return "String1040";
        if (freeBytes(s.SecondaryTempDrive) < s.MaxSize) return "String1041";
        return {};
    }
    return freeBytes(s.TempDrive) < s.MaxSize ? "String1039" : std::string();
}

StepEnd ПодсчитатьОтобразитьОбъемДанныхВесь(const core::AppContext& ctx, const archivewriter::WriterSettings& s,
                                            SelectionState& st, const std::function<void(int)>& progress,
                                            const FreeSpace& freeBytes) {
    // A copy cut to the valid count, as WholeDataVolume goes through its whole vector.
    const std::vector<examstore::ExamRecord> exams(
        st.ArcExamList.begin(), st.ArcExamList.begin() + std::min<std::ptrdiff_t>(std::max<int>(st.ArcExamCount, 0),
                                                                                   std::ptrdiff_t(st.ArcExamList.size())));
    st.ArcVolume = WholeDataVolume(ctx, s.ClusterSize, exams, progress);
    const auto text = [&](const char* key) { return core::LangTextNoFallback(ctx, "Form_Arh", "Messages", key); };
    if (AskBelowSixtyPercent(st.ArcVolume, s)) {
        // The file's trailing blank of String1021 does not survive its reading: the number
        // gets its own.
        std::string discOf = text("String1021");
        if (discOf.empty() || discOf.back() != ' ') discOf += ' ';
        const std::string question = text("String1020") + " " + std::to_string(Megabytes(st.ArcVolume)) + " M " +
                                     discOf + std::to_string(Megabytes(s.MaxSize)) + " M " +
                                     text("String1022") + " " + text("String1023");
        // Yes means stop. Any other answer continues with the capacity test.
        if (archivewriter::ShowWriterMessage(ctx, question, platform::ui::MsgIcon::Information,
                                             platform::ui::MsgButtons::YesNo) == platform::ui::MsgResult::Yes)
            return StepEnd::EndProgram;
    }
    const std::pair<const char*, const char*> capacityTexts[] = {
        {"String1039", "Not sufficient size of the  archive disk!"},
        {"String1040", "Not sufficient size of the basic archive disk!"},
        {"String1041", "Not sufficient size of the reserved archive disk!"}};
    std::string shortfallText;
    const std::string shortfall = CapacityShortfall(s, freeBytes);
    // All three texts are looked up even when the drives suffice, so that each gets its default in
    // the language file. Only the one whose key matches the shortfall is kept for the message.
    for (const auto& [key, def] : capacityTexts) {
        const std::string t = archivewriter::LangTextSaveArchival(ctx, "Messages", key, def, "Form_Arh");
        if (shortfall == key) shortfallText = t;
    }
    if (shortfall.empty()) return StepEnd::Continue;
    archivewriter::ShowWriterMessage(ctx, shortfallText, platform::ui::MsgIcon::Critical);
    return StepEnd::EndProgram;
}

}  // namespace selection
