#include "testkit/window_check.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "core/apply_language.h"
#include "core/language.h"

namespace testkit {

namespace {

std::string S(const QString& s) { return s.toStdString(); }

std::string Name(const QWidget* w) { return S(w->objectName()); }

// A line or shape of the design: a drawing on the window, not a control.
bool Drawing(const QWidget* w) {
    const QString name = w->objectName();
    return name.startsWith("Line") || name.startsWith("Shape");
}

// A dialog the window owns is a window of its own, judged with its own language file.
bool InOtherWindow(const QWidget* w, const QWidget& window) {
    for (const QWidget* p = w; p && p != &window; p = p->parentWidget())
        if (p->isWindow()) return true;
    return false;
}

bool Counted(const QWidget* w, const QWidget& window) {
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith("qt_") && w->isVisibleTo(&window) && !InOtherWindow(w, window);
}

QString Caption(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

bool HasPicture(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return !b->icon().isNull();
    if (auto* l = qobject_cast<const QLabel*>(w)) return !l->pixmap().isNull();
    return false;
}

// The width a caption needs beside what the control draws around it.
QSize Needed(const QWidget* w, const QString& text) {
    const QFontMetrics fm(w->font());
    const bool rich = Qt::mightBeRichText(text);
    QSize size = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::TextShowMnemonic, text).size();
    if (rich) size = QSize(0, 0);
    const QStyle* st = w->style();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        auto* tool = qobject_cast<const QToolButton*>(w);
        if (tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            size.rheight() += b->iconSize().height();  // the picture stands above the caption
        else if (!b->icon().isNull())
            size.rwidth() += b->iconSize().width() + 4;
        if (qobject_cast<const QCheckBox*>(w))
            size.rwidth() += st->pixelMetric(QStyle::PM_IndicatorWidth) +
                             st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        else if (qobject_cast<const QRadioButton*>(w))
            size.rwidth() += st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                             st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
        else
            size.rwidth() += 6;
    } else if (qobject_cast<const QGroupBox*>(w)) {
        size.rwidth() += 12;
        size.setHeight(0);  // the title sits on the frame
    }
    return size;
}

bool InScript(const QString& s, QChar::Script script) {
    for (const QChar c : s)
        if (c.script() == script) return true;
    return false;
}

// A text shown in the other language's letters than its language file's text: Cyrillic where
// the file's text has Latin letters only (an English window), or Latin letters only where the
// file's text is Cyrillic (a Russian window). Latin terms inside a Russian text (DICOM, kV)
// and texts of neither script (numbers, signs) are not judged.
void CheckScript(const std::string& name, const char* what, const QString& shown, const std::string& fileText,
                 std::vector<std::string>& out) {
    const QString file = QString::fromStdString(fileText);
    if (shown.trimmed().isEmpty() || file.trimmed().isEmpty()) return;
    const bool shownCyrillic = InScript(shown, QChar::Script_Cyrillic);
    const bool fileCyrillic = InScript(file, QChar::Script_Cyrillic);
    if (shownCyrillic == fileCyrillic || !InScript(shownCyrillic ? file : shown, QChar::Script_Latin)) return;
    out.push_back(name + ": " + what + " \"" + S(shown) +
                  "\" is in the other language, its language file gives \"" + fileText + "\"");
}

void CheckTexts(const QWidget* w, const LanguageText& text, std::vector<std::string>& out) {
    const std::string name = Name(w);
    const QString caption = Caption(w);
    if (auto keys = core::ControlTextKeysFor(name); keys && text) {
        const std::string section(keys->section);
        const std::string captionText = keys->caption ? text(section, name + "_C") : "";
        const std::string tooltipText = keys->tooltip ? text(section, name + "_TTT") : "";
        if (!captionText.empty() && caption.isEmpty() && !HasPicture(w))
            out.push_back(name + ": the language file gives a caption, the control shows none");
        if (!tooltipText.empty() && w->toolTip().isEmpty())
            out.push_back(name + ": the language file gives a tooltip, the control shows none");
        // Tooltips often carry the program's values ("Window=15000"): only captions are judged.
        CheckScript(name, "caption", caption, captionText, out);
    }
    if (qobject_cast<const QAbstractButton*>(w)) {
        if (caption.trimmed().isEmpty() && !HasPicture(w))
            out.push_back(name + ": a blank button, neither caption nor picture");
        else if (caption.trimmed().isEmpty() && w->toolTip().isEmpty())
            out.push_back(name + ": a picture button without tooltip");
    }
    if (caption.isEmpty()) return;
    if (auto* l = qobject_cast<const QLabel*>(w); l && l->wordWrap()) return;
    const QSize need = Needed(w, caption);
    if (need.width() > w->width() || need.height() > w->height())
        out.push_back(name + ": caption \"" + S(caption) + "\" needs " + std::to_string(need.width()) + " x " +
                      std::to_string(need.height()) + ", has " + std::to_string(w->width()) + " x " +
                      std::to_string(w->height()));
}

QRect OnWindow(const QWidget* w, const QWidget& window) {
    return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
}

// The part of a control its parents let show, on the window.
QRect ShownPart(const QWidget* w, const QWidget& window) {
    QRect r = OnWindow(w, window);
    for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
        r &= OnWindow(p, window);
    return r;
}

// Places in twips round to pixels: controls that share a line of one pixel touch.
bool Overlap(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.width() > 1 && both.height() > 1 && !a.contains(b) && !b.contains(a);
}

std::string SizeText(QSize s) { return std::to_string(s.width()) + " x " + std::to_string(s.height()); }

std::string RectText(const QRect& r) {
    return SizeText(r.size()) + " at " + std::to_string(r.x()) + "," + std::to_string(r.y());
}

// Less than this either way is a collapsed frame: no caption and no control can show.
constexpr int kLeastSide = 48;

void CheckFrame(const QWidget& window, QSize designOuter, bool texts, std::vector<std::string>& out) {
    const std::string name = Name(&window).empty() ? "the window" : Name(&window);
    const QWidget* frame = &window;
    QRect room;
    std::string roomName;
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(window.parentWidget())) {
        frame = sub;
        if (const QWidget* area = sub->parentWidget()) room = area->rect();
        roomName = "the visible part of its MDI area";
    } else if (window.isWindow() && window.isVisible() && window.screen()) {
        // The screen it stands on (a second monitor beside the first), else the one Qt gave it.
        const QScreen* on = QGuiApplication::screenAt(window.geometry().center());
        room = (on ? on : window.screen())->geometry();
        roomName = "its screen";
    } else {
        return;  // a window not standing on its own has no frame to judge
    }
    // A top-level window is judged by the area the program sizes: the border the window system
    // draws around it differs between window systems (offscreen adds a synthetic one).
    const QRect at = frame == &window ? window.geometry() : frame->geometry();
    if (at.width() < kLeastSide || at.height() < kLeastSide || window.width() <= 0 || window.height() <= 0)
        out.push_back(name + ": collapsed frame, " + SizeText(at.size()));
    if (designOuter.isValid() && (at.width() < designOuter.width() || at.height() < designOuter.height()))
        out.push_back(name + ": frame " + SizeText(at.size()) + " is smaller than its design " + SizeText(designOuter));
    // A maximised window stands where the window system puts it.
    const bool placedBySystem =
        frame == &window && (window.isMaximized() || window.isFullScreen() || at.size() == room.size());
    if (room.isValid() && !room.contains(at) && !placedBySystem)
        out.push_back(name + ": frame " + RectText(at) + " reaches outside " + roomName + " " + RectText(room));
    if (texts && frame != &window && window.windowTitle().trimmed().isEmpty())
        out.push_back(name + ": empty caption");
}

}  // namespace

