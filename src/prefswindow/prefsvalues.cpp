/*
 * Converts preferences values to and from the texts the window shows or stores: colours, size
 * labels, and JPEG qualities matched against the quality popup's levels.
 */
#include "prefswindow/prefsvalues.h"

#include "framework/text.h"

#include <iterator>

namespace prefs {

QString colourText(const QColor& colour)
{
    // Alpha is ignored, so a half-transparent red still gives "#FF0000".
    return QString::asprintf("#%02X%02X%02X", colour.red(), colour.green(), colour.blue());
}

QString sizeLabelText(qint64 value) { return fw::numberText(value) + QStringLiteral("px."); }

QString labelNumberText(const QString& labelText) { return fw::decimalText(fw::toNumber(labelText)); }

std::optional<int> qualityRow(const QString& storedQuality)
{
    const double level = fw::toNumber(storedQuality);
    for (int row = 0; row < int(std::size(QualityLevels)); ++row)
        if (level == QualityLevels[row])
            return row;
    return std::nullopt;
}

QString qualityText(const QString& rowText)
{
    // A row text without a comma writes back an empty text.
    const qsizetype comma = rowText.indexOf(QLatin1Char(','));
    return comma < 0 ? QString() : rowText.mid(comma + 1);
}

} // namespace prefs
