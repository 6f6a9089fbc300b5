/*
 * Builds the window from fixed coordinates, fills it once and ends the program when it closes. The
 * constructor just creates and places the controls; Form_Load must follow to read the list from
 * ctx_.folder and show its rows, count and messages. The Exit button and the title bar's close
 * button meet in closeEvent, which leads through Form_Unload to ctx_.endProgram.
 */
#include "discviewer/form_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QStyle>

#include "discviewer/disc_exam_list.h"
#include "discviewer/disc_exam_row.h"

namespace discviewer {

namespace {

// Twips of the layout; 15 make one pixel.
QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

// Fixed pitch with Cyrillic letters: Courier's metrics where it is installed, else its
// metric twin.
QFont FixedFont(const char* family, bool bold = false) {
    QFont f;
    // Families are tried in this order; the style hint helps when none of them is installed.
    f.setFamilies({family, "Liberation Mono", "DejaVu Sans Mono"});
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(9.75);
    f.setBold(bold);
    return f;
}

QString Colour(int r, int g, int b) { return QString("rgb(%1,%2,%3)").arg(r).arg(g).arg(b); }

}  // namespace

Form_View::Form_View(DovexContext ctx)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      ctx_(std::move(ctx)) {
    setObjectName("Form_View");
    setWindowTitle("Exams_1");
    // The layout's outer size holds the controls; here it is the inside of the window.
    setFixedSize(13050 / 15, 8355 / 15);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(157, 157, 162));
    setPalette(p);
    setFont(FixedFont("Courier"));

    // The controls are created with this window as parent, so Qt deletes them with it.
    Label2 = new QLabel(QString::fromUtf8(kTitleLine.data(), qsizetype(kTitleLine.size())), this);
    Label2->setObjectName("Label2");
    // The layout makes it wider than the window and lays the list over its lower part; the
    // title line needs neither.
    const QRect title = Twips(30, 0, 15855, 495), list = Twips(30, 240, 12975, 7470);
    // In pixels the list starts at 16, so the label is 16 high and ends where the list begins; its
    // width is 870 - 2 - 2 = 866.
    Label2->setGeometry(title.x(), title.y(), width() - title.x() - 2, list.y() - title.y());
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setTextFormat(Qt::PlainText);

    List_Image = new QListWidget(this);
    List_Image->setObjectName("List_Image");
    List_Image->setGeometry(list);
    // Sorting would break the file order that the rows arrive in.
    List_Image->setSortingEnabled(false);
    // Lets the view measure one item for all, which holds because the rows are single lines in one
    // font.
    List_Image->setUniformItemSizes(true);
    List_Image->setFont(FixedFont("Courier New"));
    List_Image->setStyleSheet("QListWidget { background: " + Colour(192, 192, 192) + "; color: black; }");
    // The titles start where the rows' texts start, inside the list's frame and item margin.
    Label2->setContentsMargins(List_Image->frameWidth() + List_Image->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1,
                               0, 0, 0);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    // The top is 7800 / 15 = 520, below the list's end at 16 + 498 = 514.
    Label1->setGeometry(Twips(30, 7800, 1335, 495));
    Label1->setFrameShape(QFrame::Box);
    Label1->setFrameShadow(QFrame::Plain);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Command_Exit = new QPushButton("Exit", this);
    Command_Exit->setObjectName("Command_Exit");
    Command_Exit->setGeometry(Twips(10320, 7800, 2655, 495));
    QFont bold("MS Sans Serif");
    bold.setFamilies({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"});
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    Command_Exit->setFont(bold);
    Command_Exit->setStyleSheet("QPushButton { background: " + Colour(192, 192, 192) + "; }");
    connect(Command_Exit, &QPushButton::clicked, this, [this] { Command_Exit_Click(); });

    // Without a screen the position is left to the window system. width() and height() are already
    // final here because the size was fixed above.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
}

void Form_View::Form_Load() { ЗагрузитьСписок(); }

// Replaces whatever the list held, so it can be called again.
void Form_View::ЗагрузитьСписок() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DiscListLoad load = LoadDiscList(ctx_.folder);
    Label1->setText(QString::fromStdString(load.countText));
    List_Image->clear();
    QStringList rows;
    rows.reserve(qsizetype(load.rows.size()));
    for (const std::string& row : load.rows) rows.push_back(QString::fromStdString(row));
    List_Image->addItems(rows);
    // Undoes the override set above, one restore for one set. It comes before the messages so that
    // their boxes do not appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    for (const std::string& text : load.messages)
        if (ctx_.messages) ctx_.messages->Show(text, kProgramTitle, platform::ui::MsgIcon::Critical);
}

// Goes through close() so that the button takes the same path as the title bar.
void Form_View::Command_Exit_Click() { close(); }

void Form_View::Form_Unload() {
    if (ctx_.endProgram) ctx_.endProgram(0);
}

// Qt does not by default quit when a Qt::Tool window closes, so the event loop in RunDovex ends
// through the endProgram callback reached from here.
void Form_View::closeEvent(QCloseEvent* event) {
    event->accept();
    Form_Unload();
}

}  // namespace discviewer
