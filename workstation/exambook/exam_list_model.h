#pragma once
// The rows of the examination book (or of the waiting list) as a Qt model over the store's
// table: a row holds the index of its record and what the fill found outside it; its texts
// are made when the view asks for them. A row whose texts were set one by one (the data
// card, the exposure) keeps exactly those texts.
#include <QAbstractTableModel>
#include <QIcon>
#include <QString>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workstation/exambook/exam_rows.h"
#include "workstation/examstore/exam_store.h"

namespace exambook {

class ExamListModel : public QAbstractTableModel {
  public:
    ExamListModel(int columns, QObject* parent = nullptr);

    // Where the rows' records, texts and icons come from; all must outlive the model.
    void Attach(const examstore::ExamStore* store, const std::map<std::string, QIcon>* icons);

    void SetColumns(const std::vector<std::pair<QString, QString>>& keysAndCaptions);
    void SetCaption(int column, const QString& caption);
    QString ColumnKey(int column) const;

    // Rows appended between BeginFill and EndFill reach the view in one step.
    void BeginFill();
    void EndFill();
    void AppendRow(const RowFacts& facts, std::shared_ptr<const RowFormat> format);
    // A row with fixed texts (those beyond the list's columns are ignored).
    void AppendFixedRow(const std::array<std::string, kBookColumns>& texts, const std::string& icon,
                        RowColour colour);

    int Rows() const { return int(rows_.size()); }
    std::string Text(int row, int column) const;
    void SetText(int row, int column, const std::string& text);
    std::string IconName(int row) const;
    // What the fill found for the row, its result file taken in.
    RowFacts Facts(int row) const;
    RowColour Colour(int row) const;
    // The row's tick (the filter's Mark); only ticked rows show their box.
    void SetChecked(int row, bool checked);
    bool Checked(int row) const;
    // Every row shows its box and the user ticks it (ListView_Exam's check boxes).
    void SetUserCheckable(bool on);
    void SetRow(int row, const std::array<std::string, kBookColumns>& texts, const std::string& icon,
                RowColour colour);
    int FindRow(int column, const std::string& text) const;
    void RemoveRow(int row);
    // Many rows at once (the filter's Find): one pass over the rows and one reset of the view.
    void RemoveRows(std::vector<int> rows);
    // The record at `record` left the table and the later ones moved down one place: rows
    // follow their records; a row of the record itself shows nothing until it is removed.
    void RecordRemoved(std::int32_t record);
    void Clear();
    // Stable sort on a column's text as the list compares texts (code unit by code unit).
    void SortByColumn(int column, Qt::SortOrder order);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    struct Row {
        mutable RowFacts facts;  // its result file is taken in when first needed
        std::shared_ptr<const RowFormat> format;
        std::unique_ptr<std::array<std::string, kBookColumns>> fixed;  // texts set by hand
        bool checked = false;
    };
    // `resolve` false: the texts as the row stands, its result file not taken in yet.
    std::string TextOf(const Row& row, int column, bool resolve = true) const;
    // TextOf(row, column, resolve) == text, without a copy of the row's text where it is kept
    // as it shows: a search by identifier compares every row of the book.
    bool TextIs(const Row& row, int column, std::string_view text, bool resolve = true) const;
    // Columns from 9 on and the colour depend on the row's result file.
    static const RowFacts& Resolved(const Row& row);
    void Fix(Row& row) const;
    void Changed(int row, int firstColumn, int lastColumn);

    int columns_;
    bool userCheckable_ = false;
    const examstore::ExamStore* store_ = nullptr;
    const std::map<std::string, QIcon>* icons_ = nullptr;
    std::vector<QString> keys_, captions_;
    std::vector<Row> rows_;
    int shown_ = 0;  // rows the view knows of: fewer than rows_ during a fill
    bool filling_ = false;
};

}  // namespace exambook
