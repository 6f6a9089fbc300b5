/*
 * Shows one database selection as read-only, single-row-select rows under captions of its own. The
 * view keeps one proxy model throughout; Bind and Unbind change only the proxy's source, so
 * captions outlive the rows they head.
 */
#include "workstation/archivedb_windows/captioned_grid.h"

#include <QHeaderView>
#include <QPalette>

namespace archivedb {

QVariant CaptionedGrid::Captions::headerData(int section, Qt::Orientation o, int role) const {
    // Sections beyond the caption list fall through to the source model's own header, so a short
    // list leaves the last columns with their default headings.
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && std::size_t(section) < captions.size())
        return captions[std::size_t(section)];
    return QIdentityProxyModel::headerData(section, o, role);
}

CaptionedGrid::CaptionedGrid(QWidget* parent, const char* name) : QTableView(parent), captions_(new Captions(this)) {
    setObjectName(name);
    setModel(captions_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // The width files set the narrowest widths themselves.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->hide();
}

bool CaptionedGrid::Bind(platform::db::Database& db, const Selection& selection, platform::db::Reading reading) {
    auto rows = std::make_unique<platform::db::TableModel>(db, selection.sql, selection.params, reading);
    const bool ok = rows->Refresh();
    error_ = rows->Error();
    // The proxy must take the new source before the next line destroys the previous rows, or it
    // would point at a deleted model.
    captions_->setSourceModel(rows.get());
    rows_ = std::move(rows);
    if (RowCount() > 0) setCurrentIndex(model()->index(0, 0));
    return ok;
}

void CaptionedGrid::Unbind() {
    // Detach first, for the same reason as in Bind: the proxy must not outlive its source.
    captions_->setSourceModel(nullptr);
    rows_.reset();
}

void CaptionedGrid::SetCaptions(const std::vector<std::string>& captions) {
    captions_->captions.clear();
    for (const std::string& c : captions) captions_->captions.push_back(QString::fromStdString(c));
    // The caption list changes without a model signal, so the header has to be repainted by hand.
    horizontalHeader()->viewport()->update();
}

void CaptionedGrid::SetWidths(const std::vector<int>& widths) {
    // Surplus widths are ignored and missing ones leave their columns alone: 3 widths on 5 columns
    // set columns 0 to 2.
    for (std::size_t i = 0; i < widths.size() && int(i) < model()->columnCount(); ++i) setColumnWidth(int(i), widths[i]);
}

std::vector<int> CaptionedGrid::Widths() const {
    std::vector<int> out;
    for (int i = 0; i < model()->columnCount(); ++i) out.push_back(columnWidth(i));
    return out;
}

void CaptionedGrid::SetFiltered(bool filtered) {
    filtered_ = filtered;
    QPalette p = palette();
    // The unfiltered colour comes from a fresh default palette, since this widget's own may still
    // hold the blue.
    p.setColor(QPalette::Base, filtered ? QColor::fromRgb(kFilteredBackground) : QPalette().color(QPalette::Base));
    setPalette(p);
}

int CaptionedGrid::RowCount() const { return rows_ ? rows_->rowCount() : 0; }

std::string CaptionedGrid::Cell(int row, int column) const {
    // Row -1, which an invalid current index gives, ends here as an empty text.
    if (!rows_ || row < 0 || row >= rows_->rowCount()) return "";
    return platform::db::TextOf(rows_->At(row, column));
}

}  // namespace archivedb
