#pragma once
// The viewer's texts outside its classes (the CSV header, the printed report, what the
// logs' problems and the command line say), in one translation context.

#include <QCoreApplication>

namespace Results {

class Texts {
    Q_DECLARE_TR_FUNCTIONS(Results)
};

} // namespace Results
