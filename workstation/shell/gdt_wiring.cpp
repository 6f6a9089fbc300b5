/*
 * Gives the examination book its links to the practice system: each link call builds a fresh
 * station from the workstation's present values and hands it to the record function of the same
 * name, so changed settings or captions reach the next record.
 */
#include "workstation/shell/gdt_wiring.h"

#include "workstation/links/gdt_analysis_record.h"
#include "workstation/links/gdt_sync_record.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

class GdtBookLinks final : public exambook::BookLinks {
  public:
    explicit GdtBookLinks(Workstation& ws) : ws_(ws) {}
    void ПослатьSyng(std::int32_t recordIndex) override {
        links::GdtStation st = GdtStationOf(ws_);
        links::ПослатьSyng(st, recordIndex);
    }
    void ОтправитьРегистраторуРезультатыАнализа(std::int32_t recordIndex, const exambook::TemplateResult& t) override {
        links::GdtStation st = GdtStationOf(ws_);
        links::ОтправитьРегистраторуРезультатыАнализа(st, recordIndex,
                                                    {t.conclusionType, t.finalDiagIndex, t.physicianIndex});
    }

  private:
    Workstation& ws_;
};

}  // namespace

links::GdtStation GdtStationOf(Workstation& ws) {
    // A reference, not a copy: the captions handed on are then the workstation's own and not those
    // of a local that ends with this call.
    const auto& catalogue = ws.catalogue.catalogue;
    return {ws.ctx,
            ws.settings,
            ws.store,
            catalogue.ExamCaptions,
            catalogue.ProjectionCaptions,
            ws.values.ExamTypeTexts,
            [&ws] { ws.EndProgram(); }};
}

std::unique_ptr<exambook::BookLinks> MakeGdtBookLinks(Workstation& ws) { return std::make_unique<GdtBookLinks>(ws); }

}  // namespace shell
