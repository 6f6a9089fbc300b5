// A Qt generic plugin that drives a program's real windows from a script, the way a person
// would: it waits for a window, types, picks, clicks, answers message boxes, checks and
// photographs what it opened. Qt loads it into an unchanged program when the environment
// names it (QT_QPA_GENERIC_PLUGINS=xrwindowdriver, QT_PLUGIN_PATH=<folder of generic/>), so the
// program runs as the station runs it, as its own process.
//
// XR_DRIVER_SCRIPT names the script: one command a line, fields separated by tabs.
//   wait   <window or control>             until it is shown
//   gone   <window>                        until it is no longer shown
//   set    <control> <text>                a line edit, text box, combo box or spin box
//   pick   <combo> <index>
//   click  <button, or a menu or toolbar command>
//   box    <Yes|No|Ok|Cancel|Retry|Abort|Ignore> [text fragment]   answers the next message box
//   look   <window> <language file>        the window check and a screenshot
// A control may be named "<name>#<i>": the i-th (from 0) of the controls of that name, and
// "<window>/<name>": the control of that window.
//   resize <window> <width> <height>
//   close  <window>
//   pause  <ms>
//   row    <item view> <row>               makes the row current and clicks it
//   count  <item view> <rows>              until the view shows that many rows
//   lookat <widget> <language file>        as look, for a window inside another (an MDI child)
//   tab    <tab widget> <index>            shows that page
//   ready  <control>                       until it is shown and enabled
//   rows   <list or table view> <n>        until it lists at least n rows
//   select <list or table view> <row>      makes the row the current one, as a click on it does
//   tick   <list view> <row>               ticks the row's check box, as a click on it does
//   dblclick <control>                     a double click in its middle
//   clickrow <list or table view> <row>    a mouse click on the row's first cell, for a list that
//                                          acts on the click rather than on its current row
// A program started by the driven one loads the driver too: XR_DRIVER_PROGRAM names the driven
// program, and another program runs only a script of its own, XR_DRIVER_SCRIPT_<program> with
// its log XR_DRIVER_LOG_<program> (<program> its application name, "Pyrel" …).
// XR_DRIVER_LOG gets one line per step ("OK <n> <line>", "FAIL <n> <line>: <why>"), every
// message box the script did not expect ("UNEXPECTED-BOX <text>", answered with its default
// button), every fault the window check finds ("FAULT <window>: <fault>") and "END" once the
// script has run. XR_DRIVER_SHOTS is the folder of the screenshots, XR_DRIVER_LANG the
// language ("Rus", "Eng") whose files the window check reads, XR_DRIVER_STEP_MS how long a step
// may wait (default 60000). A step that times out ends the program with exit code 86.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "clinicday/single_byte_text.h"
#include "testkit/window_check.h"

namespace {

std::string Env(const char* name, const char* fallback = "") {
    const char* v = std::getenv(name);
    return v ? v : fallback;
}

// A driver setting of this program: its own (NAME_<program>) first; the plain one only for
// the program the day drives, not for one that program starts.
std::string ProgramEnv(const char* name, const char* fallback = "") {
    const std::string program = QCoreApplication::applicationName().toStdString();
    if (const char* own = std::getenv((std::string(name) + "_" + program).c_str())) return own;
    const std::string driven = Env("XR_DRIVER_PROGRAM");
    if (!driven.empty() && driven != program) return "";
    return Env(name, fallback);
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// [section] key=value of Lang/<file>.<lang>, read here rather than with the program's reader.
class LanguageFile {
  public:
    LanguageFile(const std::string& file, const std::string& lang) {
        std::ifstream in(QDir(QCoreApplication::applicationDirPath()).filePath("Lang/" + QString::fromStdString(file + "." + lang)).toStdString(),
                         std::ios::binary);
        std::string line, section;
        while (std::getline(in, line)) {
            line = Trim(clinicday::SingleByteToUtf8(line, lang));
            if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
                section = Lower(line.substr(1, line.size() - 2));
            } else if (const auto eq = line.find('='); eq != std::string::npos) {
                values_[section + "\n" + Lower(Trim(line.substr(0, eq)))] = Trim(line.substr(eq + 1));
            }
        }
    }
    std::string Text(const std::string& section, const std::string& key) const {
        const auto it = values_.find(Lower(section) + "\n" + Lower(key));
        return it == values_.end() ? "" : it->second;
    }

  private:
    std::map<std::string, std::string> values_;
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> f;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return f;
        start = tab + 1;
    }
}