LanguageText LanguageFileOf(const core::AppContext& ctx, std::string_view window) {
    return [&ctx, form = std::string(window)](const std::string& section, const std::string& key) {
        return core::LangTextNoFallback(ctx, form, section, key);
    };
}

namespace {

std::vector<std::string> Faults(const QWidget& window, const LanguageText& text, QSize designOuter, bool texts) {
    std::vector<std::string> out;
    CheckFrame(window, designOuter, texts, out);
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    for (const QWidget* w : all) {
        if (!Counted(w, window)) continue;
        if (texts) CheckTexts(w, text, out);
        // A picture larger than its window, panned inside it, is cut by the window on purpose.
        if (w->property("pannedView").toBool()) continue;
        const QRect shown = ShownPart(w, window);
        if (!shown.isEmpty() && !window.rect().contains(shown) && !w->property("parkedOutside").toBool())
            out.push_back(Name(w) + ": reaches outside its window");
        // A body map's spots lie over each other by design.
        if (w->parentWidget()->property("overlappingChildren").toBool()) continue;
        for (const QObject* o : w->parentWidget()->children()) {
            auto* other = qobject_cast<const QWidget*>(o);
            if (!other || !std::less<const QWidget*>()(w, other) || !Counted(other, window) || other->isWindow() ||
                other->property("pannedView").toBool())
                continue;
            // A blind laid over a picture's edge covers its neighbours and the texts on the picture;
            // lines and shapes are drawn on the window, under and across its controls.
            if (w->property("overlay").toBool() || other->property("overlay").toBool() || Drawing(w) ||
                Drawing(other))
                continue;
            if (Overlap(w->geometry(), other->geometry()))
                out.push_back(Name(w) + " and " + Name(other) + " overlap");
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> WindowFaults(const QWidget& window, const LanguageText& text, QSize designOuter) {
    return Faults(window, text, designOuter, true);
}

std::vector<std::string> LayoutFaults(const QWidget& window) { return Faults(window, {}, {}, false); }

std::string Lines(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    return all;
}

::testing::AssertionResult WindowIsWhole(const QWidget& window, const LanguageText& text, QSize designOuter) {
    const std::vector<std::string> faults = WindowFaults(window, text, designOuter);
    if (faults.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Name(&window) << " \"" << S(window.windowTitle()) << "\":\n"
                                         << Lines(faults);
}

}  // namespace testkit
