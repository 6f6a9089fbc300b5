#pragma once
// The table of the archive database bigexams.mdb as every program that searches it reads
// it: 21 text columns in this order and of these sizes, no key and no index.
#include <array>
#include <string_view>

#include "platform/db/table_def.h"

namespace selection {

inline constexpr std::string_view kArchiveTableName = "Examination_Archives";
inline constexpr std::size_t kArchiveColumnCount = 21;

struct ArchiveColumn {
    std::string_view name;
    int size;
};

inline constexpr std::array<ArchiveColumn, kArchiveColumnCount> kArchiveColumns{{
    {"NumXRay", 4},     {"Organ", 30},      {"Projection", 15}, {"DateXRay", 10},  {"Surname", 30},
    {"Name", 30},       {"SecondName", 30}, {"BirthDay", 10},   {"Sex", 1},        {"Kont", 10},
    {"Occupation", 20}, {"SendBy", 20},     {"Depart", 10},     {"InDiagn", 20},   {"AnalyseRes", 10},
    {"DirectTo", 20},   {"FinDiagn", 20},   {"DateDiagn", 10},  {"Physic", 15},    {"ArcLabel", 11},
    {"ID", 19},
}};

// The definition in the engine's terms, for creating the table.
platform::db::TableDef ArchiveTableDef();

}  // namespace selection