// A shown window or control by name; "Option1#2" is the third of the controls named Option1,
// in the order the window made them; "Form_Archive/Command_OK" is the one of that window.
QWidget* Shown(const std::string& path) {
    const auto slash = path.find('/');
    const QString window = slash == std::string::npos ? QString() : QString::fromStdString(path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto hash = name.find('#');
    const QString n = QString::fromStdString(name.substr(0, hash));
    int skip = hash == std::string::npos ? 0 : std::atoi(name.c_str() + hash + 1);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || (!window.isEmpty() && top->objectName() != window)) continue;
        if (top->objectName() == n) return top;
        for (QWidget* w : top->findChildren<QWidget*>(n)) {
            if (skip-- > 0) continue;
            return w->isVisible() ? w : nullptr;
        }
    }
    return nullptr;
}

// A menu or toolbar command of a shown window; "<widget>/<name>" the one of that widget, where
// windows inside another have commands of the same name.
QAction* Action(const std::string& name) {
    if (const auto slash = name.find('/'); slash != std::string::npos) {
        QWidget* owner = Shown(name.substr(0, slash));
        return owner ? owner->findChild<QAction*>(QString::fromStdString(name.substr(slash + 1))) : nullptr;
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            if (QAction* a = top->findChild<QAction*>(QString::fromStdString(name))) return a;
    return nullptr;
}

QMessageBox* OpenBox() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(top); b && b->isVisible()) return b;
    return nullptr;
}

QMessageBox::StandardButton ButtonNamed(const std::string& name) {
    static const std::map<std::string, QMessageBox::StandardButton> kButtons = {
        {"Yes", QMessageBox::Yes},     {"No", QMessageBox::No},       {"Ok", QMessageBox::Ok},
        {"Cancel", QMessageBox::Cancel}, {"Retry", QMessageBox::Retry}, {"Abort", QMessageBox::Abort},
        {"Ignore", QMessageBox::Ignore}};
    const auto it = kButtons.find(name);
    return it == kButtons.end() ? QMessageBox::NoButton : it->second;
}

class Driver : public QObject {
  public:
    Driver() {
        std::ifstream in(ProgramEnv("XR_DRIVER_SCRIPT"));
        for (std::string line; std::getline(in, line);)
            if (!Trim(line).empty()) steps_.push_back(line);
        log_ = std::fopen(ProgramEnv("XR_DRIVER_LOG", "/dev/stderr").c_str(), "a");
        stepMs_ = std::atoi(Env("XR_DRIVER_STEP_MS", "60000").c_str());
        timer_.setInterval(40);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start();
        stepStart_ = Now();
    }

  private:
    using Clock = std::chrono::steady_clock;
    static Clock::time_point Now() { return Clock::now(); }

    void Log(const std::string& line) {
        if (!log_) return;
        std::fprintf(log_, "%s\n", line.c_str());
        std::fflush(log_);
    }

    void Tick() {
        if (busy_) return;  // a click's nested event loop runs the next ticks, not this one
        busy_ = true;
        Step();
        busy_ = false;
    }

    void Next() {
        Log("OK " + std::to_string(next_ + 1) + " " + steps_[next_]);
        ++next_;
        stepStart_ = Now();
        if (next_ == steps_.size()) Log("END");
    }

