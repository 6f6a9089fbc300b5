/*
 * Loads and saves the column widths of three lists. The book and the waiting list go through
 * fixed-length width files beside the program, where the count written must equal the count read
 * back, 14 and 12. The request list keeps one language-file entry per column, named after the
 * column's key, so its widths differ by language. The book's widths are also mirrored in the
 * caller's array at each load and save.
 */
#include "workstation/exambook/column_widths.h"

#include <QHeaderView>
#include <algorithm>

#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/ini.h"

namespace exambook {

namespace {

std::string BookFile(const core::AppContext& ctx, const char* ext) {
    return ctx.AppPath + "\\KwlFormMain." + ext;
}
std::string AddFile(const core::AppContext& ctx, const char* ext) {
    return ctx.AppPath + "\\KwlFormMainAdd." + ext;
}
std::string RequestLanguageFile(const core::AppContext& ctx) {
    return ctx.AppPath + "\\Lang\\Form_Main." + ctx.LangCode;
}

// A list without a model counts as having no columns, which keeps the loops below from reaching
// ColumnKey, where the model is used unchecked.
int ColumnCount(QTreeView* list) { return list->model() ? list->model()->columnCount() : 0; }

std::string ColumnKey(QTreeView* list, int column) {
    return list->model()->headerData(column, Qt::Horizontal, Qt::UserRole).toString().toStdString();
}

// Narrow columns (2 pixels hides one) must stay as narrow as stored.
void ApplyWidths(QTreeView* list, const std::vector<std::int16_t>& widths) {
    int count = std::min<int>(int(widths.size()), ColumnCount(list));
    int narrowest = list->header()->minimumSectionSize();
    for (int i = 0; i < count; ++i)
        narrowest = std::min<int>(narrowest, std::max<int>(0, widths[std::size_t(i)]));
    // The header raises any width below its minimum section size, so the minimum has to drop
    // before the widths are set. With a minimum of 30 and stored widths 70 and 2 it becomes 2; a
    // negative width counts as 0.
    list->header()->setMinimumSectionSize(narrowest);
    for (int i = 0; i < count; ++i) list->setColumnWidth(i, widths[std::size_t(i)]);
}

std::vector<double> Widths(QTreeView* list, int count) {
    std::vector<double> w;
    for (int i = 0; i < count; ++i) w.push_back(list->columnWidth(i));
    return w;
}

}  // namespace

void УстановитьДлиныЛиста(const core::AppContext& ctx, QTreeView* ListView_Exam, BookWidths& widths) {
    std::optional<std::vector<std::int16_t>> read = ReadColumnWidthFile(BookFile(ctx, "dat"), 14);
    if (!read) {
        // Only a missing file is made anew. One that exists but is too short stays on disk as it
        // is, and the defaults serve this run until the next save.
        if (core::FileExists(BookFile(ctx, "dat")) != 1) {
            std::vector<std::int16_t> defaults(14, kDefaultBookWidth);
            WriteColumnWidthFile(BookFile(ctx, "tmp"), BookFile(ctx, "dat"), defaults, false);
        }
        read = std::vector<std::int16_t>(14, kDefaultBookWidth);
    }
    // The array is filled even when there is no list to apply the widths to.
    for (int i = 0; i < 14; ++i) widths[std::size_t(i)] = (*read)[std::size_t(i)];
    if (ListView_Exam) ApplyWidths(ListView_Exam, *read);
}

void УстановитьДлиныЛистаЛаборанта(const core::AppContext& ctx, QTreeView* ListView_Add) {
    std::optional<std::vector<std::int16_t>> read = ReadColumnWidthFile(AddFile(ctx, "dat"), 12);
    if (read && ListView_Add) ApplyWidths(ListView_Add, *read);
}

void УстановитьДлиныЛистаЗапросов(const core::AppContext& ctx, QTreeView* ListView_Req) {
    if (!ListView_Req) return;
    for (int i = 0; i < kRequestColumns && i < ColumnCount(ListView_Req); ++i) {
        std::int32_t w = core::IniFileGetIntSave(ctx, "ListView_Req", ColumnKey(ListView_Req, i) + "_W", 100,
                                                 RequestLanguageFile(ctx));
        ListView_Req->setColumnWidth(i, w);
    }
}

void СохранитьДлиныЛиста(const core::AppContext& ctx, QTreeView* ListView_Exam, BookWidths& widths) {
    if (!ListView_Exam) return;
    // Fourteen entries are written whatever the model holds, because a shorter file would be
    // refused at the next load.
    std::vector<std::int16_t> w = RoundWidths(Widths(ListView_Exam, 14));
    for (int i = 0; i < 14; ++i) widths[std::size_t(i)] = w[std::size_t(i)];
    WriteColumnWidthFile(BookFile(ctx, "tmp"), BookFile(ctx, "dat"), w, false);
}

void СохранитьДлиныЛистаЛаборанта(const core::AppContext& ctx, QTreeView* ListView_Add) {
    if (!ListView_Add) return;
    WriteColumnWidthFile(AddFile(ctx, "tmp"), AddFile(ctx, "dat"), RoundWidths(Widths(ListView_Add, 12)),
                         true);
}

void СохранитьДлиныЛистаЗапросов(const core::AppContext& ctx, QTreeView* ListView_Req) {
    if (!ListView_Req) return;
    // Section and key must match those used in loading, or the saved width would not be found
    // again.
    for (int i = 0; i < kRequestColumns && i < ColumnCount(ListView_Req); ++i)
        platform::WriteProfileString(RequestLanguageFile(ctx), "ListView_Req",
                                     ColumnKey(ListView_Req, i) + "_W",
                                     std::to_string(ListView_Req->columnWidth(i)), ctx.codePage);
}

}  // namespace exambook
