#pragma once
// The main window of an installed program folder loaded on three examinations with
// images, the last one selected; its report editor as the program wires it.
#include <QMouseEvent>
#include <memory>
#include <string>

#include "platform/ixofile/ixo_library.h"
#include "workstation/shell/tests/installed_station.h"

namespace report_test {

namespace fs = std::filesystem;
using shell_test::InstalledStation;

struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

struct ReportStation {
    explicit ReportStation(const std::string& lang = "Eng",
                           const std::function<void(InstalledStation&)>& before = {})
        : st(lang) {
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(3);
        if (before) before(st);
        w = st.LoadMainWindow();
    }

    report::ReportEditor& editor() { return *st.ws.reportEditor; }
    platform::ui::RichTextBox& box() { return *w->RichTextBox_Report; }
    std::string Id(int row) const { return st.ws.store.ExamList[std::size_t(row)].ExamId; }
    fs::path Report(const std::string& id) const { return st.Work() / "RTF" / (id + ".rtf"); }
    fs::path TextCopy(const fs::path& root, const std::string& id) const {
        return root / "TXT" / id.substr(3, 6) / (id + ".txt");
    }
    // The text of a report file as a plain reader sees it.
    static std::string FileText(const fs::path& file) {
        platform::ui::RichTextBox reader;
        return reader.LoadFile(file.string()) ? reader.Text() : std::string("<unreadable>");
    }
    // A click on a row as the operator makes it.
    void Select(int row) {
        w->ListView_Exam->SelectRow(row);
        emit w->ListView_Exam->clicked(w->ListView_Exam->Model().index(row, 0));
    }
    void Type(const std::string& text) {
        box().setFocus();
        box().Caret().SetSelStart(box().Length());
        box().Caret().SetSelText(text);
    }
    QAction* ToolbarKey(const char* key) const {
        for (QAction* a : w->Toolbar1->actions())
            if (a->objectName() == key) return a;
        return nullptr;
    }
    bool Said(const std::string& text) const { return st.Shown().find(text) != std::string::npos; }

    IxoReset ixo;
    InstalledStation st;
    std::unique_ptr<shell::Form_Main> w;
};

}  // namespace report_test
