/*
 * Takes one press of the X-ray button from its refusals to a saved image. Command_XRay_Click tests
 * row, station, earlier exposure and patient data, then Press::Run powers and arms the camera,
 * raises the marker, prepares the devices and calls the capture. The result leads to Success,
 * which stamps, saves and displays, or to Failure. The table, the selected index and the display
 * window are shared through XRayScope and may change while a modal window runs, so the examination
 * is found again by its id. PressGuard, a member of Press, undoes power and marker on every exit.
 */
#include "workstation/acquisition/xray_button.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/housekeeping.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/helper/lpt.h"
#include "platform/sys/numtext.h"
#include "workstation/acquisition/capture_preprocessing.h"
#include "workstation/acquisition/form_delay_capture.h"
#include "workstation/acquisition/grabber_startup.h"
#include "workstation/acquisition/image_value_rewrite.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/exposure/dose_chamber.h"
#include "workstation/exposure/generator_protocol2.h"

namespace acquisition {

namespace {

using platform::ui::MsgIcon;

// Strips blanks but not tabs. A text of blanks alone comes back empty, which lets the click treat
// a blank time column as no exposure.
std::string Trim(std::string_view t) {
    const auto b = t.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(t.substr(b, t.find_last_not_of(' ') - b + 1));
}

// Without a message service the text is dropped and the press goes on.
void Box(const core::AppContext& ctx, const std::string& text, MsgIcon icon) {
    if (ctx.messages) ctx.messages->Show(text, "", icon);
}

std::string MainText(const core::AppContext& ctx, std::string_view key) {
    return core::LangText(ctx, "Form_Main", "Messages", key);
}

// Camera power and the capture marker are undone on every way out of a press, so that the
// consoles never wait for a stale marker and the camera does not stay on.
class PressGuard {
  public:
    // Nothing is switched on here: the guard undoes just what it was told of through the three
    // calls below, each made right after the step it stands for.
    PressGuard(XRayScope& x) : x_(x) {}
    ~PressGuard() { Release(); }
    void PoweredByPort() { lpt_ = true; }
    void PoweredByLibrary() { library_ = true; }
    void MarkerRaised() { marker_ = true; }
    // The flags are cleared as they are served, so a second call does nothing, yet the guard can
    // be told again. After a failed capture, Run() releases, Failure() powers the port anew and
    // reports it, and the destructor writes 0 once more.
    void Release() {
        if (lpt_) platform::LptWrite(0);
        if (library_) x_.acq.grava.GrabSetPower(0);
        lpt_ = library_ = false;
        if (marker_) core::DeleteCaptureMarker(x_.ctx);
        marker_ = false;
    }

  private:
    XRayScope& x_;
    bool lpt_ = false, library_ = false, marker_ = false;
};

// The state of a single press. It lives on the stack of Command_XRay_Click, so its guard is
// released when that function is left, by return or by exception.
struct Press {
    explicit Press(XRayScope& scope) : x(scope), guard(scope) {}
    XRayScope& x;
    PressGuard guard;
    // Read once at the click; the capture and the search for the record go by this id, not by the
    // selection of a later moment.
    std::string examId;
    // Filled by Stamp(). CameraLog() has no section to write under before that.
    std::string section, k1, k2, k3;

    core::AppContext& ctx() { return x.ctx; }
    const core::StationSettings& s() { return x.s; }
    platform::grabber::Grava& grava() { return x.acq.grava; }
    // Null when the index lies outside the array. The record is looked up at each use because the
    // modal windows let the selection and the table change in between.
    examstore::ExamRecord* Current() {
        const auto i = x.store.CurExamIndex;
        if (i < 0 || i >= static_cast<std::int32_t>(x.store.ExamList.size())) return nullptr;
        return &x.store.ExamList[i];
    }
    // The value of a camera log entry: an examination not yet taken at index 0 gives "0,
    // N_Xray:0". Without a record the flag is written as 0.
    std::string V() {
        const auto* r = Current();
        return std::to_string(r ? r->imageTaken : 0) + ", N_Xray:" + std::to_string(x.store.CurExamIndex);
    }
    void CameraLog(const std::string& key) {
        if (s().WriteLogFile == 1) core::WriteErrorEntry(ctx(), section, key, V(), kCameraLog);
    }
    void Pause(int ms) { ctx().clock->Sleep(ms); }
    bool Ring() { return x.links.useBuffer && x.links.useBuffer(); }
    void EndSteps() {
        Call(x.links.setPointer, MousePointer::Default);
        Call(x.links.setXRayButtonPointer, MousePointer::Default);
        core::LogCaptureStep(ctx(), "ButtonXRayClickEnd");
    }

