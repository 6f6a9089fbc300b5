#pragma once
// The disc index in.dat at the root of the first disc image, one section per examination
// of the disc (the first 1000), and the disc viewer's files copied to every image root.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "archivewriter/selection/disc_build_env.h"
#include "platform/sys/files.h"

namespace selection {

inline constexpr std::int32_t kDiscIndexMaxSections = 1000;

// The name of the section of the examination at 1-based position n: "Im001" … "Im1000".
std::string DiscIndexSectionName(std::int32_t n);

// The nine keys of an examination's section in the order they are written.
std::vector<std::pair<std::string, std::string>> DiscIndexSectionKeys(const examstore::ExamRecord& record,
                                                                      const ArcCaptionTables& captions);

// Writes [MD] Cnt and the sections of the first 1000 examinations into `file` (in the
// code page of the station); false when a write failed. A new file is synced unless Cached.
bool WriteDiscIndexSections(const core::AppContext& ctx, const std::string& file,
                            const std::vector<examstore::ExamRecord>& exams, const ArcCaptionTables& captions,
                            platform::Durability durability = platform::Durability::Flushed);

// The viewer's files, in the order they are copied.
const std::vector<std::string>& DiscViewerFiles();
// Where the program folder keeps one of those files: the disc viewer is installed as a program
// of ours ("DovexIXO"); on the disc it keeps the name the disc's readers look for.
std::string DiscViewerSource(const core::AppContext& ctx, const std::string& name);

// in.dat anew on TempDrive and the viewer files on every image root. A viewer file missing
// from the program folder is skipped; one present that does not arrive gives a line.
// in.dat is left in the page cache: the commit rewrites keys of it and then syncs it once
// with SyncDiscIndexFile before the run counts as finished.
void NewMedDisk(DiscBuildEnv& env);
bool SyncDiscIndexFile(const std::string& file);

}  // namespace selection
