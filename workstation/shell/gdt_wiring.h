#pragma once
// The GDT records to the practice system on the running workstation: the book's links
// (the synchronisation and analysis result records) and the exposure road's stamp with its
// exposure result record.
#include <memory>

#include "workstation/exambook/book_services.h"
#include "workstation/links/gdt_station.h"

namespace shell {

struct Workstation;

// The station's values as the records read them; the captions and result names are the
// ones the main window's load has read.
links::GdtStation GdtStationOf(Workstation& ws);

std::unique_ptr<exambook::BookLinks> MakeGdtBookLinks(Workstation& ws);

}  // namespace shell
