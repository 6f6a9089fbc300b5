#pragma once
// Column widths of the main window's lists, carried from run to run: the examination book
// and the waiting list in small files of the program folder (signed 16-bit little-endian
// widths, column 1 first, nothing else), the request list in the language file.
#include <QTreeView>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "workstation/exambook/column_width_file.h"

namespace exambook {

inline constexpr std::int16_t kDefaultBookWidth = 70;
inline constexpr int kRequestColumns = 9;

using BookWidths = std::array<std::int16_t, 14>;

// УстановитьДлиныЛиста: KwlFormMain.dat, made with 70 each when missing; a short file gives
// the defaults too.
void УстановитьДлиныЛиста(const core::AppContext& ctx, QTreeView* ListView_Exam, BookWidths& widths);
// УстановитьДлиныЛистаЛаборанта: KwlFormMainAdd.dat when it is there, else the designed widths.
void УстановитьДлиныЛистаЛаборанта(const core::AppContext& ctx, QTreeView* ListView_Add);
// УстановитьДлиныЛистаЗапросов: [ListView_Req] <column key>_W of the main window's language
// file, 100 written back when missing; the column key is the header item's Qt::UserRole data.
void УстановитьДлиныЛистаЗапросов(const core::AppContext& ctx, QTreeView* ListView_Req);

void СохранитьДлиныЛиста(const core::AppContext& ctx, QTreeView* ListView_Exam, BookWidths& widths);
void СохранитьДлиныЛистаЛаборанта(const core::AppContext& ctx, QTreeView* ListView_Add);
void СохранитьДлиныЛистаЗапросов(const core::AppContext& ctx, QTreeView* ListView_Req);

}  // namespace exambook
