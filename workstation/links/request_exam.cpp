/*
 * Makes a new examination from the request selected in the request table. The entry point checks
 * the selected slot, then hands the shared creation steps a callback that fills the record through
 * FillExamFromRequest. Patient data come from the request, while exposure values and staff come
 * from the panel. Request texts arrive at fixed width, so they are trimmed and then cut to the
 * width the examination record keeps.
 */
#include "workstation/links/request_exam.h"

#include "core/control_text.h"
#include "core/language.h"
#include "core/text_helpers.h"
#include "platform/sys/numtext.h"
#include "platform/ui/message_box.h"
#include "workstation/datacard/field_checks.h"
#include "workstation/datacard/mas_text.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/exposure/request_field_lookup.h"
#include "workstation/links/request_picker.h"

namespace links {

namespace {

// A width of 0 means trim only, without a cut.
std::string Trimmed(const std::string& text, std::size_t width = 0) {
    const std::string t = core::TrimAtControl(text);
    return width ? datacard::FirstChars(t, width) : t;
}

// The two digits of a pair when they are a number from 1 to `max`, else blank.
std::string Pair(std::string_view pair, int max) {
    // Both characters must be digits, so a blank-padded pair such as " 7" is refused, as is "00".
    if (pair.size() != 2 || pair.find_first_not_of("0123456789") != std::string_view::npos) return {};
    const int v = (pair[0] - '0') * 10 + (pair[1] - '0');
    return v >= 1 && v <= max ? std::string(pair) : std::string();
}

}  // namespace

// Each part is judged by itself: "851307" keeps day "07" and year "1985" but leaves the month
// blank, 13 being over 12. The day is checked against 31 whatever the month.
BirthDateParts RequestBirthDate(std::string_view yymmdd, const platform::LocalTime& today) {
    const std::string b = FixedText(yymmdd, 6);
    return {Pair(std::string_view(b).substr(4, 2), 31), Pair(std::string_view(b).substr(2, 2), 12),
            FullYear(b.substr(0, 2), today)};
}

void FillExamFromRequest(examstore::ExamRecord& r, const ExamRequestRecord& q, std::int32_t requestType,
                         const RequestPanelChoice& panel, const examstore::ExamStore& store,
                         const core::StationSettings& s, const platform::LocalTime& today) {
    r.bodyBuild = panel.bodyBuild;
    const std::string kv = core::TrimAtControl(panel.kvText);
    // Text that is not a number, such as an empty box, is stored as 0 kV.
    r.kv = platform::IsNumeric(kv) ? datacard::WholeNumberOrZero(kv) : 0;
    const datacard::MasValue mas =
        datacard::MasFromText(core::TrimAtControl(panel.masText), s.SetGeneratorStateOn, s.MasDivBy10, panel.masItems, {});
    // The mAs value is held in two fields from one conversion; they must be set together.
    r.mas = mas.mas;
    r.masTenths = mas.tenths;
    r.requestId = Trimmed(q.Code, 12);
    r.radiographerCode = panel.radiographerCode;
    r.surname = Trimmed(q.Surname, 30);
    r.firstName = Trimmed(q.FirstName, 30);
    r.secondName = Trimmed(q.SecondName, 30);
    const BirthDateParts birth = RequestBirthDate(q.BirthDate, today);
    r.birthDay = birth.day;
    r.birthMonth = birth.month;
    r.birthYear = birth.year;
    // Only request type 1 carries a sex letter that is used; for other types the request's own
    // value is ignored.
    r.sex = requestType == 1 ? exposure::НайтиПолПоЗапросу(q.Sex) : panel.sexOption;
    r.contingent = exposure::НайтиСтатус(core::TrimAtControl(q.Status));
    // Normalised first and cut to 10 characters afterwards, so the cut applies to the final form
    // of the number.
    r.historyNumber = datacard::FirstChars(core::NormalizeNumberText(core::TrimAtControl(q.PatientId)), 10);
    // The picker's table holds up to 80 characters here, the record 64; the anamnesis below
    // likewise goes from 256 to 64.
    r.occupation = Trimmed(q.Occupation, 64);
    r.address = Trimmed(q.Address, 80);
    r.telephone = Trimmed(q.Telephone, 15);
    r.referringCode = exposure::НайтиНаправилПоЗапросу(store, core::TrimAtControl(q.ReferringInstitution));
    r.department = Trimmed(q.Department, 10);
    r.ward = Trimmed(q.Ward, 10);
    r.anamnesis = Trimmed(q.Anamnesis, 64);
    r.medicalAlerts = Trimmed(q.Alerts, 64);
    r.reserved928.clear();
    r.complaints = Trimmed(q.Complaint, 64);
    r.supposedDiagCode = exposure::НайтиДиагнозПоЗапросу(store, core::TrimAtControl(q.SupposedDiagnosis));
    r.additionalData = Trimmed(q.AddData, 10);
}

std::optional<datacard::NewExamOutcome> ДобавитьИсследованиеПоЗапросу(
    const core::AppContext& ctx, const core::StationSettings& s, examstore::ExamStore& store,
    const RequestTable& table, const dicom::OutsideExamChoice& choice, const RequestPanelChoice& panel,
    const dicom::OutsideExamHooks& hooks) {
    // A zero-based slot of the table, not a row of the list; a negative value or one past the last
    // slot counts as no selection.
    const std::int32_t i = table.CurrentRequestIndex;
    if (i < 0 || i >= kRequestSlots) {
        examstore::ShowBox(ctx,
                           core::LangTextSave(ctx, "Form_Main", "Messages", "String1080",
                                              "It fails to recognize a request. Enter datas via the dialogue."),
                           platform::ui::MsgIcon::Critical);
        return std::nullopt;
    }
    const ExamRequestRecord& request = table.RequestList[std::size_t(i)];
    const platform::LocalTime today = ctx.clock->Now();
    // The callback holds references to `request`, `today` and the parameters, so it may run only
    // while this call is active and must not be kept for later.
    return dicom::AddOutsideExamination(ctx, s, store, choice, [&](examstore::ExamRecord& r) {
        FillExamFromRequest(r, request, s.RequestType, panel, store, s, today);
    }, hooks);
}

}  // namespace links
