#pragma once
// What the exposure road asks of the main window and of the other subsystems: the shell
// fills every one from Form_Main, the display pipeline, the examination list and the links
// to the consoles, or from the placeholder of a provider not built yet; the main window
// refuses to be assembled with one left empty. The road still tolerates an empty link
// (it then does nothing, or gives the neutral value named beside it) so that its own
// tests can drive it alone.
#include <QDialog>
#include <QPixmap>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "workstation/exposure/organ_image_params.h"

namespace acquisition {

enum class MousePointer { Default = 0, Hourglass = 11, ArrowHourglass = 13 };

struct XRayLinks {
    // Main window.
    std::function<void(MousePointer)> setPointer;
    std::function<void(MousePointer)> setXRayButtonPointer;
    std::function<void(bool)> enableXRayButton;
    std::function<QPixmap()> xrayButtonPicture;  // empty picture
    std::function<bool()> useBuffer;             // Check_UseBuffer checked; false
    std::function<void()> stopMessageTimer;      // Timer_Message
    std::function<void()> startMessageTimer;
    std::function<void(const std::string& kv, const std::string& mas)> setExposureLabels;  // Lb_kV, Lb_mAs
    std::function<void(const std::string&)> setStatusPanel6;
    // A test's hand on a modal window of the road and its timer, not a link; empty: the
    // window's own modal loop.
    std::function<void(QDialog&, QTimer&)> runModal;
    // Plays a sound file and returns when it has ended.
    std::function<void(const std::string& path)> playSound;
    std::function<void()> showRingBuffer;  // Form_RingBuffer, modal
    // The orderly end of the program (the main window's unload runs).
    std::function<void()> endProgram;

    // Examination list.
    std::function<bool()> hasSelectedRow;             // false
    std::function<std::string()> selectedExamId;      // sub-item 11; ""
    std::function<std::string()> selectedTimeColumn;  // sub-item 1; ""
    std::function<void(const std::string&)> setSelectedTimeColumn;
    std::function<void(const std::string&)> setSelectedDoseColumn;  // sub-item 9
    std::function<std::string()> selectedItemText;                  // ""
    std::function<void()> Command_AddString_Click;
    std::function<std::int32_t(std::int32_t type)> fmain_PatientDataCheck;  // 1
    std::function<void(std::int32_t examIndex)> ИзменитьДанныеСнимковСнимокСделан;
    std::function<bool(const std::string& examId)> removeWaitingRow;  // ListView_Add; true when a row went
    std::function<void()> RefreshPreview;
    std::function<void()> ОбновитьЗапросы;
    std::function<void()> ПослатьСообщениеВрачу;
    std::function<void(const std::string& caption, const std::string& file)> addThumbnail;  // OvImageList1

    // Display pipeline.
    std::function<void()> Picture_Main_Paint;
    // Makes the main picture persistent (AutoRedraw on, the picture file made and loaded);
    // true when it switched it on, so that the caller switches it off again.
    std::function<bool()> holdMainPicture;  // false
    std::function<void()> releaseMainPicture;
    std::function<void()> ПодсчитатьОтобразитьОбъемДанныхВесь;
    std::function<void()> УстановитьНачальныеДанныеВыводаКартинки;
    std::function<void()> СохранитьШторки;
    std::function<void()> ОткрытьРастр1024;
    std::function<void()> ОтсечьВоздухАвтоматически;
    std::function<void()> ПереоткрытьIXO;
    std::function<void()> НарисоватьТонкуюГистограмму;
    std::function<void()> УстановитьЛифтГамма;
    std::function<void()> УстановитьНегатив;
    std::function<void()> УстановитьHF;

    // Wavelet denoiser hand-over with the organ program's values: the source path without
    // ".ixo" in, the result path without extension out; true when the denoiser delivered.
    std::function<bool(const std::string& source, std::string& result, const exposure::WaveletParams&)>
        RunWaveletDenoise;  // false
};

// Calls a link when it is set.
template <class F, class... A>
void Call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

}  // namespace acquisition
