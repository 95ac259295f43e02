#include "statistics_settings.h"

#include <QFile>
#include <QFileInfo>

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

namespace {

// Written now rather than when the object goes, so that the status tells.
QString written(QSettings& settings) {
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return {};
    const QFileInfo file(settings.fileName());
    const QFileInfo folder(file.absolutePath());
    if (file.exists() && !file.isWritable())
        return QStringLiteral("die Datei %1 ist schreibgeschützt").arg(file.filePath());
    if (folder.exists() && !folder.isWritable())
        return QStringLiteral("der Ordner %1 ist schreibgeschützt").arg(folder.filePath());
    return QStringLiteral("die Datei %1 ließ sich nicht schreiben (voller Speicher?)")
        .arg(file.filePath());
}

} // namespace

QString storeStatisticsText(QSettings& settings, const std::string& text) {
    settings.setValue(kStatistikKey, QString::fromStdString(text));
    return written(settings);
}

QString storeSetting(const QString& key, const QVariant& value) {
    QSettings settings;
    settings.setValue(key, value);
    return written(settings);
}

QString unstoredCountsText(const QString& why) {
    return QStringLiteral("Die Zählung dieser Sitzung kann nicht gespeichert werden: %1.").arg(why);
}

} // namespace strahlen
