#pragma once
// How much room the working data take on an archive disc, in bytes: one examination, a data
// folder, the Exams set, the image files; and the checks of those totals against the disc's
// limits and the free space of the temporary drive(s). Sizes come from folder listings; no
// file is opened.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archivewriter/common/writer_settings.h"
#include "archivewriter/selection/selection_state.h"
#include "core/app_context.h"
#include "platform/sys/folder_listing.h"
#include "workstation/examstore/exam_record.h"

namespace selection {

inline constexpr std::int64_t kDiscListHeaderBytes = 284;
inline constexpr std::int64_t kReducedImageThreshold = 8388608;
inline constexpr std::int64_t kReducedImageDeduction = 6291456;
inline constexpr std::int64_t kReducedImageFolderEstimate = 2097152;

// The sizes of the examinations' own files (preview, image, report) of the work folder. A
// name spelt as on disk costs one stat; only a miss looks at a listing of its folder, made
// once, for another letter case: a count over 9,999 examinations never lists a folder per
// missing file.
class ExamFileSizes {
  public:
    explicit ExamFileSizes(const core::AppContext& ctx);
    // Size of BMP\m<id>.bmp, IXO\<id>.ixo, RTF\<id>.rtf; nothing when it is not there.
    std::optional<std::int64_t> Preview(std::string_view id) const;
    std::optional<std::int64_t> Image(std::string_view id) const;
    std::optional<std::int64_t> Report(std::string_view id) const;

  private:
    struct Folder {
        std::string stored;          // as the settings name it
        std::filesystem::path local;  // resolved once
        mutable std::optional<platform::FolderListing> listing;
        std::optional<std::int64_t> Size(const std::string& name) const;
    };
    Folder bmp_, ixo_, rtf_;
};

// ОбъемОписанногоСнимка: 0 for an examination not described, whose image is marked "Delt"
// or whose identifier cannot name a file; else its preview, image (a reduced one counted less 6,291,456 above 8,388,608
// bytes) and report, each with one cluster, plus its 1116-byte record.
std::int32_t ОбъемОписанногоСнимка(const examstore::ExamRecord& r, std::int32_t clusterSize,
                                   const ExamFileSizes& files);

// ВычислитьОбъемДанныхВКаталоге: every entry of <WorkPath>\<folder>\*.* (".", ".." too, at
// most 10,001) with its size and one cluster; 0 for a missing folder.
std::int64_t ВычислитьОбъемДанныхВКаталоге(const core::AppContext& ctx, std::int32_t clusterSize,
                                             std::string_view folder);
// ВычислитьОбъемДанныхВКаталогеExams: the icons (a cluster each), the catalogue files, the
// database of all archives, the working list and the image viewer, as a disc takes them.
std::int64_t ВычислитьОбъемДанныхВКаталогеExams(const core::AppContext& ctx, std::int32_t clusterSize);
// ВычислитьОбъемДанныхВКаталогеIXO: each examination's image (a reduced one estimated at
// size − 8,388,608 + 2,097,152) and one cluster per examination. `progress` sees each position.
std::int64_t ВычислитьОбъемДанныхВКаталогеIXO(const core::AppContext& ctx, std::int32_t clusterSize,
                                                const std::vector<examstore::ExamRecord>& exams,
                                                const std::function<void(int)>& progress = {});

// The room every disc takes before its examinations: the disc list's header, one cluster,
// the Dat folder and the Exams set.
std::int64_t FixedDiscPart(const core::AppContext& ctx, std::int32_t clusterSize);

// АнализОбъемаОписанныхСнимков: `st.ArcVolume` = the described examinations + 284 + C + Dat.
// Ends the program after String1027 when they are 0 bytes, after String1028 below MinSize.
StepEnd АнализОбъемаОписанныхСнимков(const core::AppContext& ctx, const archivewriter::WriterSettings& s,
                                    SelectionState& st, const std::function<void(int)>& progress = {});

// The whole working data: BMP, Dat, the image estimate, Exams as a plain folder and RTF.
std::int64_t WholeDataVolume(const core::AppContext& ctx, std::int32_t clusterSize,
                             const std::vector<examstore::ExamRecord>& exams,
                             const std::function<void(int)>& progress = {});

// Whether the operator is asked to go on: the whole data below 60 % of a disc, unless only
// critical messages are shown.
bool AskBelowSixtyPercent(std::int64_t volume, const archivewriter::WriterSettings& s);
// The question's figures: bytes / 1,000,000 rounded half to even.
std::int64_t Megabytes(std::int64_t bytes);

// Free space of a temporary drive as the disc build will find it: the drive's total free
// bytes plus the files of a former disc image that the build deletes first.
std::int64_t TempDriveFreeBytes(std::string_view drive);

// The capacity test of the drive(s): "" when they hold a disc, else the language key of
// the message (String1039 one drive, String1040 the first, String1041 the second of two).
using FreeSpace = std::function<std::int64_t(std::string_view drive)>;
std::string CapacityShortfall(const archivewriter::WriterSettings& s, const FreeSpace& freeBytes = TempDriveFreeBytes);

// ПодсчитатьОтобразитьОбъемДанныхВесь: `st.ArcVolume` = the whole data; below 60 % of a disc
// the operator is asked (Yes ends the program); the capacity texts get their defaults; a
// temporary drive that cannot hold a disc ends the program after its message.
StepEnd ПодсчитатьОтобразитьОбъемДанныхВесь(const core::AppContext& ctx, const archivewriter::WriterSettings& s,
                                            SelectionState& st, const std::function<void(int)>& progress = {},
                                            const FreeSpace& freeBytes = TempDriveFreeBytes);

}  // namespace selection
