/*
 * Pure string work that joins the final request from three pieces without touching a file.
 * Whatever the template held between its two markers, such as an old root and label, is dropped.
 */
#include "archivewriter/archiving/burn_request_splice.h"

namespace archivewriter {

// Each input character is looked at once, so the ampersands of the entities written here are not
// escaped again: A&B becomes A&amp;B. Apostrophes pass unchanged, as the values stand in double
// quotes.
std::string XmlAttributeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::optional<std::string> SpliceWriteRequest(std::string_view templateText, std::string_view rootDir,
                                              std::string_view volumeLabel) {
    const std::size_t head = templateText.find("WriteRq RootDir=\"");
    const std::size_t speed = templateText.find("Speed=");
    // The speed is searched from the template's start; one that stands before the element
    // would copy the element twice.
    if (head == std::string_view::npos || speed == std::string_view::npos || speed < head) return std::nullopt;
    std::string request(templateText.substr(0, head));
    // The space after the label's closing quote keeps it apart from the Speed attribute that
    // follows directly.
    request += "WriteRq RootDir=\"" + XmlAttributeText(rootDir) + "\" VolumeLabel=\"" + XmlAttributeText(volumeLabel) +
               "\" ";
    request += templateText.substr(speed);
    return request;
}

}  // namespace archivewriter
