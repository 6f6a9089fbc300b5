/*
 * Turns one document of the store into rich text. ConvertDocument writes a cleaned copy of the raw
 * bytes, loads that copy into the text box of a Form4 that is never shown, inserts the pictures
 * ahead of the text and saves the result. The references are read from the raw bytes, and
 * StoreBitmap decides for each of them whether there is a picture to embed.
 */
#include "archiveviewer/search/form4.h"

#include <QImageReader>
#include <fstream>
#include <iterator>

#include "archiveviewer/search/form_list_image_uxf_lines.h"
#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace archiveviewer::search {

Form4::Form4(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool) {
    setObjectName("Form4");
    setWindowTitle("Image prepare");
    resize(7, 7);
    RichTextBox1 = new platform::ui::RichTextBox(this);
    RichTextBox1->setObjectName("RichTextBox1");
}

std::string StoreBitmap(const std::string& storeFolder, const std::string& name) {
    const std::optional<std::string> path = platform::JoinInsideRoot(storeFolder, name);
    if (!path || core::FileExists(*path) != 1) return "";
    QImageReader reader(QString::fromStdString(platform::ResolvePath(*path).string()));
    // The content decides the format, not the extension: a JPEG named .bmp is refused, a bitmap
    // under another name passes.
    reader.setDecideFormatFromContent(true);
    if (reader.format() != "bmp" || !reader.canRead()) return "";
    return *path;
}

bool ConvertDocument(const std::string& storeFolder, const std::string& document, const std::string& textFile,
                     const std::string& rtfFile, platform::CodePage cp) {
    std::ifstream in(platform::ResolvePath(document), std::ios::binary);
    if (!in) return false;
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    core::DeleteFileForce(textFile);
    if (!platform::WriteFileNew(textFile, CleanDocumentBytes(raw))) return false;
    Form4 form;
    form.RichTextBox1->SetCodePage(cp);
    if (!form.RichTextBox1->LoadFile(textFile, platform::ui::TextFileKind::Plain)) return false;
    platform::ui::RichTextCaret caret = form.RichTextBox1->Caret();
    caret.SetSelStart(0);
    // Counts the pictures inserted so far, each taking one position before the text. Two '^'
    // pictures land at 0 and 1 and the first '#' picture at 2; a refused one does not advance it.
    int at = 0;
    for (char marker : {'^', '#'})
        for (const std::string& name : DocumentReferences(raw, marker)) {
            const std::string file = StoreBitmap(storeFolder, platform::FromAnsi(name, cp));
            if (file.empty()) continue;
            caret.SetSelStart(at);
            if (caret.InsertPictureFile(platform::ResolvePath(file).string())) ++at;
        }
    return form.RichTextBox1->SaveFile(rtfFile);
}

}  // namespace archiveviewer::search
