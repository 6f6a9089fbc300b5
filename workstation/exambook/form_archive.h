#pragma once
// Form_Archive: the choice at start between the current working data, one of the archive
// locations of the settings, and the data of the temporary storage.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"

namespace exambook {

struct ArcDriveEntry {
    std::string location;
    std::string text;  // location " (" label or note ")"
};

// ЗаполнитьCombo_ArcData without the window: [MAIN] ArcDrive, then ArcDrive01 … up to the
// first empty key, at most 100 entries, each with its volume label, "Not found" when the
// volume cannot be queried, or "Data is not found" when it holds no Exams\exams.dat.
std::vector<ArcDriveEntry> ArcDriveEntries(const core::AppContext& ctx);

struct ArchiveChoice {
    bool ArchiveMode = false;
    bool TempArchiveMode = false;
    std::string ArcDrive;
};

class Form_Archive;
// Loads the window, shows it modally and gives the choice it closed with. unloadForm5 is
// called by the window's load.
ArchiveChoice ShowForm_Archive(const core::AppContext& ctx, const core::StationSettings& settings,
                               QWidget* parent, std::function<void()> unloadForm5 = {});

class Form_Archive : public QDialog {
  public:
    Form_Archive(const core::AppContext& ctx, const core::StationSettings& settings,
                 QWidget* parent = nullptr);

    void Form_Load();
    void Option_CurData_Click();
    void Option_ArcData_Click();
    void Option_DataTempArc_Click();
    void Combo_ArcData_Click();
    void Command_OK_Click();
    void Command_C_Click();
    void ЗаполнитьCombo_ArcData();
    void ПроверитьДисторсию();

    // The choice as the option buttons and the list last set it.
    bool ArchiveMode = false;
    bool TempArchiveMode = false;
    std::string ArcDrive;
    std::array<std::string, 100> ArcDriveList;
    // Called by Form_Load to unload the wait window Form5.
    std::function<void()> unloadForm5;

    QLabel* Label_WorkData;
    QRadioButton* Option_CurData;
    QRadioButton* Option_ArcData;
    QComboBox* Combo_ArcData;
    QRadioButton* Option_DataTempArc;
    QPushButton* Command_OK;
    QPushButton* Command_C;
    QLabel* Image_Icon;

  protected:
    void done(int r) override;

  private:
    const core::AppContext& ctx_;
    const core::StationSettings& s_;
    bool unloaded_ = false;
};

}  // namespace exambook
