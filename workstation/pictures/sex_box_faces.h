#pragma once
// The sex boxes of the data card and of the filter and find windows show the pictures of
// ICO\ instead of their captions; the caption the language file gave moves to the tooltip
// when the tooltip is empty. A box whose picture is missing or unreadable keeps its caption.
#include <QCheckBox>
#include <QRadioButton>
#include <array>
#include <string>

namespace pictures {

void ShowSexBoxPictures(const std::string& appPath, const std::array<QCheckBox*, 3>& boxes);
// The same for the request page's sex options.
void ShowSexBoxPictures(const std::string& appPath, const std::array<QRadioButton*, 3>& options);

}  // namespace pictures
