#pragma once
// The three print pages as forms in twips: tiles for the slot pictures, six data lines a
// picture, the institution line, the frame, the grey wedge with its test patches and
// scale, the maker and product captions, the address line and the ruler, and each tile's
// exposure overlay. Built as designed; the film layout, the language captions and the dark
// or light scheme are applied on top.
#include <QImage>
#include <string>

#include "platform/ui/print_form.h"
#include "workstation/printing/print_data_file.h"
#include "workstation/printing/print_tile_overlay.h"

namespace printing {

// "Label_kV" on the 1-up page, "Label_kV(2)" on the others.
std::string SlotControl(PageLayout layout, const char* name, int slot);
// The control that shows a slot's picture: Image_print, Picture_print(i), Image_Print(i).
std::string SlotPictureControl(PageLayout layout, int slot);

// The designed page. `userFont` (when not empty) replaces the face of every label; the
// wedge's test patterns are PrintPatch<n>.bmp of `icoFolder` (none when it is empty).
platform::ui::PrintForm BuildPrintPage(PageLayout layout, const std::string& userFont,
                                       const std::string& icoFolder = {});

// Moves the controls up for 8 × 10 inch film; the frame of the 1- and 2-up pages goes.
void ApplyFilmLayout(platform::ui::PrintForm& page, PageLayout layout);

// The activation's captions and scheme: the institution line, the maker caption by
// language, the product caption; dark or light.
void ApplyPageCaptions(platform::ui::PrintForm& page, PageLayout layout, const std::string& institution,
                       const std::string& langCode);
void ApplyPageScheme(platform::ui::PrintForm& page, PageLayout layout, bool dark);

// A slot's data lines and overlay; its picture (a null image empties the tile).
void ApplyTileOverlay(platform::ui::PrintForm& page, PageLayout layout, int slot, const TileOverlay& overlay);
void SetTilePicture(platform::ui::PrintForm& page, PageLayout layout, int slot, const QImage& picture);

// The wedge's 18 patch colours, light to dark, then the test patches.
QColor WedgePatchColour(int patch);
inline constexpr int kWedgePatches = 18;

}  // namespace printing