    void WarmUp() {
        // The wait is held between 1 and 30 seconds: a setting of 0 waits 1, a setting of 45 waits
        // 30.
        const std::int32_t delay = std::clamp(s().DelayCameraStart, 1, 30);
        // With the ring buffer no window is shown; the thread sleeps under the hourglass instead.
        if (Ring()) {
            Call(x.links.setPointer, MousePointer::Hourglass);
            Pause(delay * 1000);
            Call(x.links.setPointer, MousePointer::Default);
            return;
        }
        const QPixmap picture = x.links.xrayButtonPicture ? x.links.xrayButtonPicture() : QPixmap();
        Form_DelayCapture form(delay, x.st.FrameCaptured, picture);
        // A modal window runs its own event loop, in which the message timer would go on firing.
        // It is stopped before the window opens and started again when there is more than one
        // console.
        Call(x.links.stopMessageTimer);
        if (x.links.runModal)
            x.links.runModal(form, *form.Timer_Capture);
        else
            form.ShowModal();
        if (s().ConsoleNum > 1) Call(x.links.startMessageTimer);
    }

    // The time is taken once, so all camera log entries of a press share it. At 09:30:00 on 14
    // March 2024 the section is 2024.03.14 and k1 is Cap_Click, the id and 09:30:00.
    void Stamp() {
        const platform::LocalTime t = ctx().clock->Now();
        char d[32], tm[32];
        std::snprintf(d, sizeof d, "%04d.%02d.%02d", t.year, t.month, t.day);
        std::snprintf(tm, sizeof tm, "%02d:%02d:%02d", t.hour, t.minute, t.second);
        section = d;
        k1 = "Cap_Click" + examId + " " + tm;
        k2 = "XRayIsMake" + examId + " " + tm;
        k3 = "CameraError" + examId + " " + tm;
    }

