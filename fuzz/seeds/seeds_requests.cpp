// Seeds of the request exchange: request files in the GDT lines our record writer makes,
// the request store as our import and compaction leave it, and drop files of the hospital
// system's record layout.
#include <array>
#include <filesystem>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "fuzz/seeds/seed_writers.h"
#include "platform/sys/clock.h"
#include "platform/sys/ini.h"
#include "workstation/links/gdt_record.h"
#include "workstation/links/request_store.h"
#include "workstation/links/request_table.h"

namespace fuzz_seeds {

// Makes inputs for three targets: request files joined from GDT lines, the request store before
// and after compaction, and fixed-width drop records. The store is built by the real append and
// compaction calls in a scratch folder, which needs its Export subfolder, the settings and the
// clock in place first. Both store seeds are taken from the same path, so each must be added
// before the next step changes the file.
void WriteRequestSeeds(Seeds& seeds) {
    using platform::CodePage;
    // Some contents begin with four digits of their own, such as 3104 inside a 6230 line, and the
    // last one is 304 characters long.
    const std::vector<links::GdtLine> request = {
        {"8000", "6301"},         {"3000", "4711"},          {"3101", "Иванова"},   {"3102", "Анна"},
        {"3103", "07051961"},     {"3110", "2"},             {"3106", "Москва"},    {"3107", "ул. Ленина 1"},
        {"6228", "Череп/Боковая"}, {"6230", "3104Петровна"}, {"6230", "8900A-1"}, {"6228", "8900Code:B-2"},
        {"6230", "3119" + std::string(300, 'a')}};
    std::string lines;
    for (const links::GdtLine& l : request) lines += links::GdtLineText(l.field, l.content, CodePage::Cp1251);
    seeds.Add("request_file", "request.gdt", lines);
    seeds.Add("request_file", "short.gdt", links::GdtLineText("3101", "Miller", CodePage::Cp1252));

    const fs::path folder = seeds.out / "request_store.work";
    fs::create_directories(folder / "Export");
    // A fixed time keeps the store the same from run to run. The context holds only a pointer, so
    // the clock must outlive its use.
    platform::ManualClock clock({2025, 3, 4, 10, 20, 30, 400});
    core::AppContext ctx;
    ctx.AppPath = folder.string();
    ctx.MainIniPath = (folder / "Lumbra.Ini").string();
    ctx.clock = &clock;
    core::StationSettings s;
    s.UseRegistrarRequest = 1;
    s.RequestType = 1;
    s.RequestPath = folder.string();
    std::array<std::string, links::kRequestKeys.size()> values;
    // Each value starts with its own key name, so a value stored under the wrong key shows at
    // once.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = std::string(links::kRequestKeys[i]) + " Иванов";
    for (int n = 0; n < 3; ++n) links::AppendRequest(ctx, s, clock.Now(), values);
    // Empties one Time after the appends and before the first copy, so both the seed and the
    // compaction start from a store with that gap.
    platform::WriteProfileString(links::RequestStorePath(s), "Request002", "Time", "", ctx.codePage);
    seeds.AddFile("request_store", "three.txt", folder / "Export" / "tmreq.txt");
    links::CompactStore(ctx, s);
    seeds.AddFile("request_store", "compacted.txt", folder / "Export" / "tmreq.txt");
    std::error_code ec;
    fs::remove_all(folder, ec);

    // The widths 10, 30, 30, 8 and 60 make 138 characters; the birth date needs no padding as it
    // already has eight.
    const std::string record = links::FixedText("12345", 10) + links::FixedText("Novak", 30) +
                               links::FixedText("Eva", 30) + "07051961" + links::FixedText("Skull/Lateral", 60);
    seeds.Add("folder_drop", "record", record);
    seeds.Add("folder_drop", "record_tail", record + "more text of the hospital system\r\n");
    // The cut at 100 falls inside the last field, which starts at 78, and leaves 22 of its 60
    // characters.
    seeds.Add("folder_drop", "short", record.substr(0, 100));
}

}  // namespace fuzz_seeds
