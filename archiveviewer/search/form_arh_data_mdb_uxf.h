#pragma once
// The patient list of one legacy store ("Uxf<n>"): its database rebuilt from the store's
// man.dat at every opening, shown in a grid sorted by a column header, searched through
// the store's search dialog, counted, exported, and the object lists of a patient opened.
#include <QAction>
#include <QMenu>
#include <QWidget>
#include <string>

#include "archiveviewer/search/form_list_image_uxf.h"
#include "archiveviewer/shell/viewer.h"
#include "platform/db/database.h"
#include "workstation/archivedb/archive_search.h"
#include "workstation/archivedb_windows/captioned_grid.h"

namespace archiveviewer::search {

class Form_ArhDataMDB_UXF : public QWidget {
  public:
    // The store is the viewer's CurrentUxfStore (1 … 3); the load runs now.
    Form_ArhDataMDB_UXF(archiveviewer::Viewer& v, LegacyLinks links, QWidget* parent = nullptr);
    ~Form_ArhDataMDB_UXF() override;

    void Form_Load();
    void Form_Activate();
    void ЗагрузитьСписокПациентов();
    void ПостроитьКонтролы();
    void УстановитьДлиныЛиста();
    void СохранитьДлиныЛиста();
    void Выход();
    bool НадоИскать() const;

    void DBGrid1_HeadClick(int column);
    void DBGrid1_MouseUp(Qt::MouseButton button, QPoint at);
    void Menu_ShotcatExport_Click();
    void Menu_Image_Click() { OpenObjectList(kUxfImages); }
    void Menu_ImageColor_Click() { OpenObjectList(kUxfColourImages); }
    void Menu_Report_Click() { OpenObjectList(kUxfDocuments); }
    void Menu_Find_Click();
    void Menu_Restore_Click();
    void Menu_Statistics_Click();

    // The rows of the grid's selection as the engine counts them (COUNT(*)); -1 on failure.
    long long RecordCount();
    int Store() const { return store_; }
    bool BuildFailed() const { return failed_; }
    std::string DatabaseFile() const;
    // The object list last opened (nullptr when refused).
    Form_ListImageUXF* LastObjectList() const { return lastList_; }

    archivedb::CaptionedGrid* DBGrid1;
    QMenu* Menu_ShotcatMain;
    QAction *Menu_ShotcatExport, *Menu_Image, *Menu_ImageColor, *Menu_Data, *Menu_Report, *Menu_Find,
        *Menu_Restore, *Menu_Statistics;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    bool Bind(const archivedb::Selection& s);
    void OpenObjectList(int kind);
    void ShowModal(QDialog& d);
    std::string WidthStem() const;

    archiveviewer::Viewer& v_;
    LegacyLinks links_;
    int store_ = 1;
    platform::db::Database db_;
    archivedb::Selection bound_;
    bool failed_ = false;
    bool closed_ = false;
    Form_ListImageUXF* lastList_ = nullptr;
};

}  // namespace archiveviewer::search
