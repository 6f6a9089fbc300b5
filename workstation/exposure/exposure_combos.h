#pragma once
// The exposure panel of the main window's request page: examination and projection combo
// boxes, kV and mAs combo boxes, body-build options, AEC field indicator and the assistant
// list. The main window owns the controls; these procedures fill them and apply the organ
// program of the chosen examination and projection.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/exposure/catalogue_state.h"

class QComboBox;
class QRadioButton;
class QWidget;

namespace exposure {

struct ExposurePanel {
    QComboBox* Combo_ObjExam = nullptr;            // sorted by text, the unknown item first
    QComboBox* Combo_ViewDirect = nullptr;         // item index = projection number
    QComboBox* Combo_kVXray = nullptr;             // editable
    QComboBox* Combo_mAsXRay = nullptr;            // editable, in the order of the mAs table
    std::array<QRadioButton*, 3> Option__Tonik{};  // body build 0 normal, 1 small, 2 large
    QWidget* Shape1 = nullptr;                     // red without an AEC field, green with one
    QComboBox* Combo_Lab = nullptr;
};

// "<caption> | NN": the item text of examination or projection NN.
std::string CatalogueItemText(std::string_view caption, std::int32_t number);

void СоздатьКомбоИсследования(const ExamCatalogue& c, ExposurePanel& panel);
void СоздатьКомбоПрочие(const core::AppContext& ctx, const core::StationSettings& s, const ExposureTables& t,
                        ExposurePanel& panel);
// Loads <WorkPath>\Dat\lab.dat and lists the assistants in use; EndProgram when the list
// file is bad (its message has been shown).
examstore::ListLoadEnd СоздатьСписокЛаборантов(const core::AppContext& ctx, const core::StationSettings& s,
                                               examstore::ExamStore& store, ExposurePanel& panel);

// The examination number of a Combo_ObjExam item, read from its " | NN" part; 0 for no
// item (-1), an index beyond the list, or a number outside the catalogue.
std::int32_t НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(const ExamCatalogue& c,
                                                            const ExposurePanel& panel, int index);

// Applies the organ program of the selected examination, projection and body build: AEC
// indicator, PanelTechniqueText and PanelStandCode, kV and mAs. Nothing without a chosen
// projection or without a generator port.
void УстановитьОрганПроекцию(const core::AppContext& ctx, const core::StationSettings& s,
                             CatalogueState& state, ExposurePanel& panel);

// Selects the examination and projection named by a request text ("<examination>/<projection>",
// letter case ignored; item 0 where nothing matches) and applies the organ program. True
// only when both were found.
bool НайтиЗонуПроекциюВСписках(const core::AppContext& ctx, const core::StationSettings& s,
                               CatalogueState& state, ExposurePanel& panel, std::string_view text);

}  // namespace exposure
