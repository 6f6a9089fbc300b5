// What the window check leaves to a window's design: a dialog the window owns, blinds laid
// over a picture, a control parked outside; each still caught when not marked so. Texts in
// the other language's letters than the language file's; the watch over every shown window.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "testkit/qt_app.h"
#include "testkit/window_check.h"
#include "testkit/window_watch.h"

namespace archiveviewer::testing {
namespace {

QLabel* Label(QWidget* parent, const char* name, QRect at) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(at);
    return l;
}

TEST(WindowCheckRules, WhatTheDesignMeansIsAcceptedAndOnlyThat) {
    testkit::QtApp();
    struct Case {
        const char* what;
        std::function<void(QWidget&)> build;
        const char* finding;
        bool meant;
    };
    const auto comboIn = [](QWidget* parent) {
        auto* c = new QComboBox(parent);
        c->setObjectName("Combo_kVXray");
        c->setGeometry(10, 10, 80, 22);
    };
    const auto dialogOf = [](QWidget& w) {
        auto* d = new QDialog(&w);
        d->setObjectName("Form_Card");
        d->resize(200, 100);
        d->show();
        return d;
    };
    const auto twoStrips = [](QWidget& w) {
        Label(&w, "Picture_Storka1", {0, 0, 17, 300});
        return Label(&w, "Picture_Storka4", {-4, 280, 300, 20});
    };
    const auto prompt = [](QWidget& w) { return Label(&w, "Label_User", {10, 500, 200, 25}); };
    const Case cases[] = {
        {"the window's own box without the tooltip its file gives", [&](QWidget& w) { comboIn(&w); },
         "Combo_kVXray: the language file gives a tooltip", false},
        {"the same box in a dialog the window owns", [&](QWidget& w) { comboIn(dialogOf(w)); },
         "Combo_kVXray", true},
        {"two strips laid over each other", [&](QWidget& w) { twoStrips(w); }, "overlap", false},
        {"the same strips as blinds", [&](QWidget& w) { twoStrips(w)->setProperty("overlay", true); }, "overlap",
         true},
        {"a label below the window", [&](QWidget& w) { prompt(w); }, "Label_User: reaches outside", false},
        {"the same label parked there by design",
         [&](QWidget& w) { prompt(w)->setProperty("parkedOutside", true); }, "Label_User", true},
    };
    const testkit::LanguageText text = [](const std::string& section, const std::string& key) {
        return section == "ComboBoxes" && key == "Combo_kVXray_TTT" ? std::string("Tube voltage, kV") : "";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = std::make_unique<QWidget>();
        testkit::ExpectFaults(*window);
        window->setObjectName("Form_Main");
        window->setWindowTitle("Caption");
        window->resize(400, 300);
        c.build(*window);
        window->show();
        QApplication::processEvents();
        const std::string lines = testkit::Lines(testkit::WindowFaults(*window, text));
        EXPECT_EQ(lines.find(c.finding) == std::string::npos, c.meant) << lines;
    }
}

// A caption is judged by its letters against its language file's text: the file of the
// window's language gives the text the window should show.
TEST(WindowCheckRules, ACaptionInTheOtherLanguagesLettersIsAFault) {
    testkit::QtApp();
    struct Case {
        const char* fileText;
        const char* shown;
        bool fault;
    };
    const Case cases[] = {
        {"Cancel", "Отмена", true},  // an English window showing the Russian caption
        {"Отмена", "Cancel", true},  // a Russian window showing the English one
        {"Отмена", "Отмена", false},
        {"Cancel", "Cancel", false},
        {"Сервер DICOM", "Сервер DICOM, порт 104", false},  // Latin terms in a Russian text
        {"Напряжение, kV", "kV", true},  // only the Latin term left of the Russian text
        {"kV", "kV", false},             // the file itself gives the Latin term
        {"mAs", "мАс", true},
        {"Отмена", "12:30", false},  // neither script: a number the program writes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileText) + " / " + c.shown);
        auto window = std::make_unique<QWidget>();
        testkit::ExpectFaults(*window);
        window->setObjectName("Form_Main");
        window->resize(400, 300);
        auto* b = new QPushButton(QString::fromUtf8(c.shown), window.get());
        b->setObjectName("Command_Cancel");
        b->setGeometry(10, 10, 300, 30);
        b->setToolTip("x");
        window->show();
        QApplication::processEvents();
        const std::string file = c.fileText;
        const testkit::LanguageText text = [&](const std::string& section, const std::string& key) {
            return section == "Command" && key == "Command_Cancel_C" ? file : std::string();
        };
        const std::string lines = testkit::Lines(testkit::WindowFaults(*window, text));
        EXPECT_EQ(lines.find("Command_Cancel: caption") != std::string::npos, c.fault) << lines;
    }
}

// The watch judges every window a test shows without being asked: a control pushed outside
// fails the test that showed it, a collapsed window too, a whole window passes.
TEST(WindowCheckRules, TheWatchFailsATestThatShowsAWindowAtFault) {
    testkit::QtApp();
    const auto show = [](QSize size, QRect control) {
        auto window = std::make_unique<QWidget>();
        window->setObjectName("Form_Watched");
        window->resize(size);
        Label(window.get(), "Label_Name", control)->setText("Name");
        window->show();
        QApplication::processEvents();
    };
    EXPECT_NONFATAL_FAILURE(show({400, 300}, {350, 10, 100, 20}), "Label_Name: reaches outside its window");
    EXPECT_NONFATAL_FAILURE(show({30, 20}, {0, 0, 20, 10}), "collapsed frame");
    show({400, 300}, {10, 10, 100, 20});
}

}  // namespace
}  // namespace archiveviewer::testing
