#pragma once
// A designed window's control: made on its parent, named as the code looks it up, placed
// at its pixel rectangle and, when given, captioned (a group box's title, another
// control's text; UTF-8).
#include <QGroupBox>
#include <QRect>
#include <QString>
#include <QWidget>
#include <type_traits>

namespace platform::ui {

template <class W>
W* Make(QWidget* parent, const char* name, QRect at, const char* text = nullptr) {
    auto* c = new W(parent);
    c->setObjectName(QString::fromUtf8(name));
    c->setGeometry(at);
    if (text) {
        if constexpr (std::is_base_of_v<QGroupBox, W>)
            c->setTitle(QString::fromUtf8(text));
        else if constexpr (requires { c->setText(QString()); })
            c->setText(QString::fromUtf8(text));
    }
    return c;
}

template <class W>
W* Make(QWidget* parent, const char* name, int x, int y, int w, int h, const char* text = nullptr) {
    return Make<W>(parent, name, QRect(x, y, w, h), text);
}

}  // namespace platform::ui
