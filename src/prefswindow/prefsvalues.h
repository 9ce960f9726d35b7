#pragma once

#include <QColor>
#include <QString>
#include <optional>

// The texts that the preferences window shows and writes back, as plain functions.
namespace prefs {

// The JPEG quality levels of the quality popup's rows, in row order.
inline constexpr int QualityLevels[] = {0, 256, 512, 768, 1023, 1024};

// A colour as its colour text: "#" and red, green and blue in two upper-case hexadecimal digits each.
QString colourText(const QColor& colour);

// The label beside a size slider: the value followed by "px." ("20px.").
QString sizeLabelText(qint64 value);

// What a size label writes back: the text of the number that the label's text begins with ("20px."
// gives "20", "12.5px." gives "12.5", a text without a number gives "0").
QString labelNumberText(const QString& labelText);

// The row of the quality popup whose level equals the number of a stored quality (" 768" gives 3), or
// nothing when the number is none of the levels.
std::optional<int> qualityRow(const QString& storedQuality);

// What a quality row writes back: the part of its text after the first comma, with its leading blank
// ("High quality (Low compression), 768" gives " 768").
QString qualityText(const QString& rowText);

} // namespace prefs
