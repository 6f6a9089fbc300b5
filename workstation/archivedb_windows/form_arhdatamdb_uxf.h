#pragma once
// The legacy store's patient list: rebuilt from man.dat each time it opens, filtered by the
// search dialog or by the data card's case-history number, and a double click takes the
// patient's identity over into the data card.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <optional>

#include "platform/db/database.h"
#include "workstation/archivedb/legacy_record.h"
#include "workstation/archivedb_windows/archive_window_env.h"
#include "workstation/archivedb_windows/captioned_grid.h"
#include "workstation/archivedb_windows/form_findmdb_uxf.h"

namespace archivedb {

class Form_ArhDataMDB_UXF : public QDialog {
  public:
    explicit Form_ArhDataMDB_UXF(ArchiveWindowEnv env, QWidget* parent = nullptr);
    ~Form_ArhDataMDB_UXF() override;

    // The load: the database rebuilt and all patients bound, then the number search when
    // the data card gave a number. False after the critical message of a database that
    // could not be made or opened: the window is not shown.
    bool Form_Load();

    void Menu_Find_Click();
    void Menu_Restore_Click();
    void DBGrid1_HeadClick(int column);
    void DBGrid1_DblClick();
    void ПостроитьКонтролы();
    void УстановитьДлиныЛиста();
    void СохранитьДлиныЛиста();
    void Выход();

    // The patient the last double click took over, as the grid shows it.
    const std::optional<PatientRow>& Taken() const { return taken_; }
    bool BuildFailed() const { return failed_; }

    CaptionedGrid* DBGrid1;
    QPushButton* Command1;
    QMenu* Menu_Shotcat;
    QAction* Menu_Find;
    QAction* Menu_Restore;

  protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    bool ЗагрузитьСписокПациентов();
    // False when the database could not take man.mdb's place (the critical case).
    bool NewBaseFromDatFile();
    void Bind(const Selection& s);
    std::string WidthFile() const;

    ArchiveWindowEnv env_;
    platform::db::Database db_;
    bool numberMark_ = false;
    bool failed_ = false;
    bool closed_ = false;
    std::optional<PatientRow> taken_;
};

}  // namespace archivedb
