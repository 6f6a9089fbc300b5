/*
 * Translates the burn's texts with the Russian wording itself as the key of a fixed table, so
 * callers need no separate message numbers. The caller gets back either its own pointer or one to
 * a string literal, so there is nothing to free, but a text built at run time must outlive the use
 * of the result.
 */
#include "archivewriter/archiving/burn_texts.h"

#include <map>
#include <string_view>

#include "platform/sys/codepage.h"

namespace archivewriter {

namespace {

// The table is built on the first call and then shared. Keys are compared byte for byte, so spaces
// and dots count: "Закрытие образа диска  и проверка" stands here twice, with and without two
// spaces at its end, and each form finds its own entry. A wording changed at a caller must be
// changed here too, or its translation is no longer found.
const std::map<std::string_view, const char*>& English() {
    static const std::map<std::string_view, const char*> table = {
        {"Закончить", "Finish"},
        {"Отмена прожига", "Burning cancelled"},
        {"Проверка диска...", "Checking the disc..."},
        {"Создание образа диска  ", "Creating the disc image  "},
        {"Прожиг треков  ", "Burning the tracks  "},
        {"Закрытие образа диска  и проверка  ", "Closing the disc image and checking  "},
        {"Закрытие образа диска  и проверка", "Closing the disc image and checking"},
        {"Ошибка...", "Error..."},
        {"Запись закончена", "Recording finished"},
        {"Запись закончена. Проверьте записанный диск", "Recording finished. Check the recorded disc"},
        {"Запись закончена с замечаниями проверки. Обязательно проверьте записанный диск",
         "Recording finished with remarks of the check. Be sure to check the recorded disc"},
        {"Система сообщила об окончании записи, но проверка не подтвердила правильность записи. "
         "Обязательно проверьте записанный диск",
         "The system reported the end of the recording, but the check did not confirm it. Be sure to check the "
         "recorded disc"},
        {"Запись закончена по лимиту времени. Сообщения об успешности записи от дисковода не было. Проверьте "
         "записанный диск",
         "Recording ended at the time limit. The drive did not report a successful recording. Check the recorded "
         "disc"},
        {"Возможно запись успешно завершена, но дисковод не сообщает о результате записи. Проверьте записанный диск",
         "The recording may have succeeded, but the drive does not report its result. Check the recorded disc"},
        {"Архивные данные подготовлены, но не удается нормально завершить процесс прожига CD/DVD диска. "
         "Попробуйте заменить диск и прожечь его методом копирования.",
         "The archive data are prepared, but the burning of the CD/DVD disc cannot be completed normally. Try "
         "another disc and burn it by copying."},
        {"Не удается нормально завершить процесс прожига CD/DVD диска. Попробуйте заменить диск и прожечь его "
         "методом копирования.",
         "The burning of the CD/DVD disc cannot be completed normally. Try another disc and burn it by copying."},
        {"Не удается определить тип диска. Замените диск и нажмите 'ОК' или отмените архивацию - кнопка 'Отмена'",
         "The type of the disc cannot be determined. Change the disc and press 'OK', or cancel the archiving with "
         "'Cancel'"},
        {"Нет диска или не подходящий диск. Замените диск на чистый и нажмите 'ОК' или отмените архивацию - "
         "кнопка 'Отмена'",
         "No disc, or a disc that does not fit. Put in a blank disc and press 'OK', or cancel the archiving with "
         "'Cancel'"},
        {"Данные не найдены!", "No data found!"},
    };
    return table;
}

}  // namespace

// The text must be a null-terminated string in the encoding of this source's literals and must not
// be null, since the lookup measures its length.
const char* BurnText(const core::AppContext& ctx, const char* russian) {
    // The code is compared in upper case, so "rus" counts as Russian too. An empty or unknown code
    // goes on to the English table.
    if (platform::UpperText(ctx.LangCode) == "RUS") return russian;
    const auto it = English().find(russian);
    // An unlisted text comes back as the caller's own pointer, so the operator sees the Russian
    // wording rather than an empty caption.
    return it == English().end() ? russian : it->second;
}

}  // namespace archivewriter
