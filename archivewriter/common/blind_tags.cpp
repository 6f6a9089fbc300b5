/*
 * Sets the five fixed names and converts each to single bytes, after zeroing its array so nothing
 * of earlier contents remains behind the name.
 */
#include "archivewriter/common/blind_tags.h"

#include "core/file_helpers.h"

namespace archivewriter {

void PrepareBlindTagNames(const core::AppContext& ctx, BlindTagNames& tags) {
    const char* names[] = {"Blinds", "Blind1", "Blind2", "Blind3", "Blind4"};
    for (std::size_t i = 0; i < tags.size(); ++i) {
        tags[i].text = names[i];
        tags[i].bytes.fill(0);
        core::TextToAnsiBytes(ctx, tags[i].text, tags[i].bytes);
    }
}

}  // namespace archivewriter
