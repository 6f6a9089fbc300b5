// An organ program as a clinic edits it: every value the exposure takes from it, for each
// build, read as the exposure reads them (the saving reads write missing keys back).
#include <cstdint>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/exposure/exposure_tables.h"
#include "workstation/exposure/organ_collimator_params.h"
#include "workstation/exposure/organ_exposure_params.h"
#include "workstation/exposure/organ_image_params.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace exposure;
    fuzz::FuzzStation& st = fuzz::Station();
    fuzz::FuzzStation::Write(st.App() / "Organ" / "OrganAuto01_01.ini", fuzz::AsText(data, size));
    const core::AppContext& ctx = st.ctx;
    static const ExposureTables tables;
    for (std::int32_t build = 0; build <= 2; ++build) {
        OrganKv(ctx, st.settings, 1, 1, build);
        OrganMasIndex(ctx, st.settings, tables, 1, 1, build);
        OrganIdealMas(ctx, 1, 1, build);
        OrganIdealTime(ctx, 1, 1, build);
        OrganDensity(ctx, st.settings, 1, 1, build);
        OrganDoseFactor(ctx, 1, 1, build, 400);
    }
    OrganDefaultMas(ctx, 1, 1);
    OrganButtonCode(ctx, 1, 1);
    OrganStandTechnique(ctx, st.settings, 1, 1);
    OrganAecField(ctx, st.settings, 1, 1);
    OrganFocus(ctx, st.settings, 1, 1);
    OrganRotateDefault(ctx, 1, 1);
    OrganNegativeDefault(ctx, 1, 1);
    OrganGammaDefault(ctx, 1, 1);
    OrganHfDefault(ctx, 1, 1);
    OrganZoomMode(ctx, 1, 1);
    return 0;
}
