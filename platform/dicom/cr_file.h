#pragma once
// A data set written as a CR Image Storage file, Explicit VR Little Endian with its meta
// header. The file appears whole or not at all: it is written under a temporary name
// beside the target, read back and checked, and only then renamed over the target, so an
// older file of that name survives any failure.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dicom/data_set.h"

namespace platform::dicom {

enum WriteCode : std::int32_t {
    kFileWritten = 0,
    kNoPixelData = 21,    // the image was refused or never given
    kCannotCreate = 22,   // no temporary file in the target's folder (missing, read-only)
    kWriteFailed = 23,    // the disk refused the bytes (full, too large)
    kCheckFailed = 24,    // what was written does not read back as the data set
    kCannotReplace = 25,  // the finished file could not take the target's name
};

// Completes what a CR image needs and the caller did not set: SOP class and instance,
// modality "CR", the study UID (from `studyName` when not set, so that files of one study
// name stay one study), the series UID, and the attributes a reader requires to be
// present, empty when nothing is known.
void CompleteCrImage(DataSet& set, std::string_view studyName);

// The path is a file system path (no drive letters). kFileWritten or a WriteCode.
std::int32_t WriteDataSetFile(DataSet& set, const std::string& path);

}  // namespace platform::dicom
