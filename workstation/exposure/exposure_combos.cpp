/*
 * Fills the exposure panel's boxes and applies the organ program of the current selection to them.
 * Examination items are sorted and partly left out, so their index says nothing about the number;
 * the " | NN" text carries it and is parsed back when an item is chosen. Projection and mAs items
 * keep table order, and their index is used directly. A request text selects items by caption, and
 * УстановитьОрганПроекцию then applies the program. The boxes must be filled from the loaded
 * catalogue and tables first.
 */
#include "workstation/exposure/exposure_combos.h"

#include <QColor>
#include <QComboBox>
#include <QPalette>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/control_text.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "core/utf8_chars.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/exposure/organ_exposure_params.h"
#include "workstation/exposure/pair_names.h"
#include "workstation/exposure/request_field_lookup.h"

namespace exposure {
namespace {

constexpr std::string_view kNumberSeparator = " | ";

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

std::string Trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// The caption part of an item, without its number part, trimmed.
std::string ItemCaption(std::string_view item) {
    // The search runs from the end because a caption may hold the separator itself: "Arm | left |
    // 05" gives "Arm | left".
    std::size_t at = item.rfind(kNumberSeparator);
    return Trim(at == std::string_view::npos ? item : item.substr(0, at));
}

std::optional<std::int32_t> ItemNumber(std::string_view item) {
    std::size_t at = item.rfind(kNumberSeparator);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view digits = item.substr(at + kNumberSeparator.size());
    // Four digits at most keep the sum far from overflow; "Skull | 07" gives 7, and any other
    // character in the number part gives no number.
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    std::int32_t n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    return n;
}

// Inserts behind item 0 at the place of the text's sorting order (letter case ignored);
// equal texts keep the order of their arrival.
void AddSorted(QComboBox& box, const QString& text) {
    int at = box.count();
    // Item 0 is skipped so that the unknown entry stays on top. The rest is already in order from
    // earlier insertions, so the first greater item marks the place; without one the text goes to
    // the end.
    for (int i = 1; i < box.count(); ++i) {
        if (QString::compare(box.itemText(i), text, Qt::CaseInsensitive) > 0) {
            at = i;
            break;
        }
    }
    box.insertItem(at, text);
}

std::string MasText(std::int32_t v, bool tenths) {
    // 125 becomes "12.5" and 40 becomes "4.0".
    if (!tenths) return std::to_string(v);
    return std::to_string(v / 10) + "." + std::to_string(v % 10);
}

std::string KeepThree(std::string_view text) {
    std::vector<std::string_view> chars = core::SplitUtf8Chars(text);
    std::string out;
    for (std::size_t i = 0; i < 3; ++i) out += i < chars.size() ? std::string(chars[i]) : std::string(" ");
    return out;
}

void Fill(QWidget& shape, const QColor& colour) {
    QPalette p = shape.palette();
    p.setColor(QPalette::Window, colour);
    shape.setPalette(p);
    // A plain child widget does not paint its palette background unless this is set.
    shape.setAutoFillBackground(true);
}

// First item of the box whose caption equals the text without regard to case, else -1.
int FindCaption(const QComboBox& box, std::string_view text) {
    std::string wanted = platform::UpperText(Trim(text));
    // The number part is left out of the comparison, and of several equal captions the first in
    // the box wins.
    for (int i = 0; i < box.count(); ++i)
        if (platform::UpperText(ItemCaption(S(box.itemText(i)))) == wanted) return i;
    return -1;
}

}  // namespace

std::string CatalogueItemText(std::string_view caption, std::int32_t number) {
    return core::TrimAtControl(caption) + std::string(kNumberSeparator) + TwoDigits(number);
}

void СоздатьКомбоИсследования(const ExamCatalogue& c, ExposurePanel& panel) {
    QComboBox& exams = *panel.Combo_ObjExam;
    QComboBox& views = *panel.Combo_ViewDirect;
    exams.clear();
    views.clear();
    exams.addItem(Q(CatalogueItemText(examstore::UnknownEntryText, 0)));
    views.addItem(Q(CatalogueItemText(examstore::UnknownEntryText, 0)));
    // Flags other than '1' drop the examination, so index and number part ways here.
    for (std::int32_t n = 1; n <= c.ExamCaptionCount && n < kExamSlots; ++n)
        if (c.ExamOnFlags[n] == '1') AddSorted(exams, Q(CatalogueItemText(c.ExamCaptions[n], n)));
    // Nothing is skipped or sorted: УстановитьОрганПроекцию takes the index of this box as the
    // projection number.
    for (std::int32_t n = 1; n <= c.ProjectionCount && n < kProjectionSlots; ++n)
        views.addItem(Q(CatalogueItemText(c.ProjectionCaptions[n], n)));
}

void СоздатьКомбоПрочие(const core::AppContext& ctx, const core::StationSettings& s, const ExposureTables& t,
                        ExposurePanel& panel) {
    QComboBox& kv = *panel.Combo_kVXray;
    QComboBox& mas = *panel.Combo_mAsXRay;
    kv.clear();
    mas.clear();

    // -100 stands for a missing key: a kV_IndNum in kV_Ind_View makes that section replace kV_Ind.
    // With neither present the count is -1 and the box stays empty.
    const char* kvSection =
        core::IniGetInt(ctx, "kV_Ind_View", "kV_IndNum", -100) == -100 ? "kV_Ind" : "kV_Ind_View";
    std::int32_t kvCount = core::IniGetInt(ctx, kvSection, "kV_IndNum", -1);
    for (std::int32_t i = 0; i < kvCount; ++i)
        kv.addItem(Q(core::IniGetStrSave(ctx, kvSection, "kV_Ind" + TwoDigits(i), "")));

    const bool viewTable = core::IniGetInt(ctx, "mAs_Ind_View", "mAs_IndNum", -100) != -100;
    // The values are added in table order, because the index from OrganMasIndex is later selected
    // in this box.
    const ValueTable& values = viewTable ? t.MasViewTable : t.MasStepTable;
    std::int32_t masCount = viewTable ? t.MasViewCount : t.MasStepCount;
    for (std::int32_t i = 0; i < masCount && i < kTableSlots; ++i)
        mas.addItem(Q(MasText(values[i], s.MasDivBy10)));
}

examstore::ListLoadEnd СоздатьСписокЛаборантов(const core::AppContext& ctx, const core::StationSettings& s,
                                               examstore::ExamStore& store, ExposurePanel& panel) {
    std::string prompt = core::LangText(ctx, "Form_DataExam", "Mesages", "String2021");
    // In these modes the box and the list stay as they are.
    if (s.UserMode == 2 || store.ArchiveMode || store.TempArchiveMode) return examstore::ListLoadEnd::GoOn;
    std::int32_t result = 0;
    if (examstore::ListFileLoad(ctx, store, ctx.WorkPath + "/Dat/lab.dat", prompt, store.LabList,
                                store.LabCount, result) == examstore::ListLoadEnd::EndProgram)
        return examstore::ListLoadEnd::EndProgram;
    QComboBox& lab = *panel.Combo_Lab;
    lab.clear();
    for (std::int32_t i = 0; i < store.LabCount && i < static_cast<std::int32_t>(store.LabList.size()); ++i) {
        const examstore::DictionaryRecord& entry = store.LabList[static_cast<std::size_t>(i)];
        std::string text = core::TrimAtControl(entry.text);
        if (entry.flag == 1 && !text.empty()) lab.addItem(Q(text));
    }
    // The saved default is a position in the filtered box, not in LabList: with three items shown,
    // a saved 4 falls back to 0.
    std::int32_t chosen = core::IniGetIntSave(ctx, "ExamParamDefault", "Assistant", 0);
    lab.setCurrentIndex(chosen >= 0 && chosen < lab.count() ? chosen : 0);
    return examstore::ListLoadEnd::GoOn;
}

std::int32_t НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(const ExamCatalogue& c,
                                                            const ExposurePanel& panel, int index) {
    const QComboBox& exams = *panel.Combo_ObjExam;
    if (index < 0 || index >= exams.count()) return 0;
    std::optional<std::int32_t> n = ItemNumber(S(exams.itemText(index)));
    if (!n || *n > c.ExamCaptionCount) return 0;
    return *n;
}

void УстановитьОрганПроекцию(const core::AppContext& ctx, const core::StationSettings& s,
                             CatalogueState& state, ExposurePanel& panel) {
    std::int32_t exam = НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(state.catalogue, panel,
                                                                       panel.Combo_ObjExam->currentIndex());
    std::int32_t projection = panel.Combo_ViewDirect->currentIndex();
    // Leaves before any control is touched, so the panel keeps its former values.
    if (projection == -1 || !s.GeneratorPortPresent) return;

    std::int32_t build = 0;
    // Normal build is the fallback when no option is checked or the options are missing; if
    // several were checked, the last would win.
    for (std::int32_t i = 0; i < 3; ++i)
        if (panel.Option__Tonik[i] && panel.Option__Tonik[i]->isChecked()) build = i;

    if (panel.Shape1)
        Fill(*panel.Shape1,
             OrganAecField(ctx, s, exam, projection) < 0 ? QColor(255, 0, 0) : QColor(0, 255, 0));

    // Padded to three characters, the text can be compared with the codes below; an unknown one
    // gives a blank stand code.
    state.PanelTechniqueText = KeepThree(OrganStandTechnique(ctx, s, exam, projection));
    const std::string& t = state.PanelTechniqueText;
    state.PanelStandCode = t == "BWR" ? "3" : t == "BOR" ? "1" : t == "WWR" ? "2" : " ";

    if (panel.Combo_kVXray->isEnabled())
        panel.Combo_kVXray->setEditText(QString::number(OrganKv(ctx, s, exam, projection, build)));

    std::int32_t index = OrganMasIndex(ctx, s, state.tables, exam, projection, build);
    QComboBox& mas = *panel.Combo_mAsXRay;
    // With 20 items, index 25 selects 19 and a negative index selects 0. An empty box is passed
    // over, since it has no last item to fall back on.
    if (mas.isEnabled() && mas.count() > 0)
        mas.setCurrentIndex(index < 0 ? 0 : (index >= mas.count() ? mas.count() - 1 : index));
}

bool НайтиЗонуПроекциюВСписках(const core::AppContext& ctx, const core::StationSettings& s,
                               CatalogueState& state, ExposurePanel& panel, std::string_view text) {
    QComboBox& exams = *panel.Combo_ObjExam;
    QComboBox& views = *panel.Combo_ViewDirect;
    std::string examText = НайтиОрганИзТекста(text);
    std::string viewText = НайтиПроекциюИзТекста(text);
    // Without an examination name the projection is not looked up either: both boxes go to item 0
    // and that pair is applied.
    if (examText.empty()) {
        exams.setCurrentIndex(exams.count() > 0 ? 0 : -1);
        views.setCurrentIndex(views.count() > 0 ? 0 : -1);
        УстановитьОрганПроекцию(ctx, s, state, panel);
        return false;
    }
    if (viewText.empty()) views.setCurrentIndex(views.count() > 0 ? 0 : -1);
    int examAt = FindCaption(exams, examText);
    exams.setCurrentIndex(examAt >= 0 ? examAt : (exams.count() > 0 ? 0 : -1));
    int viewAt = FindCaption(views, viewText);
    views.setCurrentIndex(viewAt >= 0 ? viewAt : (views.count() > 0 ? 0 : -1));
    // Applied also after a partial match, so the program follows what is now selected: a known
    // examination with an unknown projection is applied with projection 0 and returns false.
    УстановитьОрганПроекцию(ctx, s, state, panel);
    return examAt >= 0 && viewAt >= 0;
}

}  // namespace exposure
