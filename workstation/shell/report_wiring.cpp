#include "workstation/shell/report_wiring.h"

#include <QColorDialog>

#include "platform/ui/wave_audio.h"
#include "workstation/examstore/examlist_save.h"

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
        if (auto* a = ws_.reportAdditions.get()) a->ВставитьСписокПользовательскихШаблонов();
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
    bool PrintNormOpen() const override { return ws_.reportAdditions && ws_.reportAdditions->NormSheetOpen(); }
    void ВставитьДанныеПечатиНормыВЛист() override {
        if (auto* a = ws_.reportAdditions.get()) a->ВставитьДанныеПечатиНормыВЛист();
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
    l.otherButton = [&ws](const std::string& key) {
        report::ReportAdditions* a = ws.reportAdditions.get();
        if (!a) return;
        if (key == "Title") a->Command_Title_Click();
        if (key == "PatData") a->ВставитьДанныеСнимкаВПротокол();
        if (key == "InsTemp") a->Command_InsertTemplateText_Click();
        if (key == "Norm") a->Command_TemplateNorm_Click();
        if (key == "InsImage") a->Command_Paste_Click();
        if (key == "RecSound") a->Command_Sound_Click();
    };
    auto editor = std::make_unique<report::ReportEditor>(ws.ctx, ws.settings, ws.store, c, std::move(l), *ws.inputs);
    if (QAction* clear = w.Menuc ? w.Menuc->Item("Menu_ClearReport") : nullptr)
        QObject::connect(clear, &QAction::triggered, &w, [&ws] {
            if (ws.reportEditor) ws.reportEditor->ClearReport();
        });
    return editor;
}

std::unique_ptr<report::ReportAdditions> MakeReportAdditions(Workstation& ws, Form_Main& w) {
    report::AdditionLinks l;
    l.texts = [&ws]() -> const exambook::BookTexts& { return ws.book->texts; };
    l.selectedRowText = [&w](int column) -> std::string {
        const int row = w.ListView_Exam->CurrentRow();
        if (row < 0 || !w.ListView_Exam->RowSelected(row)) return {};
        return w.ListView_Exam->Text(row, column);
    };
    l.imageViewShown = [&ws] { return ws.book && !ws.book->BookViewShown(); };
    l.previewMode = [&ws] { return ws.book && ws.book->display && ws.book->display->PreviewMode(); };
    l.documentPicture = [&ws](const std::string& path) {
        return ws.imageTools && ws.imageTools->СоздатьКартинкуДляДокумента(path);
    };
    l.documentPictureFromPreview = [&ws](const std::string& path) {
        return ws.imageTools && ws.imageTools->СоздатьКартинкуДляДокументаИзМаленькой(path);
    };
    l.afterTemplateConclusion = [&ws](const exambook::TemplateResult& t) {
        if (ws.book) ws.book->ИзменитьДанныеПослеРедактированияПоШаблону(t);
    };
    l.saveExamList = [&ws] { examstore::СохранитьФайлСнимковБыстро(ws.ctx, ws.settings, ws.store); };
    l.stopMessageTimer = [&w] { w.Timer_Message->stop(); };
    l.startMessageTimer = [&w] { w.Timer_Message->start(); };
    l.focusExamList = [&w] { w.ListView_Exam->setFocus(); };
    l.examLockedElsewhere = [&ws] { return ws.values.ExamLockedElsewhere; };
    auto a = std::make_unique<report::ReportAdditions>(ws.ctx, ws.settings, ws.store, *ws.reportEditor,
                                                       ws.values.CurTemplateName, std::move(l));
    report::ReportControls& c = ws.reportEditor->Controls();
    report::ReportAdditions* p = a.get();
    auto click = [p](QPushButton* b, void (report::ReportAdditions::*f)()) {
        if (b) QObject::connect(b, &QPushButton::clicked, p->Context(), [p, f] { (p->*f)(); });
    };
    click(c.Command_Title, &report::ReportAdditions::Command_Title_Click);
    click(c.Command_InsertDataExam, &report::ReportAdditions::ВставитьДанныеСнимкаВПротокол);
    click(c.Command_InsertTemplateText, &report::ReportAdditions::Command_InsertTemplateText_Click);
    click(c.Command_TemplateNorm, &report::ReportAdditions::Command_TemplateNorm_Click);
    click(c.Command_Paste, &report::ReportAdditions::Command_Paste_Click);
    click(c.Command_Sound, &report::ReportAdditions::Command_Sound_Click);
    click(c.Command_AddTemplate, &report::ReportAdditions::Command_AddTemplate_Click);
    click(c.Command_RemoveTemplate, &report::ReportAdditions::Command_RemoveTemplate_Click);
    if (w.Menuc) {
        const std::pair<const char*, void (report::ReportAdditions::*)()> items[] = {
            {"Menu_EditTemplate", &report::ReportAdditions::Menu_EditTemplate_Click},
            {"Menu_DelTemplate", &report::ReportAdditions::Command_RemoveTemplate_Click},
            {"Menu_AddTemplate", &report::ReportAdditions::Command_AddTemplate_Click},
            {"Menu_PrintNorm", &report::ReportAdditions::Menu_PrintNorm_Click},
        };
        for (const auto& [name, f] : items)
            if (QAction* item = w.Menuc->Item(name))
                QObject::connect(item, &QAction::triggered, p->Context(), [p, f = f] { (p->*f)(); });
    }
    // The previous-report box stays hidden, as the window is designed.
    auto* previous = c.Picture_Report->findChild<QCheckBox*>("Chck_Previous");
    if (!previous) {
        previous = new QCheckBox(QString::fromUtf8(" Предыдущий"), c.Picture_Report);
        previous->setObjectName("Chck_Previous");
        previous->setGeometry(300, 4, 110, 20);
        previous->hide();
    }
    QObject::connect(previous, &QCheckBox::toggled, p->Context(), [p] { p->Chck_Previous_Click(); });
    // A sound in the report plays when it is opened, as the stations' messages play theirs.
    c.RichTextBox_Report->onSoundActivated = [](const std::string& wav) { platform::ui::PlayWaveBytesBlocking(wav); };
    return a;
}

std::unique_ptr<ReportServices> MakeReportServices(Workstation& ws) { return std::make_unique<ReportServicesImpl>(ws); }

std::unique_ptr<exambook::BookReport> MakeBookReport(Workstation& ws) { return std::make_unique<BookReportImpl>(ws); }

}  // namespace shell
