#pragma once
// Making the card's controls: each named as the card names it, so that the language file
// and the tests find it.
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QString>
#include <QWidget>

namespace datacard {

inline QString U(const char* s) { return QString::fromUtf8(s); }

template <class W>
W* Make(QWidget* parent, const char* name, const char* caption = nullptr) {
    auto* w = new W(parent);
    w->setObjectName(U(name));
    if constexpr (requires { w->setText(QString()); }) {
        if (caption) w->setText(U(caption));
    }
    return w;
}

inline QComboBox* MakeCombo(QWidget* parent, const char* name, bool editable) {
    auto* c = Make<QComboBox>(parent, name);
    c->setEditable(editable);
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

inline QGroupBox* MakeFrame(QWidget* parent, const char* name, const char* title) {
    auto* g = new QGroupBox(U(title), parent);
    g->setObjectName(U(name));
    return g;
}

// Twips of the card's design to pixels.
inline QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

}  // namespace datacard
