#pragma once
// Writes the document model as RTF that every word processor reads: the station's code
// page as \ansicpg, every character beyond ASCII as \uN with a fallback byte of its font's
// code page, pictures as PNG (JPEG ones of older reports stay JPEG), and a sound as its
// speaker picture followed by a private destination other readers skip. The same document
// always gives the same bytes.
#include <string>

#include "platform/sys/codepage.h"
#include "platform/ui/rtf_document.h"

namespace platform::rtf {

std::string WriteRtf(const Document& doc, CodePage station);

// The report's text as a plain file: lines ended by CR LF, in the station's code page.
std::string WritePlainText(const Document& doc, CodePage station);

// A plain text file (CR LF, LF or CR lines in the station's code page) as a document of
// one format.
Document ReadPlainText(std::string_view bytes, CodePage station);

}  // namespace platform::rtf
