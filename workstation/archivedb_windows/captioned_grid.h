#pragma once
// The data-bound grid of the archive windows: the rows of one selection of a database, with
// column captions from a language file, column widths from a width file, a filtered look
// (the light blue background) and a refresh that reads the selection again.
#include <QIdentityProxyModel>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/table_model.h"
#include "workstation/archivedb/archive_search.h"

namespace archivedb {

class CaptionedGrid final : public QTableView {
  public:
    CaptionedGrid(QWidget* parent, const char* name);

    // The selection's rows replace the grid's; false (the grid empty) when it fails.
    bool Bind(platform::db::Database& db, const Selection& selection,
              platform::db::Reading reading = platform::db::Reading::Whole);
    // No rows, before the database goes away.
    void Unbind();
    const std::string& Error() const { return error_; }

    void SetCaptions(const std::vector<std::string>& captions);
    void SetWidths(const std::vector<int>& widths);
    std::vector<int> Widths() const;

    // The light blue background of a filtered list, or the system's.
    void SetFiltered(bool filtered);
    bool Filtered() const { return filtered_; }

    int RowCount() const;
    // The text of a cell, "" outside the rows.
    std::string Cell(int row, int column) const;

  private:
    class Captions final : public QIdentityProxyModel {
      public:
        using QIdentityProxyModel::QIdentityProxyModel;
        QVariant headerData(int section, Qt::Orientation o, int role) const override;
        std::vector<QString> captions;
    };
    std::unique_ptr<platform::db::TableModel> rows_;
    Captions* captions_;
    bool filtered_ = false;
    std::string error_;
};

// The filtered background, &HFFFF80 in the platform's 0x00BBGGRR form.
inline constexpr unsigned kFilteredBackground = 0x80FFFF;

}  // namespace archivedb
