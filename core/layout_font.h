#pragma once
// The windows are laid out in twips for "MS Sans Serif", which Linux does not have. Its
// place is taken by Liberation Sans (Debian's fonts-liberation), whose widths fit the
// layout; DejaVu Sans, wider, is the last resort.
namespace core {

// Registers the substitution with Qt; call once before the first window is made.
void SubstituteLayoutFont();

}  // namespace core