    // False when the grabber could not be armed (the press then stops).
    bool Arm() {
        // Without a record, organ and projection are 0, and the binning and frequency are asked
        // for with those.
        const auto* rec = Current();
        const std::int32_t exam = rec ? rec->organNumber : 0, projection = rec ? rec->projectionNumber : 0;
        const std::int32_t binning = OrganBinning(ctx(), exam, projection);
        // In the demonstration mode no frame is awaited from the grabber, so it is not started and
        // its frequency stays as it was.
        if (x.st.DemoMode == 1) {
            grava().GrabSetBinning(binning);
            return true;
        }
        const std::int32_t frequency = OrganReadFrequency(ctx(), exam, projection);
        // A retry sets binning and frequency again before the start, so that it does not depend on
        // the camera having kept them through an abort or a power cycle.
        auto arm = [&] {
            grava().GrabSetBinning(binning);
            grava().GrabSetFreq(frequency);
            return grava().GrabStartInput();
        };
        const bool codeLog = s().WriteCaptureCodeError != 0;
        const std::string text = "GrabStartInput is false '300823', Count=";
        // The call that sets the binning stands inside the log text. The argument is worked out
        // before CameraLog() looks at WriteLogFile, so the camera is set even with the log
        // switched off; moving the text under that test would lose the setting. The same holds for
        // the frequency below.
        CameraLog(k1 + " GSB:" + std::to_string(binning) + " " +
                  std::to_string(grava().GrabSetBinning(binning)));
        CameraLog(k1 + " GSF:" + std::to_string(frequency) + " " +
                  std::to_string(grava().GrabSetFreq(frequency)));
        Pause(55);
        std::int32_t r = grava().GrabStartInput();
        CameraLog(k1 + " GSI:" + std::to_string(r));
        // Armed means above 0: a negative answer is a refusal too.
        if (r <= 0) {
            if (codeLog) core::LogCapture(ctx(), text, "1");
            // The refused input is aborted before the second try.
            grava().GrabAbortInput();
            Pause(55);
            r = arm();
            CameraLog(k1 + " GSI2:" + std::to_string(r));
        }
        // Third try, after power off and on over the port, 55 ms apart. The port was already
        // reported to the guard if Run() powered it.
        if (r <= 0 && s().CameraErrorOnOff == 1) {
            platform::LptWrite(0);
            Pause(55);
            platform::LptWrite(6);
            Pause(55);
            r = arm();
            CameraLog(k1 + " GSI3:" + std::to_string(r));
        }
        // The same cycle through the grabber library. With both settings on, it runs only if the
        // cycle over the port did not help.
        if (r <= 0 && s().CameraErrorOnOffWold == 1) {
            grava().GrabSetPower(0);
            Pause(55);
            grava().GrabSetPower(1);
            Pause(55);
            r = arm();
            CameraLog(k1 + " GSI3:" + std::to_string(r));
        }
        // The ring buffer does not use the organ program's values: the arming made above is
        // aborted and replaced by one at binning 2 and frequency 2. The answer of this last start
        // alone decides the outcome, even if the tries before it were refused.
        if (Ring()) {
            grava().GrabAbortInput();
            Pause(55);
            grava().GrabSetBinning(2);
            grava().GrabSetFreq(2);
            r = grava().GrabStartInput();
        }
        if (r > 0) return true;
        if (codeLog) core::LogCapture(ctx(), text, "3");
        Box(ctx(), MainText(ctx(), "String1032"), MsgIcon::Warning);
        // The grabber writes its error text as bytes into this buffer, and they are converted from
        // the station's code page before the box shows them.
        std::vector<std::uint8_t> buf(128, 0);
        grava().GetGravaErr(buf);
        std::string err;
        core::AnsiBytesToText(ctx(), buf, err);
        Box(ctx(), FixDeviceErrorText(err), MsgIcon::Warning);
        Box(ctx(), std::to_string(grava().GrabGetCameraState()), MsgIcon::None);
        Call(x.links.setPointer, MousePointer::Default);
        // The button is left disabled, as a camera that refused every try would refuse the next
        // press too; nothing here enables it again.
        Call(x.links.enableXRayButton, false);
        return false;
    }

    // Opens the ports of the dose chamber and the generator afresh for this exposure. The two are
    // independent, and each is touched when its settings ask for it.
    void PrepareDevices() {
        auto& d = x.devices;
        const bool chamber = core::IniGetInt(ctx(), "MeasChamber", "MeasChamberUse", 0) == 1;
        const bool generator = s().GeneratorType == 2 && s().GeneratorLinkOn;
        // The serial library is linked in: it counts as present when these settings use it.
        if (!d.mirsk.CountsAsPresent(ctx().AppPath, chamber || generator)) return;
        if (chamber) {
            // A handle above 0 stands for an open port. It is closed and set to 0 before the
            // check, so the check does not meet a port still held from an earlier press.
            if (d.ChamberPortHandle > 0) {
                d.mirsk.PortUninitialize(d.ChamberPortHandle);
                d.ChamberPortHandle = 0;
            }
            x.st.ChamberCheckResult = exposure::CheckChamber(d);
            d.ChamberReady = x.st.ChamberCheckResult;
            core::LogChamber(ctx(), "CheckChamber=" + std::to_string(x.st.ChamberCheckResult));
        }
        if (generator) {
            // The order matters: receiving is stopped, the bytes left over are dropped, and then
            // the port is closed. The handle must be 0 before the port is set up again below.
            if (d.Gen2PortHandle > 0) {
                d.mirsk.StopReceive(d.Gen2PortHandle);
                core::LogGenColl(ctx(), "hCreateCom=" + std::to_string(d.Gen2PortHandle) + ", StopReceive");
                d.mirsk.EmptyReceiveBuf(d.Gen2PortHandle);
                d.mirsk.PortUninitialize(d.Gen2PortHandle);
                d.Gen2PortHandle = 0;
            }
            d.Gen2PortReady = exposure::COMPortForGen2Inizialise(d);
            core::LogGenColl(ctx(), "COMPortForGen2Inizialise=" + std::to_string(d.Gen2PortReady));
        }
    }

