#include "statistics_settings.h"

#include <QFile>

#include <optional>

namespace strahlen {

namespace {

const QString kStatistikKey = QStringLiteral("statistik");

// The value of the statistics line in the settings file's [General] part as
// it stands there, after "=" and trimmed; nothing where there is none.
std::optional<QString> statisticsLine(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<QString> value;
    bool general = true; // what comes before the first section is [General] too
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            general = t == QLatin1String("[General]");
        } else if (general && t.startsWith(kStatistikKey)) {
            const QString rest = t.mid(kStatistikKey.size()).trimmed();
            if (rest.startsWith(QLatin1Char('=')))
                value = rest.mid(1).trimmed(); // the last line counts, as for Qt
        }
    }
    return value;
}

} // namespace

std::string storedStatistics(QSettings& settings) {
    const QVariant value = settings.value(kStatistikKey);
    const QString text = value.typeId() == QMetaType::QStringList
                             ? value.toStringList().join(QLatin1Char(','))
                             : value.toString();
    const std::optional<QString> line = statisticsLine(settings.fileName());
    if (line && !line->startsWith(QLatin1Char('"')) && line->contains(QLatin1Char(';')) &&
        *line != text) {
        settings.setValue(kStatistikKey, *line);
        return line->toStdString();
    }
    return text.toStdString();
}

bool hasStoredStatistics(const QSettings& settings) {
    return settings.contains(kStatistikKey);
}

void storeStatisticsText(QSettings& settings, const std::string& text) {
    settings.setValue(kStatistikKey, QString::fromStdString(text));
}

} // namespace strahlen
