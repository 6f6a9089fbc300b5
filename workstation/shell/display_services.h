#pragma once
// What the main window's load and unload ask of the image display pipeline. The display
// pipeline's adapter (display_wiring.h) copies the blinds here after each call, which the
// unload writes into the image header.
#include <cstdint>

namespace shell {

class DisplayServices {
  public:
    virtual ~DisplayServices() = default;

    virtual void ПодготовитьПалитру() = 0;
    virtual void ПодготовитьКонстантыШторок() = 0;
    virtual void ПодготовитьКонстантыPreprocessing() = 0;
    virtual void УстановитьНачальныеДанныеВыводаКартинки() = 0;
    // The blinds fully open: left and top 1, right and bottom 1023.
    virtual void УстановитьШторкиИсходно() = 0;
    virtual void SSTab1_Click(int previousTab) = 0;
    virtual void ПодсчитатьОтобразитьОбъемДанныхВесь() = 0;

    std::int32_t BlindLeftX = 1;
    std::int32_t BlindTopY = 1;
    std::int32_t BlindRightX = 1023;
    std::int32_t BlindBottomY = 1023;
};

}  // namespace shell
