#pragma once
// Form_ExamRequestTM, "Examinations Request": today's practice-system requests of the store,
// one of which is copied into the open data card, or deleted from the store. No part of the
// program opens it; the main window's request list does this work.
#include <QDialog>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/links/request_table.h"

class QPushButton;
class QTimer;
class QTreeWidget;

namespace datacard {
class Form_DataExam;
}

namespace links {

struct PickerEnv {
    const core::AppContext& ctx;
    const core::StationSettings& s;
    RequestTable& table;
    SexWords sex;
    bool archiveShown = false;
    datacard::Form_DataExam* card = nullptr;  // the open data card, if any
};

// Two-digit years: 20yy up to this year's two digits, 19yy above.
std::string FullYear(std::string_view yy, const platform::LocalTime& today);

// НайтиОрганИзТекста / НайтиПроекциюИзТекста: the parts of "<examination>/<projection>".
std::string НайтиОрганИзТекста(std::string_view text);
std::string НайтиПроекциюИзТекста(std::string_view text);

class Form_ExamRequestTM : public QDialog {
  public:
    explicit Form_ExamRequestTM(PickerEnv env, QWidget* parent = nullptr);

    std::int32_t ЗагрузитьСписокЗапросов();
    void ЗагрузитьСелектированноеИсследование();
    bool НайтиЗонуПроекциюВСписках(std::string_view text);
    void Command_Load_Click();
    void Command_Delete_Click();
    void Timer_Vigrusit_Timer();

    QTreeWidget* ListView_Req;
    QPushButton* Command_Load;
    QPushButton* Command_Delete;
    QPushButton* Command_Close;
    QTimer* Timer_Vigrusit;

    bool PickerCloseRequested = false;
    std::int32_t PickerRequestsRead = 0;

  private:
    PickerEnv env_;
    int ticks_ = 0;
};

}  // namespace links
