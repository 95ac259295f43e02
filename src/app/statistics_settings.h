#pragma once

// The statistics text as the window keeps it in its settings (QSettings), read
// so that no hand edit of the file is cut or lost.

#include <QSettings>
#include <QString>

#include <string>

namespace strahlen {

bool hasStoredStatistics(const QSettings& settings);

// The stored statistics text. A value edited by hand with commas outside
// quotes reads as a list: joined again, it is what was written, and it is not
// taken for an empty store. Qt reads a ";" outside quotes as the start of a
// comment, "1;0,0,1;…" as "1": then the file's own line is the text, and it
// goes back into the settings, where Qt writes it quoted, since the next
// write of any setting would write the cut text.
std::string storedStatistics(QSettings& settings);

// Each write goes to the file at once and is checked: these return why it
// could not be written, in German ("die Datei … ist schreibgeschützt"), or
// nothing. The file as it was stays.
QString storeStatisticsText(QSettings& settings, const std::string& text);
QString storeSetting(const QString& key, const QVariant& value);
// What the window says once where this run's counts cannot be kept.
QString unstoredCountsText(const QString& why);

} // namespace strahlen
