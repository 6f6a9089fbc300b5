#pragma once
// The burn request WriteRq.xml made from the installed template WriteRqTemp.xml: the
// template up to its first `WriteRq RootDir="`, then the element name with the disc image's
// root and the disc label, then the template from its first `Speed=` to its end. The speed
// and all that follows it belong to the installation.
#include <optional>
#include <string>
#include <string_view>

namespace archivewriter {

// Text as the value of a double-quoted XML attribute: & < > and " as entities, so that a
// folder name or label cannot end the attribute or add others.
std::string XmlAttributeText(std::string_view text);

// The request's bytes; the template, root and label are single-byte text of one code page.
// nullopt when the template lacks the element marker or `Speed=` after it.
std::optional<std::string> SpliceWriteRequest(std::string_view templateText, std::string_view rootDir,
                                              std::string_view volumeLabel);

}  // namespace archivewriter
