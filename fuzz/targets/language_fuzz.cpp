// A window's language file as a translator may leave it: texts read as the windows read
// them, and a missing text completed in the file, which must keep every other byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/language.h"
#include "fuzz/targets/fuzz_station.h"
#include "platform/sys/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    FuzzedDataProvider in(data, size);
    core::AppContext ctx = st.ctx;
    const bool russian = in.ConsumeBool();
    ctx.LangCode = russian ? "Rus" : "Eng";
    ctx.codePage = russian ? platform::CodePage::Cp1251 : platform::CodePage::Cp1252;
    const std::string section = in.ConsumeRandomLengthString(16);
    const std::string key = in.ConsumeRandomLengthString(16);
    const std::string file = in.ConsumeRemainingBytesAsString();
    const fuzz::fs::path path = st.App() / "Lang" / ("Form_Fuzz." + ctx.LangCode);
    fuzz::FuzzStation::Write(path, file);

    core::LangText(ctx, "Form_Fuzz", section, key);
    core::LangText(ctx, "Form_Fuzz", "Form_Fuzz", "Caption");
    core::ReadLanguageValue(ctx, path.string(), "Messages", "String1001");
    core::LangTextSave(ctx, "Form_Fuzz", "Fuzz", "Added", "Neu \xC3\xA4");
    const std::string after = core::LangText(ctx, "Form_Fuzz", "Fuzz", "Added");
    (void)after;
    return 0;
}
