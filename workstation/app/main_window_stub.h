#pragma once
// Stands in for the main window until the shell's Form_Main takes its place: it unloads the
// wait window at the end of its load, as the real one does, and shows the role it got.
#include <QLabel>
#include <QWidget>
#include <memory>

#include "core/form5.h"
#include "core/station_settings.h"

class MainWindowStub : public QWidget {
  public:
    MainWindowStub(const core::StationSettings& s, std::unique_ptr<core::Form5> waitWindow);

  private:
    QLabel* Label_Info;
};
