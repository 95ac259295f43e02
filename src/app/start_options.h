#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace strahlen {

// What the command line asks of the program. --help is answered before Qt
// starts, and never comes here.
struct StartOptions {
    bool ueben = false;             // --ueben: start in practice mode
    std::optional<QString> aufgabe; // --aufgabe NUMBER: start with that task
    QString error;                  // German; set when the line cannot be read
};

// Reads the arguments after the program's name (Qt's own options already
// taken out by QApplication, or by ownArguments).
StartOptions parseStartOptions(const QStringList& arguments);

// The program's own among the arguments after its name, read before Qt starts
// so that a mistake in them needs no display: those that start with "--",
// with the number after --aufgabe, but none of Qt's own options (QApplication
// reads "-platform", "-style" and the like, with two dashes too) nor the value
// that such an option takes.
QStringList ownArguments(const QStringList& arguments);

// The German text of --help.
QString helpText();

} // namespace strahlen
