#include "workstation/links/request_table.h"

#include "core/control_text.h"

namespace links {

namespace {

std::size_t CharLength(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::string FixedText(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (lead && chars == width) break;
        chars += lead;
        out += text[i];
    }
    out.append(width - std::min(width, CharLength(out)), ' ');
    return out;
}

std::int32_t SlotOfRowKey(std::string_view key) {
    if (key.size() < 2 || key.size() > 10 || key[0] != 'R') return -1;
    std::int64_t n = 0;
    for (char c : key.substr(1)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= kRequestSlots ? std::int32_t(n - 1) : -1;
}

std::string RowKey(std::int32_t number) { return "R" + RequestSection(number).substr(7); }

const std::string& SexWords::Of(std::string_view sex) const {
    if (sex == "F") return female;
    if (sex == "M") return male;
    return unknown;
}

std::string BirthDateOfDayText(std::string_view birstDay) {
    const std::string b = core::TrimAtControl(birstDay);
    // Characters by position; the texts are plain digits and dots.
    auto mid = [&](std::size_t from, std::size_t n) { return from < b.size() ? b.substr(from, n) : std::string(); };
    return mid(b.size() > 2 ? b.size() - 2 : 0, 2) + mid(3, 2) + mid(0, 2);
}

std::vector<RequestRow> StoreRequestRows(const StoreSnapshot& store, std::int32_t count, RequestTable& table,
                                         const SexWords& sex) {
    std::vector<RequestRow> rows;
    const std::int32_t listed = std::min(count, kRequestSlots);
    rows.reserve(std::size_t(std::max(0, listed)));
    for (std::int32_t n = 1; n <= listed; ++n) {
        const std::string section = RequestSection(n);
        auto get = [&](std::string_view key, std::string_view def = "") { return store.Get(section, key, def); };
        const std::string time = get("Time", "0");
        if (time.empty()) continue;
        ExamRequestRecord& r = table.RequestList[std::size_t(n - 1)];
        RequestRow row;
        row.key = RowKey(n);
        r.Time = FixedText(time, 8);
        row.texts[0] = time;
        r.RequestText = FixedText(get("Request"), 60);
        row.requestText = r.RequestText;
        r.Surname = FixedText(get("Surname"), 30);
        row.texts[1] = core::TrimAtControl(r.Surname);
        r.FirstName = FixedText(get("Name"), 30);
        row.texts[2] = core::TrimAtControl(r.FirstName);
        r.SecondName = FixedText(get("Secondname"), 30);
        row.texts[3] = core::TrimAtControl(r.SecondName);
        const std::string birth = get("BirstDay");
        r.BirthDate = FixedText(BirthDateOfDayText(birth), 6);
        row.texts[4] = birth;
        r.Sex = FixedText(get("Sex"), 1);
        row.texts[5] = sex.Of(core::TrimAtControl(r.Sex));
        r.PatientId = FixedText(get("PatientID"), 10);
        row.texts[6] = core::TrimAtControl(r.PatientId);
        r.Address = FixedText(get("Adress"), 80);
        r.Status = FixedText(get("Status"), 1);
        r.Occupation = FixedText(get("Occupation"), 80);
        r.Department = FixedText(get("Department"), 10);
        r.AddData = FixedText(get("AddData"), 10);
        r.ReferringInstitution = FixedText(get("InInstitute"), 19);
        r.SupposedDiagnosis = FixedText(get("InDiagnose"), 19);
        r.Code = FixedText(get("Code"), 12);
        row.texts[8] = get("CurNumber");
        r.Telephone = FixedText(get("Telephon"), 15);
        r.Ward = FixedText(get("Ward"), 10);
        r.Alerts = FixedText(get("Alerts"), 64);
        r.Complaint = FixedText(get("Complaint"), 64);
        r.Anamnesis = FixedText(get("Anamneze"), 256);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace links
