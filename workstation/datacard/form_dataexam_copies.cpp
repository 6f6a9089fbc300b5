// Patient data copied into the card from an earlier examination: the one before the edited
// one in the table, one found by the frame number typed into the request field, or a patient
// of the legacy store; and the edit permission that unlocks the patient frame again.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/utf8_chars.h"
#include "workstation/datacard/field_checks.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/examstore/combo_box_qt.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/examstore/text_field.h"

namespace datacard {
namespace {

// The view's length is passed on explicitly, so the text needs no terminating null.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
QString Trimmed(const std::string& t) { return Q(core::TrimAtControl(t)); }

using platform::ui::MsgIcon;

// The characters from..to (1-based, inclusive) of a UTF-8 text.
std::string Chars(std::string_view text, std::size_t from, std::size_t to) {
    // A start of 0 is raised to 1, because first - 1 is unsigned and would wrap to a huge offset.
    const std::size_t first = from < 1 ? 1 : from;
    // An end before the start gives an empty text instead of an unsigned wrap in the length. For a
    // "YYYY-MM-DD" text, 6 to 7 asks MidChars for 2 characters from offset 5, which are "MM".
    return to < first ? std::string() : core::MidChars(text, first - 1, to - first + 1);
}

}  // namespace

// Overwrites the patient controls from a stored record and leaves CurrentExam as it is. The text
// setters emit the change signals wired in ConnectHandlers, so length limits, capitalisation and
// date checks run on the copied values as well. An empty field in the record empties its box.
void Form_DataExam::CopyPatient(const examstore::ExamRecord& r) {
    core::AppContext& ctx = env_.ctx;
    examstore::ExamStore& store = env_.store;
    Text_SurName->setText(Trimmed(r.surname));
    Text_Name->setText(Trimmed(r.firstName));
    Text_SekondName->setText(Trimmed(r.secondName));
    Text_Day[0]->setText(Q(PairText(r.birthDay)));
    Text_Month[0]->setText(Q(PairText(r.birthMonth)));
    Text_Year[0]->setText(Trimmed(r.birthYear));
    // setChecked does not emit clicked, so Check_Sex_Click does not run here and the loop sets all
    // three boxes itself. A sex outside 0 to 2 leaves them all clear.
    for (int i = 0; i < 3; ++i) Check_Sex[std::size_t(i)]->setChecked(r.sex == i);
    // The stored contingent is a position in the list. One that the list does not have, such as 5
    // with five entries, becomes -1, which selects nothing.
    Combo_Conting->setCurrentIndex(r.contingent >= 0 && r.contingent < Combo_Conting->count() ? r.contingent : -1);
    Combo_Occupation->setEditText(Trimmed(r.occupation));
    Combo_Adress->setEditText(Trimmed(r.address));
    Combo_TelephonePat->setEditText(Trimmed(r.telephone));
    Text_HistoryNumber->setText(Trimmed(r.historyNumber));
    examstore::QtComboBox inInstit(*Combo_InInstit);
    // The record holds a code, not the institution's text, so the entry is shown through the
    // store's list. The supposed diagnosis below works the same way.
    examstore::ShowListEntryInCombo(ctx, inInstit, store.DepInList, store.DepInCount, r.referringCode);
    Combo_Departam->setEditText(Trimmed(r.department));
    Text_Palat->setText(Trimmed(r.ward));
    Combo_AddData->setEditText(Trimmed(r.additionalData));
    Text_ReduceHistory->setText(Trimmed(r.anamnesis));
    Text_MedAlerts->setText(Trimmed(r.medicalAlerts));
    Text_JalPatient->setText(Trimmed(r.complaints));
    Text_IDRequest->setText(Trimmed(r.requestId));
    examstore::QtComboBox inDiag(*Combo_InDiag);
    examstore::ShowListEntryInCombo(ctx, inDiag, store.DiagList, store.DiagCount, r.supposedDiagCode);
}

// Ticked, it copies the record that precedes the edited one in ExamList and locks the patient
// frame; cleared, it brings the stored record back and unlocks the frame.
void Form_DataExam::Check_PreLastPac_Click() {
    examstore::ExamStore& store = env_.store;
    const std::int32_t at = store.CurExamIndex;
    const std::string caption = core::LangText(env_.ctx, "Form_DataExam", "Captions", "Caption2001");
    // Gives a record by its index, or null when the index lies outside either ExamCount or the
    // list's real size. The pointer refers into ExamList, so it must not be kept across a change
    // of that list.
    auto stored = [&](std::int32_t i) -> const examstore::ExamRecord* {
        return i >= 0 && i < store.ExamCount && i < std::int32_t(store.ExamList.size()) ? &store.ExamList[std::size_t(i)]
                                                                                         : nullptr;
    };
    if (!Check_PreLastPac->isChecked()) {
        // Going back replaces whatever the boxes show with the stored record. An examination that
        // has no stored record keeps the present texts, but the frame is unlocked all the same.
        if (const examstore::ExamRecord* own = stored(at)) {
            CopyPatient(*own);
            Label_XRayNumber->setText(Q(caption + " " + examstore::FitText(own->imageNumber, 4)));
        }
        Frame_PatientEnabled_True();
        return;
    }
    // Index 0 has no predecessor and -1 has no place in the table, so each gets its own message
    // before any field is touched.
    if (at == 0 || at == -1) {
        ShowMessage(at == 0 ? "String2001" : "String2002", int(MsgIcon::Warning));
        Check_PreLastPac->setChecked(false);
        // Clearing the tick by code emits no clicked signal, so the handler is called directly to
        // restore the card. The box is clear by then, so the nested call takes the first branch
        // and goes no deeper.
        Check_PreLastPac_Click();
        return;
    }
    const examstore::ExamRecord* before = stored(at - 1);
    if (!before) return;
    CopyPatient(*before);
    if (env_.settings.ExamNumberSize == 3) {
        // Follow-up examinations of one patient share the frame number with the suffixes
        // A … Z.
        const std::string number = examstore::FitText(before->imageNumber, 4);
        // The size test admits a single-byte character only: a letter of several UTF-8 bytes does
        // not count as a suffix, and an empty text is not indexed.
        const std::string fourth = Chars(number, 4, 4);
        // Y is the last letter that can be advanced; Z has no successor and is refused below.
        const bool next = fourth.size() == 1 && fourth[0] >= 'A' && fourth[0] <= 'Y';
        if (fourth != " " && !next) {
            ShowMessage("String2003", int(MsgIcon::Warning));
            // No further suffix can be formed, so the label returns to the number of the
            // examination being edited.
            Label_XRayNumber->setText(Q(caption + " " + examstore::FitText(store.CurrentExam.imageNumber, 4)));
            return;
        }
        // A blank fourth character starts the series and a letter is advanced by one: "012 " leads
        // to "012A", and "012A" to "012B".
        const std::string suffix = fourth == " " ? "A" : std::string(1, char(fourth[0] + 1));
        // This sets the label alone; CurrentExam.imageNumber is not written here.
        Label_XRayNumber->setText(Q(caption + " " + Chars(number, 1, 3) + suffix));
    }
    Frame_PatientEnabled_False();
}

// Reads the text of the request field as a frame number and lets the main window look it up.
void Form_DataExam::Command_ListRequest_Click() {
    const std::string wanted = core::TrimAtControl(Text_IDRequest->text().toStdString());
    const std::int32_t index = env_.FindExamByListNumber ? env_.FindExamByListNumber(wanted) : -1;
    const examstore::ExamStore& store = env_.store;
    // The index comes from a callback, so it is checked against the list before use. An unset
    // callback gives -1 and ends in the same message as a number that was not found.
    if (index < 0 || index >= std::int32_t(store.ExamList.size())) {
        examstore::ShowBox(env_.ctx, "Patient is not found!", MsgIcon::Warning);
        return;
    }
    // The copy also replaces Text_IDRequest with the request of the record found, so the frame
    // number typed there disappears.
    CopyPatient(store.ExamList[std::size_t(index)]);
}

void Form_DataExam::Command_FindUXFPatient_Click() {
    // Any answer other than 1 counts as a missing file, and the search window is then not opened.
    if (core::FileExists(env_.ctx.WorkPath + "/UXF/man.dat") != 1) {
        examstore::ShowBox(env_.ctx, "man.dat is not found. Error 100513", MsgIcon::Critical);
        return;
    }
    const std::string number = core::TrimAtControl(Text_HistoryNumber->text().toStdString());
    if (!env_.ShowForm_ArhDataMDB_UXF) return;
    const std::optional<LegacyPatientRow> row = env_.ShowForm_ArhDataMDB_UXF(number);
    // Without a chosen patient the card keeps its contents.
    if (!row) return;
    Text_SurName->setText(Q(row->surname));
    Text_Name->setText(Q(row->name));
    Text_SekondName->setText(Q(row->secondName));
    Text_Year[0]->setText(Q(Chars(row->birthDate, 1, 4)));
    Text_Month[0]->setText(Q(Chars(row->birthDate, 6, 7)));
    Text_Day[0]->setText(Q(Chars(row->birthDate, 9, 10)));
    Text_HistoryNumber->setText(Q(row->patientId));
    // A letter other than these three gives -1 and leaves the ticks as they are.
    const int sex = row->sex == "O" ? 0 : row->sex == "F" ? 1 : row->sex == "M" ? 2 : -1;
    if (sex >= 0) {
        Check_Sex[std::size_t(sex)]->setChecked(true);
        // setChecked emits no clicked signal, so the handler is called to clear the other two
        // boxes.
        Check_Sex_Click(sex);
    }
    Combo_Adress->setEditText(Q(row->address));
    Combo_Occupation->setEditText(Q(row->occupation));
    Combo_TelephonePat->setEditText(Q(row->telephone));
}

// User mode 2 is refused. Any other mode unlocks the patient frame and the copy tick, and sets the
// flag that makes LogEditPermission write its entry.
void Form_DataExam::Command_CanReplasePac_Click() {
    if (env_.settings.UserMode == 2) {
        ShowMessage("String2011", int(MsgIcon::Critical));
    } else {
        ShowMessage("String2010", int(MsgIcon::Information));
        Frame_PatientEnabled_True();
        Check_PreLastPac->setEnabled(true);
        editPermitted_ = true;
    }
    OkAgain();
}

// Compares the record kept at opening with CurrentExam, so it has to run after the card's values
// have been stored there; earlier, both sides would read the same. It writes nothing unless
// permission was given on this card.
void Form_DataExam::LogEditPermission() {
    if (!editPermitted_) return;
    const examstore::ExamRecord& now = env_.store.CurrentExam;
    auto identity = [](const examstore::ExamRecord& r) {
        auto t = [](const std::string& s) { return core::TrimAtControl(s); };
        return t(r.surname) + " " + t(r.firstName) + " " + t(r.secondName) + ", " + t(r.birthDay) + "." +
               t(r.birthMonth) + "." + t(r.birthYear) + ", sex " + std::to_string(r.sex) + ", case " +
               t(r.historyNumber);
    };
    core::LogError(env_.ctx, "patient data edited by permission",
                   now.ExamId + ": " + identity(atOpen_) + " -> " + identity(now) + "; role " +
                       std::to_string(env_.settings.UserMode) + ", station " +
                       std::to_string(env_.settings.ConsoleCur));
}

}  // namespace datacard
