// A practice system's request file as anything may leave it in the exchange folder: the
// reader takes it whole or not at all. A taken file adds exactly one request whose values
// hold no control character; a refused one adds none and is set aside.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "fuzz/targets/fuzz_station.h"
#include "platform/sys/ini.h"
#include "workstation/links/tm_request_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    core::StationSettings s = st.settings;
    s.UseRegistrarRequest = 1;
    s.RequestType = 1;
    s.RequestUserCount = 1;
    s.RequestPath = (st.base / "practice").string();
    const fuzz::fs::path folder = st.base / "practice" / "Export";
    std::error_code ec;
    fuzz::fs::remove_all(st.base / "practice", ec);
    fuzz::fs::create_directories(folder);
    const std::string bytes(fuzz::AsText(data, size));
    fuzz::FuzzStation::Write(folder / "export.gdt", bytes);

    const auto lines = links::ParseGdtRequest(bytes, platform::CodePage::Cp1251);
    if (lines) {
        std::size_t total = 0;
        for (const auto& l : *lines) {
            if (l.field.size() != 4) std::abort();
            for (char c : l.content)
                if (static_cast<unsigned char>(c) < 32) std::abort();
            total += 9;
        }
        if (total > size) std::abort();
    }
    links::TmRequestImport import(st.ctx, s, [] {});
    const bool taken = import.ReadTMRequest("export.gdt");
    if (taken != lines.has_value()) std::abort();
    std::string count;
    platform::GetProfileString((folder / "tmreq.txt").string(), links::DaySection(st.clock.Now()), "RequestCount", "0",
                               count, st.ctx.codePage);
    if (count != (taken ? "1" : "0")) std::abort();
    if (taken) {
        for (std::string_view key : links::kRequestKeys) {
            std::string value;
            if (platform::GetProfileString((folder / "tmreq.txt").string(), "Request001", key, "<none>", value,
                                           st.ctx.codePage) < 0 ||
                value == "<none>")
                std::abort();
        }
    }
    return 0;
}
