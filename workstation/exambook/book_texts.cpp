/*
 * Looks up captions and icon names in the catalogue tables behind bounds checks, so a negative or
 * too large number gives an empty text instead of a read past the table, as any number does while
 * the tables are empty.
 */
#include "workstation/exambook/book_texts.h"

namespace exambook {

std::string BookTexts::ExamCaption(int organ) const {
    return organ >= 0 && std::size_t(organ) < ExamCaptions.size() ? ExamCaptions[std::size_t(organ)] : "";
}

std::string BookTexts::ProjectionCaption(int projection) const {
    return projection >= 0 && std::size_t(projection) < ProjectionCaptions.size()
               ? ProjectionCaptions[std::size_t(projection)]
               : "";
}

std::string BookTexts::Icon(int organ, int projection) const {
    if (organ < 0 || std::size_t(organ) >= ExamIconTable.size() || projection < 0 || projection > 9)
        return "";
    return ExamIconTable[std::size_t(organ)][std::size_t(projection)];
}

}  // namespace exambook
