#pragma once
// The lines both result records share: the header and the examination's X-ray stamp, organ,
// identifiers and request code, in the coded layout (a four-digit sub-code before each
// result text) or the plain one.
#include <string>
#include <vector>

#include "workstation/examstore/exam_record.h"
#include "workstation/links/gdt_record.h"
#include "workstation/links/gdt_station.h"

namespace links {

enum class GdtLayout { Coded, Plain };

// Coded unless [Network] NoSendAddData is set, read at every record.
GdtLayout ResultLayout(const core::AppContext& ctx);

// 8000, 8100, 8315 (the receiver [Network] AnsButCaption), 8316 (`sender`), 9218, 3000.
std::vector<GdtLine> GdtResultHeader(const GdtStation& st, std::string_view sender, const examstore::ExamRecord& r);

// "dd.MM.yyyy hh:mm:ss,cc" from the stored X-ray date and time.
std::string XRayStampText(const examstore::ExamRecord& r);

GdtLine XRayDateTimeLine(const examstore::ExamRecord& r, GdtLayout layout);
GdtLine OrganLine(const GdtStation& st, const examstore::ExamRecord& r, GdtLayout layout);
GdtLine XRayIdLine(const examstore::ExamRecord& r, GdtLayout layout);
GdtLine RequestCodeLine(const examstore::ExamRecord& r, GdtLayout layout);
GdtLine XRayDateLine(const examstore::ExamRecord& r);
GdtLine ExamIdLine(const examstore::ExamRecord& r);

// A result text line: "6228", the sub-code in the coded layout, then the text.
GdtLine ResultText(GdtLayout layout, std::string_view subCode, std::string_view text);

// A stored text of fixed width: exactly `width` characters, blank-padded.
std::string Stored(std::string_view text, std::size_t width);

}  // namespace links
