#pragma once
// The all-archives window: every examination of every archive disc in one read-only grid
// over the window's own working copy of bigexams.mdb, sorted by a header click, narrowed by
// Find, and the commands of its pop-up menu that open the selected examination's image,
// report, quick view and patient tree.
#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "archiveviewer/shell/viewer.h"
#include "platform/db/database.h"
#include "platform/ui/file_dialog.h"
#include "workstation/archivedb/archive_search.h"
#include "workstation/archivedb_windows/captioned_grid.h"

namespace archiveviewer {
class MDIForm1;
}
namespace viewers {
class ShellViewerWindows;
}

namespace archiveviewer::search {

class Form_FindMDB;

// The grid's background in its two states, 0xRRGGBB.
inline constexpr unsigned kNormalBackground = 0xE0E0E0;
inline constexpr unsigned kFoundBackground = archivedb::kFilteredBackground;
inline constexpr int kAllArchivesColumns = 21;

class Form_ArhDataMDB : public QWidget {
  public:
    Form_ArhDataMDB(Viewer& v, MDIForm1& main, viewers::ShellViewerWindows& windows, QWidget* parent = nullptr);
    ~Form_ArhDataMDB() override;

    // False when the database is no database of ours: the critical message is shown and
    // the window is to be closed (the program goes on).
    bool Form_Load();

    // Grid events.
    void DBGrid1_DblClick();
    void DBGrid1_HeadClick(int column);
    void DBGrid1_MouseUp(Qt::MouseButton button, QPoint at);

    // Pop-up menu commands.
    void Menu_Find_Click();
    void Menu_Restore_Click();
    void Menu_Statistics_Click();
    void Menu_ShotcatExport_Click();
    void Menu_Image_Click();
    void Menu_Report_Click();
    void Menu_QuickView_Click() { ShowQuickView(); }
    void ShowQuickView();
    void Timer1_Timer();

    void ПостроитьКонтролы();
    void УстановитьДлиныЛиста();
    void СохранитьДлиныЛиста();
    void Выход();

    Viewer& viewer() { return v_; }
    bool NoDatabase() const { return noDatabase_; }
    bool Found() const { return DBGrid1->Filtered(); }
    platform::db::Database& ArchiveDb() { return archiveDb_; }

    // Shows the loaded find dialog in place of its modal run (tests answer it themselves).
    std::function<void(Form_FindMDB&)> runFindDialog;
    // Starts the office database program by argument vector.
    std::function<int(const std::vector<std::string>&)> startProgram;
    // The export's save dialog.
    platform::ui::FileDialogs* dialogs = nullptr;

    archivedb::CaptionedGrid* DBGrid1;
    QTimer* Timer1;
    QMenu* Menu_ShotcatMain;
    QAction *Menu_ShotcatExport1, *Menu_ShotcatExport, *Menu_Image, *Menu_Data, *Menu_Report, *Menu_QuickView,
        *Menu_Find, *Menu_Restore, *Menu_Statistics;
    std::array<std::int16_t, kAllArchivesColumns> ColumnWidths{};

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    bool Bind(const archivedb::Selection& s);
    void SetFoundState(bool found);
    std::string Cell(int column) const;  // of the current row, trimmed

    Viewer& v_;
    MDIForm1& main_;
    viewers::ShellViewerWindows& windows_;
    platform::db::Database archiveDb_;
    archivedb::Selection shown_ = archivedb::AllArchiveRows();
    bool noDatabase_ = false;
    bool closed_ = false;
};

}  // namespace archiveviewer::search
