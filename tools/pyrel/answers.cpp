/*
 * Turns result structures into small XML texts, puts them on disk and keeps a text log beside
 * them. The three XML builders only return strings and touch no file; their result is meant to be
 * handed to WriteAnswer, which replaces the whole file. Attribute values go through one escaping
 * routine. Nothing is held between calls.
 */
#include "tools/pyrel/answers.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "platform/sys/files.h"

namespace pyrel {

namespace {

// Control characters, line breaks among them, become spaces, so "A&B\nC" gives "A&amp;B C". The
// cast to unsigned char matters: bytes of 128 and above, as in UTF-8 letters, would be negative as
// signed char and turn into spaces too.
std::string Escaped(const std::string& s) {
    std::string out;
    for (const char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += static_cast<unsigned char>(c) < 32 ? ' ' : c;
        }
    }
    return out;
}

std::string Attr(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + Escaped(value) + "\"";
}

// The declaration promises UTF-8 and no builder converts anything, so the values passed in must
// already be UTF-8.
const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

}  // namespace

std::string MediaInfoXml(const MediaAnswer& a) {
    std::string x = std::string(kHead) + "<MediaInfo" + Attr("Result", std::to_string(a.result)) +
                    Attr("Writeable", a.writeable) + Attr("Message", a.message);
    // With neither number set the element closes itself; otherwise it stays open for the children.
    if (a.sessionNumber.empty() && a.trackNumber.empty()) return x + "/>\r\n";
    x += ">\r\n";
    // A written medium names its last track and session; a blank one names neither.
    if (!a.trackNumber.empty()) x += "  <Track Number=\"" + Escaped(a.trackNumber) + "\"/>\r\n";
    if (!a.sessionNumber.empty()) x += "  <Session" + Attr("SessionNumber", a.sessionNumber) + "/>\r\n";
    return x + "</MediaInfo>\r\n";
}

std::string WriteMediaXml(const BurnAnswer& a) {
    return std::string(kHead) + "<WriteMedia" + Attr("Result", std::to_string(a.result)) +
           Attr("Message", a.message) + Attr("Phase", a.phase) + Attr("State", a.state) + "/>\r\n";
}

std::string VerifyXml(const VerifyAnswer& a) {
    return std::string(kHead) + "<Verify" + Attr("Result", std::to_string(a.result)) + Attr("Message", a.message) +
           "/>\r\n";
}

bool WriteAnswer(const std::filesystem::path& folder, const char* name, const std::string& xml) {
    return platform::WriteFileAtomic((folder / name).string(), xml, platform::Durability::Cached);
}

// The file is opened and closed on every call, so each line is handed over at once. Binary mode
// leaves the CR LF as written. A log that cannot be opened is ignored.
void LogLine(const std::filesystem::path& folder, const std::string& text) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y.%m.%d %H:%M:%S", &local);
    std::ofstream out(folder / "Pyrel.log", std::ios::app | std::ios::binary);
    out << stamp << ' ' << text << "\r\n";
}

// Values outside 0 to 100 are clamped first: -5 gives "00%" and 130 gives "100%".
std::string PercentState(int percent) {
    percent = std::max(0, std::min(100, percent));
    char s[8];
    std::snprintf(s, sizeof s, "%02d%%", percent);
    return s;
}

}  // namespace pyrel
