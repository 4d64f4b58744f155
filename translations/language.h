#pragma once
// The language of the kit's windows, messages and help: Russian, the language the
// texts are written in, or English, from the catalogue built into the programs.
// QtCore only, so that --help and the headless commands speak it too.

#include <QByteArray>
#include <functional>

class QCoreApplication;

namespace Language {

enum class Interface { Russian, English };

// Reads one environment variable; empty when it is not set.
using Environment = std::function<QByteArray(const char* name)>;

// The first of Russian or English that LANGUAGE (a colon-separated list) names; when it
// names neither, the first of LC_ALL, LC_MESSAGES and LANG that is set: an English
// locale gives English, any other (C and POSIX too) Russian, for the kit's users read
// Russian first.
Interface choose(const Environment& environment);
Interface fromEnvironment(); // choose() on this process's environment

// Installs the kit's catalogue for the language into the application (Russian needs
// none: the texts are written in it). False when the catalogue is missing.
bool installCatalogue(QCoreApplication& application, Interface language);

// The language installed last by installCatalogue(), Russian before any.
Interface current();

} // namespace Language
