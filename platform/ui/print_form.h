#pragma once
// A page window for printing: a white form laid out in twips (1440 to the inch) at the
// size it has on paper, made of named boxes, texts, lines and pictures. The same drawing
// serves the screen, at 15 twips a pixel, and the printer, at its own resolution, so a
// printed page keeps its sizes and its texts and lines stay vectors; pictures are drawn
// from their own pixels, never from a screen grab.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace platform::ui {

inline constexpr int kScreenTwipsPerPixel = 15;
inline constexpr int kTwipsPerInch = 1440;

// A place in twips as screen pixels of a window laid out in twips.
inline QRect TwipsToScreen(int left, int top, int width, int height) {
    return QRect(left / kScreenTwipsPerPixel, top / kScreenTwipsPerPixel, width / kScreenTwipsPerPixel,
                 height / kScreenTwipsPerPixel);
}

enum class FormElementKind { Box, Text, Line, Picture };

struct FormElement {
    std::string name;  // "Label_kV(2)": control name with its index, as the windows name them
    FormElementKind kind = FormElementKind::Box;
    // Twips from the parent's corner (the form's when there is no parent); a line runs from
    // (left, top) to (right(), bottom()) as x1, y1, x2, y2 (width/height are x2-x1, y2-y1).
    QRect place;
    std::string parent;  // drawn inside that element, clipped to it
    bool visible = true;
    QColor fore = Qt::black;
    QColor back = Qt::white;
    bool transparent = false;  // texts: no background
    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    int lineWidthPixels = 1;  // lines: in screen pixels of 15 twips
    QImage picture;
    bool stretch = false;  // pictures: fill the place, else drawn at 15 twips a pixel from the corner

    static FormElement Line(std::string name, int x1, int y1, int x2, int y2, QColor colour = Qt::black);
};

class PrintForm {
  public:
    PrintForm(QSize sizeTwips = {}, QColor background = Qt::white) : size_(sizeTwips), background_(background) {}

    QSize SizeTwips() const { return size_; }
    void SetHeightTwips(int height) { size_.setHeight(height); }
    QColor Background() const { return background_; }
    void SetBackground(QColor c) { background_ = c; }

    FormElement& Add(FormElement element);
    // The element of that name; std::out_of_range for a name the form does not hold.
    FormElement& operator[](const std::string& name);
    const FormElement& operator[](const std::string& name) const;
    bool Has(const std::string& name) const;
    std::vector<FormElement>& Elements() { return elements_; }
    const std::vector<FormElement>& Elements() const { return elements_; }

    // The element's place in the form's twips (parents' corners added).
    QRect PlaceOnForm(const FormElement& element) const;
    // Whether the element and every parent are visible.
    bool Shown(const FormElement& element) const;

    // Draws the form with its top left corner at the painter's origin, `unitsPerTwip`
    // device units to a twip; elements in their order, a later one over an earlier one.
    void Paint(QPainter& painter, double unitsPerTwip) const;

  private:
    QSize size_;
    QColor background_;
    std::vector<FormElement> elements_;
};

// Prints the form on the printer, one copy, its corner at the paper's corner and its sizes
// kept; the printer keeps its own paper and orientation. False when the printer fails.
bool PrintFormOn(const PrintForm& form, QPrinter& printer);

// The form on the screen, at 15 twips a pixel.
class PrintFormView : public QWidget {
  public:
    explicit PrintFormView(const PrintForm& form, QWidget* parent = nullptr);
    void FormChanged();  // size and drawing follow the form again
    std::function<void(QPoint twips)> clicked;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    const PrintForm& form_;
};

}  // namespace platform::ui
