/*
 * Shortens the input in place and pulls the cursor back within it.
 */
#include "detailvalidator.h"

#include "detaillimit.h"

namespace Tester {

QValidator::State DetailValidator::validate(QString& input, int& pos) const {
    input = WithinDetailLimit(input);
    pos = std::min(pos, int(input.size()));
    return Acceptable;
}

} // namespace Tester
