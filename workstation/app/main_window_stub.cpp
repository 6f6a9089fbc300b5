/*
 * Shows the user mode and station numbers in a centred label, then destroys the wait window once
 * its own layout is ready.
 */
#include "workstation/app/main_window_stub.h"

#include <QVBoxLayout>

// The label is a child of this widget, so Qt deletes it.
MainWindowStub::MainWindowStub(const core::StationSettings& s, std::unique_ptr<core::Form5> waitWindow)
    : Label_Info(new QLabel(this)) {
    setObjectName("Form_Main");
    setWindowTitle("Lumbra");
    Label_Info->setObjectName("Label_Info");
    Label_Info->setAlignment(Qt::AlignCenter);
    Label_Info->setText(
        QString("Lumbra\nUserMode %1, station %2 of %3").arg(s.UserMode).arg(s.ConsoleCur).arg(s.ConsoleNum));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label_Info);
    resize(800, 600);
    waitWindow.reset();
}
