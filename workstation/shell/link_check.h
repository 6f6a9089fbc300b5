#pragma once
// The main window refuses to be assembled while a link between subsystems is left
// unconnected: every service the window and the book call and every member of the link
// structures the shell fills. Connected means the provider's own code or its placeholder.
#include <stdexcept>
#include <string>
#include <vector>

#include "workstation/acquisition/xray_links.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/datacard/new_exam.h"
#include "workstation/display/display_neighbours.h"

namespace shell {

struct Workstation;

// The names of the unconnected links, "Interface::member".
std::vector<std::string> UnconnectedServices(const Workstation& ws);
std::vector<std::string> UnconnectedLinks(const acquisition::XRayLinks& links);
std::vector<std::string> UnconnectedLinks(const display::DisplayNeighbours& neighbours);
std::vector<std::string> UnconnectedLinks(const datacard::NewExamHooks& hooks);
std::vector<std::string> UnconnectedLinks(const datacard::DataCardEnv& env);

class UnconnectedLinkError : public std::logic_error {
  public:
    explicit UnconnectedLinkError(const std::vector<std::string>& names);
    std::vector<std::string> names;
};

// Throws UnconnectedLinkError naming every link in `missing`.
void RequireConnected(const std::vector<std::string>& missing);

}  // namespace shell
