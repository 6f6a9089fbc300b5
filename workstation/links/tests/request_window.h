/*
 * Sets up a main window with a working request exchange and gives tests short ways to drive and
 * read it. The constructor writes the exchange keys to the main settings file, reads them back
 * through the station's own reader, stores one examination and then loads the window. Tests put
 * requests into the store or drop files into a folder, call the timer handlers themselves, and
 * read the outcome from the widgets or from the store. Time moves only as far as the station's
 * clock is advanced.
 */
#pragma once
// A capture station's real main window on an installed program folder, with the practice
// system's (type 1) or the hospital system's (type 0) exchange folder in a temporary place.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/settings_reading.h"
#include "core/startup.h"
#include "platform/ixofile/ixo_library.h"
#include "workstation/links/request_store.h"
#include "workstation/shell/request_links_adapter.h"
#include "workstation/shell/tests/installed_station.h"

namespace links_test {

using shell_test::InstalledStation;

// Resets the library on both sides of its own life. As the first member of RequestWindow it does
// so before the station and window are built and again after they are gone, so no library state
// passes between tests.
struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

// A capture station with the exchange of `type` on (1 practice system, 0 hospital system),
// read as the start reads it, and one examination with an image.
struct RequestWindow {
    RequestWindow(const std::string& lang, int type, const std::vector<std::pair<const char*, std::string>>& more = {},
                  bool generator = false)
        : st(lang) {
        fs::create_directories(Practice() / "Export");
        fs::create_directories(Practice() / "Import");
        fs::create_directories(Images());
        std::vector<std::pair<const char*, std::string>> network = {
            {"UseRegistrarRequest", "1"}, {"RequestType", std::to_string(type)},
            {"RequestPath", Practice().string()}, {"ImagesRequestPath", Images().string()}};
        // The caller's pairs come last and are written last, so a key given in `more` replaces the
        // default above.
        network.insert(network.end(), more.begin(), more.end());
        for (const auto& [key, value] : network)
            platform::WriteProfileString(st.ws.ctx.MainIniPath, "Network", key, value, st.ws.ctx.codePage);
        // The settings are read into copies and only the five exchange fields are carried over;
        // whatever else the reading changes stays out of the station.
        core::StationSettings read = st.ws.settings;
        core::AppContext ctx = st.ws.ctx;
        core::ReadStationSettings(ctx, read);
        core::StationSettings& s = st.ws.settings;
        s.UseRegistrarRequest = read.UseRegistrarRequest;
        s.RequestType = read.RequestType;
        s.RequestPath = read.RequestPath;
        s.ImagesRequestPath = read.ImagesRequestPath;
        s.RequestUserCount = read.RequestUserCount;
        // The flag is '0' while the list is written and the window loads, and turns to '1' only
        // once the window exists.
        s.LoginFlag = '0';
        st.WriteExposedList(1, false, [](examstore::ExamRecord& r, int) {
            r.historyNumber = "000123";
            r.requestId = "REQ-7";
        });
        core::LoadGlobalTexts(st.ws.ctx);
        if (generator) pty = std::make_unique<shell_test::GeneratorOnPty>(st);
        w = st.LoadMainWindow();
        st.ws.settings.LoginFlag = '1';
    }
    fs::path Practice() const { return st.dir.path() / "practice"; }
    fs::path Images() const { return st.dir.path() / "images"; }
    shell::RequestLinksAdapter& Links() { return dynamic_cast<shell::RequestLinksAdapter&>(*st.ws.requestLinks); }
    // The import's ticks until a dropped file has held for a second.
    void ImportTicks() {
        // Seven ticks lie 220 ms apart, the first at 0 and the sixth at 1100 ms, so the sixth is
        // the first one past a full second.
        for (int i = 0; i < 7; ++i) {
            st.ws.requestLinks->Timer_TurbomedRequest_Timer();
            st.clock.AdvanceMs(220);
        }
    }
    void Refresh() { st.ws.requestLinks->Timer_ОбновитьЗапросы_Timer(); }
    QTreeWidget& List() { return *w->ListView_Req; }
    std::string Text(int row, int column) { return List().topLevelItem(row)->text(column).toStdString(); }
    void Click(int row) {
        QTreeWidgetItem* item = List().topLevelItem(row);
        List().setCurrentItem(item);
        // setCurrentItem does not emit itemClicked, so the signal is sent by hand to reach the
        // click handler.
        emit List().itemClicked(item, 0);
    }
    // Gives the first match, or -1. Test for -1 before passing the result to Text or Click, where
    // topLevelItem would return a null pointer.
    int RowOf(const std::string& surname) {
        for (int i = 0; i < List().topLevelItemCount(); ++i)
            if (Text(i, 1) == surname) return i;
        return -1;
    }
    std::string Lamp() const { return w->Picture_NewRequest->property("picture").toString().toStdString(); }
    std::string Exam() const { return w->Combo_ObjExam->currentText().toStdString(); }
    std::string Projection() const { return w->Combo_ViewDirect->currentText().toStdString(); }
    std::string Store(const std::string& section, const std::string& key) const {
        std::string out;
        platform::GetProfileString((Practice() / "Export" / "tmreq.txt").string(), section, key, "<none>", out,
                                   st.ws.ctx.codePage);
        return out;
    }
    // Touches only the request's own section; the day's count is written separately by StoreCount.
    void StoreRequest(int n, const std::string& time, const std::string& surname, const std::string& request) {
        const std::string store = (Practice() / "Export" / "tmreq.txt").string();
        const std::string section = links::RequestSection(n);
        platform::WriteProfileString(store, section, "Time", time, st.ws.ctx.codePage);
        platform::WriteProfileString(store, section, "Surname", surname, st.ws.ctx.codePage);
        platform::WriteProfileString(store, section, "Request", request, st.ws.ctx.codePage);
        platform::WriteProfileString(store, section, "Sex", "F", st.ws.ctx.codePage);
    }
    void StoreCount(int n) {
        platform::WriteProfileString((Practice() / "Export" / "tmreq.txt").string(),
                                     links::DaySection(st.clock.Now()), "RequestCount", std::to_string(n),
                                     st.ws.ctx.codePage);
    }

    IxoReset ixo;
    InstalledStation st;
    std::unique_ptr<shell_test::GeneratorOnPty> pty;
    std::unique_ptr<shell::Form_Main> w;
};

// A hospital system's drop file: the 138-byte record, then anything.
inline std::string DropRecord(const std::string& id, const std::string& surname, const std::string& name,
                       const std::string& birth, const std::string& request) {
    // Pads with blanks or cuts to exactly n bytes, so "42" as the id becomes "42" and eight
    // blanks. The fields therefore start at 0, 10, 40, 70 and 78, and the record ends at 138.
    // Lengths are bytes, so text must come already in the code page meant for the file.
    auto field = [](std::string t, std::size_t n) {
        t.resize(n, ' ');
        return t;
    };
    return field(id, 10) + field(surname, 30) + field(name, 30) + field(birth, 8) + field(request, 60) + "tail";
}

}  // namespace links_test
