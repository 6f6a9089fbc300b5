// The body map of the card: spots over the figure, their menus from OrganView.ini, the
// highlight of every spot that offers the chosen examination and projection, and the two
// lookups between examination numbers and positions of the examination box.
#include <QComboBox>
#include <QLabel>
#include <QMenu>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/sys/paths.h"
#include "workstation/datacard/body_map_picture.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/datacard/organ_view.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/pictures/body_figure.h"

namespace datacard {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

// The caption part of a combo item: its text without " | NN", trimmed.
std::string ItemCaption(const QComboBox& box, int i) {
    const QString t = box.itemText(i);
    return core::TrimAtControl(S(t.left(std::max<qsizetype>(0, t.size() - 5))));
}

// The first item whose caption part is the text exactly, −1 when none.
int FindCaption(const QComboBox& box, const std::string& text) {
    for (int i = 0; i < box.count(); ++i)
        if (ItemCaption(box, i) == text) return i;
    return -1;
}

std::string OrganViewPath(const core::AppContext& ctx) { return ctx.AppPath + "/OrganView.ini"; }

std::vector<std::string> Captions(const auto& array) { return std::vector<std::string>(array.begin(), array.end()); }

}  // namespace

std::string Form_DataExam::СоздатьCaption(std::string_view exam, std::string_view projection) const {
    const exposure::ExamCatalogue& c = env_.catalogue.catalogue;
    std::vector<std::string> exams = Captions(c.ExamCaptions), projections = Captions(c.ProjectionCaptions);
    if (!exams.empty()) exams[0] = examstore::UnknownEntryText;
    if (!projections.empty()) projections[0] = examstore::UnknownEntryText;
    return datacard::СоздатьCaption(exam, projection, exams, projections);
}

void Form_DataExam::ПостроитьКонтролыOrganAutomatic() {
    ApplyViewSwitches();

    const std::string figure = env_.ctx.AppPath + "/ICO/" + pictures::kBodyFigureFile;
    QImage picture;
    if (core::FileExists(figure) > 0) picture.load(Q(platform::ResolvePath(figure).string()));
    Picture3->SetPicture(picture);
    Image1->setPixmap(QPixmap::fromImage(picture));

    const OrganViewFile file = ReadOrganView(OrganViewPath(env_.ctx), env_.ctx.codePage);
    for (int n = 0; n < kSpotCount; ++n) {
        const OrganViewSection& sec = file.sections[std::size_t(n)];
        SpotControlIndex[std::size_t(n)] = n;
        Image_Organ[std::size_t(n)]->setVisible(sec.Visible == "1");
        const int count = SpotMenuCountOf(sec.Number);
        SpotMenuCount[std::size_t(n)] = std::uint8_t(count);
        for (int k = 0; k < count; ++k) {
            QAction* item = Menu_Im[std::size_t(n)][std::size_t(k)];
            item->setVisible(true);
            const auto [e, p] = MenuPairTexts(sec.Menu[std::size_t(k)]);
            item->setText(Q(СоздатьCaption(e, p)));
        }
    }
}

void Form_DataExam::Image_Organ_Click(int spot) {
    OnRunPopupMenu(Menu_I[std::size_t(spot)], Image_Organ[std::size_t(spot)],
                   Menu_Im[std::size_t(spot)][0]);
}

void Form_DataExam::OnRunPopupMenu(QMenu* menu, QLabel* spot, QAction* first) {
    const int n = menu->objectName().right(2).toInt();
    if (SpotMenuCount[std::size_t(n)] == 1) {
        Menu_Im_Click(first, spot);
        return;
    }
    // At the spot's top-left corner, about 20 pixels below its top edge.
    const QPoint at = spot->mapToGlobal(QPoint(0, 20));
    menu->popup(at);
}

void Form_DataExam::Menu_Im_Click(QAction* item, QLabel* spot) {
    const std::string caption = S(item->text());
    const std::string exam = НайтиОрганИзCaptionMenu(caption), projection = НайтиПроекциюИзCaptionMenu(caption);
    auto first = [](QComboBox* box) { box->setCurrentIndex(box->count() > 0 ? 0 : -1); };
    if (exam.empty() || projection.empty()) {
        first(Combo_ObjExam);
        first(Combo_ViewDirect);
        УстановитьОрганПроекцию();
        return;
    }
    auto choose = [&](QComboBox* box, const std::string& text, const char* what) {
        const int at = FindCaption(*box, core::TrimAtControl(text));
        if (at >= 0) {
            box->setCurrentIndex(at);
            return;
        }
        first(box);
        examstore::ShowBox(env_.ctx, std::string(what) + text + " is incorrect", platform::ui::MsgIcon::Warning);
    };
    choose(Combo_ObjExam, exam, "Organ name ");
    choose(Combo_ViewDirect, projection, "Projection name ");
    ClearPicture();
    if (Combo_ObjExam->currentIndex() > 0 && Combo_ViewDirect->currentIndex() > 0) FillPicture(spot);
    УстановитьОрганПроекцию();
}

void Form_DataExam::FillPicture(QLabel* spot) { Picture3->XorRect(spot->geometry(), QColor(255, 255, 0)); }

void Form_DataExam::ClearPicture() { Picture3->SetPicture(Image1->pixmap().toImage()); }

void Form_DataExam::ЗажечьImage(std::int32_t exam, std::int32_t projection) {
    if (exam < 0 || exam > 99 || projection < 0 || projection > 99) return;
    const OrganViewFile file = ReadOrganView(OrganViewPath(env_.ctx), env_.ctx.codePage);
    for (int n : SpotsOffering(file, exam, projection)) {
        const int spot = SpotControlIndex[std::size_t(n)];
        if (spot >= 0) FillPicture(Image_Organ[std::size_t(spot)]);
    }
}

std::int32_t Form_DataExam::НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(int index) const {
    if (index < 0 || index >= Combo_ObjExam->count()) return 0;
    const std::string caption = ItemCaption(*Combo_ObjExam, index);
    const exposure::ExamCatalogue& c = env_.catalogue.catalogue;
    for (std::int32_t i = 1; i <= c.ExamCaptionCount && i < std::int32_t(c.ExamCaptions.size()); ++i)
        if (core::TrimAtControl(c.ExamCaptions[std::size_t(i)]) == caption) return i;
    return 0;
}

int Form_DataExam::НайтиИндексСпискаПоНомеруОрганаFindIndexWOrgan(std::int32_t number) const {
    const exposure::ExamCatalogue& c = env_.catalogue.catalogue;
    if (number < 1 || number > c.ExamCaptionCount || number >= std::int32_t(c.ExamCaptions.size())) return 0;
    const int at = FindCaption(*Combo_ObjExam, core::TrimAtControl(c.ExamCaptions[std::size_t(number)]));
    return at < 0 ? 0 : at;
}

}  // namespace datacard
