// A private-profile file as any program or person may leave it. A value written with
// plain names reads back as written, and the rest of the file keeps its bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/targets/fuzz_station.h"
#include "platform/sys/ini.h"
#include "platform/sys/ini_format.h"

namespace {

// Keeps only ASCII letters, digits and "_", so a bracket, "=" or line break cannot alter the
// file's structure: "a]=b" gives "ab". When nothing is left, "K" stands in, so a name is never
// empty.
std::string PlainName(FuzzedDataProvider& in) {
    std::string s = in.ConsumeRandomLengthString(12), out;
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') out += c;
    return out.empty() ? "K" : out;
}

// Drops blanks, control characters, quotes and bytes from 0x7F up, since profile readers commonly
// strip outer blanks and quotes. Unlike a name, the result may be empty.
std::string PlainValue(FuzzedDataProvider& in) {
    std::string s = in.ConsumeRandomLengthString(40), out;
    for (char c : s)
        if (c > ' ' && c < '\x7f' && c != '"' && c != '\'') out += c;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::CodePage;
    FuzzedDataProvider in(data, size);
    const CodePage cp = in.ConsumeBool() ? CodePage::Cp1251 : CodePage::Cp1252;
    // The three are drawn from the input in this order; changing it gives saved inputs another
    // meaning.
    const std::string section = PlainName(in), key = PlainName(in), value = PlainValue(in);
    const std::string content = in.ConsumeRemainingBytesAsString();

    platform::ini::FindValue(content, section, key, cp);
    const platform::ini::Edit edit = platform::ini::PlanWrite(content, section, key, value, cp);
    // Subtracting avoids a sum that could wrap, and the first test keeps the subtraction from
    // going below zero. With 10 bytes, offset 8 and length 3 abort, as only 2 remain.
    if (edit.offset > content.size() || edit.length > content.size() - edit.offset) std::abort();

    fuzz::FuzzStation& st = fuzz::Station();
    const std::string file = (st.App() / "fuzz.ini").string();
    fuzz::FuzzStation::Write(file, content);
    std::string out;
    platform::GetProfileString(file, section, key, "", out, cp);
    platform::ProfileKeyExists(file, section, key, cp);
    if (platform::WriteProfileString(file, section, key, value, cp)) {
        // The "?" default makes a lost key show even when the written value is empty.
        platform::GetProfileString(file, section, key, "?", out, cp);
        if (value.size() < std::size_t(platform::kProfileBufferChars) && out != value) std::abort();
    }
    platform::WriteProfileLogEntry(file, "Log " + section, key + "=1", value, cp);
    return 0;
}
