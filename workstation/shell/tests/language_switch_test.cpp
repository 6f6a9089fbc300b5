// A Russian station switched to English texts keeps reading its stored Russian names in
// the installation's code page: the book, the data card and a printed page show them in
// Cyrillic. An English installation's data card lists its catalogue in English.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QAbstractButton>
#include <QLabel>
#include <QTimer>
#include <set>

#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/paths.h"
#include "platform/ui/printers.h"
#include "testkit/ini_lines.h"
#include "testkit/run_tool.h"
#include "workstation/printing/print_setup_window.h"
#include "workstation/shell/print_wiring.h"

namespace shell_test {
namespace {

// Loads the main window on stations whose running language may differ from the installed one, then
// reads back what the book, the modal data card, the widgets and a printed PDF show.
// SwitchedStation prepares the Russian station set to English, with these surnames in its book,
// and Select picks an examination before the card or the print setup opens. The image library
// outlives a station, so each test resets it before and after, through SwitchedStation or an
// IxoReset of its own. The card blocks while it is open, so a zero timer queued before the click
// reads and closes it.
const char* const kSurnames[] = {"Иванов", "Щукина"};

// The image library starts afresh for each station and is left fresh for the next test.
struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

struct SwitchedStation {
    // The first argument is the language in use, the second the one installed. The window stays
    // null if the load fails, so a test asserts `w` before it calls Select.
    SwitchedStation() : st("Eng", "Rus") {
        st.ws.settings.LoginFlag = '0';
        // The record's number indexes kSurnames, so the count written must not exceed its two
        // names. The first name starts with Ё because code page 1251 keeps that letter at 0xA8,
        // outside the run А to я at 0xC0 to 0xFF: a conversion that handled just that run would
        // lose it.
        st.WriteExposedList(2, false, [](examstore::ExamRecord& r, int i) {
            r.surname = kSurnames[i];
            r.firstName = "Ёлка";
        });
        fs::create_directories(st.App() / "TempPrint");
        w = st.LoadMainWindow();
        if (w) {
            w->show();
            QApplication::processEvents();
        }
    }
    void Select(int exam) {
        // Looked up by identifier, so the tests do not depend on the order in which the book lists
        // its examinations.
        const int row = st.ws.book->FindRowById(st.ws.store.ExamList[std::size_t(exam)].ExamId);
        w->ListView_Exam->SelectRow(row);
        // Qt does not emit clicked for a selection made in code, so the signal is sent by hand.
        // The boxes are cleared last, and Shown() then tells of what came after the selection.
        emit w->ListView_Exam->clicked(w->ListView_Exam->Model().index(row, 0));
        QApplication::processEvents();
        st.boxes.Clear();
    }

