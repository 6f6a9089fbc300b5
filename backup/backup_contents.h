#pragma once
// What a backup location holds against what its list of examinations names.
#include <string>
#include <vector>

#include "core/app_context.h"

namespace backup {

// The image files (`IXO\<ID>.ixo`) of the examinations with a taken image in
// `<root>\Exams\exams.dat` that `<root>\IXO` lacks, in list order. Empty when the list
// cannot be read: the source check judges the list itself.
std::vector<std::string> ImagesMissingFrom(const core::AppContext& ctx, const std::string& root);

}  // namespace backup
