// The main window's own buttons, its waiting-list toolbar and its version label, each on
// its action; the popup places are the window's.
#include <QEvent>
#include <QMouseEvent>
#include <functional>

#include "workstation/acquisition/generator_values.h"
#include "workstation/exambook/exam_delete.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/menu_handlers.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/xray_wiring.h"

namespace shell {

namespace {

constexpr int kApplicationItems = 10;

// A mouse event of one type on a control runs `act` (for one button, or any with
// Qt::NoButton), and is taken when `take`. Filters see the press also on a disabled control.
class MouseAction final : public QObject {
  public:
    MouseAction(QObject* parent, QEvent::Type type, Qt::MouseButton button,
                std::function<void(const QMouseEvent&)> act, bool take = true)
        : QObject(parent), type_(type), button_(button), act_(std::move(act)), take_(take) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != type_) return QObject::eventFilter(watched, e);
        const auto& me = *static_cast<QMouseEvent*>(e);
        if (button_ != Qt::NoButton && me.button() != button_) return QObject::eventFilter(watched, e);
        act_(me);
        return take_;
    }

  private:
    QEvent::Type type_;
    Qt::MouseButton button_;
    std::function<void(const QMouseEvent&)> act_;
    bool take_;
};

}  // namespace

void Form_Main::ConnectMenus() {
    for (int i = 0; i < kApplicationItems; ++i)
        connect(Menuc->Menu_App[std::size_t(i)], &QAction::triggered, this, [this, i] { Menu_App_Click(i); });
    ConnectMenuHandlers(ws_, *this);
    const std::pair<const char*, void (Form_Main::*)()> own[] = {
        {"Menu_ScreenResolution", &Form_Main::Menu_ScreenResolution_Click},
        {"Menu_ScreenGamma", &Form_Main::Menu_ScreenGamma_Click},
        {"Menu_Screen120", &Form_Main::Menu_Screen120_Click},
        {"Menu_ScreenSpecial", &Form_Main::Menu_ScreenSpecial_Click},
        {"Menu_Univers", &Form_Main::Command_Univers_Click},
    };
    for (const auto& [item, act] : own) {
        if (QAction* a = Menuc->Item(item)) connect(a, &QAction::triggered, this, [this, act] { (this->*act)(); });
    }
}

void Form_Main::Toolbar31_ButtonClick(const std::string& key) {
    if (key == "task_del" && ws_.deletion) ws_.deletion->DeleteExamRecord();
}

void Form_Main::ConnectButtons() {
    connect(Command_Applications, &QPushButton::clicked, this, [this] { Command_Applications_Click(); });
    connect(Check_UseBuffer, &QCheckBox::clicked, this, [this] {
        Command_ShowBuffer->setEnabled(!Check_UseBuffer->isChecked() && !IsPlaceholderControl(*Command_ShowBuffer));
    });
    connect(Command_GetGenState, &QPushButton::clicked, this, [this] {
        examstore::ExamStore& st = ws_.store;
        if (st.CurExamIndex < 0 || st.CurExamIndex >= st.ExamCount) return;
        acquisition::Command_GetGenState_Click(ws_.devices, st.ExamList[std::size_t(st.CurExamIndex)]);
    });
    // The ring buffer's window is modal: the console messages wait meanwhile.
    connect(Command_ShowBuffer, &QPushButton::clicked, this, [this] {
        Timer_Message->stop();
        ShowRingBuffer(ws_, *this);
        RestartMessageTimer();
    });
    connect(Command_MedicalDisc, &QPushButton::clicked, this, [this] {
        if (Menuc) Menuc->Menu_MedDisk->popup(Command_MedicalDisc->mapToGlobal(QPoint(0, Command_MedicalDisc->height())));
    });
    connect(Command_Test, &QPushButton::clicked, this, [this] { Command_Test_Click(); });
    connect(Command_Calc, &QPushButton::clicked, this, [this] { Command_Calc_Click(); });
    connect(Command_Univers, &QPushButton::clicked, this, [this] { Command_Univers_Click(); });
    connect(Toolbar31, &QToolBar::actionTriggered, this,
            [this](QAction* a) { Toolbar31_ButtonClick(a->objectName().toStdString()); });
    connect(Check_Screen, &QCheckBox::clicked, this, [this] { Check_Screen_Click(); });
    Lbl_Version->installEventFilter(new MouseAction(this, QEvent::MouseButtonDblClick, Qt::LeftButton, [this](auto&) {
        if (Menuc) Menuc->Menu_File->popup(Lbl_Version->mapToGlobal(QPoint(10, 28)));
    }));
    // The print menu comes with the right button even while printing itself is not built.
    Command_PrintPicture->installEventFilter(
        new MouseAction(this, QEvent::MouseButtonRelease, Qt::RightButton, [this](auto&) { Command_PrintPicture_MouseUp(); }));
}

}  // namespace shell
