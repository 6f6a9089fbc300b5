#pragma once
// The DICOM files' links to the running main window (display values of the shown image,
// the report of an examination, the wait cursors) and the main window's DICOM calls: the
// start-up's test file is written by the DICOM files, the network objects stay with
// their provider.
#include <memory>

#include "workstation/shell/dicom_objects.h"

namespace shell {

struct Workstation;

// ws.dicom answered by the DICOM files where they are built, else by `network`.
std::unique_ptr<DicomObjects> MakeDicomObjects(Workstation& ws, std::unique_ptr<DicomObjects> network);

}  // namespace shell
