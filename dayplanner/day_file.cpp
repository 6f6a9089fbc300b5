/*
 * Converts a day's tasks to and from a fixed binary layout and stores it as a file named after the
 * date. SaveDay encodes and replaces the file; LoadDay reads the bytes and leaves their checking
 * to DecodeDay. EncodeDay and DecodeDay use the same offsets in each record (flag 0, hour 1,
 * minute 3, text 5), so they must change together.
 */
#include "dayplanner/day_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace dayplanner {

namespace {

std::string Two(int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }

// "9" becomes "09", "" becomes "00" and a longer text is cut, so the two-byte copies in EncodeDay
// have enough to read.
std::string Digits2(const std::string& s) {
    std::string d = s.substr(0, 2);
    while (d.size() < 2) d.insert(d.begin(), '0');
    return d;
}

}  // namespace

std::string DayFileName(int year, int month, int day) {
    return "Cal" + std::to_string(year) + "_" + Two(month) + "_" + Two(day) + ".dat";
}

std::string NoteFileName(int year, int month, int day) {
    std::string name = DayFileName(year, month, day);
    return name.substr(0, name.size() - 4) + ".rtf";
}

std::string EncodeDay(const std::vector<PlannerTaskRecord>& tasks, platform::CodePage cp) {
    std::string out(4 + kTaskBytes * tasks.size(), ' ');
    const auto n = static_cast<std::uint32_t>(tasks.size());
    for (int i = 0; i < 4; ++i) out[std::size_t(i)] = char((n >> (8 * i)) & 0xFF);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        char* r = out.data() + 4 + kTaskBytes * i;
        const PlannerTaskRecord& t = tasks[i];
        r[0] = t.remind ? 1 : 0;
        std::memcpy(r + 1, Digits2(t.hour).data(), 2);
        std::memcpy(r + 3, Digits2(t.minute).data(), 2);
        // The cut comes after the conversion, when one character is one byte, so the text cannot
        // run into the next record.
        const std::string text = platform::ToAnsi(t.text, cp).substr(0, kTextChars);
        std::memcpy(r + 5, text.data(), text.size());
    }
    return out;
}

DecodedDay DecodeDay(std::string_view bytes, platform::CodePage cp) {
    DecodedDay d;
    if (bytes.size() < 4) {
        d.damaged = !bytes.empty();
        return d;
    }
    // The count is read as signed: FF FF FF FF is -1 and gives a day without tasks that does not
    // count as damaged.
    std::int32_t count = 0;
    for (int i = 0; i < 4; ++i) count |= std::int32_t(std::uint8_t(bytes[std::size_t(i)])) << (8 * i);
    const std::size_t held = (bytes.size() - 4) / kTaskBytes;
    std::size_t n = count < 1 ? 0 : std::size_t(count);
    if (n > held) {
        n = held;
        d.damaged = true;
    }
    // The count is already limited to the records present, so a huge one cannot cause a huge
    // allocation.
    d.tasks.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::string_view r = bytes.substr(4 + kTaskBytes * i, kTaskBytes);
        PlannerTaskRecord t;
        t.remind = r[0] == 1;
        t.hour = std::string(r.substr(1, 2));
        t.minute = std::string(r.substr(3, 2));
        std::string text = platform::FromAnsi(r.substr(5), cp);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        t.text = std::move(text);
        d.tasks.push_back(std::move(t));
    }
    return d;
}

DecodedDay LoadDay(const std::string& file, platform::CodePage cp) {
    std::ifstream in(platform::ResolvePath(file), std::ios::binary);
    if (!in) return {};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedDay d = DecodeDay(bytes, cp);
    if (d.damaged) {
        const std::string bad = file + ".bad";
        std::error_code ec;
        // The raw bytes are copied, not the decoded tasks, so the part that could not be read is
        // kept too.
        if (!std::filesystem::exists(platform::ResolvePath(bad), ec)) platform::WriteFileAtomic(bad, bytes);
    }
    return d;
}

bool SaveDay(const std::string& file, const std::vector<PlannerTaskRecord>& tasks, platform::CodePage cp) {
    if (tasks.empty()) {
        std::error_code ec;
        std::filesystem::remove(platform::ResolvePath(file), ec);
        // Removing a file that does not exist sets no error, so saving an empty day twice succeeds
        // both times.
        return !ec;
    }
    return platform::WriteFileAtomic(file, EncodeDay(tasks, cp));
}

}  // namespace dayplanner
