/*
 * Keeps each row as a few facts, a shared format and a record index, and builds a cell's text from
 * the store's record when the view or a search asks for it. Rows go into rows_ first and are
 * announced to the view afterwards; shown_ marks how many it knows, so a long fill costs one
 * insert signal. Reads pass through TextOf, which lets Resolved take in the result file only for
 * the columns that depend on it. SetText and SetRow freeze a row's texts, and from then on the
 * record no longer feeds them.
 */
#include "workstation/exambook/exam_list_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <numeric>

namespace exambook {

namespace {

// The default colour gives an invalid QVariant, which makes the view use its own palette colour
// for the text.
QVariant Brush(RowColour colour) {
    switch (colour) {
        case RowColour::Green:
            return QBrush(QColor(0, 255, 0));
        case RowColour::Red:
            return QBrush(QColor(255, 0, 0));
        case RowColour::Blue:
            return QBrush(QColor(0, 0, 255));
        case RowColour::Default:
            break;
    }
    return {};
}

}  // namespace

// The column count is fixed for the model's life, so one check against columns_ covers keys_ and
// captions_ as well. It must not exceed kBookColumns, the size of the arrays that hold fixed
// texts.
ExamListModel::ExamListModel(int columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns), keys_(std::size_t(columns)), captions_(std::size_t(columns)) {}

void ExamListModel::Attach(const examstore::ExamStore* store, const std::map<std::string, QIcon>* icons) {
    store_ = store;
    icons_ = icons;
}

// Pairs beyond the column count are ignored, and columns without a pair keep the key and caption
// they had.
void ExamListModel::SetColumns(const std::vector<std::pair<QString, QString>>& keysAndCaptions) {
    for (std::size_t i = 0; i < keysAndCaptions.size() && i < keys_.size(); ++i) {
        keys_[i] = keysAndCaptions[i].first;
        captions_[i] = keysAndCaptions[i].second;
    }
    emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

void ExamListModel::SetCaption(int column, const QString& caption) {
    if (column < 0 || column >= columns_) return;
    captions_[std::size_t(column)] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString ExamListModel::ColumnKey(int column) const {
    return column >= 0 && column < columns_ ? keys_[std::size_t(column)] : QString();
}

void ExamListModel::BeginFill() {
    filling_ = true;
    // The count is added to the rows already held. A negative count is raised to 0 first, since
    // the cast to size_t would turn it into a huge number.
    if (store_) rows_.reserve(rows_.size() + std::size_t(std::max(store_->ExamCount, 0)));
}

// Announces the rows the view has not heard of: with shown_ 100 and 350 rows held, it inserts 100
// to 349. With nothing new it returns before beginInsertRows, which must not get an empty range,
// so calling it outside a fill is harmless.
void ExamListModel::EndFill() {
    filling_ = false;
    if (shown_ == Rows()) return;
    beginInsertRows({}, shown_, Rows() - 1);
    shown_ = Rows();
    endInsertRows();
}

void ExamListModel::AppendRow(const RowFacts& facts, std::shared_ptr<const RowFormat> format) {
    rows_.push_back(Row{facts, std::move(format), nullptr});
    if (filling_) return;
    // The row is already in rows_, but rowCount answers shown_, so the model looks unchanged to
    // the view until shown_ moves between the begin and end calls.
    beginInsertRows({}, shown_, Rows() - 1);
    shown_ = Rows();
    endInsertRows();
}

void ExamListModel::AppendFixedRow(const std::array<std::string, kBookColumns>& texts, const std::string& icon,
                                   RowColour colour) {
    Row row;
    row.facts.icon = icon;
    row.facts.colour = colour;
    row.fixed = std::make_unique<std::array<std::string, kBookColumns>>();
    // Reads only the list's own columns; the row gets no format, as its texts never come from a
    // record.
    for (int c = 0; c < columns_; ++c) (*row.fixed)[std::size_t(c)] = texts[std::size_t(c)];
    rows_.push_back(std::move(row));
    if (filling_) return;
    beginInsertRows({}, shown_, Rows() - 1);
    shown_ = Rows();
    endInsertRows();
}

// The facts are mutable, so even a const read such as painting can take in the result file.
// ResolveResult clears the pending mark, so later calls for the row cost nothing.
const RowFacts& ExamListModel::Resolved(const Row& row) {
    ResolveResult(row.facts);
    return row.facts;
}

// Fixed texts win over the record. A row whose record index is negative or past the end of the
// table shows empty cells. Columns 0 to 8 never touch the result file, so they can be drawn
// without waiting for it.
std::string ExamListModel::TextOf(const Row& row, int column, bool resolve) const {
    if (column < 0 || column >= columns_) return {};
    if (row.fixed) return (*row.fixed)[std::size_t(column)];
    if (!store_ || !row.format || row.facts.record < 0 ||
        std::size_t(row.facts.record) >= store_->ExamList.size())
        return {};
    const RowFacts& facts = column >= 9 && resolve ? Resolved(row) : row.facts;
    return RowText(*row.format, store_->ExamList[std::size_t(row.facts.record)], facts, column);
}

// Must agree with comparing TextOf's answer: wherever that would be empty, only an empty search
// text matches.
bool ExamListModel::TextIs(const Row& row, int column, std::string_view text, bool resolve) const {
    if (column < 0 || column >= columns_) return text.empty();
    if (row.fixed) return (*row.fixed)[std::size_t(column)] == text;
    if (column != 11) return TextOf(row, column, resolve) == text;
    // The identifier column shows the record's identifier while the row has that column.
    if (!store_ || !row.format || row.facts.record < 0 ||
        std::size_t(row.facts.record) >= store_->ExamList.size())
        return text.empty();
    const RowFacts& facts = resolve ? Resolved(row) : row.facts;
    // A result file that could not be read leaves the row 9 columns, so column 11 then counts as
    // empty although the record still has its identifier.
    if (column >= facts.columns) return text.empty();
    return store_->ExamList[std::size_t(row.facts.record)].ExamId == text;
}

void ExamListModel::Fix(Row& row) const {
    if (row.fixed) return;
    auto texts = std::make_unique<std::array<std::string, kBookColumns>>();
    // The texts are collected in a separate array and attached last: once row.fixed is set, TextOf
    // would read from it instead of the record.
    for (int c = 0; c < columns_; ++c) (*texts)[std::size_t(c)] = TextOf(row, c);
    row.fixed = std::move(texts);
}

void ExamListModel::Changed(int row, int firstColumn, int lastColumn) {
    // Rows still hidden by a fill have no place in the view yet; they arrive with their current
    // texts at EndFill.
    if (row < shown_) emit dataChanged(index(row, firstColumn), index(row, lastColumn));
}

std::string ExamListModel::Text(int row, int column) const {
    if (row < 0 || row >= Rows()) return {};
    return TextOf(rows_[std::size_t(row)], column);
}

void ExamListModel::SetText(int row, int column, const std::string& text) {
    if (row < 0 || row >= Rows() || column < 0 || column >= columns_) return;
    Row& r = rows_[std::size_t(row)];
    // Changing one cell freezes the whole row, so the other columns keep the texts they had at
    // this moment.
    Fix(r);
    (*r.fixed)[std::size_t(column)] = text;
    Changed(row, column, column);
}

std::string ExamListModel::IconName(int row) const {
    return row >= 0 && row < Rows() ? rows_[std::size_t(row)].facts.icon : std::string();
}

RowFacts ExamListModel::Facts(int row) const {
    return row >= 0 && row < Rows() ? Resolved(rows_[std::size_t(row)]) : RowFacts{};
}

RowColour ExamListModel::Colour(int row) const {
    return row >= 0 && row < Rows() ? Resolved(rows_[std::size_t(row)]).colour : RowColour::Default;
}

void ExamListModel::SetRow(int row, const std::array<std::string, kBookColumns>& texts,
                           const std::string& icon, RowColour colour) {
    if (row < 0 || row >= Rows()) return;
    Row& r = rows_[std::size_t(row)];
    Resolved(r);  // a file that cannot be read is still reported
    r.fixed = std::make_unique<std::array<std::string, kBookColumns>>();
    for (int c = 0; c < columns_; ++c) (*r.fixed)[std::size_t(c)] = texts[std::size_t(c)];
    // Resolved above has already cleared the pending result, so no late file can overwrite this
    // colour.
    r.facts.icon = icon;
    r.facts.colour = colour;
    Changed(row, 0, columns_ - 1);
}

// Gives the first match from the top, or -1. A row that passes the early test is compared again
// with its file taken in, so a search for an identifier normally waits only for the row that
// carries it. An empty search text skips the early test, because an unreadable file can turn a
// filled column into an empty one.
int ExamListModel::FindRow(int column, const std::string& text) const {
    for (int i = 0; i < Rows(); ++i) {
        const Row& row = rows_[std::size_t(i)];
        // The result file can only blank the columns from 11 on (a row whose file cannot be
        // read shows none of them): a row that differs before it is read is passed over
        // without waiting for its file, so a search by identifier does not wait for the book.
        if (column >= 11 && !text.empty() && row.facts.pending && !TextIs(row, column, text, false)) continue;
        if (TextIs(row, column, text)) return i;
    }
    return -1;
}

// After record 5 leaves, a row of record 5 gets -1 and a row of record 7 gets 6. The store must
// have dropped the record already, since the signal at the end makes the view read through the new
// indexes. A pending result is found by its slot in the fill, which stays as it was.
void ExamListModel::RecordRemoved(std::int32_t record) {
    for (Row& r : rows_) {
        if (r.facts.record == record)
            r.facts.record = -1;
        else if (r.facts.record > record)
            --r.facts.record;
    }
    if (shown_ > 0) emit dataChanged(index(0, 0), index(shown_ - 1, columns_ - 1));
}

void ExamListModel::RemoveRow(int row) {
    if (row < 0 || row >= Rows()) return;
    // The view never heard of this row, so it goes without a signal and shown_ stays.
    if (row >= shown_) {
        rows_.erase(rows_.begin() + row);
        return;
    }
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    --shown_;
    endRemoveRows();
}

void ExamListModel::RemoveRows(std::vector<int> rows) {
    // Sorted, without duplicates and within range, as the single pass below needs: {7, 3, 3, -1}
    // becomes {3, 7}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows, [this](int r) { return r < 0 || r >= Rows(); });
    // A single row takes the ordinary removal, which lets the view keep its selection; a model
    // reset loses it.
    if (rows.size() <= 1) {
        if (!rows.empty()) RemoveRow(rows.front());
        return;
    }
    beginResetModel();
    std::vector<Row> kept;
    kept.reserve(rows_.size() - rows.size());
    std::size_t next = 0;
    int shownGone = 0;
    for (int i = 0; i < Rows(); ++i) {
        if (next < rows.size() && rows[next] == i) {
            ++next;
            // Only rows the view knew reduce shown_: with 12 rows, 10 of them shown, removing 3
            // and 11 leaves shown_ at 9.
            shownGone += i < shown_;
            continue;
        }
        kept.push_back(std::move(rows_[std::size_t(i)]));
    }
    rows_ = std::move(kept);
    shown_ -= shownGone;
    endResetModel();
}

void ExamListModel::Clear() {
    beginResetModel();
    rows_.clear();
    shown_ = 0;
    endResetModel();
}

void ExamListModel::SortByColumn(int column, Qt::SortOrder order) {
    // A layout change may only rearrange rows the view knows, so hidden ones are announced first.
    if (filling_) EndFill();
    const int n = Rows();
    const auto count = static_cast<std::size_t>(n);
    std::vector<QString> keys(count);
    // Each text is made once here rather than in every comparison. From column 9 on this takes in
    // the result file of each row not yet resolved.
    for (std::size_t i = 0; i < count; ++i) keys[i] = QString::fromStdString(TextOf(rows_[i], column));
    std::vector<int> sequence(count);
    std::iota(sequence.begin(), sequence.end(), 0);
    auto less = [&](int a, int b) { return keys[std::size_t(a)].compare(keys[std::size_t(b)]) < 0; };
    if (order == Qt::AscendingOrder)
        std::stable_sort(sequence.begin(), sequence.end(), less);
    else
        std::stable_sort(sequence.begin(), sequence.end(), [&](int a, int b) { return less(b, a); });

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newPosition(count);
    std::vector<Row> sorted;
    sorted.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        // sequence[k] is the old row that moves to place k, and newPosition is the inverse:
        // sequence {2, 0, 1} gives newPosition {1, 2, 0}.
        newPosition[std::size_t(sequence[k])] = int(k);
        sorted.push_back(std::move(rows_[std::size_t(sequence[k])]));
    }
    rows_ = std::move(sorted);
    // The view holds its current row and selection as persistent indexes; they are moved along so
    // that they stay on the same exams.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before) after.push_back(index(newPosition[std::size_t(i.row())], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Answers shown_, not Rows(): during a fill the view must not see rows that were not announced. A
// valid parent has no children, as in any flat table.
int ExamListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int ExamListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

void ExamListModel::SetChecked(int row, bool checked) {
    if (row < 0 || row >= Rows()) return;
    rows_[std::size_t(row)].checked = checked;
    Changed(row, 0, 0);
}

bool ExamListModel::Checked(int row) const {
    return row >= 0 && row < Rows() && rows_[std::size_t(row)].checked;
}

QVariant ExamListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_) return {};
    const Row& row = rows_[std::size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(TextOf(row, index.column()));
        case Qt::ForegroundRole:
            // The colour applies to the whole row, so painting any cell, even in column 0, takes
            // in the row's result file.
            return Brush(Resolved(row).colour);
        case Qt::DecorationRole:
            if (index.column() != 0 || !icons_) return {};
            if (auto it = icons_->find(row.facts.icon); it != icons_->end()) return it->second;
            return {};
        case Qt::UserRole:
            return index.column() == 0 ? QVariant(QString::fromStdString(row.facts.icon)) : QVariant();
        case Qt::CheckStateRole:
            if (index.column() != 0) return {};
            if (row.checked) return QVariant(Qt::Checked);
            // An invalid value draws no box, so an unticked row shows one only while the user may
            // tick.
            return userCheckable_ ? QVariant(Qt::Unchecked) : QVariant();
        default:
            return {};
    }
}

void ExamListModel::SetUserCheckable(bool on) {
    if (userCheckable_ == on) return;
    userCheckable_ = on;
    if (shown_ > 0) emit dataChanged(index(0, 0), index(shown_ - 1, 0), {Qt::CheckStateRole});
}

Qt::ItemFlags ExamListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (userCheckable_ && index.isValid() && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ExamListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!userCheckable_ || role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 ||
        index.row() >= shown_)
        return false;
    // Only a full tick counts; a partial state is stored as unticked. SetChecked sends the change
    // signal Qt expects from a successful setData.
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant ExamListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return {};
    if (role == Qt::DisplayRole) return captions_[std::size_t(section)];
    if (role == Qt::UserRole) return keys_[std::size_t(section)];
    return {};
}

bool ExamListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return false;
    // The display and edit roles both set the caption, since edit is Qt's default role for this
    // call; the user role sets the column's key.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        captions_[std::size_t(section)] = value.toString();
    else if (role == Qt::UserRole)
        keys_[std::size_t(section)] = value.toString();
    else
        return false;
    emit headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

}  // namespace exambook
