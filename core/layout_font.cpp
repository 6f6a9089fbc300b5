/*
 * Gives Qt two replacement families for the layout font, in order of preference.
 */
#include "core/layout_font.h"

#include <QFont>
#include <QStringList>

namespace core {

void SubstituteLayoutFont() {
    QFont::insertSubstitutions("MS Sans Serif", QStringList{"Liberation Sans", "DejaVu Sans"});
}

}  // namespace core
