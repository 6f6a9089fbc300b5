/*
 * Edits the columns of the study table one key at a time. List1_Click loads the chosen key's
 * stored flag, data-card caption and header text into the controls and puts the key in the hidden
 * Label5; Command1_Click writes the header text and flag back under the key held there. Applying
 * leaves the window open, so several keys can be changed in turn, but choosing another row
 * replaces edits not yet applied.
 */
#include "workstation/printing/export_form_table.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/ui/make_control.h"
#include "workstation/printing/export_book_columns.h"

namespace printing {

namespace {

constexpr int kTwips = 15;

// Turns twips into pixels by whole division: (3000, 480, 2775, 375) becomes (200, 32, 185, 25).
QRect Twips(int x, int y, int w, int h) { return {x / kTwips, y / kTwips, w / kTwips, h / kTwips}; }

// Passes the length along because a string_view need not end in a zero byte.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

}  // namespace

Form_Table::Form_Table(const core::AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    using platform::ui::Make;
    setObjectName("Form_Table");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(5880 / kTwips, 3000 / kTwips);
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
    setStyleSheet("QDialog, QCheckBox { background-color: #9D9DA2; }"
                  "QListWidget, QLineEdit { background-color: #E0E0E0; }");

    Label1 = Make<QLabel>(this, "Label1", Twips(120, 120, 2055, 255), "Field");
    List1 = Make<QListWidget>(this, "List1", Twips(120, 480, 2775, 1740));
    Label2 = Make<QLabel>(this, "Label2", Twips(3000, 120, 1815, 255), "Label");
    Label4 = Make<QLabel>(this, "Label4", Twips(3000, 480, 2775, 375));
    Label4->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label3 = Make<QLabel>(this, "Label3", Twips(3000, 960, 2055, 255), "Name");
    Text1 = Make<QLineEdit>(this, "Text1", Twips(3000, 1320, 2775, 375));
    Check1 = Make<QCheckBox>(this, "Check1", Twips(3000, 1920, 2775, 255), "Use");
    Command1 = Make<QPushButton>(this, "Command1", Twips(1920, 2400, 1695, 495), "Apply");
    Command2 = Make<QPushButton>(this, "Command2", Twips(4080, 2400, 1695, 495), "Close");
    Label5 = Make<QLabel>(this, "Label5", Twips(4320, 120, 975, 255));
    Label5->hide();
    // Enter therefore applies the current key instead of closing the window.
    Command1->setDefault(true);
    setWindowTitle("Columns of export book");

    // Form_Load: the window reads no language file; a Russian station gets its own captions.
    if (platform::UpperText(ctx.LangCode) == "RUS") {
        setWindowTitle("Колонки экспортируемого журнала");
        Label1->setText("Колонка");
        Label2->setText("Поле диалога");
        Label3->setText("Название");
        Command1->setText("Применить");
        Command2->setText("Закрыть");
        Check1->setText("Использовать");
    }
    // List1_Click uses the row number as an index into this same list, so the items must stay in
    // its order; sorting the widget would load and store the wrong key.
    for (const ExportBookField& f : ExportBookFieldList()) List1->addItem(Q(f.key));

    // currentRowChanged covers the keyboard, itemClicked a click on the row already current, which
    // reloads its stored values. A click on a new row runs the method twice, the second time
    // reading the same values again.
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });  // Close, also Esc
}

void Form_Table::List1_Click() {
    const int row = List1->currentRow();
    const auto fields = ExportBookFieldList();
    if (row < 0 || row >= static_cast<int>(fields.size())) return;
    const ExportBookField& f = fields[static_cast<std::size_t>(row)];
    // A stored flag the box cannot show (not 0, 1 or 2) ends the choice here.
    const std::int32_t used = core::IniFileGetInt(ctx_, "UsedFields", f.key, 1, ExportBookPath(ctx_));
    // Nothing has been changed yet at this point, so the controls and the key in Label5 still
    // belong together, and Apply would store the previous key's values under the previous key.
    if (used < 0 || used > 2) return;
    // A stored 2 shows as partly checked. Qt counts that state as checked, so Apply stores it as
    // 1.
    Check1->setCheckState(used == 0 ? Qt::Unchecked : used == 1 ? Qt::Checked : Qt::PartiallyChecked);
    Label5->setText(Q(f.key));
    // A single blank and an empty label are shown as they are; only a real label name is looked up
    // in the language texts.
    if (f.cardLabel == " ") Label4->setText(" ");
    else if (f.cardLabel.empty()) Label4->clear();
    else Label4->setText(Q(core::LangText(ctx_, "Form_DataExam", "Labels", f.cardLabel)));
    Text1->setText(Q(ExportBookCaption(ctx_, f.key)));
}

void Form_Table::Command1_Click() {
    // Nothing is chosen yet: there is no key to store under.
    const std::string key = Label5->text().toStdString();
    if (key.empty()) return;
    const std::string path = ExportBookPath(ctx_);
    // The same key is used in two sections of one file, one for the header text and one for the
    // flag, so both lines must be written for the pair to agree.
    platform::WriteProfileString(path, "FieldsOfExportBook", key, Text1->text().toStdString(), ctx_.codePage);
    platform::WriteProfileString(path, "UsedFields", key, Check1->isChecked() ? "1" : "0", ctx_.codePage);
}

}  // namespace printing
