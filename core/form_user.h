#pragma once
// The login window: the user picks one of the roles this station offers and types its
// password; a correct one sets UserMode, shows the wait window and hands over to the main
// window. Control names are those the language file uses.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/form5.h"
#include "core/station_settings.h"

namespace core {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// "version 2.08.0071" (or "версия …" for Russian).
// "1.00.0001": the number every window that shows the version shows.
std::string VersionNumber(const ProgramVersion& v);
std::string VersionText(const AppContext& ctx, const ProgramVersion& v);

struct LoginHooks {
    // Loads the main window, whose load runs the rest of the start-up and unloads the wait
    // window it receives.
    std::function<void(std::unique_ptr<Form5> waitWindow)> loadMainWindow;
    std::function<void()> showMainWindow;
    // Closes the instance lock and ends the program.
    std::function<void()> endProgram;
};

class Form_User : public QDialog {
  public:
    Form_User(AppContext& ctx, StationSettings& s, LoginHooks hooks, ProgramVersion version,
              QWidget* parent = nullptr);
    ~Form_User() override;

    // Prepares the window: false when it could not be prepared (the message has been shown
    // and endProgram called).
    bool Form_Load();

    void Command_OK_Click();
    void Command_Cancel_Click();
    void Command1_Click();
    void Комманда1_Click();
    void Timer2_Timer();
    void ViewForm5();

    // Esc is the Cancel button.
    void reject() override;

    QLabel* Image1;
    QLabel* Animation1;
    QLabel* Image2;
    std::vector<QPixmap> PictureClip2;  // cells 0 … 52 of the still logo animation
    QTimer* Timer2;
    QLabel* Lbl10;
    QLabel* Lbl4;
    QComboBox* Combo_User;
    QLabel* Lbl5;
    QLineEdit* Text_Password;
    QPushButton* Command_OK;
    QPushButton* Command_Cancel;
    QLabel* Label_User;
    QLabel* Image_Icon;
    QPushButton* Command1;
    QPushButton* Комманда1;

    int AnimationFrame() const { return frame_; }

  private:
    bool ПодготовитьФорму();
    std::string RoleCaption(const char* key) const;

    AppContext& ctx_;
    StationSettings& s_;
    LoginHooks hooks_;
    ProgramVersion version_;
    std::unique_ptr<Form5> form5_;
    std::string salt_;
    std::string physicianHash_;  // As_Ph and Physician
    std::string assistantHash_;
    int frame_ = 0;
    int period_ = 0;
};

}  // namespace core
