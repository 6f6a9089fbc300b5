#include "core/form_user.h"

#include <QColor>
#include <QFont>
#include <QMovie>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include "core/apply_language.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/password_hash.h"
#include "core/password_setting.h"
#include "core/settings_access.h"
#include "core/transliteration.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

namespace core {

namespace {

constexpr int kLastClipCell = 52;
constexpr int kClipPeriod = 65;

// Positions and sizes are laid out in twips, 15 to a pixel at 96 dpi.
QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

bool IsRussian(const AppContext& ctx) { return platform::UpperText(ctx.LangCode) == "RUS"; }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Cell n of the still logo animation: a ring drawn up to n/52 of its turn.
QPixmap ClipCell(int n, QSize size) {
    QPixmap p(size);
    p.fill(QColor(192, 192, 192));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QRectF ring = QRectF(p.rect()).adjusted(16, 16, -16, -16);
    g.setPen(QPen(QColor(160, 160, 160), 10));
    g.drawEllipse(ring);
    g.setPen(QPen(QColor(1, 221, 141), 10, Qt::SolidLine, Qt::RoundCap));
    g.drawArc(ring, 90 * 16, -n * 360 * 16 / kLastClipCell);
    return p;
}

QPixmap IconPicture() {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(1, 221, 141));
    g.setPen(Qt::NoPen);
    g.drawEllipse(2, 2, 28, 28);
    return p;
}

}  // namespace

std::string VersionNumber(const ProgramVersion& v) {
    return std::to_string(v.major) + "." + ZeroPad(static_cast<std::int16_t>(v.minor), 2) + "." +
           ZeroPad(static_cast<std::int16_t>(v.revision), 4);
}

std::string VersionText(const AppContext& ctx, const ProgramVersion& v) {
    return (IsRussian(ctx) ? "версия " : "version ") + VersionNumber(v);
}

