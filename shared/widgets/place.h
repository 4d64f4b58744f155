#pragma once
// Putting a control where the window's design has it. A window keeps its design as one
// table of placements in twips, looked up by the control's name.

#include "twips.h"

#include <QWidget>
#include <cstring>
#include <iterator>
#include <utility>

struct Placement {
    const char* control; // the control's object name
    int left;
    int top;
    int width;
    int height;
};

// Sets the control's geometry from its placement.
inline void place(QWidget* control, const Placement& placement) {
    control->setGeometry(
        Twips::rect(placement.left, placement.top, placement.width, placement.height));
}

// The placement of the named control; a name missing from the table is a fault of the
// window's code, caught on its first start.
template <std::size_t N>
const Placement& placementOf(const Placement (&design)[N], const char* control) {
    for (const Placement& placement : design) {
        if (std::strcmp(placement.control, control) == 0)
            return placement;
    }
    qFatal("no design placement for %s", control);
}

// Makes a control of the window, named and placed as its design says; args go to the
// control's constructor before its parent.
template <typename Control, std::size_t N, typename... Args>
Control* placeNew(QWidget* parent, const Placement (&design)[N], const char* name, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    place(control, placementOf(design, name));
    return control;
}
