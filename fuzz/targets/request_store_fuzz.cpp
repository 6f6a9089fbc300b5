// The request store tmreq.txt as anything may leave it: the list's rebuild lists at most the
// table's slots, each row naming its own slot, and a compaction leaves a store whose count
// names exactly its open requests.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/links/request_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    core::StationSettings s = st.settings;
    s.UseRegistrarRequest = 1;
    s.RequestType = 1;
    s.RequestPath = (st.base / "practice").string();
    const fuzz::fs::path folder = st.base / "practice" / "Export";
    std::error_code ec;
    fuzz::fs::remove_all(st.base / "practice", ec);
    fuzz::fs::create_directories(folder);
    fuzz::FuzzStation::Write(folder / "tmreq.txt", fuzz::AsText(data, size));
    const platform::LocalTime today = st.clock.Now();

    const links::StoreSnapshot store = links::StoreSnapshot::Read((folder / "tmreq.txt").string(), st.ctx.codePage);
    const std::int32_t count = store.Count(today);
    if (count < 0) std::abort();
    links::RequestTable table;
    const auto rows = links::StoreRequestRows(store, count, table, {"F", "M", "?"});
    if (rows.size() > std::size_t(links::kRequestSlots)) std::abort();
    for (const links::RequestRow& r : rows) {
        const std::int32_t slot = links::SlotOfRowKey(r.key);
        if (slot < 0 || slot >= count) std::abort();
        if (table.RequestList[std::size_t(slot)].Time.size() < 8) std::abort();
    }

    if (links::CompactStore(st.ctx, s)) {
        const links::StoreSnapshot after = links::StoreSnapshot::Read((folder / "tmreq.txt").string(), st.ctx.codePage);
        const std::int32_t kept = after.Count(today);
        for (std::int32_t n = 1; n <= kept; ++n)
            if (after.Get(links::RequestSection(n), "Time", "").empty()) std::abort();
        if (!after.Get(links::RequestSection(kept + 1), "Time", "").empty() && kept + 1 <= count) std::abort();
    }
    return 0;
}
