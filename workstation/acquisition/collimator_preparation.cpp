/*
 * Brings the collimator from a closed serial port to an active state while showing each stage in
 * the preparation window. Settings are checked first, then the library, port and reception are
 * opened in that order, and the device is reset until it announces the expected node. A failure at
 * any stage passes through one refusal step and then releases just what was opened so far. After
 * success everything stays open in the shared acquisition state, and CloseCollimator takes it down
 * later.
 */
#include "workstation/acquisition/collimator_preparation.h"

#include <string>

#include "core/language.h"
#include "core/settings_access.h"
#include "workstation/acquisition/camera_power.h"

namespace acquisition {

namespace {

using platform::collimator::Kolmex;

constexpr int kResetAttempts = 3;
// At 100 ms a poll, one attempt listens for about five seconds.
constexpr int kAnnouncementPolls = 50;
constexpr std::uint8_t kPreparedNode = 1;

struct Texts {
    std::string title, connect, reset, activation, success;
};

Texts ReadTexts(const core::AppContext& ctx) {
    auto text = [&](std::string_view key, std::string_view def) {
        return core::LangTextSave(ctx, kPreparationWindow, "Labels", key, def);
    };
    // The values fill Texts by position, so their order must follow the order of its fields.
    return {text("Label1_C5", "Collimator preparation"), text("CoolBar3_C", "Connect..."),
            text("CoolBar4_C", "Reset..."), text("CoolBar5_C", "Activation..."),
            text("CoolBar6_C", "Succefull...")};
}

}  // namespace

void MakeCollimatorPrepare(const core::AppContext& ctx, core::StationSettings& s, AcquisitionState& st,
                           PreparationView& view) {
    Kolmex& kolmex = st.kolmex;
    // One visible stage: caption, bar position, repaint, then a pause long enough to read it. The
    // positions 1 to 4 match the bar range set below.
    auto step = [&](std::string_view text, int bar, int pauseMs) {
        view.SetLabel2(text);
        view.SetBar(bar);
        view.Repaint();
        Pause(ctx, pauseMs);
    };
    // Shows the warning and switches the link off, but releases nothing; each caller frees what it
    // had opened. The pointer is restored first, so it is normal while the box is up.
    auto refuse = [&](const std::string& warning) {
        view.SetPointers(PointerShape::Normal);
        if (ctx.messages) ctx.messages->Show(warning, "", platform::ui::MsgIcon::Warning);
        s.CollimatorLinkOn = false;
    };

    view.SetPointers(PointerShape::Hourglass);
    view.SetBarRange(4);
    view.SetBar(0);
    view.ShowCollimatorPicture();
    view.Repaint();
    Pause(ctx, 100);

    // Cleared before the type is tested, so another type or a disabled link also ends as not
    // prepared.
    st.CollimatorPrepared = false;
    if (s.CollimatorType == 1 && s.CollimatorLinkOn) {
        const Texts texts = ReadTexts(ctx);
        const std::int32_t port = core::IniGetIntSave(ctx, "Collimator", "CollimatorCOM", 1);
        view.SetLabel1(texts.title);
        view.SetLabel2("");
        view.Repaint();
        Pause(ctx, 500);
        step(texts.connect, 1, 500);

        // The rate is read only for a valid port; the 0 is never reported, because the port error
        // is handled first.
        const std::int32_t baud = port >= 1 && port <= 4
                                      ? core::IniGetIntSave(ctx, "Collimator", "CollimatorComBaudrate", 38400)
                                      : 0;
        if (port < 1 || port > 4) {
            refuse("Error COM " + std::to_string(port));
        } else if (baud < 38400 || baud > 200000) {
            refuse("Error Baudrate " + std::to_string(baud));
        } else {
            kolmex.InitDLL();
            const std::uint8_t opened = kolmex.OpenComPort(static_cast<std::uint8_t>(port), baud);
            if (opened != Kolmex::kOpenOk) {
                refuse("Error Open Collimator Port " + std::to_string(opened));
                // Neither port nor reception is running yet, so only the library has to be
                // released.
                kolmex.FreeDLL();
            } else {
                step(texts.reset, 2, 200);
                // Reception must run before the reset, as the announcement awaited below follows
                // it.
                kolmex.StartMessageAcceptance();
                Pause(ctx, 200);

                std::uint8_t node = 0;
                // A wrong node leads to another reset just as silence does. The pauses of three
                // fruitless attempts add up to 3 * (8000 + 200 + 5000) ms, about 40 seconds.
                for (int attempt = 0; attempt < kResetAttempts && node != kPreparedNode; ++attempt) {
                    kolmex.COLSoftReset();
                    Pause(ctx, 8000);
                    step(texts.activation, 3, 200);
                    // Without this a wrong node from the previous attempt would end the polling at
                    // once.
                    node = 0;
                    for (int poll = 0; poll < kAnnouncementPolls && node == 0; ++poll) {
                        kolmex.COLGetAnnouncmentNode(node);
                        Pause(ctx, 100);
                    }
                }
                if (node != kPreparedNode) {
                    // Node 0 in this warning means that no announcement came in the last attempt.
                    refuse("Error  Collimator Node " + std::to_string(node));
                    kolmex.StopMessageAcceptance();
                    kolmex.CloseComPort();
                    kolmex.FreeDLL();
                } else {
                    kolmex.COLSetActive(1);
                    const std::uint8_t r = kolmex.COLSearchData(99, 255);
                    Pause(ctx, 1000);
                    step(texts.success, 4, 500);
                    // Zero is the success code of the search. On this branch nothing is closed,
                    // since the collimator is used from here on.
                    if (r == 0) {
                        st.CollimatorPrepared = true;
                    } else {
                        refuse("Error  Collimator Preparation " + std::to_string(r));
                        kolmex.COLSetActive(0);
                        kolmex.StopMessageAcceptance();
                        kolmex.CloseComPort();
                        kolmex.FreeDLL();
                    }
                }
            }
        }
    }
    view.SetPointers(PointerShape::Normal);
}

// Does not test whether the collimator was prepared; that is up to the caller. The port and the
// library go last because the calls before them still need both.
void CloseCollimator(const core::AppContext& ctx, AcquisitionState& st) {
    st.kolmex.StopMessageAcceptance();
    Pause(ctx, 200);
    st.kolmex.COLSetActive(0);
    st.kolmex.CloseComPort();
    st.kolmex.FreeDLL();
    st.CollimatorPrepared = false;
}

}  // namespace acquisition
