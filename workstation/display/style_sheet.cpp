/*
 * Restyles a control only for a differing sheet, at once while no HeldStyleSheets lives, otherwise
 * when the last of the nested holds ends, from one shared list that keeps the latest sheet noted
 * per control.
 */
#include "workstation/display/style_sheet.h"

#include <QPointer>
#include <utility>
#include <vector>

namespace display {

namespace {

struct Noted {
    QPointer<QWidget> control;
    QString seen;    // its sheet when noted
    QString wanted;  // the sheet it is to have
};

int holds = 0;
std::vector<Noted> noted;

}  // namespace

void SetStyleSheetIfOther(QWidget* w, const char* sheet) {
    if (!w) return;
    if (holds == 0) {
        if (w->styleSheet() != QLatin1String(sheet)) w->setStyleSheet(sheet);
        return;
    }
    for (Noted& n : noted) {
        if (n.control != w) continue;
        n.seen = w->styleSheet();
        n.wanted = QLatin1String(sheet);
        return;
    }
    noted.push_back({w, w->styleSheet(), QLatin1String(sheet)});
}

HeldStyleSheets::HeldStyleSheets() { ++holds; }

HeldStyleSheets::~HeldStyleSheets() {
    if (--holds > 0) return;
    // The list is emptied first, so that a call made during the restyling finds a fresh one.
    for (const Noted& n : std::exchange(noted, {})) {
        if (!n.control) continue;
        const QString now = n.control->styleSheet();
        // A sheet set directly since the note was taken stays.
        if (now == n.seen && now != n.wanted) n.control->setStyleSheet(n.wanted);
    }
}

}  // namespace display
