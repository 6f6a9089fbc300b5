#pragma once
// The print setup: printer, layout, medium, background, sharpening, exposure values and
// gamma, the slots of the layout filled from the image shown in the main window by a
// double click, the preview and the print. Modeless and on top, so the user can select
// other examinations in the main window and fill further slots from them.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <array>
#include <functional>

#include "platform/ui/printers.h"
#include "workstation/printing/print_data_file.h"

namespace printing {

class PrintSession;
class PrintPageWindow;

// A slot of a preview panel: shows its picture stretched in a border; a double click fills it.
class SlotImage : public QLabel {
  public:
    explicit SlotImage(QWidget* parent) : QLabel(parent) {}
    std::function<void()> doubleClicked;

  protected:
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (doubleClicked) doubleClicked();
    }
};

// A miniature page: background, institution line, data lines and the wedge strips.
class PreviewPanel : public QWidget {
  public:
    PreviewPanel(PageLayout layout, QImage strip, QWidget* parent);
    void Repaint(bool dark);  // ПерекраситьPicture_Print<n>
    bool Dark() const { return dark_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    PageLayout layout_;
    QImage strip_;  // the wedge: Image1, or Image4(0) and Image4(1)
    bool dark_ = false;
};

class Form_PrintSetup : public QDialog {
  public:
    Form_PrintSetup(PrintSession& session, QWidget* parent = nullptr);

    void Form_Load();
    void Combo_Printer_Click();
    void Check_Background_Click();
    void Check_Sharp_Click();
    void Check_RoentgenSettings_Click();
    void Option_PaperA4_Click();
    void Option_PaperFolia_Click();
    void Option_up1_Click();
    void Option_up2_Click();
    void Option_up4_Click();
    void Image_Picture1_DblClick();
    void Image_Picture2_DblClick(int slot);
    void Image_Picture4_DblClick(int slot);
    void UpDown1_Change();
    void Command_Clear_Click();
    void Command_Preview_Click();
    void Command_Print_Click();
    void Command_Close_Click() { close(); }

    // The slot image of a layout (Image_Picture1, Image_Picture2(i), Image_Picture4(i)).
    SlotImage* SlotOf(PageLayout layout, int slot) const;
    PreviewPanel* PanelOf(PageLayout layout) const;
    // Whether the slot shows a picture of its own rather than the empty-slot picture.
    bool SlotFilled(PageLayout layout, int slot) const;

    QGroupBox* Frame_Printer = nullptr;
    QComboBox* Combo_Printer = nullptr;
    QPushButton* Command_PrintOptions = nullptr;
    QLabel* Image2 = nullptr;
    QRadioButton *Option_PaperA4 = nullptr, *Option_PaperFolia = nullptr;
    QRadioButton *Option_up1 = nullptr, *Option_up2 = nullptr, *Option_up4 = nullptr;
    QCheckBox *Check_Background = nullptr, *Check_Sharp = nullptr, *Check_RoentgenSettings = nullptr;
    QLabel *Label2 = nullptr, *Label_Gamma = nullptr;
    QScrollBar* UpDown1 = nullptr;
    QPushButton *Command_Clear = nullptr, *Command_Print = nullptr, *Command_Preview = nullptr, *Command_Close = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void FillSlot(PageLayout layout, int slot);
    void EmptySlot(PageLayout layout, int slot);  // picture deleted, section cleared
    void RestoreOrEmpty(PageLayout layout);
    void ShowPanel(PageLayout layout);
    PrintPageWindow* PageOfLayout() const;

    PrintSession& session_;
    std::vector<platform::ui::PrinterEntry> printers_;
    std::array<PreviewPanel*, 3> panels_{};
    SlotImage* image1_ = nullptr;
    std::array<SlotImage*, 2> image2_{};
    std::array<SlotImage*, 4> image4_{};
    QPixmap empty_;
    bool loading_ = false;
};

}  // namespace printing
