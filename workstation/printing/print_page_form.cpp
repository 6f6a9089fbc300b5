/*
 * Builds the print page of a layout as a list of named elements and then adjusts it in place.
 * BuildPrintPage lays down the labels, tiles, grey wedge and ruler; the later passes find elements
 * by name, so it must run first, and a renamed element has to be renamed in those passes too.
 * Positions are in twips: an element without a parent counts from the page corner, one with a
 * parent from the corner of its tile. The film and scheme passes touch page-level elements only,
 * while ApplyTileOverlay fills the texts and the scale bar of one slot.
 */
#include "workstation/printing/print_page_form.h"

#include <array>

#include "platform/sys/paths.h"
#include "workstation/printing/print_overlay_geometry.h"

namespace printing {

namespace {

using platform::ui::FormElement;
using platform::ui::FormElementKind;
using platform::ui::PrintForm;

// Dialog texts of the designed pages (the system's usual 8-point face and Arial).
QFont Face(const char* family, double points, bool bold = false, bool italic = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

FormElement Text(std::string name, QRect place, QString text, QFont font, bool transparent = false,
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    FormElement e;
    e.name = std::move(name);
    e.kind = FormElementKind::Text;
    e.place = place;
    e.text = std::move(text);
    e.font = std::move(font);
    e.transparent = transparent;
    e.align = align;
    return e;
}

FormElement Box(std::string name, QRect place, QColor back) {
    FormElement e;
    e.name = std::move(name);
    e.kind = FormElementKind::Box;
    e.place = place;
    e.back = back;
    return e;
}

// With an empty parent the picture lies on the page itself; otherwise `place` is relative to the
// named element, and ApplyFilmLayout and ApplyPageScheme pass it over.
FormElement Picture(std::string name, QRect place, bool stretch, std::string parent = {}) {
    FormElement e;
    e.name = std::move(name);
    e.kind = FormElementKind::Picture;
    e.place = place;
    e.stretch = stretch;
    e.parent = std::move(parent);
    return e;
}

std::string Indexed(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// The 31 × 31 test pattern of patches 11 … 14 and 16, as installed.
QImage Pattern(const std::string& icoFolder, int patch) {
    // With no folder, or a file that cannot be loaded, the result is a null QImage and the patch
    // has only its back colour.
    if (icoFolder.empty()) return {};
    const std::string file = icoFolder + "\\PrintPatch" + std::to_string(patch) + ".bmp";
    return QImage(QString::fromStdString(platform::ResolvePath(file).string()));
}

// Patches stand 480 twips apart in three groups with a wider step between them: patch 10 is at
// 5760, 11 at 6360, 14 at 7800 and 15 at 8400. At 495 wide, neighbours in a group overlap by 15
// twips, one screen pixel.
int WedgeLeft(int patch) {
    if (patch <= 10) return 960 + 480 * patch;
    if (patch <= 14) return 6360 + 480 * (patch - 11);
    return 8400 + 480 * (patch - 15);
}

// The left and width of each of the two text columns of a slot, and the row tops that both columns
// share.
struct DataLines {
    int left1, width1, left4, width4;
    std::array<int, 3> tops;
};

// Data lines of each slot: Label1 … Label3 in the first column, Label4 … Label6 beside.
DataLines DataLinesOf(PageLayout layout, int slot) {
    switch (layout) {
        case PageLayout::One:
            return {1080, 3615, 7680, 3375, {1920, 2280, 2640}};
        case PageLayout::Two:
            return slot == 0 ? DataLines{1080, 2415, 3600, 2175, {1920, 2280, 2640}}
                             : DataLines{6360, 2415, 8880, 2175, {1920, 2280, 2640}};
        case PageLayout::Four:
            break;
    }
    // Odd slots form the right column, and slots 2 and 3 the lower row. Slot 3 therefore gets
    // lefts 6360 and 9000, a second width of 2295 and tops from 7560.
    const bool right = slot % 2 == 1;
    const std::array<int, 3> tops = slot < 2 ? std::array<int, 3>{960, 1200, 1440} : std::array<int, 3>{7560, 7800, 8040};
    const int width4 = slot < 2 ? 2415 : 2295;
    return right ? DataLines{6360, 2415, 9000, width4, tops} : DataLines{840, 2415, 3480, width4, tops};
}

// Names the element that a slot's overlay hangs on. The 4-up name has a capital P in
// "Picture_Print", and ApplyFilmLayout compares names with exact case, so the two spellings must
// stay distinct.
std::string TileOf(PageLayout layout, int slot) {
    switch (layout) {
        case PageLayout::One:
            return "Picture_print";
        case PageLayout::Two:
            return Indexed("Picture_print", slot);
        case PageLayout::Four:
            break;
    }
    return Indexed("Picture_Print", slot);
}

// Labels and lines get the tile as parent, so one geometry table serves every slot of a layout.
// The captions are starting texts, which ApplyTileOverlay replaces for the labels it shows, except
// for the "1".
void AddOverlay(PrintForm& page, PageLayout layout, int slot) {
    const OverlayGeometry& g = OverlayOf(layout);
    const QFont font = layout == PageLayout::Four ? Face("Arial", 6.75) : Face("MS Sans Serif", 8.25, true);
    const std::string tile = TileOf(layout, slot);
    auto label = [&](const char* name, const TwipRect& r, const char* caption) {
        FormElement e = Text(SlotControl(layout, name, slot), QRect(r.left, r.top, r.width, r.height), caption, font, true);
        e.parent = tile;
        page.Add(std::move(e));
    };
    label("Label_kV", g.kV, "kV");
    label("Label_mAs", g.mAs, "mAs");
    label("Label_W", g.W, "W:");
    label("Label_L", g.L, "L:");
    label("Label_1", g.one, "1");
    label("Label_Unit", g.unit, "sm");
    for (auto [name, l] : {std::pair{"Line_SM", g.bar}, {"Line_SM1", g.leftTick}, {"Line_SM2", g.rightTick}}) {
        FormElement e = FormElement::Line(SlotControl(layout, name, slot), l.x1, l.y1, l.x2, l.y2);
        e.parent = tile;
        page.Add(std::move(e));
    }
}

// Each line holds a blank until ApplyTileOverlay fills it. Row 0 makes Label1 and Label4, row 2
// Label3 and Label6. They have no parent, so ApplyFilmLayout has to move them separately from the
// tile.
void AddDataLines(PrintForm& page, PageLayout layout, int slot) {
    const DataLines d = DataLinesOf(layout, slot);
    const int height = layout == PageLayout::Four ? 165 : 255;
    for (int row = 0; row < 3; ++row) {
        page.Add(Text(SlotControl(layout, ("Label" + std::to_string(row + 1)).c_str(), slot),
                      QRect(d.left1, d.tops[row], d.width1, height), " ", Face("MS Sans Serif", 8.25, true)));
        page.Add(Text(SlotControl(layout, ("Label" + std::to_string(row + 4)).c_str(), slot),
                      QRect(d.left4, d.tops[row], d.width4, height), " ", Face("MS Sans Serif", 8.25, true)));
    }
}

void AddTiles(PrintForm& page, PageLayout layout) {
    const QColor window = Qt::white;  // the window-background colour of the standard scheme
    // In One and Four a tile is a box with a stretched picture inside it; in Two the tile is
    // itself the picture and is not stretched.
    switch (layout) {
        case PageLayout::One:
            page.Add(Box("Picture_print", QRect(840, 3240, 10455, 10455), window));
            page.Add(Picture("Image_print", QRect(0, 0, 10455, 10455), true, "Picture_print"));
            AddOverlay(page, layout, 0);
            break;
        case PageLayout::Two:
            for (int slot = 0; slot < 2; ++slot) {
                page.Add(Picture(TileOf(layout, slot), QRect(slot == 0 ? 840 : 6000, 3240, 10455, 10455), false));
                AddOverlay(page, layout, slot);
            }
            // Slot 0 spans 840 to 11295 while slot 1 starts at 6000 and runs past the page edge,
            // so the two pictures overlap. These boxes are placed at the seam, from 5880 to 6135,
            // and along the right margin from 11280.
            page.Add(Box("Picture3", QRect(5880, 3120, 255, 10575), Qt::white));
            page.Add(Box("Picture2", QRect(11280, 3120, 665, 10695), Qt::white));
            break;
        case PageLayout::Four:
            for (int slot = 0; slot < 4; ++slot) {
                const QPoint at(slot % 2 == 0 ? 600 : 6120, slot < 2 ? 1800 : 8400);
                page.Add(Box(TileOf(layout, slot), QRect(at, QSize(5295, 5295)), Qt::white));
                // 5310 twips are 354 pixels, half of the 708 of a slot bitmap; the box around it
                // is one pixel smaller.
                page.Add(Picture(Indexed("Image_Print", slot), QRect(0, 0, 5310, 5310), true, TileOf(layout, slot)));
                AddOverlay(page, layout, slot);
            }
            break;
    }
}

// "Label1(2)" gives "Label1" here and 2 from IndexOf; a name without a bracket comes back whole,
// with index -1.
std::string BaseName(const std::string& name) { return name.substr(0, name.find('(')); }
int IndexOf(const std::string& name) {
    const auto at = name.find('(');
    return at == std::string::npos ? -1 : std::stoi(name.substr(at + 1));
}

// Only the window code gives white; 0 and every other code give black.
QColor ColourOf(std::int32_t code) { return code == kColourWindow ? QColor(Qt::white) : QColor(Qt::black); }

}  // namespace

// The 1-up page has one slot and uses plain names; the others add the slot as an index. Building
// and filling the overlay both go through here, which keeps their names in step.
std::string SlotControl(PageLayout layout, const char* name, int slot) {
    return layout == PageLayout::One ? std::string(name) : Indexed(name, slot);
}

// The element that takes the slot's bitmap: in 1-up and 4-up the picture inside the tile's box, in
// 2-up the tile itself.
std::string SlotPictureControl(PageLayout layout, int slot) {
    switch (layout) {
        case PageLayout::One:
            return "Image_print";
        case PageLayout::Two:
            return Indexed("Picture_print", slot);
        case PageLayout::Four:
            break;
    }
    return Indexed("Image_Print", slot);
}

// `patch` must be 0 to 17. Patches 0 to 10 fall from white to black in tenths: 0xE5 is 229, about
// 0.9 of 255. The values have no alpha byte, but this QColor constructor ignores alpha, so the
// colours are opaque.
QColor WedgePatchColour(int patch) {
    static const std::array<QRgb, kWedgePatches> colours = {
        0xFFFFFF, 0xE5E5E5, 0xCCCCCC, 0xB2B2B2, 0x999999, 0x7F7F7F, 0x666666, 0x4C4C4C, 0x333333,
        0x1A1A1A, 0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x808080, 0x7F7F7F, 0x7F7F7F};
    return QColor(colours[std::size_t(patch)]);
}

PrintForm BuildPrintPage(PageLayout layout, const std::string& userFont, const std::string& icoFolder) {
    const bool small = layout == PageLayout::Four;
    PrintForm page(small ? QSize(11985, 16305) : QSize(11925, 16410), Qt::white);
    // The 4-up wedge and its numbers sit 360 twips further left, which puts patch 0 at 600 instead
    // of 960.
    const int shift = small ? -360 : 0;

    // Label7, Label10 and Label11 are added empty; ApplyPageCaptions gives them their texts.
    page.Add(Text("Label7", small ? QRect(2880, 240, 6975, 255) : QRect(3240, 1200, 6375, 255), "",
                  Face("MS Sans Serif", 12, true, true), false, Qt::AlignHCenter | Qt::AlignTop));
    if (!small) {
        page.Add(FormElement::Line("Line1", 840, 960, 11280, 960));
        page.Add(FormElement::Line("Line2", 11280, 960, 11280, 14880));
        page.Add(FormElement::Line("Line3", 840, 14880, 11280, 14880));
        page.Add(FormElement::Line("Line4", 840, 960, 840, 14880));
    }
    for (int slot = 0; slot < SlotCount(layout); ++slot) AddDataLines(page, layout, slot);
    AddTiles(page, layout);

    for (int patch = 0; patch < kWedgePatches; ++patch) {
        FormElement e = Picture(Indexed("Picture1", patch), QRect(WedgeLeft(patch) + shift, 13920, 495, 495), false);
        e.back = WedgePatchColour(patch);
        // Patches 15 and 17 lie beside the patterned ones but stay plain grey.
        if (patch >= 11 && patch <= 16 && patch != 15) e.picture = Pattern(icoFolder, patch);
        page.Add(std::move(e));
    }
    // The numbers run from 1000 under patch 0 down to 0 under patch 10, each with the left edge
    // and width of its patch.
    for (int i = 0; i <= 10; ++i)
        page.Add(Text(Indexed("Label9", i), QRect(WedgeLeft(i) + shift, 14520, 495, 255),
                      QString::number(1000 - 100 * i), Face("MS Sans Serif", 8.25), false, Qt::AlignHCenter | Qt::AlignTop));
    page.Add(Text("Label10", small ? QRect(9720, 13920, 1815, 165) : QRect(9960, 13920, 1215, 255), "",
                  small ? Face("Arial", 6.75, true) : Face("MS Sans Serif", 8.25, true)));
    page.Add(Text("Label11", small ? QRect(9720, 14160, 1815, 165) : QRect(9960, 14160, 1215, 255), "",
                  Face("Arial", 6.75, true)));
    page.Add(Text("Label_Address", small ? QRect(5760, 14940, 5055, 135) : QRect(5760, 15000, 4935, 135),
                  QString::fromUtf8("Сервисная служба: адрес и телефон в паспорте изделия"), Face("Arial", 6.75)));
    // Count and start belong together, so that the last tick meets the end of Line_Lin at 11280:
    // 480 + 360 × 30 in 4-up, 840 + 360 × 29 otherwise.
    const int ticks = small ? 31 : 30, firstTick = small ? 480 : 840, tickTop = small ? 15000 : 15060;
    for (int i = 0; i < ticks; ++i)
        page.Add(FormElement::Line(Indexed("Line_L", i), firstTick + 360 * i, tickTop, firstTick + 360 * i, tickTop + 120));
    page.Add(FormElement::Line("Line_Lin", firstTick, tickTop + 120, 11280, tickTop + 120));

    // The font pass: the user's face on every label, sizes and styles kept.
    if (!userFont.empty())
        for (FormElement& e : page.Elements())
            if (e.kind == FormElementKind::Text && e.name.rfind("Label", 0) == 0) e.font.setFamily(QString::fromStdString(userFont));
    return page;
}

// The moves are relative, so this runs once on a built page; a second call would shift everything
// up again. `up` stays 0 for names not listed, which leaves the ruler and Label_Address where they
// are.
void ApplyFilmLayout(PrintForm& page, PageLayout layout) {
    for (FormElement& e : page.Elements()) {
        if (!e.parent.empty()) continue;  // inside a tile: moves with it
        const std::string base = BaseName(e.name);
        const int index = IndexOf(e.name);
        int up = 0;
        if (layout != PageLayout::Four) {
            if (base == "Line1" || base == "Line2" || base == "Line3" || base == "Line4") e.visible = false;
            // Lower rows move further, so the text block also closes up: tops 1920, 2280 and 2640
            // become 370, 610 and 850, a step of 240 instead of 360.
            if (base == "Label1" || base == "Label4") up = 1550;
            else if (base == "Label2" || base == "Label5") up = 1670;
            else if (base == "Label3" || base == "Label6") up = 1790;
            else if (base == "Label7") up = 1190;
            else if (base == "Picture_print" || base == "Picture2" || base == "Picture3") up = 2150;
            else if (base == "Picture1" || base == "Label10" || base == "Label11") up = 2270;
            else if (base == "Label9") up = 2390;
        } else {
            // The lower slots also take up the space gained above them. An upper tile moves from
            // 1800 to 900 and ends at 6195; the lower texts then start at 6240 and the lower tile
            // at 6780.
            const bool lower = index >= 2;
            if (base == "Label7") up = 240;
            else if (base == "Label1" || base == "Label4") up = lower ? 1320 : 600;
            else if (base == "Label2" || base == "Label5") up = lower ? 1380 : 660;
            else if (base == "Label3" || base == "Label6") up = lower ? 1440 : 720;
            else if (base == "Picture_Print") up = lower ? 1620 : 900;
            else if (base == "Picture1" || base == "Label10" || base == "Label11") up = 1800;
            else if (base == "Label9") up = 1920;
        }
        e.place.translate(0, -up);
    }
}

// Every code but "Rus" selects the English texts. For "Rus" the address is not set here but stays
// as BuildPrintPage wrote it, so the function expects a freshly built page.
void ApplyPageCaptions(PrintForm& page, PageLayout layout, const std::string& institution, const std::string& langCode) {
    page["Label7"].text = QString::fromStdString(institution);
    const bool russian = langCode == "Rus";
    page["Label10"].text = russian ? "VESMAR" : "quorvel";
    if (!russian) {
        page["Label_Address"].text = "Service: address and telephone in the product record";
        if (layout == PageLayout::One) page["Label4"].font.setPointSizeF(10);
        if (layout == PageLayout::Two) page["Label10"].font.setPointSizeF(10);
        if (layout == PageLayout::Four) page["Label10"].font.setPointSizeF(9);
    }
    page["Label11"].text = "Tarvix Roentgen";
}

void ApplyPageScheme(PrintForm& page, PageLayout layout, bool dark) {
    const QColor fore = dark ? Qt::white : Qt::black, back = dark ? Qt::black : Qt::white;
    page.SetBackground(back);
    for (FormElement& e : page.Elements()) {
        // Elements inside a tile are skipped because ApplyTileOverlay colours them from the slot's
        // own codes. The wedge patches are not listed below either and keep their greys in both
        // schemes.
        if (!e.parent.empty()) continue;
        const std::string base = BaseName(e.name);
        // Picks Label1 to Label6 once the index is cut off: the length of 6 keeps out Label10 and
        // Label11, the digit range Label7 and Label9.
        const bool dataLine = base.size() == 6 && base.rfind("Label", 0) == 0 && base[5] >= '1' && base[5] <= '6';
        if (dataLine || base == "Label7" || base == "Label10" || base == "Label11" || base == "Label9" ||
            base == "Label_Address") {
            e.fore = fore;
            e.back = back;
        } else if (base == "Line_Lin" || base == "Line_L") {
            e.fore = fore;
        } else if (layout == PageLayout::Two && (base == "Picture2" || base == "Picture3")) {
            e.back = back;
        }
    }
}

void ApplyTileOverlay(PrintForm& page, PageLayout layout, int slot, const TileOverlay& t) {
    // The first three lines fill the left column, Label1 to Label3, and the last three the right
    // one.
    for (int row = 0; row < 6; ++row)
        page[SlotControl(layout, ("Label" + std::to_string(row + 1)).c_str(), slot)].text =
            QString::fromStdString(t.lines[std::size_t(row)]);
    auto set = [&](const char* name, const OverlayText& o) {
        FormElement& e = page[SlotControl(layout, name, slot)];
        e.visible = o.visible;
        // A hidden label keeps its former text and colour.
        if (!o.visible) return;
        if (std::string(name) != "Label_1") e.text = QString::fromStdString(o.text);
        e.fore = ColourOf(o.colour);
    };
    set("Label_kV", t.kV);
    set("Label_mAs", t.mAs);
    set("Label_W", t.W);
    set("Label_L", t.L);
    set("Label_1", t.one);
    set("Label_Unit", t.unit);
    const OverlayGeometry& g = OverlayOf(layout);
    FormElement& bar = page[SlotControl(layout, "Line_SM", slot)];
    FormElement& left = page[SlotControl(layout, "Line_SM1", slot)];
    FormElement& right = page[SlotControl(layout, "Line_SM2", slot)];
    // barLength counts pixels: 40 gives 600 twips, so the bar runs from 240 to 840 and the right
    // tick moves to 840. The left tick stays, as the bar always starts at the same place.
    const int length = t.barLength * kTwipsPerPixel;
    // The rectangles are made from a corner and a size; QRect counts both corners as inside, so
    // two corner points would give a bar one unit longer and thicker.
    bar.place = QRect(QPoint(g.bar.x1, g.bar.y1), QSize(length, 0));
    right.place = QRect(QPoint(g.bar.x1 + length, g.rightTick.y1), QSize(0, g.rightTick.y2 - g.rightTick.y1));
    for (FormElement* line : {&bar, &left, &right}) {
        line->visible = t.barVisible;
        line->fore = ColourOf(t.barColour);
    }
}

// `layout` must be the one the page was built with, since it decides the name looked up.
void SetTilePicture(PrintForm& page, PageLayout layout, int slot, const QImage& picture) {
    page[SlotPictureControl(layout, slot)].picture = picture;
}

}  // namespace printing