    void Fail(const std::string& why) {
        Log("FAIL " + std::to_string(next_ + 1) + " " + steps_[next_] + ": " + why);
        std::string shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) shown += " " + top->objectName().toStdString();
        Log("SHOWN" + shown);
        std::fflush(nullptr);
        std::_Exit(86);
    }

    void Step() {
        if (next_ >= steps_.size()) {
            AnswerUnexpectedBox();
            return;
        }
        const std::vector<std::string> f = Fields(steps_[next_]);
        const std::string& cmd = f[0];
        const std::string arg = f.size() > 1 ? f[1] : "";
        const std::string arg2 = f.size() > 2 ? f[2] : "";
        if (cmd != "box" && AnswerUnexpectedBox()) return;
        const bool late = Now() - stepStart_ > std::chrono::milliseconds(stepMs_);

        if (cmd == "box") {
            QMessageBox* b = OpenBox();
            if (b && b->property("xrAnswered").toBool()) b = nullptr;
            if (!b) {
                if (late) Fail("no message box came");
                return;
            }
            const std::string text = b->text().toStdString();
            Log("BOX " + text);
            if (!arg2.empty() && text.find(arg2) == std::string::npos) Fail("the box said \"" + text + "\"");
            QAbstractButton* button = b->button(ButtonNamed(arg));
            if (!button) Fail("the box has no button " + arg);
            b->setProperty("xrAnswered", true);
            QTimer::singleShot(0, button, &QAbstractButton::click);
            Next();
        } else if (cmd == "pause") {
            if (Now() - stepStart_ >= std::chrono::milliseconds(std::atoi(arg.c_str()))) Next();
        } else if (cmd == "gone") {
            if (!Shown(arg)) Next();
            else if (late) Fail("still shown");
        } else if (cmd == "click" && !Shown(arg) && Action(arg)) {
            QAction* a = Action(arg);
            if (!a->isEnabled()) {
                if (late) Fail("not enabled");
                return;
            }
            QTimer::singleShot(0, a, &QAction::trigger);
            Next();
        } else {
            QWidget* w = Shown(arg);
            if (!w) {
                if (late) Fail("not shown");
                return;
            }
            if (cmd == "wait") {
                Next();
            } else if (cmd == "ready") {
                if (w->isEnabled()) Next();
                else if (late) Fail("not enabled");
            } else if (cmd == "set") {
                if (!Set(w, QString::fromStdString(arg2))) Fail("not a control that takes text");
                Next();
            } else if (cmd == "pick") {
                auto* c = qobject_cast<QComboBox*>(w);
                if (!c || std::atoi(arg2.c_str()) >= c->count()) Fail("no such entry");
                c->setCurrentIndex(std::atoi(arg2.c_str()));
                Next();
            } else if (cmd == "click") {
                auto* b = qobject_cast<QAbstractButton*>(w);
                if (!b) Fail("not a button");
                if (!b->isEnabled()) {
                    if (late) Fail("not enabled");
                    return;
                }
                QTimer::singleShot(0, b, &QAbstractButton::click);
                Next();
            } else if (cmd == "look") {
                Look(*w->window(), arg2);
                Next();
            } else if (cmd == "resize") {
                // Fixed, so that a dialog of fixed size takes it too; a window inside another
                // (an MDI child) is sized in its frame.
                QWidget* frame = w->window();
                for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
                    if (qobject_cast<QMdiSubWindow*>(p)) frame = p;
                frame->setFixedSize(std::atoi(arg2.c_str()), f.size() > 3 ? std::atoi(f[3].c_str()) : 0);
                Next();
            } else if (cmd == "row" || cmd == "count") {
                auto* v = qobject_cast<QAbstractItemView*>(w);
                if (!v || !v->model()) Fail("not an item view");
                const int row = std::atoi(arg2.c_str()), rows = v->model()->rowCount();
                if (cmd == "count") {
                    if (rows == row) Next();
                    else if (late) Fail("shows " + std::to_string(rows) + " rows");
                    return;
                }
                if (row >= rows) {
                    if (late) Fail("has " + std::to_string(rows) + " rows");
                    return;
                }
                const QModelIndex index = v->model()->index(row, 0);
                v->setCurrentIndex(index);
                emit v->clicked(index);
                Next();
            } else if (cmd == "tab") {
                auto* t = qobject_cast<QTabWidget*>(w);
                if (!t || std::atoi(arg2.c_str()) >= t->count()) Fail("no such page");
                t->setCurrentIndex(std::atoi(arg2.c_str()));
                Next();
            } else if (cmd == "lookat") {
                Look(*w, arg2);
                Next();
            } else if (cmd == "rows") {
                auto* v = qobject_cast<QAbstractItemView*>(w);
                if (!v) Fail("not a list");
                if (v->model() && v->model()->rowCount() >= std::atoi(arg2.c_str())) Next();
                else if (late) Fail("it lists " + std::to_string(v->model() ? v->model()->rowCount() : 0) + " rows");
            } else if (cmd == "select") {
                auto* v = qobject_cast<QAbstractItemView*>(w);
                const QModelIndex cell = v && v->model() ? v->model()->index(std::atoi(arg2.c_str()), 0) : QModelIndex();
                if (!cell.isValid()) Fail("no such row");
                v->setCurrentIndex(cell);
                Next();
            } else if (cmd == "tick") {
                auto* v = qobject_cast<QAbstractItemView*>(w);
                const QModelIndex cell = v && v->model() ? v->model()->index(std::atoi(arg2.c_str()), 0) : QModelIndex();
                if (!cell.isValid() || !v->model()->setData(cell, Qt::Checked, Qt::CheckStateRole))
                    Fail("no such row, or it takes no tick");
                Next();
            } else if (cmd == "clickrow") {
                auto* v = qobject_cast<QAbstractItemView*>(w);
                const QModelIndex cell = v && v->model() ? v->model()->index(std::atoi(arg2.c_str()), 0) : QModelIndex();
                if (!cell.isValid()) Fail("no such row");
                v->scrollTo(cell);
                const QPoint at = v->visualRect(cell).center();
                for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                    QApplication::postEvent(v->viewport(),
                                            new QMouseEvent(type, QPointF(at), QPointF(v->viewport()->mapToGlobal(at)),
                                                            Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                            Qt::NoModifier));
                Next();
            } else if (cmd == "dblclick") {
                // Posted: what the double click opens must not hold up the driver's tick.
                const QPoint middle = w->rect().center();
                QApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonDblClick, QPointF(middle),
                                                           QPointF(w->mapToGlobal(middle)), Qt::LeftButton,
                                                           Qt::LeftButton, Qt::NoModifier));
                Next();
            } else if (cmd == "close") {
                QTimer::singleShot(0, w->window(), &QWidget::close);
                Next();
            } else {
                Fail("unknown command");
            }
        }
    }

    static bool Set(QWidget* w, const QString& text) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(text);
            emit e->textEdited(text);
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            t->setPlainText(text);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            p->setPlainText(text);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->isEditable()) c->setEditText(text);
            else c->setCurrentIndex(c->findText(text));
        } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
            s->setValue(text.toInt());
        } else {
            return false;
        }
        return true;
    }

    // A box the script did not ask for is answered with its default button, so the program
    // goes on as a person pressing Enter would make it, and is reported.
    bool AnswerUnexpectedBox() {
        QMessageBox* b = OpenBox();
        if (!b || b->property("xrAnswered").toBool()) return false;
        b->setProperty("xrAnswered", true);
        Log("UNEXPECTED-BOX " + b->text().toStdString());
        QAbstractButton* button = b->defaultButton();
        if (!button && !b->buttons().isEmpty()) button = b->buttons().first();
        if (button) QTimer::singleShot(0, button, &QAbstractButton::click);
        return true;
    }

    void Look(QWidget& window, const std::string& languageFile) {
        const std::string name = window.objectName().toStdString();
        const std::string lang = Env("XR_DRIVER_LANG", "Rus");
        const LanguageFile texts(languageFile, lang);
        for (const std::string& fault : testkit::WindowFaults(window, [&](const std::string& s, const std::string& k) {
                 return texts.Text(s, k);
             }))
            Log("FAULT " + name + ": " + fault);
        // Whole and on the screen, at least as large as its layout asks.
        const QRect screen = window.screen() ? window.screen()->geometry() : QRect(0, 0, 1600, 1200);
        const QRect frame = window.frameGeometry();
        const QSize least(100, 60);  // a window collapsed to its title or less
        if (window.width() < least.width() || window.height() < least.height())
            Log("FAULT " + name + ": opened at " + std::to_string(window.width()) + " x " +
                std::to_string(window.height()));
        if (!screen.contains(frame))
            Log("FAULT " + name + ": reaches off the screen");
        const std::string folder = Env("XR_DRIVER_SHOTS");
        if (!folder.empty()) {
            QDir().mkpath(QString::fromStdString(folder));
            // Named by the program too: the workstation and the backup tool both have a Form_User.
            const QString file = QString::fromStdString(folder + "/" +
                                                        QCoreApplication::applicationName().toStdString() + "_" +
                                                        name + "_" + lang + ".png");
            if (!window.grab().save(file)) Log("FAULT " + name + ": the screenshot could not be saved");
        }
    }

    std::vector<std::string> steps_;
    std::size_t next_ = 0;
    std::FILE* log_ = nullptr;
    int stepMs_ = 60000;
    QTimer timer_;
    Clock::time_point stepStart_;
    bool busy_ = false;
};

}  // namespace

class WindowDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_driver.json")
  public:
    QObject* create(const QString& key, const QString&) override {
        if (key.compare("xrwindowdriver", Qt::CaseInsensitive) != 0) return nullptr;
        // The application object is still being made: the driver starts with its event loop.
        // A program without a script of its own (one the driven program started) is left alone.
        QTimer::singleShot(0, [] {
            if (!ProgramEnv("XR_DRIVER_SCRIPT").empty()) new Driver();
        });
        return new QObject();
    }
};

#include "window_driver.moc"
