// The burning tool's answer files as the archive writer's three readers take them, and the
// burn request made from a template: any bytes give codes and values within their bounds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "archivewriter/archiving/burn_answers.h"
#include "archivewriter/archiving/burn_request_splice.h"
#include "core/utf8_chars.h"

namespace {

void Bounded(const std::string& value, std::size_t chars) {
    if (core::SplitUtf8Chars(value).size() > chars || value.find('"') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const platform::CodePage cp = in.ConsumeBool() ? platform::CodePage::Cp1251 : platform::CodePage::Cp1252;
    const std::string root = in.ConsumeRandomLengthString(40);
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    const std::string text = archivewriter::AnswerText(bytes, cp);

    std::int32_t lResult = 7;
    std::string a = "old", b = "old", c = "old", d = "old";
    const std::int32_t media = archivewriter::ReadMediaText(text, lResult, a, b, c);
    if (media != 0 && media != 1) std::abort();
    if (media == 0 && (lResult != 7 || a != "old")) std::abort();
    if (media == 1) {
        if (lResult < -9999 || lResult > 99999) std::abort();  // five characters at most
        Bounded(a, 64), Bounded(b, 64), Bounded(c, 64);
    }

    a = b = c = "old";
    const std::int32_t burn = archivewriter::ReadBurnText(text, lResult, a, b, c);
    if (burn != 1 && (burn < -4 || burn > -2)) std::abort();
    if (burn == -4 && (b != "old" || c != "old")) std::abort();
    if (burn == 1) {
        Bounded(a, 64);
        if (b != "old") Bounded(b, 32);
        if (c != "old") Bounded(c, 32);
    }

    const auto verify = archivewriter::ReadVerifyText(text, lResult, d);
    if (verify && *verify != 0 && *verify != 1) std::abort();
    if (verify && *verify == 1) Bounded(d, 64);

    // The request keeps the template around the element and nothing of the inserted values
    // can end its attributes.
    const auto request = archivewriter::SpliceWriteRequest(bytes, root, root);
    if (request) {
        const std::size_t head = bytes.find("WriteRq RootDir=\"");
        if (request->compare(0, head, bytes, 0, head) != 0) std::abort();
        const std::string escaped = archivewriter::XmlAttributeText(root);
        if (escaped.find('"') != std::string::npos) std::abort();
        const std::string element = "WriteRq RootDir=\"" + escaped + "\" VolumeLabel=\"" + escaped + "\" ";
        if (request->compare(head, element.size(), element) != 0) std::abort();
        if (request->substr(head + element.size()) != bytes.substr(bytes.find("Speed="))) std::abort();
    }
    return 0;
}
