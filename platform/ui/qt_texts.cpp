/*
 * Switches Qt's own texts between Russian and the built-in English through one static translator
 * pointer, which is null whenever no translation is installed.
 */
#include "platform/ui/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform::ui {

namespace {

// OR-ing 0x20 lowers ASCII letters, so "RUS" and "rus" both match; the size test runs first and
// guards the indexing.
bool IsRussian(std::string_view code) {
    return code.size() == 3 && (code[0] | 0x20) == 'r' && (code[1] | 0x20) == 'u' && (code[2] | 0x20) == 's';
}

}  // namespace

bool UseQtTexts(std::string_view langCode) {
    static QTranslator* installed = nullptr;
    if (!IsRussian(langCode)) {
        if (installed) QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
        return true;
    }
    if (installed) return true;
    auto* russian = new QTranslator(QCoreApplication::instance());
    if (!russian->load(QLocale(QLocale::Russian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The static pointer stays null, so a later call tries to load again.
        delete russian;
        return false;
    }
    QCoreApplication::installTranslator(russian);
    installed = russian;
    return true;
}

}  // namespace platform::ui
