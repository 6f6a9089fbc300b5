#pragma once
// Connects the events of the book's controls to the book: the item click, the column
// headers, Ctrl+Q, the right button, the thumbnail strip and the book button. The main
// window calls it once after filling the panel, in place of connections of its own.
#include "workstation/exambook/exam_book.h"

namespace exambook {

void ConnectBookEvents(ExamBook& book);

}  // namespace exambook
