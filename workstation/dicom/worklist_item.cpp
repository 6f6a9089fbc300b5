/*
 * Turns one row of worklist texts into a WorklistItemRecord, builds the query that lists such
 * rows, and fills a new examination from the record. Texts are cut in two stages:
 * WorklistItemFromRow cuts them to the item's widths, and the function that adds the examination
 * cuts some again to narrower ones. WorklistReceivedOf gets back the patient ID and accession
 * number from the database, using the Study Instance UID as the key. Its failures come back as
 * nullopt, without a message.
 */
#include "workstation/dicom/worklist_item.h"

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "platform/db/database.h"
#include "platform/dicom/charset.h"
#include "platform/dicom/worklist_store.h"
#include "platform/sys/paths.h"
#include "workstation/dicom/worklist_database.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/store_messages.h"

namespace dicom {

namespace {

using platform::ui::MsgIcon;

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    std::size_t k = 0;
    while (k < s.size() && (s[k] == ' ' || s[k] == '\t')) ++k;
    return s.substr(k);
}

std::string Cut(const std::string& text, std::size_t n) { return platform::dicom::FirstCharacters(text, n); }

// A short row reads as if its missing columns were empty, so the fixed indexes in
// WorklistItemFromRow need no check of their own.
std::string Column(const std::vector<std::string>& c, std::size_t i) { return i < c.size() ? c[i] : std::string(); }

bool Numeric(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// "7" becomes "07", and text that is not a number becomes empty. Callers pass two characters at
// most, so the value fits the 16-bit cast.
std::string TwoDigits(const std::string& part) {
    const std::string t = Trim(part);
    if (!Numeric(t) || t.size() > 6) return "";
    return core::ZeroPad(std::int16_t(std::stoi(t)), 2);
}

}  // namespace

// The outputs are cleared before name is read, so name must not be one of them. "A^^C" gives "A",
// an empty second part and "C".
void SplitPersonName(const std::string& name, std::string& part1, std::string& part2, std::string& part3) {
    part1.clear();
    part2.clear();
    part3.clear();
    const std::string t = Trim(name);
    if (t.empty()) return;
    std::string* parts[3] = {&part1, &part2, &part3};
    std::size_t start = 0;
    // The start may equal the length: after "A^" it is 2, and substr then gives an empty part
    // instead of throwing.
    for (int k = 0; k < 3 && start <= t.size(); ++k) {
        const std::size_t caret = t.find('^', start);
        *parts[k] = Trim(t.substr(start, caret == std::string::npos ? std::string::npos : caret - start));
        if (caret == std::string::npos) break;
        start = caret + 1;
    }
}

// The indexes are positions in the worklist table's field order, so a change to that order must be
// made here too.
WorklistItemRecord WorklistItemFromRow(const std::vector<std::string>& c) {
    WorklistItemRecord w;
    std::string a, b, d;
    SplitPersonName(core::TrimAtControl(Column(c, 2)), a, b, d);
    w.Surname = Cut(a, 30);
    w.FirstName = Cut(b, 30);
    w.SecondName = Cut(d, 30);
    const std::string birth = Column(c, 4);
    w.BirthYear = core::TrimAtControl(birth.substr(0, 4));
    // The date is sliced by position: "1984/07/29" gives "07" from offset 5 and "29" from the last
    // two characters. The length tests keep substr from throwing on a short text.
    w.BirthMonth = birth.size() >= 7 ? TwoDigits(birth.substr(5, 2)) : "";
    w.BirthDay = birth.size() >= 2 ? TwoDigits(birth.substr(birth.size() - 2)) : "";
    w.PatientIdAsReceived = core::TrimAtControl(Column(c, 3));
    w.PatientID = Cut(core::NormalizeNumberText(w.PatientIdAsReceived), 18);
    std::string sex = Trim(Column(c, 5));
    // The cast is needed because toupper is undefined for negative values other than EOF, which
    // non-ASCII bytes become where char is signed.
    for (char& ch : sex) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    w.Sex = sex == "F" ? 1 : sex == "M" ? 2 : 0;
    w.Address = Cut(core::TrimAtControl(Column(c, 6)), 80);
    w.Occupation = Cut(core::TrimAtControl(Column(c, 7)), 80);
    w.Alerts = Cut(core::TrimAtControl(Column(c, 8)), 64);
    w.Allergies = Cut(core::TrimAtControl(Column(c, 9)), 128);
    w.StudyInstanceUid = Cut(core::TrimAtControl(Column(c, 19)), 64);
    w.AccessionNumber = Cut(core::TrimAtControl(Column(c, 10)), 16);
    return w;
}

bool WorklistNameUnreadable(std::string_view name) {
    // The three bytes are U+FFFD, the Unicode replacement character, in UTF-8.
    if (name.find('?') != std::string_view::npos || name.find("\xEF\xBF\xBD") != std::string_view::npos) return true;
    // Carets and spaces alone count as no name; an empty text also ends here as true, since the
    // search finds nothing in it.
    return name.find_first_not_of("^ ") == std::string_view::npos;
}

std::string WorklistFieldName(int column) {
    const auto& fields = platform::dicom::WorklistTable().fields;
    return column >= 0 && std::size_t(column) < fields.size() ? fields[std::size_t(column)].name : std::string();
}

// A column name cannot be a bound parameter, so sortField is joined into the text only when it
// equals a field of the table. The leading rowid moves each table field one place to the right in
// the result. Any option other than 1 also lists rows with status 2.
std::string WorklistSelection(std::int32_t option, const std::string& sortField) {
    std::string sql = std::string("SELECT rowid, * FROM WORKLIST WHERE STATUS<=") + (option == 1 ? "1" : "2") +
                      " AND SPS_START_DATE LIKE ? ESCAPE '\\' ORDER BY ";
    bool known = false;
    for (const auto& f : platform::dicom::WorklistTable().fields) known = known || f.name == sortField;
    return sql + (known ? sortField : std::string("SPS_START_DATE, SPS_START_TIME"));
}

std::string WorklistDayPattern(const std::string& today) { return today + "%"; }

datacard::NewExamOutcome ДобавитьИсследованиеПоЗапросуWorklist(const core::AppContext& ctx,
                                                               const core::StationSettings& settings,
                                                               examstore::ExamStore& store,
                                                               const WorklistItemRecord& item,
                                                               const WorklistExamChoice& choice,
                                                               const WorklistExamHooks& hooks) {
    // The lambda holds item by reference, so it may run only while this call lasts.
    return AddOutsideExamination(ctx, settings, store, choice, [&item](examstore::ExamRecord& r) {
        r.kv = 40;
        r.mas = 0;
        r.masTenths = 1;
        // The examination's fields are narrower than the item's: the accession number goes from 16
        // characters to 12, the patient ID from 18 to 10, and the allergies from 128 to 64 here
        // and 32 in a second field.
        r.requestId = Cut(Trim(item.AccessionNumber), 12);
        r.surname = Trim(item.Surname);
        r.firstName = Trim(item.FirstName);
        r.secondName = Trim(item.SecondName);
        r.birthDay = item.BirthDay;
        r.birthMonth = item.BirthMonth;
        r.birthYear = item.BirthYear;
        r.sex = item.Sex;
        r.historyNumber = Cut(core::NormalizeNumberText(Trim(item.PatientID)), 10);
        r.occupation = Cut(Trim(item.Occupation), 64);
        r.address = Trim(item.Address);
        r.anamnesis = Cut(Trim(item.Allergies), 64);
        // WorklistReceivedOf later finds the row by this value, so it must keep matching
        // RP_STUDY_UID.
        r.studyInstanceUid = Trim(item.StudyInstanceUid);
        r.medicalAlerts = Trim(item.Alerts);
        r.reserved928 = Cut(Trim(item.Allergies), 32);
    }, hooks);
}

std::optional<WorklistReceived> WorklistReceivedOf(const core::AppContext& ctx, const std::string& studyUid) {
    const std::string uid = Trim(studyUid);
    if (uid.empty() || core::FileSizeOrMissing(WorklistDatabasePath(ctx)) < 0) return std::nullopt;
    platform::db::Database db;
    if (!db.Open(platform::ResolvePath(WorklistDatabasePath(ctx)).string())) return std::nullopt;
    // Several taken rows may share one UID; the highest rowid comes first and only that row is
    // read.
    platform::db::Recordset rs = db.OpenSql(
        "SELECT PATIENT_ID, ISR_ACCESSION_NUMBER FROM WORKLIST WHERE RP_STUDY_UID=? AND STATUS=2 ORDER BY rowid DESC",
        {uid});
    if (!rs.IsOpen() || rs.Eof()) return std::nullopt;
    return WorklistReceived{platform::db::TextOf(rs.Field(0)), Trim(platform::db::TextOf(rs.Field(1)))};
}

// An empty string means that the row was found without an ID, while nullopt means that no taken
// row could be read.
std::optional<std::string> WorklistPatientId(const core::AppContext& ctx, const std::string& studyUid) {
    const std::optional<WorklistReceived> received = WorklistReceivedOf(ctx, studyUid);
    if (!received) return std::nullopt;
    return received->patientId;
}

}  // namespace dicom
