#include "workstation/shell/request_links_adapter.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/catalogue_lookup.h"
#include "core/control_text.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/links/folder_request.h"
#include "workstation/links/result_preview.h"
#include "workstation/links/result_record.h"
#include "workstation/shell/exposure_services_impl.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

std::string S(const QString& s) { return s.toStdString(); }

bool ExamIdUsableAsName(const std::string& id) {
    if (id.size() != examstore::kExamIdLength) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// What the send reads of the card, as the card shows it.
links::ResultCard CardValues(const datacard::Form_DataExam& c) {
    links::ResultCard v;
    v.patientNumber = S(c.Text_HistoryNumber->text());
    v.requestId = S(c.Text_IDRequest->text());
    v.examination = S(c.Combo_ObjExam->currentText());
    v.projection = S(c.Combo_ViewDirect->currentText());
    v.xrayDateLabel = S(c.Label_XRayDate->text());
    v.xrayTimeLabel = S(c.Label_XRayTime->text());
    v.idFrameLabel = S(c.Label_IDFrame->text());
    const std::array<QRadioButton*, 6> options = {c.Option_FrameNoWrite,     c.Option_FrameWrInReport,
                                                  c.Option_Norm,             c.Option_TechnicalControl,
                                                  c.Option_PatologyControl, c.Option_Patology};
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i] && options[i]->isChecked()) {
            v.resultDigit = int(i);
            v.resultCaption = S(options[i]->text().isEmpty() ? options[i]->toolTip() : options[i]->text());
        }
    }
    v.finalDiagnosis = S(c.Combo_OutDiag->currentText());
    v.diagnosisDay = S(c.Text_Day[1]->text());
    v.diagnosisMonth = S(c.Text_Month[1]->text());
    v.diagnosisYear = S(c.Text_Year[1]->text());
    v.diagnosisHour = S(c.Text_Hour->text());
    v.diagnosisMinute = S(c.Text_Minute->text());
    v.physician = S(c.Combo_PhysDiag->currentText());
    v.resultFrameCaption = S(c.Frame_AnalusisResult->title());
    v.finalDiagnosisCaption = S(c.Label_OutDiagn->text());
    v.diagnosisDateCaption = S(c.Label_DiagnDate->text());
    return v;
}

}  // namespace

RequestLinksAdapter::RequestLinksAdapter(Workstation& ws)
    : ws_(ws), import_(ws.ctx, ws.settings, [this] { ПереписатьTMREQ_TXT(); }) {
    // The first refresh after start rebuilds the list whatever the source says.
    table_.RequestRefreshPending = true;
}

void RequestLinksAdapter::TestCurDate() {
    links::TestCurDate(ws_.ctx, ws_.settings, ws_.store.ArchiveMode || ws_.store.TempArchiveMode);
}

void RequestLinksAdapter::TestCurDateApris() { links::TestCurDateApris(ws_.ctx, ws_.settings); }

void RequestLinksAdapter::Timer_ОбновитьЗапросы_Timer() { ОбновитьЗапросы(); }

void RequestLinksAdapter::Timer_TurbomedRequest_Timer() { import_.Tick(); }

void RequestLinksAdapter::ПереписатьTMREQ_TXT() {
    if (ws_.settings.UseRegistrarRequest != 1 || ws_.settings.RequestType != 1) return;
    links::CompactStore(ws_.ctx, ws_.settings);
    table_.RequestCount = 0;
    ОбновитьЗапросыTurboMed();
}

void RequestLinksAdapter::ОбновитьЗапросы() {
    // The tables exist only where the main window's load made them.
    if (refreshing_ || !w_ || ws_.values.RequestListsReady != 1) return;
    if (ws_.settings.UseRegistrarRequest != 1) return;
    refreshing_ = true;
    if (ws_.settings.RequestType == 1) ОбновитьЗапросыTurboMed();
    if (ws_.settings.RequestType == 0) ОбновитьЗапросыApris();
    refreshing_ = false;
}

std::int32_t RequestLinksAdapter::ОбновитьЗапросыTurboMed() {
    if (ws_.settings.UseRegistrarRequest != 1 || !w_) return -1;
    const platform::LocalTime today = ws_.ctx.clock->Now();
    const links::StoreSnapshot store = links::StoreSnapshot::Read(links::RequestStorePath(ws_.settings), ws_.ctx.codePage);
    const std::int32_t c = store.Count(today);
    const std::int32_t h = table_.RequestCount;
    const bool pending = table_.RequestRefreshPending;
    table_.RequestRefreshPending = false;
    if (c == h && !pending) return -1;
    if (c - h > 0) Lamp("lamp_on");
    table_.RequestCount = c;
    w_->ListView_Req->clear();
    if (c == 0) return -1;
    ShowRows(links::StoreRequestRows(store, c, table_, Sex()));
    SelectAfterRebuild();
    return 1;
}

std::int32_t RequestLinksAdapter::ОбновитьЗапросыApris() {
    if (ws_.settings.UseRegistrarRequest != 1 || !w_) return -1;
    links::ReadFolderRequests(ws_.ctx, ws_.settings, ws_.ctx.clock->Now(), dropFiles_);
    const std::vector<links::FolderRequestFile>& files = dropFiles_;
    const bool pending = table_.RequestRefreshPending;
    table_.RequestRefreshPending = false;
    if (files.empty()) {
        // Rows of files that are gone may not stay to be taken.
        if (table_.RequestCount != 0 || w_->ListView_Req->topLevelItemCount() != 0) {
            w_->ListView_Req->clear();
            table_.RequestCount = 0;
            links::FolderRequestRows(files, table_);
            w_->Text_Request->clear();
            table_.CurrentRequestIndex = -1;
            table_.RequestRecognized = false;
        }
        return -1;
    }
    if (!pending && !links::FolderRequestsChanged(files, table_)) return -1;
    if (std::int32_t(files.size()) - table_.RequestCount > 0) Lamp("lamp_on");
    w_->ListView_Req->clear();
    table_.RequestCount = std::int32_t(files.size());
    ShowRows(links::FolderRequestRows(files, table_));
    SelectAfterRebuild();
    return 1;
}

void RequestLinksAdapter::Commn_SendToAPRIS_Click(datacard::Form_DataExam& card) {
    const int type = ws_.settings.RequestType;
    if (type != 0 && type != 1) return;
    const examstore::ExamRecord& exam = ws_.store.CurrentExam;
    links::ResultSend send(ws_.ctx, ws_.settings);
    send.imageTaken = exam.imageTaken == 1;
    send.examId = core::TrimAtControl(exam.ExamId);
    const std::string examId = send.examId;
    send.createPreview = [this, examId](const std::string& path) -> std::int32_t {
        if (!ExamIdUsableAsName(examId)) return -1;
        links::PreviewWindow window;
        if (ws_.mainDisplay) {
            const display::DisplayWindow& d = ws_.mainDisplay->state().window;
            window = {d.DisplayMin, d.DisplayMax, d.DisplayMid, d.ImageResolution};
        }
        return links::CreatePreview(ws_.ctx.WorkPath + "\\IXO\\" + examId + ".ixo", window, path);
    };
    links::Commn_SendToAPRIS(send, CardValues(card));
}

links::SexWords RequestLinksAdapter::Sex() const {
    return {ws_.values.SexText1, ws_.values.SexText2, ws_.book ? ws_.book->texts.UnknownEntryText : "!?"};
}

std::unique_ptr<RequestLinks> MakeRequestLinks(Workstation& ws) { return std::make_unique<RequestLinksAdapter>(ws); }

}  // namespace shell
