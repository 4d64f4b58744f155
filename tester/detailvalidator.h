#pragma once
// A detail box that takes no more than a detail may hold: typed or pasted text beyond
// the limit is cut there, so the student sees what will be logged.

#include <QValidator>

namespace Tester {

class DetailValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace Tester
