#pragma once
// The plain reading of a details line, through QJsonDocument: the reference the viewer's
// own scanner is compared with, by the fuzz target and the tests. It keeps the same
// rules for what a details line must hold, written again over a parsed document.

#include "answerdetails.h"

#include <optional>

namespace Results {

std::optional<AnswerDetails> ParseDetailsLineByDocument(QByteArrayView line);

} // namespace Results
