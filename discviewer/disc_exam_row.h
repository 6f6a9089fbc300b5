#pragma once
// The fixed-width rows of the disc viewer: 17 columns of 105 characters under one title
// line, from a list record or from an examination of a medical disc's index.
#include <string>
#include <string_view>

#include "workstation/dicom/med_disc_index.h"
#include "workstation/examstore/exam_record.h"

namespace discviewer {

// Each title stands at its column, "Kon" one place to the right of its own.
inline constexpr std::string_view kTitleLine =
    "N    Surname         Sex Kon Ident               Org Pr Data     Lab  Ref  ADia Rs Dir  FDia Phys EndP AD";

// A record as read from a list (UTF-8 texts with their stored padding).
std::string ExamRecordRow(const examstore::ExamRecord& r);

// An examination of in.dat (values decoded to UTF-8): frame number, surname, sex, the
// identifier its file path names and the date; the columns the index does not hold stay blank.
std::string MedDiskItemRow(const dicom::MedDiskItem& m);

}  // namespace discviewer
