#include "start_options.h"

namespace strahlen {

StartOptions parseStartOptions(const QStringList& arguments) {
    StartOptions o;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
        } else if (a == QLatin1String("--ueben")) {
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
