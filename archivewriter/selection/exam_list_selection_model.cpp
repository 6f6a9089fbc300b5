/*
 * Loads the examination icons and fills a Qt list model whose rows carry a colour, an icon code
 * and an examination number besides their texts. ВставитьСписокВЛист makes the rows from the
 * shared selection state and hands them to SetExamRows, which stores them, sorts them if asked and
 * indexes them. Colours and icon codes lie in vectors parallel to the base model's rows, so
 * whatever reorders the rows must reorder these too and then call IndexRows. Row numbers change
 * with each sort, while the number in a row's text does not; ExamIndex and RowOfExam translate
 * between the two.
 */
#include "archivewriter/selection/exam_list_selection_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <charconv>
#include <numeric>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace selection {

namespace {

// The design picture of an examination without an icon of its own.
QIcon NprIcon() {
    QPixmap p(16, 16);
    p.fill(QColor(255, 255, 255));
    QPainter painter(&p);
    painter.setPen(QColor(128, 128, 128));
    // An outline drawn with a one-pixel pen reaches one pixel past its width and height, so 15 by
    // 15 fills the 16-pixel square to its edge.
    painter.drawRect(0, 0, 15, 15);
    QFont f = painter.font();
    f.setPixelSize(6);
    painter.setFont(f);
    painter.drawText(p.rect(), Qt::AlignCenter, "NPR");
    return QIcon(p);
}

std::vector<platform::FindEntry> IconFiles(const std::string& folder) {
    std::vector<platform::FindEntry> out;
    for (platform::FindEntry& e : platform::FindFiles(folder + "\\*.ico"))
        if (!(e.attributes & platform::kAttrDirectory) && platform::WildcardMatch("???.ico", e.name, true))
            out.push_back(std::move(e));
    return out;
}

}  // namespace

IconList ПодготовитьImageList(const core::AppContext& ctx) {
    IconList icons;
    std::string folder = ctx.WorkPath + "\\Exams";
    std::vector<platform::FindEntry> files = IconFiles(folder);
    // The fallback is decided before "NPR.ico" and "ico.ico" are passed over, so a work folder
    // holding just those two still keeps the program folder from being searched.
    if (files.empty()) {
        folder = ctx.AppPath;
        files = IconFiles(folder);
    }
    for (const platform::FindEntry& e : files) {
        if (e.name == "NPR.ico" || e.name == "ico.ico") continue;
        QPixmap picture;
        const std::string key = e.name.substr(0, 3);
        if (!picture.load(QString::fromStdString(platform::ResolvePath(folder + "\\" + e.name).string())) ||
            icons.count(key))
            break;
        icons[key] = QIcon(picture);
    }
    // emplace leaves an entry already under this key as it is.
    icons.emplace("NPR", NprIcon());
    return icons;
}

ArcExamListModel::ArcExamListModel(QObject* parent) : archivewriter::ExamListModel(parent) {}

void ArcExamListModel::SetExamRows(const std::vector<ExamListRow>& rows, const IconList& icons, bool sorted) {
    std::vector<archivewriter::ExamListModel::Row> made;
    made.reserve(rows.size());
    colours_.clear();
    icons_.clear();
    const QIcon npr = icons.count("NPR") ? icons.at("NPR") : QIcon();
    for (const ExamListRow& r : rows) {
        archivewriter::ExamListModel::Row m;
        for (std::size_t c = 0; c < r.texts.size(); ++c) m.texts[c] = QString::fromStdString(r.texts[c]);
        const auto icon = icons.find(r.icon);
        // A code without a picture shows the design picture, as does an empty one.
        m.icon = icon != icons.end() ? icon->second : npr;
        icons_.push_back(icon != icons.end() ? r.icon : "NPR");
        colours_.push_back(r.colour);
        made.push_back(std::move(m));
    }
    SetRows(std::move(made));
    // The remembered column and order are used, so a refill keeps the sort of the last header
    // click; before the first click that is column 0, ascending.
    if (sorted) sort(sortColumn_, sortOrder_);
    // Needed for the unsorted case, where sort() has not rebuilt the index.
    IndexRows();
}

// Inverts ExamIndex: rows showing the numbers 2, 0, 1 give rowOfExam_ = {1, 2, 0}. Numbers outside
// 0 … rowCount() − 1 are left out, and of two rows with the same number the later one wins.
void ArcExamListModel::IndexRows() {
    rowOfExam_.assign(std::size_t(rowCount()), -1);
    for (int row = 0; row < rowCount(); ++row) {
        const int index = ExamIndex(row);
        if (index >= 0 && std::size_t(index) < rowOfExam_.size()) rowOfExam_[std::size_t(index)] = row;
    }
}

void ArcExamListModel::ListView_Exam_ColumnClick(int column) {
    sortColumn_ = column;
    // The order flips even when the column changes: clicks on columns 3, 3 and 5 sort descending,
    // ascending, descending.
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sort(sortColumn_, sortOrder_);
}

