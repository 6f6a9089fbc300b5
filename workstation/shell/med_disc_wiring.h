#pragma once
// The medical-disc menu of Form_Menuc on the running main window: new disc, adding the
// checked examinations and burning.
namespace shell {

struct Workstation;
class Form_Main;

void ConnectMedicalDisc(Workstation& ws, Form_Main& w);

}  // namespace shell
