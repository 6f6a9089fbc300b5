/*
 * Puts the heading and the warning lines into the rich text box. The colour is set before the text
 * is inserted, and each line goes in at the end, wherever the caret stood.
 */
#include "archivewriter/selection/warning_list_box.h"

namespace selection {

void WarningListBox::Restart(const std::string& heading) {
    box_.ClearAll();
    box_.SetSelColor(0x000000);
    box_.Caret().SetSelText(heading + "\r\n\r\n");
}

void WarningListBox::AppendLine(const std::string& line, LineColour colour) {
    platform::ui::RichTextCaret caret = box_.Caret();
    caret.SetSelStart(box_.Length());
    box_.SetSelColor(colour == LineColour::Red ? 0xFF0000 : 0x000000);
    caret.SetSelText(line + "\r\n");
    // Paints the new line at once, without waiting for the event loop.
    box_.repaint();
}

}  // namespace selection
