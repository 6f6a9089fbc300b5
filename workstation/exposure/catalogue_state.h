#pragma once
// The exam catalogue and the exposure value tables as the main window holds them, with the
// stand chosen by the organ program of the panel's examination. Filled once at the main
// window's load; one object per program, owned by the main window.
#include <string>

#include "workstation/exposure/exam_catalogue.h"
#include "workstation/exposure/exposure_tables.h"

namespace exposure {

struct CatalogueState {
    ExamCatalogue catalogue;
    ExposureTables tables;
    std::string PanelTechniqueText = "   ";  // three characters
    std::string PanelStandCode = " ";        // blank, "1", "2" or "3"; copied into new records
};

}  // namespace exposure
