#include "workstation/shell/report_wiring.h"

#include <QColorDialog>

#include "core/control_text.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

class ReportServicesImpl final : public ReportServices {
  public:
    explicit ReportServicesImpl(Workstation& ws) : ws_(ws) {}
    void НапечататьЭкранныеШрифты() override {
        if (auto* e = ws_.reportEditor.get()) e->НапечататьЭкранныеШрифты();
    }
    void ПодготовитьРедакторПротоколов() override {
        if (auto* e = ws_.reportEditor.get()) e->ПодготовитьРедакторПротоколов();
    }
    void УстановитьFontRTIsReport() override {
        if (auto* e = ws_.reportEditor.get()) e->УстановитьFontRTIsReport();
    }
    void УстановитьFontListExam() override {
        if (auto* e = ws_.reportEditor.get()) e->УстановитьFontListExam();
    }
    void СохранитьОчиститьПротокол(std::string_view examId) override {
        if (auto* e = ws_.reportEditor.get()) e->СохранитьОчиститьПротокол(examId);
    }
    void УстановитьFontRTReport() override {
        if (auto* e = ws_.reportEditor.get()) e->УстановитьFontRTReport();
    }
    std::string ReportText() override { return ws_.reportEditor ? ws_.reportEditor->ReportText() : std::string(); }
    platform::ui::RichTextBox* HiddenEditor() override {
        return ws_.reportEditor ? ws_.reportEditor->Controls().RichTextBox_IsReport : nullptr;
    }

  private:
    Workstation& ws_;
};

class BookReportImpl final : public exambook::BookReport {
  public:
    explicit BookReportImpl(Workstation& ws) : ws_(ws) {}
    void СохранитьОчиститьПротокол(std::string_view examId) override { ws_.report->СохранитьОчиститьПротокол(examId); }
    void ПоказатьПротокол(const std::string& path) override {
        if (auto* e = ws_.reportEditor.get()) e->ПоказатьПротокол(path);
    }
    void ClearReport() override {
        if (auto* e = ws_.reportEditor.get()) e->EmptyEditor();
    }
    void PlaceReport(int top, int height, bool enabled) override {
        if (auto* e = ws_.reportEditor.get()) e->PlaceReport(top, height, enabled);
    }
    void SetPreviousCheck(bool checked) override {
        // Chck_Previous belongs to the previous-report view, built with the insertions.
        if (QCheckBox* box = ws_.reportEditor ? ws_.reportEditor->Controls().Picture_Report->findChild<QCheckBox*>(
                                                    "Chck_Previous")
                                              : nullptr) {
            QSignalBlocker quiet(box);
            box->setChecked(checked);
        }
    }
    void CaretToStart() override {
        if (auto* e = ws_.reportEditor.get()) e->CaretToStart();
    }
    void ЗапретитьВставкиИзображенияВПротокол() override {
        if (auto* e = ws_.reportEditor.get()) e->ЗапретитьВставкиИзображенияВПротокол();
    }
    void РазрешитьВставкиИзображенияВПротокол() override {
        if (auto* e = ws_.reportEditor.get()) e->РазрешитьВставкиИзображенияВПротокол();
    }
    // The norm sheet comes with the templates.
    bool PrintNormOpen() const override {
        NotAvailableYet(ws_, "BookReport::PrintNormOpen", false);
        return false;
    }
    void ВставитьДанныеПечатиНормыВЛист() override {
        NotAvailableYet(ws_, "BookReport::ВставитьДанныеПечатиНормыВЛист", false);
    }

  private:
    Workstation& ws_;
};

}  // namespace

std::unique_ptr<report::ReportEditor> MakeReportEditor(Workstation& ws, Form_Main& w) {
    report::ReportControls c;
    c.Form_Main = &w;
    c.SSTab2 = w.SSTab2;
    c.Picture_Report = w.RichTextBox_Report->parentWidget();
    c.Toolbar1 = w.Toolbar1;
    c.Combo_Template = w.Combo_Template;
    c.RichTextBox_Report = w.RichTextBox_Report;
    c.Menu_ReportEdit = w.Menuc ? w.Menuc->Menu_ReportEdit : nullptr;
    c.Command_Title = w.Command_Title;
    c.Command_InsertDataExam = w.Command_InsertDataExam;
    c.Command_InsertTemplateText = w.Command_InsertTemplateText;
    c.Command_TemplateNorm = w.Command_TemplateNorm;
    c.Command_Paste = w.Command_Paste;
    c.Command_Sound = w.Command_Sound;
    c.Command_PrintReport = w.Command_PrintReport;
    c.Command_MSWord = w.Command_MSWord;
    c.ListView_Exam = w.ListView_Exam;
    c.ListView_Add = w.ListView_Add;
    c.requestPanel = {w.ListView_Add, w.ListView_Req, w.Text_Request, w.Combo_ObjExam, w.Combo_ViewDirect};

    report::ReportLinks l;
    l.ExamBookFiltered = [&ws] { return ws.store.ExamListFiltered; };
    l.SelectedFrameNumber = [&w]() -> std::optional<std::string> {
        const int row = w.ListView_Exam->CurrentRow();
        if (row < 0 || !w.ListView_Exam->RowSelected(row)) return std::nullopt;
        return core::TrimAtControl(w.ListView_Exam->Text(row, 0));
    };
    l.НайтиСледующегоНеОписанного = [&ws] {
        if (ws.book) ws.book->НайтиСледующегоНеОписанного();
    };
    l.holdMainPicture = [&ws] { return ws.xrayLinks.holdMainPicture && ws.xrayLinks.holdMainPicture(); };
    l.releaseMainPicture = [&ws] {
        if (ws.xrayLinks.releaseMainPicture) ws.xrayLinks.releaseMainPicture();
    };
    l.startProgram = [&ws](const std::vector<std::string>& argv, int state) { return ws.startProgram(argv, state); };
    l.chooseColor = [&w](int preselected) -> std::optional<int> {
        const QColor c = QColorDialog::getColor(QColor::fromRgb(QRgb(preselected)), &w);
        if (!c.isValid()) return std::nullopt;
        return int(c.rgb() & 0xFFFFFF);
    };
    auto editor = std::make_unique<report::ReportEditor>(ws.ctx, ws.settings, ws.store, c, std::move(l), *ws.inputs);
    if (QAction* clear = w.Menuc ? w.Menuc->Item("Menu_ClearReport") : nullptr)
        QObject::connect(clear, &QAction::triggered, &w, [&ws] {
            if (ws.reportEditor) ws.reportEditor->ClearReport();
        });
    return editor;
}

std::unique_ptr<ReportServices> MakeReportServices(Workstation& ws) { return std::make_unique<ReportServicesImpl>(ws); }

std::unique_ptr<exambook::BookReport> MakeBookReport(Workstation& ws) { return std::make_unique<BookReportImpl>(ws); }

}  // namespace shell
