/*
 * Joins the kV number and ready-made mAs text into one line.
 */
#include "workstation/links/waiting_list.h"

namespace links {

std::string WaitingPickText(std::int32_t kv, const std::string& masText) {
    return "  " + std::to_string(kv) + " kV    " + masText + " mAs";
}

}  // namespace links