void ArcExamListModel::ПоказатьСортировку(int column) {
    sortMark_ = column;
    // The whole header is announced, because the column that loses the mark must be redrawn as
    // well as the one that gains it.
    emit headerDataChanged(Qt::Horizontal, 0, archivewriter::kExamListColumns - 1);
}

// Emits no signal, so new icons appear when the header next asks for its decoration.
void ArcExamListModel::SetHeaderIcons(QIcon sort, QIcon none) {
    sortIcon_ = std::move(sort);
    noneIcon_ = std::move(none);
}

QVariant ArcExamListModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::ForegroundRole && index.isValid() && std::size_t(index.row()) < colours_.size()) {
        switch (colours_[std::size_t(index.row())]) {
            case RowColour::Green: return QBrush(QColor(0, 255, 0));
            case RowColour::Red: return QBrush(QColor(255, 0, 0));
            case RowColour::Plain: return {};
        }
    }
    return archivewriter::ExamListModel::data(index, role);
}

bool ArcExamListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the view calls this: it is the operator's click.
    if (!archivewriter::ExamListModel::setData(index, value, role)) return false;
    // The callback gets the current row, not the examination's number; ExamIndex gives the number
    // while the row order stands.
    if (operatorCheck) operatorCheck(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant ArcExamListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DecorationRole && orientation == Qt::Horizontal && sortMark_ >= 0)
        return section == sortMark_ ? sortIcon_ : noneIcon_;
    return archivewriter::ExamListModel::headerData(section, orientation, role);
}

// Sorts a list of positions instead of the rows, so that one permutation can be applied to the
// rows, colours and icon codes alike. The comparison is of text, not of numbers: "10" comes before
// "9" when ascending.
void ArcExamListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= archivewriter::kExamListColumns) return;
    const auto& rows = Rows();
    std::vector<std::size_t> order_(rows.size());
    std::iota(order_.begin(), order_.end(), std::size_t(0));
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        const int c = QString::compare(rows[a].texts[std::size_t(column)], rows[b].texts[std::size_t(column)],
                                       Qt::CaseInsensitive);
        // Descending tests c > 0 instead of reversing the result, so rows with equal texts keep
        // their present order in both directions.
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    std::vector<archivewriter::ExamListModel::Row> sorted;
    std::vector<RowColour> colours;
    std::vector<std::string> icons;
    sorted.reserve(rows.size());
    for (std::size_t i : order_) {
        sorted.push_back(rows[i]);
        // at() throws if the parallel vectors are shorter than the rows.
        colours.push_back(colours_.at(i));
        icons.push_back(icons_.at(i));
    }
    SetRows(std::move(sorted));
    colours_ = std::move(colours);
    icons_ = std::move(icons);
    IndexRows();
}

bool ArcExamListModel::Checked(int row) const {
    return row >= 0 && row < rowCount() && Rows()[std::size_t(row)].checked;
}

// The qualified name reaches the base model's version; an unqualified call would call this
// override again without end.
void ArcExamListModel::SetChecked(int row, bool checked) { archivewriter::ExamListModel::SetChecked(row, checked); }

int ArcExamListModel::ExamIndex(int row) const {
    if (row < 0 || row >= rowCount()) return -1;
    const std::string text = Rows()[std::size_t(row)].texts[archivewriter::kNumColumn].toStdString();
    int index = -1;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), index);
    // The whole text must be a number: "12" gives 12, while "", " 12", "12a" or a value too large
    // for int give −1.
    return r.ec == std::errc() && r.ptr == text.data() + text.size() ? index : -1;
}

int ArcExamListModel::RowOfExam(int index) const {
    return index >= 0 && std::size_t(index) < rowOfExam_.size() ? rowOfExam_[std::size_t(index)] : -1;
}

void ArcExamListModel::SelectRow(int row) {
    if (selectRow && row >= 0) selectRow(row);
}

void ВставитьСписокВЛист(const core::AppContext& ctx, SelectionState& st, const RowWords& words,
                          const IconList& icons, bool sorted, ArcExamListModel& model) {
    std::vector<ExamListRow> rows;
    // Bounds the count on both sides: a count of 5 over a table of 3 gives 3, a negative one gives
    // 0.
    const int count = std::min<int>(std::max<int>(st.ArcExamCount, 0), int(st.ArcExamList.size()));
    rows.reserve(std::size_t(count));
    const platform::FolderListing physdat = platform::FolderListing::Of(ctx.WorkPath + "\\Physdat");
    for (int p = 0; p < count; ++p) {
        // Comes before the row is made, so that the row is built from the table as this call
        // leaves it.
        TakeAnalysisResultFile(ctx, st, p, physdat);
        rows.push_back(MakeExamListRow(st, p, words));
    }
    model.SetExamRows(rows, icons, sorted);
}

}  // namespace selection
