/*
 * Flattens a document to plain text by joining its paragraphs and runs, each kLineBreak turned
 * into a newline.
 */
#include "platform/ui/rtf_document.h"

namespace platform::rtf {

std::string PlainText(const Document& doc) {
    std::string out;
    std::size_t size = doc.paragraphs.size();
    for (const Paragraph& p : doc.paragraphs)
        for (const Run& run : p.runs) size += run.text.size();
    out.reserve(size);
    for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
        if (p) out += '\n';
        for (const Run& run : doc.paragraphs[p].runs) {
            std::string_view text = run.text;
            for (std::size_t at; (at = text.find(kLineBreak)) != std::string_view::npos;) {
                out.append(text.substr(0, at)) += '\n';
                // kLineBreak is three bytes in UTF-8 and becomes one, so the size reserved above
                // is enough.
                text.remove_prefix(at + 3);
            }
            out += text;
        }
    }
    return out;
}

}  // namespace platform::rtf
