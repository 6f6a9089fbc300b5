#pragma once
// The practice- and hospital-system requests on the running workstation: the import of the
// practice system's request files, the request page of the main window with its list, lamps
// and selection, and the data card's send of the result.
#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "workstation/links/folder_request.h"
#include "workstation/links/request_exam.h"
#include "workstation/links/request_table.h"
#include "workstation/links/tm_request_import.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/outside_links.h"

class QTreeWidgetItem;

namespace shell {

struct Workstation;

class RequestLinksAdapter final : public QObject, public RequestLinks {
  public:
    explicit RequestLinksAdapter(Workstation& ws);

    void TestCurDate() override;
    void TestCurDateApris() override;
    void Timer_ОбновитьЗапросы_Timer() override;
    void Timer_TurbomedRequest_Timer() override;
    void AttachWindow(Form_Main& window) override;
    void ОбновитьЗапросы() override;
    void Commn_SendToAPRIS_Click(datacard::Form_DataExam& card) override;

    std::int32_t ОбновитьЗапросыTurboMed();
    std::int32_t ОбновитьЗапросыApris();
    void ПереписатьTMREQ_TXT();

    // Events of the request page.
    void ListView_Req_Click();
    void ListView_Req_ItemClick(QTreeWidgetItem* item);
    void ListView_Req_ColumnClick(int column);
    void Toolbar3_ButtonClick(const std::string& key);
    void Command_LoadRequest_Click();
    void Command_DeleteRequest_Click();
    // The new examination of the selected request; false when none was made.
    bool ДобавитьИсследованиеПоЗапросу();

    links::RequestTable& Requests() { return table_; }
    const links::TmRequestImport& Import() const { return import_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Where a row's request lives: its key (the store's section) and its drop file.
    struct SourceOfRow {
        std::string key, file;
    };
    SourceOfRow SourceOf(const QTreeWidgetItem& item) const;
    QTreeWidgetItem* SelectedRow() const;
    QTreeWidgetItem* RowOfSource(const SourceOfRow& source) const;
    void ConsumeAtSource(const SourceOfRow& source);
    void RemoveRowAndSelectNext(QTreeWidgetItem* item);
    links::RequestPanelChoice PanelChoice() const;
    void ShowRows(const std::vector<links::RequestRow>& rows);
    void SelectAfterRebuild();
    void Lamp(const char* picture);
    links::SexWords Sex() const;

    Workstation& ws_;
    QPointer<Form_Main> w_;
    links::RequestTable table_;
    std::vector<links::FolderRequestFile> dropFiles_;  // the last refresh's, their room reused
    links::TmRequestImport import_;
    bool refreshing_ = false;
    Qt::SortOrder order_ = Qt::DescendingOrder;
};

std::unique_ptr<RequestLinks> MakeRequestLinks(Workstation& ws);

}  // namespace shell
