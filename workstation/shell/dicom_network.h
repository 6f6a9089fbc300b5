#pragma once
// The DICOM network of the running main window: the worklist and storage clients on DCMTK,
// the worklist query and its answers, the worklist grid and the take of an item into a new
// examination, the DICOM timer and the send button. The print module stays with `print`.
#include <memory>

#include "workstation/shell/dicom_objects.h"

namespace shell {

struct Workstation;

std::unique_ptr<DicomObjects> MakeDicomNetwork(Workstation& ws, std::unique_ptr<DicomObjects> print);

}  // namespace shell
