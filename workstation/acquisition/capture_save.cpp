/*
 * Turns one exposure into the stored files of an examination and fills in its record.
 * ВыполнитьЗахват drives it: it takes the file names from MakeCapturePaths, waits in the modal
 * form for a frame, saves the frame, and then processes the saved file in place step by step. The
 * image library works on one current image, so each call without a file name depends on the last
 * IxoOpenFile, and the order of opens matters. WindowFromHistogram keeps the display window in the
 * shared view and the current image alike. ComputeDoseText needs the generator values to be in the
 * record already.
 */
#include "workstation/acquisition/capture_save.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/sys/files.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "workstation/acquisition/capture_preprocessing.h"
#include "workstation/acquisition/generator_values.h"
#include "workstation/acquisition/low_frequency_window.h"
#include "workstation/display/auto_window.h"
#include "workstation/display/display_lut.h"
#include "workstation/display/organ_auto_level.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/store_paths.h"
#include "workstation/exposure/dose_chamber.h"
#include "workstation/exposure/exposure_value_lookup.h"
#include "workstation/exposure/organ_exposure_params.h"
#include "workstation/exposure/organ_image_params.h"

namespace acquisition {

namespace {

using platform::ui::MsgIcon;

// Without a message service the text is dropped and the capture goes on.
void Box(const core::AppContext& ctx, const std::string& text, MsgIcon icon) {
    if (ctx.messages) ctx.messages->Show(text, "", icon);
}

// Trace boxes of [TEST] CaptureDemoTest.
struct Trace {
    const XRayScope& x;
    void operator()(const std::string& text) const {
        if (x.s.CaptureDemoTest == 1) Box(x.ctx, text, MsgIcon::None);
    }
};

bool CopyOver(const std::string& from, const std::string& to) {
    return platform::CopyFileTo(from, to, false);
}

// The denoiser's result replaces the image only when it is a whole image file.
bool IsWholeImage(const std::string& path) {
    // A file passes only if the reader accepts it and does not mark it as reduced, so a mere
    // existing file is not enough.
    platform::ixo::IxoImage image;
    platform::ixo::Error err;
    return platform::ixo::ReadIxoFile(platform::ResolvePath(path), true, image, err) && !image.reduced;
}

// A record's digit field as a number; -1 when it is not one.
std::int32_t NumberOrMinusOne(const std::string& text) {
    // The text is tested before it is parsed, and a fraction is rounded to the nearest whole
    // number. Callers treat any negative result as missing.
    if (!platform::IsNumeric(text)) return -1;
    const auto v = platform::ParseNumber(text);
    return v ? static_cast<std::int32_t>(std::nearbyint(*v)) : -1;
}

}  // namespace

CapturePaths MakeCapturePaths(const core::AppContext& ctx, const core::StationSettings& s,
                              const examstore::ExamRecord& record, std::string_view examId) {
    CapturePaths p;
    const std::string id(examId);
    // Six characters from index 3 name the monthly folder: "001202403..." gives "202403". An
    // identifier shorter than nine characters gives an empty folder name instead of a substr
    // exception.
    const std::string month = id.size() >= 9 ? id.substr(3, 6) : std::string();
    const std::string ext = core::SmallPreviewType(s);
    using examstore::ExamFilePath;
    p.image = ExamFilePath(ctx.WorkPath + "/IXO", id, "", ".ixo");
    p.preview = ExamFilePath(ctx.WorkPath + "/BMP", id, "m", ".bmp");
    p.smallPreview = ExamFilePath(ctx.BigExamsPath + "/BMPS/" + month, id, "s", "." + ext);
    p.backupImage = ExamFilePath(s.BackupPath + "/IXO", id, "", ".ixo");
    p.backupPreview = ExamFilePath(s.BackupPath + "/BMP", id, "m", ".bmp");
    p.backupSmallPreview = ExamFilePath(s.BackupPath + "/BMPS/" + month, id, "s", "." + ext);
    // Organ 7 with projection 2 puts "07_02_" into the raw file's name, so the organ program can
    // be read from the name alone.
    p.raw = ExamFilePath(ctx.WorkPath + "/Orig", id,
                         core::ZeroPad(static_cast<std::int16_t>(record.organNumber), 2) + "_" +
                             core::ZeroPad(static_cast<std::int16_t>(record.projectionNumber), 2) + "_",
                         ".ixo");
    p.demoFrame = ctx.AppPath + "/chudo.ixo";
    p.parking = ctx.AppPath + "/Pure.ixo";  // the frame the save leaves there
    p.sound = ctx.AppPath + "/PostX_Ray.wav";
    return p;
}

std::string ComputeDoseText(const core::AppContext& ctx, const exposure::ExposureTables& tables,
                            const examstore::ExamRecord& r, const platform::LocalTime& today) {
    const std::string nak = "NAK";
    // Exposures outside 40 to 150 kV or with mas outside 2 to 5000 are refused before any table is
    // consulted; both ends of each range are accepted.
    if (r.kv < 40 || r.kv > 150 || r.mas < 2 || r.mas > 5000) return nak;
    const std::int32_t year = NumberOrMinusOne(r.birthYear);
    if (year < 0) return nak;
    const std::int32_t birthMonth = NumberOrMinusOne(r.birthMonth);
    // A missing birth month is tolerated only from a year difference of 20 upwards, where half a
    // year matters little to the age; below that the dose is refused.
    if (today.year - year < 20 && birthMonth < 0) return nak;
    const std::int32_t month = birthMonth >= 0 ? birthMonth : 6;
    // With June assumed, a patient born in 1980 and examined in March 2024 is 44 * 12 + 3 - 6 =
    // 525 months old.
    const std::int32_t ageMonths = (today.year - year) * 12 + today.month - month;
    const std::int32_t f1 =
        exposure::OrganDoseFactor(ctx, r.organNumber, r.projectionNumber, r.bodyBuild, ageMonths);
    if (f1 < 0) return nak;
    const std::int32_t f2 = exposure::KvDoseFactor(tables, r.kv);
    if (f2 < 0) return nak;
    // A nonzero masTenths means mas counts tenths, hence the further factor of ten. With mas 20,
    // f2 50 and f1 30 the product is 30000: divided by 10 it gives 3000 hundredths, or 30; divided
    // by 100 it gives 3.
    const double d = r.masTenths == 0 ? 10.0 : 100.0;
    // The product starts as a double, so large factors cannot overflow 32-bit arithmetic before
    // the division.
    const auto n = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(r.mas) * f2 * f1 / d));
    // n hundredths, as the shortest decimal text.
    std::string text = platform::FormatCurrency(n * 100);
    // The text is cut, not rounded: 1234.56 becomes 1234.5.
    if (text.size() > 6) text.resize(6);
    return text;
}