    // Searches by id because the selected index may point elsewhere after the capture window. Both
    // the count and the array's size bound the search; −1 means the examination has left the
    // table.
    std::int32_t FindExamIndex() {
        for (std::int32_t i = 0;
             i < x.store.ExamCount && i < static_cast<std::int32_t>(x.store.ExamList.size()); ++i)
            if (x.store.ExamList[i].ExamId == examId) return i;
        return -1;
    }

    void Success() {
        auto& L = x.links;
        const std::int32_t idx = FindExamIndex();
        core::LogCaptureStep(ctx(), "ButtonXRayBegReplaceData");
        // The stamp; an examination that left the table while it was taken ends the program
        // there (the image file stays).
        Call(L.ИзменитьДанныеСнимковСнимокСделан, idx);
        // The index is tested before the reference below is formed, since −1 would reach outside
        // the array. Nothing after this point runs for an examination that is gone.
        if (idx < 0 || idx >= x.store.ExamCount || idx >= static_cast<std::int32_t>(x.store.ExamList.size())) return;
        const examstore::ExamRecord& rec = x.store.ExamList[idx];
        // Comes after the stamp, which puts the date and time of the exposure into the record;
        // before it the column would show the old state.
        Call(L.setSelectedTimeColumn, ExposureTimeColumn(rec, x.st.ListTimeFormat));
        if (core::IniGetIntSave(ctx(), "kV_Ind_Dose", "Dose_compute", 0) == 1 && s().AddAssOrPhys == 2)
            Call(L.setSelectedDoseColumn, Trim(rec.doseText));
        // The record holds mAs in tenths only when its flag says so, as the book shows it.
        if (const auto* cur = Current())
            Call(L.setExposureLabels, std::to_string(cur->kv) + " kV",
                 platform::FormatCurrency(std::int64_t(cur->mas) * (cur->masTenths != 0 ? 1000 : 10000)) + " mAs");
        if (s().UserMode == 1 || s().UserMode == 3) Call(L.removeWaitingRow, examId);
        // The list is saved before the display steps, so trouble while showing the image does not
        // cost the stamped record.
        examstore::СохранитьФайлСнимковБыстро(ctx(), s(), x.store);
        core::LogCaptureStep(ctx(), "ButtonXRayEndSaveBase");

        Call(L.ПодсчитатьОтобразитьОбъемДанныхВесь);
        Call(L.УстановитьНачальныеДанныеВыводаКартинки);
        Call(L.СохранитьШторки);
        Call(L.ОткрытьРастр1024);
        auto& w = x.view.window;
        if (x.acq.AutoWindowMode == 9) {
            Call(L.ОтсечьВоздухАвтоматически);
            // Keeps at least 12 values between the limits, then keeps the lower one from going
            // below 0. With a maximum of 1005 and a minimum of 1000 the minimum becomes 993; with
            // a maximum of 5 it would be −7 and is set to 0.
            if (w.DisplayMin + 12 > w.DisplayMax) w.DisplayMin = w.DisplayMax - 12;
            if (w.DisplayMin < 0) w.DisplayMin = 0;
            Call(L.ПереоткрытьIXO);
            Call(L.НарисоватьТонкуюГистограмму);
        }
        // A true answer means the image has to be opened again and its histogram redrawn, as the
        // picture on the screen still shows the earlier values.
        if (ScaleImageValues(ctx(), examId, rec.organNumber, rec.projectionNumber, w)) {
            Call(L.ПереоткрытьIXO);
            Call(L.НарисоватьТонкуюГистограмму);
        }
        // Tested after the scaling, on the window as that step left it, so the order of the two
        // steps affects the result.
        if (WindowCentreTooHigh(w)) {
            HalveImageValues(ctx(), examId, w);
            Call(L.ПереоткрытьIXO);
            Call(L.НарисоватьТонкуюГистограмму);
        }
        Call(L.УстановитьЛифтГамма);
        Call(L.УстановитьНегатив);
        Call(L.УстановитьHF);
        Call(L.RefreshPreview);
        x.view.ToolViewReset = true;
        // The other consoles are told after the list and the image have been saved, so they find
        // the new state when they look.
        if (s().UserMode != 2 && s().ConsoleNum > 1) Call(L.ПослатьСообщениеВрачу);
        Call(L.setPointer, MousePointer::Default);
        Pause(2000);
        Call(L.ОбновитьЗапросы);
    }

