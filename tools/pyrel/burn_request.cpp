/*
 * Parses the request's bytes into a BurnRequest and derives an ISO volume ID from a label.
 * ReadBurnRequest settles the encoding first, then parses, then decodes each attribute the same
 * way; a failed step leaves its reason in `why`. VolumeIdOf stands alone and takes UTF-8 text.
 */
#include "tools/pyrel/burn_request.h"

#include <pugixml.hpp>

#include <cctype>

namespace pyrel {

namespace {

// Only the XML declaration counts, and it must be the very first bytes; without one the text is
// taken as single-byte.
bool DeclaresUtf8(std::string_view bytes) {
    const std::size_t end = bytes.find("?>");
    if (!bytes.starts_with("<?xml") || end == std::string_view::npos) return false;
    std::string head(bytes.substr(0, end));
    for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
    return head.find("utf-8") != std::string::npos;
}


}  // namespace

std::optional<BurnRequest> ReadBurnRequest(std::string_view bytes, platform::CodePage cp, std::string& why) {
    pugi::xml_document doc;
    const bool utf8 = DeclaresUtf8(bytes);
    // pugixml passes the bytes of a value through as they stand; single-byte text is then
    // decoded from the station's code page.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        why = std::string("the request is not well formed: ") + parsed.description();
        return std::nullopt;
    }
    const pugi::xml_node rq = doc.find_node([](const pugi::xml_node& n) { return std::string_view(n.name()) == "WriteRq"; });
    if (!rq) {
        why = "the request has no WriteRq element";
        return std::nullopt;
    }
    const pugi::xml_attribute root = rq.attribute("RootDir");
    if (!root || std::string_view(root.value()).empty()) {
        why = "the request names no RootDir";
        return std::nullopt;
    }
    // pugixml gives an empty string for a missing attribute, so VolumeLabel and Speed may be
    // absent; only RootDir is required.
    const auto value = [&](const pugi::xml_attribute& a) {
        return utf8 ? std::string(a.value()) : platform::FromAnsi(a.value(), cp);
    };
    BurnRequest r;
    r.rootDir = value(root);
    r.volumeLabel = value(rq.attribute("VolumeLabel"));
    r.speed = value(rq.attribute("Speed"));
    return r;
}

std::string VolumeIdOf(std::string_view label) {
    while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
    std::string id;
    for (const char c : label) {
        if (id.size() == 32) break;
        const unsigned char u = static_cast<unsigned char>(c);
        // Each UTF-8 character counts once: "Müller 7 " loses its blank and becomes "M_LLER_7",
        // with one "_" for the two bytes of "ü".
        if ((u & 0xC0) == 0x80) continue;  // the rest of a character already counted
        id += std::isalnum(u) && u < 128 ? char(std::toupper(u)) : '_';
    }
    return id.empty() ? "DISC" : id;
}

}  // namespace pyrel
