#pragma once
// What the main window's load and unload ask of the image display pipeline. The display
// subsystem puts its own implementation in place; this one keeps the blinds and the shown
// tab, which the unload writes into the image header.
#include <cstdint>

namespace shell {

class DisplayServices {
  public:
    virtual ~DisplayServices() = default;

    virtual void ПодготовитьПалитру() {}
    virtual void ПодготовитьКонстантыШторок() {}
    virtual void ПодготовитьКонстантыPreprocessing() {}
    virtual void УстановитьНачальныеДанныеВыводаКартинки() {}
    // The blinds fully open: left and top 1, right and bottom 1023.
    virtual void УстановитьШторкиИсходно() {
        BlindLeftX = BlindTopY = 1;
        BlindRightX = BlindBottomY = 1023;
    }
    virtual void SSTab1_Click(int /*previousTab*/) {}
    virtual void ПодсчитатьОтобразитьОбъемДанныхВесь() {}

    std::int32_t BlindLeftX = 1;
    std::int32_t BlindTopY = 1;
    std::int32_t BlindRightX = 1023;
    std::int32_t BlindBottomY = 1023;
};

}  // namespace shell
