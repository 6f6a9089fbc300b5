// Seeds of the print data file: the file our slot writers and cleaners leave after a
// filled page of each layout, and after an emptied one.
#include <filesystem>
#include <vector>

#include "core/app_context.h"
#include "fuzz/seeds/seed_writers.h"
#include "workstation/printing/print_data_file.h"
#include "workstation/printing/print_slot_writer.h"

namespace fuzz_seeds {

// Builds print data files by running the slot writer in a scratch folder, where AppPath makes it
// work on TempPrint/Inf_print.inp. That one file passes through two states, filled and then
// cleared, and is added to the seeds after each, so the order of the steps decides what each seed
// holds. The scratch folder is removed at the end.
void WritePrintDataSeeds(Seeds& seeds) {
    using printing::PageLayout;
    const fs::path folder = seeds.out / "print_data.work";
    fs::create_directories(folder / "TempPrint");
    core::AppContext ctx;
    ctx.AppPath = folder.string();
    const fs::path file = folder / "TempPrint" / "Inf_print.inp";

    examstore::ExamRecord exam = examstore::BlankExamRecord();
    exam.surname = "Волкова", exam.firstName = "Анна", exam.secondName = "Петровна";
    exam.birthDay = "05", exam.birthMonth = "11", exam.birthYear = "1960", exam.sex = 2;
    exam.organNumber = 1, exam.projectionNumber = 1, exam.xrayDate = "31012024";
    exam.kv = 70, exam.mas = 125, exam.masTenths = 1;
    std::vector<std::uint8_t> picture(printing::kSlotPictureSide * printing::kSlotPictureSide);
    // Gives a repeating ramp that fits a byte: i % 708 is at most 707, and 707 / 3 is 235. Each
    // grey value covers three pixels, so pixel 5 is 1 and pixel 708 starts again at 0.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = std::uint8_t(i % 708 / 3);
    printing::SlotSource source;
    source.LangCode = "Rus", source.SexText1 = "М", source.SexText2 = "Ж";
    source.ExamCaptions = {"!?", "Грудная клетка"}, source.ProjectionCaptions = {"", "Прямая"};
    source.DisplayMin = 1000, source.DisplayMax = 3001, source.ImageResolution = 5400, source.PrintScale = 1.45;
    source.picture = picture;

    // All three layouts go to the same path, with Four last, so the clearing below must use Four's
    // slots 0 to 3.
    for (PageLayout layout : {PageLayout::One, PageLayout::Two, PageLayout::Four})
        for (int slot = 0; slot < printing::SlotCount(layout); ++slot)
            printing::WriteSlotRecord(ctx, layout, slot, printing::MakeSlotRecord(exam, source, layout));
    seeds.AddFile("print_data", "filled.inp", file);
    for (int slot = 0; slot < 4; ++slot) printing::WriteSlotRecord(ctx, PageLayout::Four, slot, printing::ClearedSlotRecord());
    seeds.AddFile("print_data", "cleared4.inp", file);
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be removed does not end the run.
    fs::remove_all(folder, ec);
}

}  // namespace fuzz_seeds