// Works on the library's current image, so the image has to be open before the call. The limits
// end up both in view.window and in that image.
void WindowFromHistogram(display::DisplayState& view) {
    auto& w = view.window;
    // A result below 1 means that no window could be read. Only the two limits get defaults;
    // DisplayMid and ImageResolution stay as the call left them.
    if (platform::IxoGetGravaPrm(w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution) < 1) {
        w.DisplayMin = 1000;
        w.DisplayMax = 32000;
    }
    display::НайтиМинимум(view.ImageHistogram, w.DisplayMin);
    // The width is made by lowering the low limit, never by raising the high one: 995 to 1000
    // becomes 988 to 1000. The zero floor comes afterwards and wins, so a high limit of 5 gives -7
    // and then 0.
    if (w.DisplayMax < w.DisplayMin + 12) w.DisplayMin = w.DisplayMax - 12;
    if (w.DisplayMin < 0) w.DisplayMin = 0;
    platform::IxoSetGravaPrm(w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution);
}

// Result 1 requires a captured frame, a successful save and a positive result from the last step
// that set `step`. The ring buffer branch returns 0 as well, since it saves nothing here.
std::int32_t ВыполнитьЗахват(XRayScope& x, std::string_view examId) {
    core::AppContext& ctx = x.ctx;
    const core::StationSettings& s = x.s;
    XRayLinks& L = x.links;
    const Trace trace{x};
    core::LogCaptureStep(ctx, "CaptureBegin");
    // The identifier becomes file names in the data folders.
    if (examId.size() != examstore::kExamIdLength || !examstore::CheckExamId(examId) ||
        x.store.CurExamIndex < 0 ||
        x.store.CurExamIndex >= static_cast<std::int32_t>(x.store.ExamList.size()))
        return 0;
    // This reference is used up to the dose text, and the form receives its address, so the record
    // must stay in place in ExamList while the modal form runs.
    examstore::ExamRecord& record = x.store.ExamList[x.store.CurExamIndex];
    const CapturePaths p = MakeCapturePaths(ctx, s, record, examId);
    const std::int32_t exam = record.organNumber, projection = record.projectionNumber;

    x.st.FrameCaptured = false;
    Call(L.stopMessageTimer);
    trace("DeleteFileForce chudo.ixo");
    // Done in every mode, so that a demo frame left by an earlier press cannot remain under this
    // name.
    core::DeleteFileForce(p.demoFrame);

    // An unset link counts as no ring buffer.
    const bool ring = L.useBuffer && L.useBuffer();
    // A repeat source takes precedence over the organ program's demo file. An empty path or a
    // failed copy gives false, and the callers then leave without showing a form.
    auto demoFrame = [&](bool traced) {
        x.st.DemoFilePath = !x.st.RepeatSourcePath.empty()
                                ? x.st.RepeatSourcePath
                                : exposure::OrganDemoFilePath(ctx, exam, projection);
        if (traced) trace(x.st.DemoFilePath);
        if (x.st.DemoFilePath.empty()) return false;
        if (traced) trace("Copy to chudo.ixo");
        return CopyOver(x.st.DemoFilePath, p.demoFrame);
    };
    if (x.st.DemoMode == 1 && !ring && !demoFrame(true)) return 0;

    auto restartMessages = [&] {
        // The message timer is restarted only where more than one console is configured.
        if (s.ConsoleNum > 1) Call(L.startMessageTimer);
    };
    if (ring) {
        if (x.st.DemoMode == 1 && !demoFrame(false)) return 0;
        Call(L.stopMessageTimer);
        Call(L.showRingBuffer);
        restartMessages();
        return 0;
    }

    // Cleared directly before the form opens, because this flag is the only sign afterwards that a
    // frame arrived.
    x.st.FrameCaptured = false;
    Call(L.stopMessageTimer);
    trace("Show Form_Capture");
    {
        // Owns the form only when none was loaded with the main window. The block ends its life
        // before the saving starts, while a preloaded form survives for the next press.
        std::unique_ptr<Form_Capture> own;
        Form_Capture* form = x.capture;
        if (!form) {
            own = std::make_unique<Form_Capture>(ctx, s, x.st, x.acq.grava, &x.devices);
            form = own.get();
        }
        // The form must know the examination and its record before it becomes modal; ShowModal
        // returns when the wait is over, with or without a frame.
        form->SetExam(std::string(examId), &record, x.store.CurExamIndex);
        if (L.xrayButtonPicture) form->SetButtonPicture(L.xrayButtonPicture());
        form->ShowModal(L.runModal);
    }
    restartMessages();
    trace("FindParametersIxoSaveGrabbed");

    std::int32_t square = 0, threshold = 0, histMode = 0, histThreshold = 0, histEmission = 0, mask = 0;
    platform::grabber::GrabRect field;
    CaptureScope sc{ctx, s, x.acq};
    // Read before the captured flag is tested, so the window mode, filter code and resolution in
    // x.acq are renewed even when the wait brought no frame.
    ReadCapturePreprocessing(sc, x.captions, exam, projection, square, threshold, histMode,
                             x.acq.AutoWindowMode, histThreshold, histEmission, mask,
                             x.acq.PostGrabFilterCode, field, x.acq.CaptureResolution);
    // For binning above 2 the horizontal flip, worth 2 in the mask, is turned round. With FlipHor
    // 0 a mask of 1 becomes 3; with any other value a mask of 3 becomes 1. The subtraction relies
    // on the flip already being in the mask.
    if (OrganBinning(ctx, exam, projection) > 2 &&
        core::IniGetInt(ctx, "Preprocessing", "FlipHorBin", 1) == 1)
        mask += core::IniGetIntSave(ctx, "Preprocessing", "FlipHor", 0) == 0 ? 2 : -2;

    core::LogCaptureStep(ctx, std::string("Capture1=") + (x.st.FrameCaptured ? "True" : "False"));
    // No frame is an ordinary end of the wait, so the operator sees a box only in the test mode.
    if (!x.st.FrameCaptured) {
        if (s.CaptureDemoTest == 1) Box(ctx, "Critical error: Capture=false", MsgIcon::Critical);
        core::LogCaptureStep(ctx, "CaptureEnd");
        return 0;
    }

    // Saving the frame.
    Call(L.setPointer, MousePointer::Hourglass);
    // A missing or empty sound file is skipped.
    if (core::FileSizeOrMissing(p.sound) > 0) Call(L.playSound, p.sound);
    trace("IxoSaveGrabbed");
    trace("IxoSaveGrabbed, NameIXO=" + p.image);
    trace("IxoSaveGrabbed, NameBMP=" + p.preview);
    trace("IxoSaveGrabbed, Shift=" + std::to_string(square));
    trace("IxoSaveGrabbed, Tresh=" + std::to_string(threshold));
    trace("IxoSaveGrabbed, Mode=" + std::to_string(histMode));
    trace("IxoSaveGrabbed, HistTresh=" + std::to_string(histThreshold));
    trace("IxoSaveGrabbed, HistEmis=" + std::to_string(histEmission));
    trace("IxoSaveGrabbed, lResolution=" + std::to_string(x.acq.CaptureResolution));
    trace("IxoSaveGrabbed, PreProc=" + std::to_string(mask));
    auto& grava = x.acq.grava;
    // The distortion is a setting of the camera object and not an argument of the save, so it has
    // to be set first.
    grava.IxoSetDistPrm(exposure::OrganFreqDistortion(ctx, exam, projection));
    const std::int32_t r = grava.IxoSaveGrabbed(
        p.image, p.preview, 4, square, x.view.ImageHistogram, threshold, histMode, histThreshold,
        histEmission, x.st.HistogramRect, x.acq.CaptureResolution, mask, 0, field, 2048, 2048);
    core::LogCaptureStep(ctx, "IxoSaveGrabbed=" + std::to_string(r) + ", PreProc=" + std::to_string(mask));
    trace("IxoSaveGrabbed_1, Return=" + std::to_string(r));
    // Results below 1 are failures and are shown in every mode: first the number, then the
    // library's own text from a 256-byte buffer. No exposure data or processing follows, as there
    // is no image to work on.
    if (r < 1) {
        Box(ctx, "Critical error: IxoSaveGrabbed_1, Return=" + std::to_string(r), MsgIcon::Critical);
        std::vector<std::uint8_t> text(256, 0);
        grava.GetGravaErr(text);
        std::string err;
        core::AnsiBytesToText(ctx, text, err);
        Box(ctx, err, MsgIcon::Critical);
        return 0;
    }

    const std::int32_t mode = s.SaveEditMaxMin;
    // Makes the new file the current image; the rotation and the window calls below take no file
    // name and act on it.
    platform::IxoOpenFile(p.image, mode);
    if (const std::int32_t rot = exposure::OrganRotateDefault(ctx, exam, projection); rot > 0)
        platform::IxoRotate(rot);
    WindowFromHistogram(x.view);
    auto& w = x.view.window;
    // A step of 2 over 2048 pixels fills the 1024 wide view buffer. The operator thus sees the
    // picture before the slower processing begins.
    platform::IxoMakeBmpBits(x.view.ViewBuffer1024, 2048, 2048, 2, 1, w.DisplayMin, w.DisplayMax,
                             w.DisplayMid, w.ImageResolution);
    Call(L.Picture_Main_Paint);
    ctx.clock->Sleep(100);

    // Exposure data.
    core::LogCaptureStep(ctx, "CaptureBegFromGenerator");
    // The generator comes first, since the dose text is computed from the kv and mas it leaves in
    // the record. The chamber and the dose text each depend on their own setting.
    ИзменитьДанныеСнимковFromGenerator(x.devices, record);
    if (core::IniGetInt(ctx, "MeasChamber", "MeasChamberUse", 0) == 1)
        exposure::GetDataFromChamber(x.devices, record);
    if (core::IniGetIntSave(ctx, "kV_Ind_Dose", "Dose_compute", 0) == 1)
        record.doseText = ComputeDoseText(ctx, x.devices.tables, record, ctx.clock->Now());

    // Remembers whether the picture was really held, so that the release below is called only as
    // its counterpart.
    const bool held = L.holdMainPicture && L.holdMainPicture();

    // Processing.
    core::LogCaptureStep(ctx, "CaptureBegWavelet");
    exposure::WaveletParams wavelet;
    if (exposure::OrganWaveletParams(ctx, exam, projection, wavelet) != 0) {
        trace("WaveLet1");
        display::DisplayWindow saved;
        // The window is kept aside because replacing the image file with the denoiser's result
        // also replaces the window stored in it.
        if (platform::IxoGetGravaPrm(saved.DisplayMin, saved.DisplayMax, saved.DisplayMid,
                                     saved.ImageResolution) < 1) {
            saved.DisplayMin = 1000;
            saved.DisplayMax = 32000;
        }
        std::string result;
        // The denoiser takes the path without its four-character ".ixo" and returns its result the
        // same way.
        const std::string source = p.image.substr(0, p.image.size() - 4);
        // The tests run from cheap to costly: the denoiser must report success, its file must have
        // content, and only then is the file read.
        if (L.RunWaveletDenoise && L.RunWaveletDenoise(source, result, wavelet) &&
            core::FileSizeOrMissing(result + ".ixo") > 0 && IsWholeImage(result + ".ixo")) {
            // Moves the library to another current image, so that p.image is not the open one
            // while it is overwritten.
            platform::IxoOpenFile(p.parking, 1);
            trace("WaveLet2");
            const bool copied = CopyOver(result + ".ixo", p.image);
            // The image file is the current image again either way, so that no later window
            // lands in the parking image.
            platform::IxoOpenFile(p.image, mode);
            // After a failed copy the old image is still in place with its own window, so nothing
            // needs restoring.
            if (copied) {
                platform::IxoSetGravaPrm(saved.DisplayMin, saved.DisplayMax, saved.DisplayMid,
                                         saved.ImageResolution);
                trace("WaveLet4");
            }
        }
    }

    core::LogCaptureStep(ctx, "CaptureBegPostGrabProc");
    trace("IxoPostGrabProc1");
    // This result is only traced; both branches of the low-frequency step below assign `step`
    // again.
    std::int32_t step = grava.IxoPostGrabProc(p.image, p.preview, 4, x.acq.PostGrabFilterCode);
    trace("IxoPostGrabProc, Return=" + std::to_string(step));
    Call(L.setStatusPanel6, "Resolution=" + std::to_string(x.acq.CaptureResolution));
    WindowFromHistogram(x.view);

    core::LogCaptureStep(ctx, "CaptureBegMakeLFF");
    std::vector<std::uint8_t> work;
    LffInputs lff;
    // Zero means that the organ program has no low-frequency step; the image is then simply opened
    // again, so that `step` still tells whether the file can be read.
    if (exposure::OrganLffParams(ctx, exam, projection, lff.koeffS, lff.apert) != 0) {
        lff.imagePath = p.image;
        lff.parkingPath = p.parking;
        lff.saveEditMaxMin = mode;
        lff.square = display::OrganSquare(ctx, exam, projection);
        lff.emission = display::OrganHistEmission(ctx, exam, projection);
        step = MakeLowFrequencyWindow(lff, work, x.view.ImageHistogram, w);
    } else {
        step = platform::IxoOpenFile(p.image, mode);
    }
    const std::int32_t corners = display::OrganAnkleFill(ctx, exam, projection);
    if (CornerLegPixels(corners) > 0) {
        // Limited before the cast to a byte, which would otherwise turn 300 into 44 instead of
        // 255.
        const std::int32_t c = s.CutColor < 0 ? 0 : s.CutColor > 255 ? 255 : s.CutColor;
        step = FillImageCorners(p.image, p.parking, mode, corners, static_cast<std::uint8_t>(c), work);
    }
    // The buffer is shared by the two steps above. clear alone would keep its memory until the
    // function returns, so the capacity is given back too.
    work.clear();
    work.shrink_to_fit();

    if (held) Call(L.releaseMainPicture);

    // Copies.
    core::LogCaptureStep(ctx, "CaptureBegSaveOrig");
    // Counts each saved capture, also beyond the limit: with a limit of 2 the first two may leave
    // a raw copy and the third does not. A repeat uses up a count without making a copy, and its
    // flag is cleared here.
    ++x.store.OrigImageCount;
    if (x.store.OrigImageCount <= x.st.OrigImageLimit) {
        if (x.st.CaptureRepeatFlag) {
            x.st.CaptureRepeatFlag = false;
        } else {
            trace("CopyFile Pure.ixo");
            CopyOver(ctx.AppPath + "/Pure.ixo", p.raw);
        }
    }
    core::LogCaptureStep(ctx, "CaptureBegSaveBackup");
    const bool backup = s.UseBackup == 1 && !x.store.TempArchiveMode;
    if (backup) {
        // Copied after all processing, so the backup holds the finished image and not the raw
        // frame.
        CopyOver(p.image, p.backupImage);
        CopyOver(p.preview, p.backupPreview);
    }
    core::LogCaptureStep(ctx, "CaptureBegSaveBMP");
    if (s.ExtendedArc == 1) {
        trace("IxoOpenFile");
        step = platform::IxoOpenFile(p.image, mode);
        trace("IxoMakeBmpBits");
        // One byte for each pixel: a step of 8 over 2048 gives 256 in each direction, and the
        // buffer must match that.
        std::vector<std::uint8_t> small(256 * 256, 0);
        // The library works on a copy of the window, so the limits shown on the main screen stay
        // untouched.
        display::DisplayWindow sw = w;
        platform::IxoMakeBmpBits(small, 2048, 2048, 8, 1, sw.DisplayMin, sw.DisplayMax, sw.DisplayMid,
                                 sw.ImageResolution);
        // A picture for people: it looks as the screen shows the image.
        if (exposure::OrganNegativeDefault(ctx, exam, projection)) display::TurnToNegative(small);
        trace("SaveImage");
        const std::int32_t saved = platform::SaveImage(p.smallPreview, 256, 256, small, 0);
        Call(L.addThumbnail, L.selectedItemText ? L.selectedItemText() : std::string(), p.smallPreview);
        if (backup) CopyOver(p.smallPreview, p.backupSmallPreview);
        if (saved == 0) Box(ctx, "Critical error: Small image is not saved", MsgIcon::Critical);
    }
    Call(L.setPointer, MousePointer::Default);

    // `step` holds the latest result: the reopening for the small preview if it was made,
    // otherwise the corner fill, otherwise the low-frequency step or plain open. Failed copies or
    // a failed small preview do not change the outcome.
    if (step > 0) {
        core::LogCaptureStep(ctx, "CaptureEnd");
        return 1;
    }
    if (s.CaptureDemoTest == 1) Box(ctx, "Critical error: New IXO file is not opened", MsgIcon::Critical);
    core::LogCaptureStep(ctx, "CaptureEnd");
    return 0;
}

}  // namespace acquisition
