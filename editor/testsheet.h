#pragma once
// A test on paper: the student's sheet (a header with lines for surname, name, group
// and date, then the numbered questions with their answers lettered А, Б, В…, a box
// before each where several are right, texts wrapped) and the answer key, every right
// letter of each question, on a page of its own. A question is never split across
// pages unless it is longer than a page.

#include "question.h"

#include <QString>

class QPagedPaintDevice;

namespace Editor::TestSheet {

// Paints onto a printer or a PDF writer; title heads the sheet and the key.
void paint(QPagedPaintDevice& device, const QList<Question>& questions, const QString& title);

// The letter of a slot on paper: А, Б, В… (the tenth К).
QString letter(int slot);

} // namespace Editor::TestSheet
