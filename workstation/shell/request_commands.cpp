// The request panel's two commands: "Load request" turns the selected outside request into a
// new examination, consumes it at its source and opens the data card (a worklist row in
// worklist mode); "Delete request" discards it, or cancels the current worklist row.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/language.h"
#include "core/settings_access.h"
#include "workstation/examstore/combo_box_qt.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/exposure/exposure_combos.h"
#include "workstation/links/request_consume.h"
#include "workstation/links/request_exam.h"
#include "workstation/links/request_panel_message.h"
#include "workstation/shell/exposure_services_impl.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/request_links_adapter.h"
#include "workstation/shell/workstation.h"
#include "workstation/shell/xray_wiring.h"

namespace shell {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgDefault;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

std::string S(const QString& s) { return s.toStdString(); }

constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kFileColumn = 7;

std::uint8_t CheckedIndex(const std::array<QRadioButton*, 3>& options) {
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i] && options[i]->isChecked()) return std::uint8_t(i);
    return 0;
}

bool AskDeleteRequest(const core::AppContext& ctx) {
    return examstore::ShowBox(ctx, core::LangTextSave(ctx, "Form_Main", "Messages", "String1081", "Delete request?"),
                              MsgIcon::Information, MsgButtons::YesNo, MsgDefault::Second) == MsgResult::Yes;
}

}  // namespace

RequestLinksAdapter::SourceOfRow RequestLinksAdapter::SourceOf(const QTreeWidgetItem& item) const {
    return {S(item.data(0, kKeyRole).toString()), S(item.text(kFileColumn))};
}

QTreeWidgetItem* RequestLinksAdapter::SelectedRow() const {
    QTreeWidget* list = w_->ListView_Req;
    if (QTreeWidgetItem* current = list->currentItem(); current && current->isSelected()) return current;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

QTreeWidgetItem* RequestLinksAdapter::RowOfSource(const SourceOfRow& source) const {
    QTreeWidget* list = w_->ListView_Req;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        const SourceOfRow s = SourceOf(*item);
        // A drop file is named by its file; the store's request by its section.
        if (ws_.settings.RequestType == 0 ? s.file == source.file : s.key == source.key) return item;
    }
    return nullptr;
}

void RequestLinksAdapter::ConsumeAtSource(const SourceOfRow& source) {
    if (ws_.settings.RequestType == 1) links::ConsumeStoreRequest(ws_.ctx, ws_.settings, source.key);
    if (ws_.settings.RequestType == 0) links::ConsumeFolderRequest(ws_.settings, source.file);
}

void RequestLinksAdapter::RemoveRowAndSelectNext(QTreeWidgetItem* item) {
    QTreeWidget* list = w_->ListView_Req;
    int k = list->indexOfTopLevelItem(item) + 1;
    delete list->takeTopLevelItem(k - 1);
    k = std::min(k, list->topLevelItemCount());
    if (k <= 0) {
        w_->Text_Request->clear();
        table_.CurrentRequestIndex = -1;
        table_.RequestRecognized = false;
        return;
    }
    QTreeWidgetItem* next = list->topLevelItem(k - 1);
    list->setCurrentItem(next);
    list->scrollToItem(next);
    list->setFocus();
    table_.SelectedRequestText = S(next->text(0));
    // The row now selected is the request the next load takes, as a click on it would say.
    ListView_Req_ItemClick(next);
}

links::RequestPanelChoice RequestLinksAdapter::PanelChoice() const {
    links::RequestPanelChoice p;
    p.bodyBuild = CheckedIndex(w_->Option__Tonik);
    p.sexOption = CheckedIndex(w_->Option_Sex);
    p.kvText = S(w_->Combo_kVXray->currentText());
    p.masText = S(w_->Combo_mAsXRay->currentText());
    for (int i = 0; i < w_->Combo_mAsXRay->count(); ++i) p.masItems.push_back(S(w_->Combo_mAsXRay->itemText(i)));
    examstore::QtComboBox lab(*w_->Combo_Lab);
    p.radiographerCode = examstore::ComboListIndex(lab, lab.ListIndex(), ws_.store.LabList, ws_.store.LabCount);
    return p;
}