    // The order of these members matters. They are destroyed in reverse: first the window, then
    // the station whose `ws` it was built on, and last the library is reset, when neither uses it
    // any more.
    IxoReset reset;
    InstalledStation st;
    std::unique_ptr<shell::Form_Main> w;
};

TEST(LanguageSwitch, ARussianStationInEnglishShowsItsRussianNamesInTheBookAndTheCard) {
    SwitchedStation s;
    ASSERT_TRUE(s.w) << s.st.Shown();
    EXPECT_EQ(s.st.ws.ctx.codePage, platform::CodePage::Cp1251);
    // The menus speak English now.
    EXPECT_EQ(s.st.ws.ctx.LangCode, "Eng");
    EXPECT_EQ(testkit::IniValue(testkit::ReadIniLines(s.st.App() / "lumbra.ini"), "MAIN", "Lang"), "Eng");

    const exambook::ExamListView& list = *s.w->ListView_Exam;
    std::string shown;
    // The bar after each cell keeps a surname from being found across two neighbouring cells. The
    // column is left open: any cell may hold the name.
    for (int row = 0; row < list.Model().rowCount(); ++row)
        for (int c = 0; c < list.Model().columnCount(); ++c)
            shown += list.Model().data(list.Model().index(row, c), Qt::DisplayRole).toString().toStdString() + "|";
    for (const char* name : kSurnames) EXPECT_NE(shown.find(name), std::string::npos) << name << " in " << shown;

    s.Select(1);
    // The starting text is what the comparison prints if the timer finds no modal dialog.
    std::string surname = "the data card was not shown", firstName;
    QTimer::singleShot(0, [&] {
        auto* card = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!card) return;
        if (auto* t = card->findChild<QLineEdit*>("Text_SurName")) surname = t->text().toStdString();
        if (auto* t = card->findChild<QLineEdit*>("Text_Name")) firstName = t->text().toStdString();
        card->reject();
    });
    s.w->Command_DataExam->click();
    EXPECT_EQ(surname, "Щукина");
    EXPECT_EQ(firstName, "Ёлка");
}

TEST(LanguageSwitch, ARussianStationInEnglishPrintsItsRussianNames) {
    SwitchedStation s;
    ASSERT_TRUE(s.w) << s.st.Shown();
    const fs::path pdf = s.st.App() / "page.pdf";
    // Counted before the PDF printer is added, because the count then serves as that printer's
    // index in the combo box: with two printers installed, at 0 and 1, the page printer is
    // expected at 2.
    const std::size_t cups = platform::ui::InstalledPrinters(s.st.ws.ctx.AppPath, s.st.ws.ctx.codePage).size();
    testkit::WriteBytes(s.st.App() / "printers.ini",
                        "[PdfPrinters]\r\nName0=Page PDF\r\nFile0=" + pdf.string() + "\r\n");
    for (auto [key, value] : {std::pair{"PrintType", "1"}, {"Background", "0"}})
        platform::WriteProfileString(s.st.ws.ctx.MainIniPath, "Print", key, value, s.st.ws.ctx.codePage);
    // Stands in for the picture maker with a flat square. The BMP written and the bytes returned
    // agree: 708 by 708 pixels of grey 90, one byte each, 501,264 in all. It must be in place
    // before the setup opens, since slot 0 is expected to be filled right after that. A failed
    // save returns no picture.
    s.st.ws.print->Links().makeSlotPicture = [](const std::string& path, int, int, int)
        -> std::optional<printing::SlotPicture> {
        QImage img(708, 708, QImage::Format_Grayscale8);
        img.fill(QColor(90, 90, 90));
        if (!img.save(QString::fromStdString(platform::ResolvePath(path).string()), "BMP")) return std::nullopt;
        return printing::SlotPicture{1.45, std::vector<std::uint8_t>(708 * 708, std::uint8_t(90))};
    };
    s.Select(0);
    shell::OpenPrintSetup(s.st.ws, *s.w);
    QApplication::processEvents();
    printing::Form_PrintSetup* setup = s.st.ws.print->Setup();
    ASSERT_TRUE(setup);
    ASSERT_TRUE(setup->SlotFilled(printing::PageLayout::One, 0));
    setup->Combo_Printer->setCurrentIndex(int(cups));
    setup->Command_Print->click();
    ASSERT_TRUE(fs::exists(pdf)) << s.st.Shown();
    // The dash sends the extracted text to standard output. The name is found if the PDF holds it
    // as characters that map back to Cyrillic; a page with the right shapes but no such mapping
    // fails.
    const testkit::ToolRun text = testkit::RunTool({"pdftotext", pdf.string(), "-"});
    EXPECT_NE(text.output.find("Иванов"), std::string::npos) << text.output;
    setup->Command_Close->click();
    QApplication::processEvents();
}

TEST(LanguageSwitch, AnEnglishInstallationsDataCardListsTheCatalogueInEnglish) {
    IxoReset reset;
    InstalledStation st("Eng");
    EXPECT_EQ(st.ws.ctx.codePage, platform::CodePage::Cp1252);
    st.ws.settings.LoginFlag = '0';
    st.WriteExposedList(2, true);
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    std::vector<std::string> exams, projections;
    QTimer::singleShot(0, [&] {
        auto* card = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!card) return;
        if (auto* box = card->findChild<QComboBox*>("Combo_ObjExam"))
            for (int i = 0; i < box->count(); ++i) exams.push_back(box->itemText(i).toStdString());
        // An option that is missing adds nothing, so the count of nine checked below also proves
        // that all the names from (1) to (9) exist.
        for (int p = 1; p <= 9; ++p)
            if (auto* o = card->findChild<QRadioButton*>(QString("Option_ViewDirect(%1)").arg(p)))
                projections.push_back(o->text().toStdString());
        card->reject();
    });
    w->Command_DataExam->click();
    // Without these counts a card that never opened would leave both lists empty and the loops
    // below would pass with nothing checked. Those loops look at UTF-8 bytes, where a letter
    // outside ASCII is made of bytes from 0x80 up: И is 0xD0 0x98.
    ASSERT_GE(exams.size(), 25u);
    ASSERT_EQ(projections.size(), 9u);
    // Every caption is plain English: no Cyrillic letter, none of what Cyrillic bytes read
    // as Latin-1 turn into.
    for (const std::vector<std::string>* texts : {&exams, &projections})
        for (const std::string& t : *texts)
            for (unsigned char c : t) EXPECT_LT(c, 0x80) << t;
    EXPECT_NE(std::find(exams.begin(), exams.end(), "Chest | 01"), exams.end());
}

// Takes the whole Unicode block, so that Ё (U+0401) and ё (U+0451), which lie outside А to я,
// count as well. An empty text has none.
bool HasCyrillic(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
    return false;
}

TEST(LanguageSwitch, AnEnglishMainWindowShowsRussianOnlyInItsFixedTexts) {
    // The menu items that have no key in the language file keep the one text they were
    // given (the README lists them); everything else on an English station is English.
    const std::set<QString> fixed = {"Установить ширину колонок по умолчанию", "Очистить протокол",
                                     "Проверить медицинский диск", "Восстановить профили печати", "Выбрать",
                                     "Вставить в протокол"};
    for (const char* installed : {"Eng", "Rus"}) {
        IxoReset reset;
        InstalledStation st("Eng", installed);
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(2, true);
        auto w = st.LoadMainWindow();
        ASSERT_TRUE(w) << st.Shown();
        w->show();
        QApplication::processEvents();
        std::vector<std::string> russian;
        // A fixed text is excused on an exact match alone; the same words with anything added are
        // reported.
        auto look = [&](const QString& where, const QString& text) {
            if (HasCyrillic(text) && !fixed.count(text)) russian.push_back((where + ": " + text).toStdString());
        };
        look("title", w->windowTitle());
        for (const QWidget* c : w->findChildren<QWidget*>()) {
            // Skips what is hidden inside the window, such as the pages of tabs not selected. The
            // menu actions below are read whether shown or not.
            if (!c->isVisibleTo(w.get())) continue;
            if (auto* label = qobject_cast<const QLabel*>(c)) look(c->objectName(), label->text());
            if (auto* button = qobject_cast<const QAbstractButton*>(c)) look(c->objectName(), button->text());
            look(c->objectName() + " tooltip", c->toolTip());
        }
        for (const QAction* a : w->Menuc->findChildren<QAction*>()) look(a->objectName(), a->text());
        EXPECT_TRUE(russian.empty()) << installed << " installation:\n" << testkit::Lines(russian);
        w.reset();
    }
}

}  // namespace
}  // namespace shell_test
