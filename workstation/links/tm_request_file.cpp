#include "workstation/links/tm_request_file.h"

#include <algorithm>

namespace links {

namespace {

bool Digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z') a = char(a + 32);
        if (b >= 'A' && b <= 'Z') b = char(b + 32);
        if (a != b) return false;
    }
    return true;
}

// Characters by position as the practice system's dates and texts count them (UTF-8 aware).
std::vector<std::string> Chars(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0xF0) n = 4; else if (b >= 0xE0) n = 3; else if (b >= 0xC0) n = 2;
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string Mid(const std::vector<std::string>& c, std::size_t from, std::size_t count) {
    std::string out;
    for (std::size_t i = from; i < c.size() && i < from + count; ++i) out += c[i];
    return out;
}

std::string Cut(std::string_view s, std::size_t width) { return Mid(Chars(s), 0, width); }

}  // namespace

std::optional<std::vector<GdtRequestLine>> ParseGdtRequest(std::string_view bytes, platform::CodePage cp,
                                                           std::string* fault) {
    auto refuse = [&](std::string why) -> std::optional<std::vector<GdtRequestLine>> {
        if (fault) *fault = std::move(why);
        return std::nullopt;
    };
    if (bytes.empty()) return refuse("empty file");
    if (bytes.size() > kRequestFileLimit) return refuse("file larger than 64 KB");
    std::vector<GdtRequestLine> lines;
    std::size_t at = 0, number = 0;
    while (at < bytes.size()) {
        ++number;
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string_view::npos) return refuse("line " + std::to_string(number) + " has no CR LF");
        const std::string_view line = bytes.substr(at, end + 2 - at);
        at = end + 2;
        if (line.size() < 9 || !Digits(line.substr(0, 3)) || !Digits(line.substr(3, 4)))
            return refuse("line " + std::to_string(number) + " has no length and field digits");
        if (std::stoul(std::string(line.substr(0, 3))) != line.size())
            return refuse("line " + std::to_string(number) + " is not as long as its digits say");
        const std::string_view content = line.substr(7, line.size() - 9);
        if (std::any_of(content.begin(), content.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }))
            return refuse("line " + std::to_string(number) + " holds a control character");
        lines.push_back({std::string(line.substr(3, 4)), platform::FromAnsi(content, cp)});
    }
    return lines;
}

std::string FindRequestField(const std::vector<GdtRequestLine>& lines, std::string_view code) {
    const std::string_view field = code.substr(0, std::min<std::size_t>(4, code.size()));
    const std::string_view sub = code.size() > 4 ? code.substr(4) : std::string_view{};
    for (const GdtRequestLine& l : lines) {
        if (l.field != field) continue;
        if (sub.empty()) return l.content;
        if (StartsWithNoCase(l.content, sub)) return l.content.substr(sub.size());
    }
    return {};
}

std::array<std::string, kRequestKeys.size()> RequestValues(const std::vector<GdtRequestLine>& lines) {
    auto f = [&](std::string_view code) { return Trim(FindRequestField(lines, code)); };
    std::array<std::string, kRequestKeys.size()> v;
    auto set = [&](std::string_view key, std::string value) {
        for (std::size_t i = 0; i < kRequestKeys.size(); ++i)
            if (kRequestKeys[i] == key) v[i] = std::move(value);
    };
    set("Surname", f("3101"));
    set("Name", f("3102"));
    // DDMMYYYY becomes DD.MM.YYYY.
    const auto birth = Chars(f("3103"));
    set("BirstDay", Mid(birth, 0, 2) + "." + Mid(birth, 2, 2) + "." +
                        Mid(birth, birth.size() > 4 ? birth.size() - 4 : 0, 4));
    const std::string sex = f("3110");
    set("Sex", sex.starts_with("1") ? "M" : sex.starts_with("2") ? "F" : "O");
    set("PatientID", f("3000"));
    const std::string address = Trim(f("3106") + "  " + f("3107"));
    set("Adress", f("3106") + "  " + f("3107"));
    if (address.empty()) set("Adress", f("62303106"));
    const std::string ordered = f("8402");
    set("Request", ordered.empty() ? f("6228") : ordered);
    set("Secondname", f("62303104"));
    set("Status", f("62303105"));
    set("Occupation", f("62303108"));
    set("Department", f("62303111"));
    set("AddData", f("62303112"));
    set("InInstitute", f("62303113"));
    set("InDiagnose", f("62303114"));
    const std::string code = f("62288900Code:");
    set("Code", code.empty() ? f("62308900") : code);
    set("CurNumber", f("62304001"));
    set("Telephon", f("62303115"));
    set("Ward", f("62303116"));
    set("Alerts", f("62303117"));
    set("Complaint", f("62303118"));
    set("Anamneze", f("62303119"));
    return v;
}

GdtSearchTemplate SearchTemplateOf(const std::vector<GdtRequestLine>& lines) {
    auto f = [&](std::string_view code) { return Trim(FindRequestField(lines, code)); };
    GdtSearchTemplate t;
    t.surname = Cut(f("3101"), 30);
    t.firstName = Cut(f("3102"), 30);
    t.secondName = Cut(f("62303104"), 30);
    const auto birth = Chars(f("3103"));
    t.birthYear = Mid(birth, birth.size() > 4 ? birth.size() - 4 : 0, 4);
    const std::string sex = f("3110");
    t.sex = sex.starts_with("1") ? "2" : sex.starts_with("2") ? "1" : "0";
    t.patientNumber = Cut(f("3000"), 10);
    return t;
}

}  // namespace links
