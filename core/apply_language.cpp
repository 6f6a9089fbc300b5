/*
 * Carries texts between a language file and a window's widgets, in both directions. A table of
 * name prefixes gives each descendant widget its ini section and says whether a caption, a tooltip
 * and the user font apply. The apply functions differ in the path they build and in whether they
 * set the title, then share one loop. The writer walks the same widgets with the same table, so
 * its keys are the ones the loop reads. Both walks stop with false at the first captioned name
 * whose widget is of no captioned class.
 */
#include "core/apply_language.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QWidget>

#include "core/language.h"
#include "core/language_value.h"
#include "platform/sys/ini.h"

namespace core {

namespace {

enum class Kind { None, Check, Combo, FlatS, Command, Image, Label, Option, Frame, Text };

struct Rule {
    std::string_view prefix;
    Kind kind;
    std::string_view section;
    bool caption;
    bool tooltip;
    bool font;
};

// In the order the names are tested; no name passes two of them.
constexpr Rule kRules[] = {
    {"Check", Kind::Check, "Checks", true, true, true},
    {"Combo", Kind::Combo, "ComboBoxes", false, true, true},
    {"FlatS", Kind::FlatS, "FlatScrollBars", false, true, false},
    {"Comman", Kind::Command, "Command", true, true, true},
    {"Image_", Kind::Image, "Images", false, true, false},
    {"Label", Kind::Label, "Labels", true, false, true},
    {"Option", Kind::Option, "Options", true, true, true},
    {"Frame", Kind::Frame, "Frame", true, false, true},
    {"Text", Kind::Text, "", false, false, true},
};

// The result points into the static table and so stays valid; null means that no prefix fits.
// "Label3" gives the "Labels" rule, hence the key "Label3_C", while "label3" gives null.
const Rule* RuleFor(std::string_view name) {
    for (const Rule& r : kRules) {
        if (name.starts_with(r.prefix)) return &r;
    }
    return nullptr;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Must cover the same three classes as SetCaption and Caption: those two do nothing, or return "",
// for any other widget, so the callers test here first.
bool HasCaption(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w);
}

void SetCaption(QWidget* w, const std::string& text) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(Q(text));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(Q(text));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(Q(text));
    }
}

std::string Caption(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return S(b->text());
    if (auto* l = qobject_cast<QLabel*>(w)) return S(l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return S(g->title());
    return {};
}

// The controls in creation order, taken once before the loop.
QList<QWidget*> Controls(QWidget& window) {
    return window.findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively);
}

}  // namespace

std::optional<ControlTextKeys> ControlTextKeysFor(std::string_view name) {
    const Rule* r = RuleFor(name);
    // The "Text" rule has no section and no texts, only a font, so there are no keys to report.
    if (!r || r->kind == Kind::Text) return std::nullopt;
    return ControlTextKeys{r->section, r->caption, r->tooltip};
}

namespace {

bool ApplyToControls(const AppContext& ctx, QWidget& window, const std::string& path, bool textBoxFont = true) {
    // One read of the file for all its controls, and one index of its keys: the main window
    // has hundreds.
    platform::ProfileText file = platform::ProfileText::Read(path);
    file.IndexKeys(LanguageCodePage(ctx));
    for (QWidget* w : Controls(window)) {
        std::string name = S(w->objectName());
        const Rule* r = RuleFor(name);
        // Widgets without a name or with an unlisted prefix, such as the inner children of a
        // compound widget, are passed over and do not fail the run.
        if (!r) continue;
        if (r->caption) {
            if (!HasCaption(w)) return false;
            SetCaption(w, ReadLanguageValue(ctx, file, r->section, name + "_C"));
        }
        if (r->tooltip) w->setToolTip(Q(ReadLanguageValue(ctx, file, r->section, name + "_TTT")));
        // An empty UserFont leaves every font alone. Otherwise only the family changes: the
        // widget's own font is copied first, so its size and weight stay.
        if (r->font && !ctx.UserFont.empty() && (textBoxFont || r->kind != Kind::Text)) {
            QFont f = w->font();
            f.setFamily(Q(ctx.UserFont));
            w->setFont(f);
        }
    }
    return true;
}

}  // namespace

bool ApplyLanguage(const AppContext& ctx, QWidget& window) {
    std::string path = LanguageFilePath(ctx, S(window.objectName()));
    // The title is set before the controls, so it has already changed when a control makes the
    // call return false.
    window.setWindowTitle(Q(ReadLanguageValue(ctx, path, "Form", "Title")));
    return ApplyToControls(ctx, window, path);
}

bool ApplyLanguageOf(const AppContext& ctx, QWidget& window, std::string_view windowName) {
    return ApplyToControls(ctx, window, LanguageFilePath(ctx, std::string(windowName)));
}

bool ApplyLanguageNoFallback(const AppContext& ctx, QWidget& window, bool textBoxFont) {
    // With AppPath "C:\App", a window named "Main" and LangCode "Rus" this gives
    // "C:\App\Lang\Main.Rus".
    const std::string path = ctx.AppPath + "\\Lang\\" + S(window.objectName()) + "." + ctx.LangCode;
    window.setWindowTitle(Q(ReadLanguageValue(ctx, path, "Form", "Title")));
    return ApplyToControls(ctx, window, path, textBoxFont);
}

bool ApplyLanguageNoFallbackOf(const AppContext& ctx, QWidget& window, std::string_view windowName,
                               bool textBoxFont) {
    return ApplyToControls(ctx, window, ctx.AppPath + "\\Lang\\" + std::string(windowName) + "." + ctx.LangCode,
                           textBoxFont);
}

// Each value goes to the file as soon as it is read from its widget, so a false result leaves the
// title and the earlier controls' keys written.
bool WriteLanguageFile(const AppContext& ctx, QWidget& window, std::string_view path) {
    auto write = [&](std::string_view section, const std::string& key, const std::string& value) {
        platform::WriteProfileString(path, section, key, value, LanguageCodePage(ctx));
    };
    write("Form", "Title", S(window.windowTitle()));
    for (QWidget* w : Controls(window)) {
        std::string name = S(w->objectName());
        const Rule* r = RuleFor(name);
        if (!r || r->kind == Kind::Text) continue;
        if (r->caption) {
            if (!HasCaption(w)) return false;
            write(r->section, name + "_C", Caption(w));
        }
        if (r->tooltip) write(r->section, name + "_TTT", S(w->toolTip()));
    }
    return true;
}

}  // namespace core