bool RequestLinksAdapter::ДобавитьИсследованиеПоЗапросу() {
    dicom::OutsideExamChoice choice;
    if (auto* exposure = dynamic_cast<ExposureServicesImpl*>(ws_.exposure.get()))
        choice.organNumber = exposure::НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(
            ws_.catalogue.catalogue, exposure->Panel(), w_->Combo_ObjExam->currentIndex());
    choice.projectionIndex = std::max(0, w_->Combo_ViewDirect->currentIndex());
    const std::string stand = ws_.catalogue.PanelStandCode;
    choice.standCode = stand.empty() ? ' ' : stand[0];
    dicom::OutsideExamHooks hooks;
    hooks.rows = MakeNewExamHooks(ws_, *w_);
    hooks.saveList = [this] { examstore::СохранитьФайлСнимковБыстро(ws_.ctx, ws_.settings, ws_.store); };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto outcome =
        links::ДобавитьИсследованиеПоЗапросу(ws_.ctx, ws_.settings, ws_.store, table_, choice, PanelChoice(), hooks);
    QApplication::restoreOverrideCursor();
    return outcome == datacard::NewExamOutcome::Created;
}

void RequestLinksAdapter::Command_LoadRequest_Click() {
    const std::int32_t type = ws_.settings.RequestType;
    if (type == 2 || !ws_.WorkingData() || ws_.settings.UserMode == 2) {
        links::ShowPanelMessage(ws_.ctx, links::kRequestFunctionOff);
        return;
    }
    if (type == 3) {
        if (ws_.dicom) ws_.dicom->DBGrid1_DblClick();
        return;
    }
    if ((type != 0 && type != 1) || !w_) return;
    if (w_->ListView_Req->topLevelItemCount() == 0) {
        links::ShowPanelMessage(ws_.ctx, links::kRequestListEmpty);
        return;
    }
    // The request consumed is the one the examination is made of, whatever the refresh does.
    QTreeWidgetItem* taken = SelectedRow();
    const std::optional<SourceOfRow> source = taken ? std::optional(SourceOf(*taken)) : std::nullopt;
    // A refused examination (no request, numbers used up, a full book) takes nothing.
    if (!ДобавитьИсследованиеПоЗапросу()) return;
    ОбновитьЗапросы();
    if (table_.RequestRecognized) {
        QTreeWidgetItem* row = source ? RowOfSource(*source) : nullptr;
        if (!row) return;
        table_.RequestCount -= 1;
        ConsumeAtSource(*source);
        RemoveRowAndSelectNext(row);
    }
    if (ws_.book) ws_.book->Command_DataExam_Click();
}

void RequestLinksAdapter::Command_DeleteRequest_Click() {
    const core::AppContext& ctx = ws_.ctx;
    const std::int32_t type = ws_.settings.RequestType;
    if ((type == 0 || type == 1) && w_) {
        if (w_->ListView_Req->topLevelItemCount() == 0) {
            links::ShowPanelMessage(ctx, links::kRequestListEmpty);
            return;
        }
        if (!AskDeleteRequest(ctx)) return;
        QTreeWidgetItem* row = SelectedRow();
        if (!row) {
            examstore::ShowBox(ctx,
                               core::LangTextSave(ctx, "Form_Main", "Messages", "String1082", "Request is not selected"),
                               MsgIcon::Warning);
            return;
        }
        ConsumeAtSource(SourceOf(*row));
        RemoveRowAndSelectNext(row);
        return;
    }
    if (type != 3 || core::IniGetInt(ctx, "DICOM", "WklstUse", 0) != 1 || !ws_.dicom ||
        ws_.dicom->WorklistGridRowCount() <= 0)
        return;
    if (AskDeleteRequest(ctx)) ws_.dicom->CancelWorklistGridRow();
}

}  // namespace shell
