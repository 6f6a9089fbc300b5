#pragma once
// The examination list of the archive writer's main window as a Qt model: 14 columns, a
// check box in the first one, an examination icon beside it. The selection fills the rows;
// the window's view shows them (9,999 rows and more stay quick).
#include <QAbstractTableModel>
#include <QIcon>
#include <QString>
#include <array>
#include <string_view>
#include <vector>

namespace archivewriter {

inline constexpr int kExamListColumns = 14;
// Keys of columns 1 … 12 (their titles are [ListView] <key>_T of the workstation's main window
// language file); columns 13 and 14 have none.
inline constexpr std::array<std::string_view, 12> kExamListColumnKeys = {
    "OrdNum", "XRay", "Surname", "RedName", "RedSName", "BirYear", "Sex", "Stat", "In", "AData", "Res", "Code"};
// Column 12 holds the examination identifier.
inline constexpr int kExamIdColumn = 11;
// Column 13 holds the last 16 characters of the examination identifier, column 14 the
// examination's index in the table as five digits; both are hidden.
inline constexpr int kIntCodeColumn = 12;
inline constexpr int kNumColumn = 13;

class ExamListModel : public QAbstractTableModel {
  public:
    struct Row {
        std::array<QString, kExamListColumns> texts;
        bool checked = false;
        QIcon icon;
    };

    explicit ExamListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Replaces every row at once (one reset, however many rows).
    void SetRows(std::vector<Row> rows);
    void Clear();
    const std::vector<Row>& Rows() const { return rows_; }
    void SetChecked(int row, bool checked);
    void SetText(int row, int column, const QString& text);
    void SetTitle(int column, const QString& title);
    QString Title(int column) const { return titles_.at(std::size_t(column)); }

  private:
    std::vector<Row> rows_;
    std::array<QString, kExamListColumns> titles_;
};

}  // namespace archivewriter
