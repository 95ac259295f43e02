#include "start_options.h"

namespace strahlen {

StartOptions parseStartOptions(const QStringList& arguments) {
    StartOptions o;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--ueben")) {
            o.ueben = true;
        } else if (a == QLatin1String("--aufgabe")) {
            if (i + 1 >= arguments.size()) {
                o.error = QStringLiteral("--aufgabe braucht eine Aufgabennummer.");
                return o;
            }
            o.aufgabe = arguments[++i];
        } else if (a.startsWith(QLatin1String("--aufgabe="))) {
            o.aufgabe = a.mid(10);
        } else {
            o.error = QStringLiteral("Unbekannte Angabe: %1").arg(a);
            return o;
        }
    }
    return o;
}

namespace {

// The options that QApplication reads itself (without their dash).
const QStringList kQtOptionsWithValue{QStringLiteral("platform"),
                                      QStringLiteral("platformpluginpath"),
                                      QStringLiteral("platformtheme"),
                                      QStringLiteral("plugin"),
                                      QStringLiteral("qwindowgeometry"),
                                      QStringLiteral("qwindowicon"),
                                      QStringLiteral("qwindowtitle"),
                                      QStringLiteral("session"),
                                      QStringLiteral("style"),
                                      QStringLiteral("stylesheet"),
                                      QStringLiteral("display"),
                                      QStringLiteral("geometry"),
                                      QStringLiteral("name"),
                                      QStringLiteral("title")};
const QStringList kQtFlags{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                           QStringLiteral("nograb"),  QStringLiteral("dograb"),
                           QStringLiteral("sync"),    QStringLiteral("qmljsdebugger")};

} // namespace

QStringList ownArguments(const QStringList& arguments) {
    QStringList own;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (!a.startsWith(QLatin1String("--")))
            continue;
        const QString name = a.mid(2);
        if (kQtOptionsWithValue.contains(name)) {
            ++i;
            continue;
        }
        if (kQtFlags.contains(name))
            continue;
        own << a;
        if (a == QLatin1String("--aufgabe") && i + 1 < arguments.size())
            own << arguments[++i];
    }
    return own;
}

QString helpText() {
    return QStringLiteral(
        "Aufruf: strahlensaetze [--ueben] [--aufgabe NUMMER]\n"
        "\n"
        "Übungsaufgaben zu den Strahlensätzen.\n"
        "\n"
        "  --ueben            startet im Übungsmodus: Antwortfelder, Prüfen, Tipps\n"
        "  --aufgabe NUMMER   startet mit der Aufgabe dieser Nummer, z. B. X001-0P2T-VAJ\n"
        "  --help             zeigt diese Hilfe\n");
}

} // namespace strahlen
