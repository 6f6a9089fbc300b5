#pragma once
// The exam list window: the examinations of one location (the working folder, the
// temporary drive or an archive) read from its examination list, each row with its codes
// already resolved, sorted by a header click, with the preview beside the current list and
// the patient view of a double-clicked row in the main window's panel. The context menu's
// commands attach themselves to the public members below.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "archiveviewer/shell/exam_list_model.h"
#include "archiveviewer/shell/exam_list_rows.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/viewer.h"
#include "workstation/examstore/exam_record.h"

namespace archiveviewer {

enum class ExamListKind { Current, Temporary, Archive };

inline constexpr const char* kCurrentListCaption = "Current Examinations";
inline constexpr const char* kTemporaryListCaption = "Temporary Examinations";

class Form_ArhData : public QWidget {
  public:
    // `main` receives the patient view and the windows the list opens.
    Form_ArhData(Viewer& v, MDIForm1* main, QWidget* parent = nullptr);
    ~Form_ArhData() override;

    // The load: kind from the pending flags, list read, rows filled. False when the window
    // must close again (its message shown); the opener then frees its kind.
    bool Form_Load();
    void Form_Resize();
    void Command_Close_Click();

    // Reads <root>\Exams\exams.dat and builds the index rows; false after its message.
    bool ПодготовитьСписокСнимков(const std::string& root);
    void ЗагрузитьСпискиЗаново(const std::string& root);

    // The rows: the normal ones after a load, a refresh or a restore; the search result
    // (WindowFoundRows[0 … count − 1]) in find mode.
    void FillNormalRows();
    void FillFoundRows(int count);
    bool FindMode() const { return findMode_; }

    void ListView1_ColumnClick(int column);
    void ShowQuickView();
    void Check_Preview_Click();
    void Check_Zoom_Click();
    void Timer1_Timer();
    void ListView1_ItemClick(int row);
    // 1 when the target was written; −1 after the coded message.
    int ПовернутьУвеличитьКартинку(const std::string& source, const std::string& target, std::int32_t rotation);
    void ListView1_DblClick();
    void ShowPatientView();

    void ПостроитьКонтролы();
    void УстановитьДлиныЛиста();
    void СохранитьДлиныЛиста();
    void ПодготовитьImageList();

    // For the menu commands.
    ExamListKind Kind() const { return kind_; }
    int ArchiveNumber() const { return archiveNumber_; }  // −1 unless an archive
    const std::string& Caption() const { return caption_; }
    const std::string& WindowDataRoot() const { return root_; }
    bool FromWorkFolder() const { return root_ == v_.ctx.WorkPath; }
    int RowCount() const;
    int SelectedRow() const;  // −1 when no row is selected
    void SelectRow(int row);
    // Sub-item k of a row (0 the row text, 20 the ExamId) as shown; "" for no such row.
    std::string SubItem(int row, int k) const;
    std::string SelectedSubItem(int k) const { return SubItem(SelectedRow(), k); }
    // The selected row's ExamId when it is 19 letters and digits, else "".
    std::string SelectedExamId() const;
    std::string RowIconKey(int row) const;
    QIcon RowIcon(const std::string& key) const { return ImageList1.Find(key); }
    void SetFindModeMenus(bool findMode);

    Viewer& viewer() { return v_; }
    MDIForm1* mainWindow() { return main_; }

    // The window's data, in file order.
    std::vector<examstore::ExamRecord> WindowExams;
    std::vector<selection::ArchiveIndexRecord> WindowIndexRows;
    std::vector<selection::ArchiveIndexRecord> WindowFoundRows;
    LocationDictionaries dictionaries;

    QTreeView* ListView1;
    ExamListModel* model;
    QCheckBox* Check_Preview;
    QCheckBox* Check_Zoom;
    QLabel* Label_Message;
    QPushButton* Command_Close;
    QTimer* Timer1;
    KeyedImageList ImageList1;  // row icons, "NPR" first

    QMenu* Menu_ShotcatMain;
    QAction *Menu_Image, *Menu_Data, *Menu_Report, *Menu_QuickView, *Menu_Sound, *Menu_Find, *Menu_Restore,
        *Menu_Statistics, *Menu_Refresh, *Menu_PhysicianMess;

    // The right button (position in the list's viewport) and the keys of the list (true:
    // handled). Without a handler the right button opens the context menu.
    std::function<void(const QPoint&)> onRightButton;
    std::function<bool(int key)> onKeyPress;
    // Runs once when the window closes, after its own closing steps.
    std::function<void()> onUnload;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Form_Unload();
    void AppendRows(bool found, int count);
    void TimingMark(const char* step) const;
    void Warn(const std::string& text) const;
    QAction* MenuAction(const char* name) const;

    Viewer& v_;
    MDIForm1* main_;
    ExamListKind kind_ = ExamListKind::Current;
    int archiveNumber_ = -1;
    std::string caption_ = "Snimki";
    std::string root_;
    bool findMode_ = false;
    bool unloaded_ = false;
    QPointer<QWidget> preview_;  // Form6 of the current list
};

}  // namespace archiveviewer
