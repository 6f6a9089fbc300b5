#include "archivewriter/selection/archive_table_definition.h"

namespace selection {

platform::db::TableDef ArchiveTableDef() {
    platform::db::TableDef def{std::string(kArchiveTableName), {}};
    for (const ArchiveColumn& c : kArchiveColumns)
        def.fields.push_back({std::string(c.name), platform::db::FieldType::Text, c.size});
    return def;
}

}  // namespace selection
