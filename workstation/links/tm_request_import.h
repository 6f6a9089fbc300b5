#pragma once
// The capture station's intake of the practice system's request files from
// <RequestPath>\Export, polled every 220 ms: export*.gdt and export_gdt.???, and export.txt
// renamed to export.gdt. A file is taken only once its size and time have held for a
// second, under a working name, so that a file still being written or read by another tick
// is never taken twice or in part.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/links/tm_request_file.h"

namespace links {

class TmRequestImport {
  public:
    // `compactAndRebuild` is the main window's compaction of the store with its list.
    TmRequestImport(const core::AppContext& ctx, const core::StationSettings& s,
                    std::function<void()> compactAndRebuild);

    // One tick of the polling timer. Returns at once while an earlier tick still runs.
    void Tick();

    // One file of the export folder read into the store. False when requests of the
    // practice system are off, the file is missing or is no sound request.
    bool ReadTMRequest(std::string_view name);

    bool ReceptionStopped() const { return stopped_; }

  private:
    struct Seen {
        std::int64_t size = -1;
        std::uint64_t written = 0;
        std::int64_t sinceMs = 0;
    };
    bool Settled(const std::string& name);
    void Take(const std::string& name);
    void SizeGuard();

    const core::AppContext& ctx_;
    const core::StationSettings& s_;
    std::function<void()> compactAndRebuild_;
    std::map<std::string, Seen> seen_;
    bool busy_ = false;
    bool stopped_ = false;   // RequestReceptionStopped
    bool reported_ = false;  // RequestStopReported
    std::pair<std::int64_t, std::uint64_t> guardedStore_{-1, 0};
};

// СоздатьШаблонПоискаMain: the synchronisation file <SyngPath>\<SyngName>.gdt as a search
// template; nothing when the synchronisation is off or the file is missing or unsound.
std::optional<GdtSearchTemplate> СоздатьШаблонПоискаMain(const core::AppContext& ctx,
                                                         const core::StationSettings& s);

}  // namespace links
