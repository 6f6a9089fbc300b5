#include "workstation/shell/histogram_wiring.h"

#include <QRadioButton>

#include "platform/sys/paths.h"
#include "workstation/acquisition/image_value_rewrite.h"
#include "workstation/display/form_histogramm.h"
#include "workstation/imagetools/main_window_texts.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/workstation.h"

namespace shell {

void Option_Hist_Click(Workstation& ws, Form_Main& w) {
    if (!ws.mainDisplay) return;
    auto* option = w.Frame_XRayMess->findChild<QRadioButton*>("Option_Hist");
    // Choosing the histogram ends any measurement mode first.
    if (auto* off = w.findChild<QRadioButton*>("Option_OffXRayMess")) off->setChecked(true);
    display::HistogramLinks l;
    l.MainWindowText = [&ws](const std::string& key, const std::string& builtIn) {
        return imagetools::MainWindowText(ws.ctx, key, builtIn);
    };
    l.HalveImageValues = [&ws](display::DisplayWindow& window) {
        const examstore::ExamStore& st = ws.store;
        if (st.CurExamIndex < 0 || st.CurExamIndex >= std::int32_t(st.ExamList.size())) return false;
        return acquisition::HalveImageValues(ws.ctx, st.ExamList[std::size_t(st.CurExamIndex)].ExamId, window);
    };
    l.Picture = [&ws](const std::string& file) {
        return QPixmap(QString::fromStdString(platform::ResolvePath(ws.ctx.AppPath + "\\ICO\\" + file).string()));
    };
    display::Form_Histogramm window(ws.ctx, *ws.mainDisplay, std::move(l), &w);
    w.ShowModal(window);
    // The option is a mode button: with no other mode to take its place it is let go.
    if (option && option->isChecked()) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void ConnectHistogramOption(Workstation& ws, Form_Main& w) {
    // The display is the connection's context, so a display made anew connects only once.
    auto* option = w.Frame_XRayMess->findChild<QRadioButton*>("Option_Hist");
    if (option && ws.mainDisplay)
        QObject::connect(option, &QRadioButton::clicked, ws.mainDisplay.get(), [&ws, &w] { Option_Hist_Click(ws, w); });
}

}  // namespace shell