    void Failure() {
        // The abort comes first in both modes; its answer is kept for the log entry further down.
        const std::int32_t abort = grava().GrabAbortInput();
        // Without a single frame to expect, the ring buffer ends here: no message, no power cycle
        // and no pause.
        if (Ring()) {
            Call(x.links.setPointer, MousePointer::Default);
            return;
        }
        Box(ctx(), MainText(ctx(), "String1034"), MsgIcon::Warning);
        if (s().WriteLogFile == 1) {
            const std::int32_t state = grava().GrabGetCameraState();
            CameraLog(k3 + " CameraState:" + std::to_string(state) + " Abort:" + std::to_string(abort));
        }
        Call(x.links.setPointer, MousePointer::Default);
        // The cycles reset a camera that failed; the guard switches it off at the end.
        if (s().CameraErrorOnOff == 1) {
            platform::LptWrite(0);
            Pause(55);
            platform::LptWrite(6);
            // Run() has already released the guard before calling this method. Without telling it
            // again, the camera would stay powered after the press.
            guard.PoweredByPort();
        }
        if (s().CameraErrorOnOffWold == 1) {
            grava().GrabSetPower(0);
            Pause(55);
            grava().GrabSetPower(1);
            guard.PoweredByLibrary();
        }
        Pause(2000);
        Call(x.links.ОбновитьЗапросы);
    }

