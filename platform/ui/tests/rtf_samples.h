#pragma once
// Small builders of report documents for the tests.
#include <string>

#include "platform/ui/rtf_document.h"
#include "platform/ui/rtf_pictures.h"

namespace platform::rtf {

inline Run TextRun(std::string text, CharFormat format = {}) { return Run{std::move(format), std::move(text), {}}; }

inline Run ObjectRun(Embedded object, CharFormat format = {}) { return Run{std::move(format), {}, std::move(object)}; }

// A PNG picture of one shade.
inline Embedded Picture(int width, int height, char shade) {
    Embedded e;
    e.picture = EncodePngRgb(std::string(std::size_t(width) * height * 3, shade), width, height);
    e.width = width;
    e.height = height;
    return e;
}

}  // namespace platform::rtf
