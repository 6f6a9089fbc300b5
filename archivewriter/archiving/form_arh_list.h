#pragma once
// The look of the run's step labels and of the busy window, shared by the list's passes,
// the disc image build and the run.
#include <string>

#include "archivewriter/archiving/form_arh.h"

namespace archivewriter {

enum class StepLook { Running, Done };

// Label_ContWork(step) drawn navy while under way, light blue when done (with its finished
// caption when one is given), and repainted at once: the run works without yielding.
void MarkStep(Form_Arh& f, int step, StepLook look, const std::string& caption = {});

// The hourglass over the window while a pass works.
void SetHourglass(QWidget& window, bool busy);

}  // namespace archivewriter