    // Steps from the power-up on; false when the press stopped without its end steps.
    bool Run() {
        // The guard is told before the warm-up, so that an exception during the wait still
        // switches the camera off. If both ways of powering are set, each has its own warm-up.
        if (s().CameraOnOff == 1) {
            platform::LptWrite(6);
            guard.PoweredByPort();
            WarmUp();
        }
        if (s().CameraOnOffWold == 1) {
            grava().GrabSetPower(1);
            guard.PoweredByLibrary();
            WarmUp();
        }
        // Taken after the warm-up, so the log keys carry the time of arming and not that of the
        // click. It must precede Arm(), which writes the first entries.
        Stamp();
        if (!Arm()) return false;
        // The marker is raised once the camera is armed, so a refused arming leaves none behind.
        if (s().UseReadControl) {
            core::CreateCaptureMarker(ctx());
            guard.MarkerRaised();
        }
        Call(x.links.setPointer, MousePointer::ArrowHourglass);
        core::LogCaptureStep(ctx(), "ButtonXRayBegDialog");
        // The click tested this too, but the warm-up window has let other events run since. By now
        // the grabber is armed, so it has to be aborted before leaving.
        if (const auto* rec = Current(); rec && rec->imageTaken != 0) {
            grava().GrabAbortInput();
            CameraLog(k2);
            Box(ctx(), MainText(ctx(), "String1035"), MsgIcon::Warning);
            Box(ctx(), std::to_string(x.store.CurExamIndex), MsgIcon::None);
            Call(x.links.setPointer, MousePointer::Default);
            return false;
        }
        CameraLog(k1 + " XXXX:X");
        PrepareDevices();
        const std::int32_t result = ВыполнитьЗахват(x, examId);
        core::LogCaptureStep(ctx(), "ButtonXRayEndDialog");
        if (x.st.DemoMode != 1 && s().MakeAbort == 1) grava().GrabAbortInput();
        // Power and marker are given back before the result is handled, as saving, message boxes
        // and the pause of two seconds can take long.
        guard.Release();
        // Also removes a marker that this press did not raise, for instance with UseReadControl
        // off.
        core::DeleteCaptureMarker(ctx());
        if (result >= 1)
            Success();
        else
            Failure();
        return true;
    }
};

}  // namespace

// The eight blanks added to both texts keep the cuts within range for short or empty fields. For
// the date 14032024 and a time beginning with 0930, format 1 gives 03.14, format 2 gives 09:30 and
// the others give 14_09.
std::string ExposureTimeColumn(const examstore::ExamRecord& r, std::int32_t listTimeFormat) {
    const std::string d = r.xrayDate + std::string(8, ' '), t = r.xrayTime + std::string(8, ' ');
    if (listTimeFormat == 1) return d.substr(2, 2) + "." + d.substr(0, 2);
    if (listTimeFormat == 2) return t.substr(0, 2) + ":" + t.substr(2, 2);
    return d.substr(0, 2) + "_" + t.substr(0, 2);
}

void Command_XRay_Click(XRayScope& x) {
    // Built before the first test, so that the guard covers every way out below.
    Press p(x);
    core::LogCaptureStep(x.ctx, "ButtonXRayClickBeg");
    // Runs before the row is asked for, so the tests below see the selection it leaves.
    if (x.s.LoginFlag == '0') Call(x.links.Command_AddString_Click);
    // Without a selected row, on a station without the camera, or on archive data there is
    // nothing to expose.
    if (!(x.links.hasSelectedRow && x.links.hasSelectedRow()) || x.s.XRayStation != 1 ||
        x.store.ArchiveMode || x.store.TempArchiveMode) {
        p.EndSteps();
        return;
    }
    p.examId = x.links.selectedExamId ? x.links.selectedExamId() : std::string();
    const auto* rec = p.Current();
    // Either sign is enough to refuse: a filled time column in the row or the flag in the record.
    // A second exposure under the same id is thereby kept from starting.
    if (!Trim(x.links.selectedTimeColumn ? x.links.selectedTimeColumn() : std::string()).empty() ||
        (rec && rec->imageTaken != 0)) {
        Box(x.ctx, MainText(x.ctx, "String1035"), MsgIcon::Warning);
        Call(x.links.ОбновитьЗапросы);
        p.EndSteps();
        return;
    }
    if (x.s.PatientDataCheckType != 0) {
        // Just a negative answer refuses; 0 lets the press go on, and so does a station where no
        // check is connected, which counts as 1.
        const std::int32_t check =
            x.links.fmain_PatientDataCheck ? x.links.fmain_PatientDataCheck(x.s.PatientDataCheckType) : 1;
        if (check < 0) {
            Box(x.ctx,
                core::LangTextSave(x.ctx, "Form_DataExam", "Mesages", "String2040",
                                   "The data of the patient are not complete!"),
                MsgIcon::Warning);
            return;
        }
    }
    const std::string sound = x.ctx.AppPath + "/PreX_Ray.wav";
    // A missing or empty sound file is passed over. The sound comes after the last refusal and
    // before the camera is powered.
    if (core::FileSizeOrMissing(sound) > 0) Call(x.links.playSound, sound);
    try {
        if (!p.Run()) return;
    } catch (const std::exception&) {
        // Released before the box opens, since the box waits for the operator and the camera would
        // stay powered and the marker raised until the answer.
        p.guard.Release();
        Box(x.ctx, "Critical error (Code 1051). Reboot computer", MsgIcon::Critical);
    }
    // Reached after a finished capture, good or failed, and after a caught exception.
    p.EndSteps();
}

void Command_XRay_MouseMove(std::int32_t, std::int32_t, float, float) {}

}  // namespace acquisition