Form_User::Form_User(AppContext& ctx, StationSettings& s, LoginHooks hooks, ProgramVersion version,
                     QWidget* parent)
    : QDialog(parent),
      Image1(new QLabel(this)),
      Animation1(new QLabel(this)),
      Image2(new QLabel(this)),
      Timer2(new QTimer(this)),
      Lbl10(new QLabel(this)),
      Lbl4(new QLabel(this)),
      Combo_User(new QComboBox(this)),
      Lbl5(new QLabel(this)),
      Text_Password(new QLineEdit(this)),
      Command_OK(new QPushButton(this)),
      Command_Cancel(new QPushButton(this)),
      Label_User(new QLabel(this)),
      Image_Icon(new QLabel(this)),
      Command1(new QPushButton(this)),
      Комманда1(new QPushButton(this)),
      ctx_(ctx),
      s_(s),
      hooks_(std::move(hooks)),
      version_(version) {
    setObjectName("Form_User");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips(0, 0, 9795, 5985).size());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);
    // The labels are sized for the small system font of 8 points.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    struct Place {
        QWidget* w;
        const char* name;
        QRect r;
    };
    const Place places[] = {
        {Image1, "Image1", Twips(240, 240, 2010, 330)},
        {Animation1, "Animation1", Twips(5190, 0, 4695, 6015)},
        // The still frames stand where the clip would play, centred in its place.
        {Image2, "Image2", Twips(6510, 480, 2055, 2055)},
        {Lbl10, "Lbl10", Twips(2040, 3090, 3015, 375)},
        {Lbl4, "Lbl4", Twips(240, 4500, 1335, 375)},
        {Combo_User, "Combo_User", Twips(1560, 4440, 3255, 360)},
        {Lbl5, "Lbl5", Twips(240, 4980, 1335, 375)},
        {Text_Password, "Text_Password", Twips(1560, 4920, 3255, 405)},
        {Command_OK, "Command_OK", Twips(1560, 5520, 1605, 405)},
        {Command_Cancel, "Command_Cancel", Twips(3330, 5520, 1485, 405)},
        {Label_User, "Label_User", Twips(1920, 10080, 7335, 375)},
        {Image_Icon, "Image_Icon", Twips(4560, 1800, 480, 480)},
        {Command1, "Command1", Twips(9120, 5400, 375, 375)},
        {Комманда1, "Комманда1", Twips(9120, 4560, 375, 375)},
    };
    for (const Place& p : places) {
        p.w->setObjectName(QString::fromUtf8(p.name));
        p.w->setGeometry(p.r);
    }
    // The prompt stands below the window's visible area: the role and password labels ask instead.
    Label_User->setProperty("parkedOutside", true);

    Timer2->setObjectName("Timer2");
    Timer2->setInterval(55);
    for (int n = 0; n <= kLastClipCell; ++n) PictureClip2.push_back(ClipCell(n, Image2->size()));
    Image2->setPixmap(PictureClip2[0]);
    Image2->hide();

    QFont versionFont("Arial");
    versionFont.setPointSizeF(14.25);
    versionFont.setBold(true);
    Lbl10->setFont(versionFont);
    QPalette versionColour = Lbl10->palette();
    versionColour.setColor(QPalette::WindowText, QColor(1, 221, 141));  // 0x008DDD01
    Lbl10->setPalette(versionColour);

    QFont listFont("Arial");
    listFont.setPointSizeF(9.75);
    Combo_User->setFont(listFont);
    Combo_User->setEditable(false);

    Text_Password->setEchoMode(QLineEdit::Password);
    Text_Password->setStyleSheet("lineedit-password-character: 42");
    Command_OK->setText("OK");
    Command_OK->setDefault(true);
    Command_OK->setAutoDefault(true);
    Command_Cancel->setText("Cancel");
    Label_User->setText("Введите имя пользователя и пароль");
    Image_Icon->setPixmap(IconPicture());
    Image_Icon->hide();
    Command1->hide();
    Комманда1->hide();

    connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Комманда1, &QPushButton::clicked, this, [this] { Комманда1_Click(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

Form_User::~Form_User() = default;

bool Form_User::ПодготовитьФорму() {
    std::string picture = ctx_.AppPath + "\\PicCompany.gif";
    if (FileSizeOrMissing(picture) > 0) {
        QPixmap company;
        if (company.load(Q(platform::ResolvePath(picture).string()))) Image1->setPixmap(company);
    }

    if (!ApplyLanguage(ctx_, *this)) return false;

    Lbl10->setText(" ");
    Lbl10->repaint();
    bool rus = IsRussian(ctx_);
    Lbl4->setText(rus ? "Пользователь:" : "User:");
    Lbl5->setText(rus ? "Пароль:" : "Password:");
    Lbl10->setText(Q(VersionText(ctx_, version_)));
    Lbl10->repaint();

    Combo_User->clear();
    if (s_.ConsoleNum == 1) {
        Combo_User->addItem(Q(RoleCaption("As_Ph")));
        Combo_User->setCurrentIndex(0);
    } else if (s_.ConsoleCur != 1) {
        Combo_User->addItem(Q(RoleCaption("Physician")));
        Combo_User->setCurrentIndex(0);
    } else {
        Combo_User->addItem(Q(RoleCaption("Asistent")));
        Combo_User->addItem(Q(RoleCaption("As_Ph")));
        std::int32_t user = IniGetInt(ctx_, "MAIN", "User", -1);
        if (user == 1) {
            Combo_User->setCurrentIndex(1);
        } else {
            if (user != 3) platform::WriteProfileString(ctx_.MainIniPath, "MAIN", "User", "3", ctx_.codePage);
            Combo_User->setCurrentIndex(0);
        }
    }
    return true;
}

bool Form_User::Form_Load() {
    if (!ПодготовитьФорму()) {
        if (ctx_.messages) {
            ctx_.messages->Show("File Form_User." + ctx_.LangCode + " is not found or other error", "",
                                platform::ui::MsgIcon::Critical);
        }
        if (hooks_.endProgram) hooks_.endProgram();
        return false;
    }
    if (!IsRussian(ctx_)) setWindowIcon(QIcon(Image_Icon->pixmap()));

    salt_ = InstallationPasswordSalt(ctx_);
    physicianHash_ = PasswordSettingHash(ctx_, kPhysicianPassword, salt_);
    assistantHash_ = PasswordSettingHash(ctx_, kAssistantPassword, salt_);

    Label_User->setVisible(true);
    std::string logo = ctx_.AppPath + "\\Logo.avi";
    if (FileSizeOrMissing(logo) <= 0) {
        Animation1->hide();
        Image2->show();
    } else {
        Animation1->show();
        Image2->hide();
        // Plays what Qt's image readers can decode; a clip they cannot read leaves it empty.
        auto* movie = new QMovie(Q(platform::ResolvePath(logo).string()), QByteArray(), Animation1);
        Animation1->setMovie(movie);
        movie->start();
    }
    Timer2->start();
    return true;
}

std::string Form_User::RoleCaption(const char* key) const {
    return LangText(ctx_, "Form_User", "Global", key);
}

void Form_User::Command_OK_Click() {
    std::string chosen = Combo_User->currentText().toStdString();
    int role = 0;
    if (chosen == RoleCaption("As_Ph")) {
        role = 1;
    } else if (chosen == RoleCaption("Physician")) {
        role = 2;
    } else if (chosen == RoleCaption("Asistent")) {
        role = 3;
    } else {
        return;
    }
    const std::string& hash = role == 3 ? assistantHash_ : physicianHash_;
    if (VerifyPassword(Text_Password->text().toStdString(), hash, salt_)) {
        Text_Password->clear();
        for (QWidget* w : {static_cast<QWidget*>(Label_User), static_cast<QWidget*>(Combo_User),
                           static_cast<QWidget*>(Text_Password), static_cast<QWidget*>(Command_OK),
                           static_cast<QWidget*>(Command_Cancel)}) {
            w->hide();
        }
        repaint();
        s_.UserMode = role;
        ViewForm5();
        if (hooks_.loadMainWindow) hooks_.loadMainWindow(std::move(form5_));
        Timer2->stop();
        hide();  // unloaded; closing would end the program before the main window shows
        if (hooks_.showMainWindow) hooks_.showMainWindow();
        return;
    }
    if (ctx_.messages) {
        ctx_.messages->Show(LangText(ctx_, "Form_User", "Messages", "String3001"), "",
                            platform::ui::MsgIcon::Critical);
    }
    Text_Password->clear();
}

void Form_User::Command_Cancel_Click() {
    if (hooks_.endProgram) hooks_.endProgram();
}

void Form_User::reject() { Command_Cancel_Click(); }

void Form_User::Command1_Click() {
    if (!ctx_.messages) return;
    ctx_.messages->Show(
        TransliterateText(ctx_, "А Б В Г Д Е Ё Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я"), "",
        platform::ui::MsgIcon::None);
    ctx_.messages->Show(
        TransliterateText(ctx_,
                          "а б в г д е ё ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я   12345!№;%"),
        "", platform::ui::MsgIcon::None);
}

void Form_User::Комманда1_Click() { WriteLanguageFile(ctx_, *this, ctx_.AppPath + "\\Form_User.rus"); }

void Form_User::Timer2_Timer() {
    ++frame_;
    ++period_;
    if (frame_ <= kLastClipCell) Image2->setPixmap(PictureClip2[std::size_t(frame_)]);
    if (period_ > kClipPeriod) {
        frame_ = 0;
        period_ = 0;
    }
}

void Form_User::ViewForm5() {
    form5_ = std::make_unique<Form5>();
    form5_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    form5_->setAttribute(Qt::WA_ShowWithoutActivating, true);
    form5_->show();
    form5_->Label1->setText(ctx_.LangCode == "Rus" ? "Данные загружаются. Подождите..."
                                                   : "Data loading. Please wait...");
    form5_->repaint();
}

}  // namespace core
