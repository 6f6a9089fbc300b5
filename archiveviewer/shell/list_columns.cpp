/*
 * Holds the design tables of the exam list and its context menu, and keeps the column widths on
 * disk. Reading returns one width for every column and repairs a missing or short file on the way;
 * saving first brings the given widths to the same length and range. Both write through a
 * temporary file beside the target.
 */
#include "archiveviewer/shell/list_columns.h"

#include <algorithm>

#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "workstation/exambook/column_width_file.h"

namespace archiveviewer {

// Widths are handed over without keys, by position, so moving an entry here gives it another
// column's stored width.
const std::array<ListColumn, kListColumns> kListColumnsDesign = {{
    {"OrdNum", "№"},
    {"Organ", "Зона"},
    {"Proj", "Проекция"},
    {"DateXRay", "Дата съемки"},
    {"Surname", "Фамилия"},
    {"TrimName", "И"},
    {"TrimSecondName", "О"},
    {"BirthDate", "Дата Рожд."},
    {"Sex", "Пол"},
    {"Stat", "К-т"},
    {"Occup", "Место раб."},
    {"In", "Направил"},
    {"Dep", "Отдел."},
    {"InDiag", "Пр. Диагн."},
    {"Analyse", "РА"},
    {"Out", "Направлен"},
    {"FinDiagn", "Ок. Диагн."},
    {"DiagnDate", "Дата Диагн."},
    {"Physic", "Врач"},
    {"ArcLabel", "Архив"},
    {"ID", "ID"},
}};

const std::array<ListMenuEntry, 10> kListMenuDesign = {{
    {"Menu_Image", "Image of Selection", false},
    {"Menu_Data", "Data of Selection", false},
    {"Menu_Report", "Report of Selection", false},
    {"Menu_QuickView", "Quick view of Selection", false},
    {"Menu_Sound", "Soung of Selection", true},
    {"Menu_Find", "Find", false},
    {"Menu_Restore", "Restore", true},
    {"Menu_Statistics", "Statistics", true},
    {"Menu_Refresh", "Refresh", true},
    {"Menu_PhysicianMess", "Physician message", false},
}};

namespace {

std::string WidthFile(const Viewer& v) { return v.ctx.AppPath + "\\Kwl.dat"; }
std::string WidthTemp(const Viewer& v) { return v.ctx.AppPath + "\\Kwl.tmp"; }

}  // namespace

std::vector<std::int16_t> ReadListWidths(const Viewer& v) {
    const std::string path = WidthFile(v);
    std::vector<std::int16_t> widths(kListColumns, kDefaultColumnTwips);
    const std::int64_t size = platform::FileSize(path).value_or(-1);
    // Two bytes hold one width: a file of 30 bytes gives 15, and the last 6 columns keep 1500.
    // Bytes beyond the last column are ignored; -1 means there is no file to read.
    const int held = size < 0 ? -1 : int(std::min<std::int64_t>(size / 2, kListColumns));
    std::optional<std::vector<std::int16_t>> stored;
    if (held >= 0 && !platform::IsFolder(path)) stored = exambook::ReadColumnWidthFile(path, held);
    if (stored) std::copy(stored->begin(), stored->end(), widths.begin());
    if (!stored || held < kListColumns) {
        if (!stored) core::DeleteFileForce(path);
        exambook::WriteColumnWidthFile(WidthTemp(v), path, widths, false);
    }
    return widths;
}

bool SaveListWidths(const Viewer& v, const std::vector<int>& twips) {
    std::vector<std::int16_t> widths;
    // Clamped before the cast, which could not hold a larger value: 40000 becomes 32767, -5
    // becomes 0.
    for (int w : twips) widths.push_back(std::int16_t(std::clamp(w, 0, 32767)));
    widths.resize(kListColumns, kDefaultColumnTwips);
    return exambook::WriteColumnWidthFile(WidthTemp(v), WidthFile(v), widths, false);
}

}  // namespace archiveviewer
