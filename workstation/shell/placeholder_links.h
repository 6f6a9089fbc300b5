#pragma once
// The one place where links whose provider is not built yet are connected. Each such link
// logs its call into the error log and, where a person started it, tells them that the
// function is not available yet; it answers with the neutral value a missing provider
// gives (nothing done, nothing found). A subsystem that gets built takes its entries out.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "workstation/acquisition/xray_links.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/datacard/new_exam.h"
#include "workstation/display/display_neighbours.h"
#include "workstation/exambook/book_services.h"

class QObject;
class QWidget;

namespace shell {

struct Workstation;

struct PlaceholderLink {
    std::string_view link;      // interface and method, or link structure and member
    std::string_view provider;  // the subsystem that will provide it
};

// Every link connected here, as listed in the source.
std::span<const PlaceholderLink> PlaceholderLinks();

// The placeholder's call: logged; shown to the person who started it. A link missing from
// the list is a fault of the program: std::logic_error.
void NotAvailableYet(const Workstation& ws, std::string_view link, bool byPerson);

// ws.dicom.
void ConnectPlaceholderServices(Workstation& ws);

// The members of each link structure whose provider is not built yet.
void ConnectPlaceholders(Workstation& ws, acquisition::XRayLinks& links);
void ConnectPlaceholders(Workstation& ws, datacard::DataCardEnv& env);

// The controls and menu items listed here ("<owner>::<name>", owner Form_Main or
// Form_Menuc) are disabled and marked, and stay disabled whoever enables them by role or
// state; the subsystem that connects one takes its entry out.
void DisablePlaceholderControls(QWidget& window, std::string_view owner);
bool IsPlaceholderControl(const QObject& control);

}  // namespace shell
