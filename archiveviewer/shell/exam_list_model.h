#pragma once
// The rows of an exam list window as a table model: 21 texts and an icon code a row, kept
// in the order of the sort column once a header has been clicked (plain text comparison,
// also for rows appended later), else in the order appended.
#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QStringList>
#include <array>
#include <vector>

#include "archiveviewer/shell/exam_list_rows.h"

namespace archiveviewer {

class ExamListModel : public QAbstractTableModel {
  public:
    struct Row {
        std::array<QString, kListColumns> text;
        QString icon;  // a key of the icon table
    };

    explicit ExamListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    void SetCaptions(const QStringList& captions);
    void SetIcons(QHash<QString, QIcon> icons) { icons_ = std::move(icons); }
    bool HasIcon(const QString& key) const { return icons_.contains(key); }

    void Clear();
    // Appends in order, each at its sorted place when the list is sorted.
    void Append(std::vector<Row> rows);
    // Sorts by the column's texts; `descending` as the list's sort order.
    void SortBy(int column, bool descending);
    bool Sorted() const { return sortColumn_ >= 0; }
    int SortColumn() const { return sortColumn_; }
    bool Descending() const { return descending_; }

    const Row& At(int row) const { return rows_[std::size_t(row)]; }

  private:
    bool Before(const Row& a, const Row& b) const;

    std::vector<Row> rows_;
    QStringList captions_;
    QHash<QString, QIcon> icons_;
    int sortColumn_ = -1;
    bool descending_ = false;
};

}  // namespace archiveviewer
