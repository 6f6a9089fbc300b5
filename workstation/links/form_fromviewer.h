#pragma once
// The notes window: today's notes of the archive viewer for this station, the patient and
// the text of each, its examination made the current one on a click, and deleting notes.
// Not modal; it stays on top without taking the focus.
#include <QDialog>
#include <QIcon>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/links/viewer_notes.h"

namespace links {

class Form_FromViewer final : public QDialog {
  public:
    // `icons`: the main window's examination icons by their three-character keys.
    // `selectExam`: makes the examination of that ExamId the current one of the main
    // window's list; nothing when it lists no such row.
    Form_FromViewer(const core::AppContext& ctx, const core::StationSettings& s, std::map<std::string, QIcon> icons,
                    std::function<void(const std::string& examId)> selectExam, QWidget* parent = nullptr);

    void Form_Load();
    // 1 when notes were listed, −1 when none was found.
    int ЗагрузитьСписокMessages();
    void ListView1_ItemClick(int row);
    void Command_Delete_Click();
    void Command_Close_Click() { close(); }

    QTreeWidget* ListView1;
    QPlainTextEdit* Text1;
    QPushButton* Command_Delete;
    QPushButton* Command_Close;

  private:
    const core::AppContext& ctx_;
    const core::StationSettings& s_;
    std::map<std::string, QIcon> ImageList1;
    std::function<void(const std::string&)> selectExam_;
    std::vector<ViewerNoteRecord> notes_;
};

}  // namespace links
