#pragma once
// "Image prepare": the hidden window in which a legacy document becomes rich text: its
// references blanked out of the text, then its labels and pictures, in document order,
// embedded before the text. Only a name inside the store that decodes as a bitmap is
// embedded; anything else is left out.
#include <QWidget>
#include <string>

#include "platform/sys/codepage.h"
#include "platform/ui/rich_text_box.h"

namespace archiveviewer::search {

class Form4 : public QWidget {
  public:
    explicit Form4(QWidget* parent = nullptr);
    platform::ui::RichTextBox* RichTextBox1;
};

// The store file a document's reference names, when it lies inside the store and holds a
// bitmap; "" otherwise.
std::string StoreBitmap(const std::string& storeFolder, const std::string& name);

// Converts `document` of the store: writes the cleaned text to `textFile`, the rich text to
// `rtfFile`. False when the document cannot be read or a file cannot be written.
bool ConvertDocument(const std::string& storeFolder, const std::string& document, const std::string& textFile,
                     const std::string& rtfFile, platform::CodePage cp);

}  // namespace archiveviewer::search
