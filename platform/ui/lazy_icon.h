#pragma once
// An icon whose picture is made when it is first drawn or asked for: lists that hold
// hundreds of pictures pay only for the ones a person scrolls to.
#include <QIcon>
#include <QPixmap>
#include <functional>

namespace platform::ui {

// `make` runs at most once, on the first use; a null pixmap makes a null icon.
QIcon LazyIcon(std::function<QPixmap()> make);

}  // namespace platform::ui
