/*
 * Gives GoogleTest readable Qt values: text in double quotes, lists in braces, sizes as width x
 * height, colours as red, green and blue.
 */
#pragma once

// Lets GoogleTest print the Qt values that tests compare; included into every test file by the build.

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QString& text, std::ostream* out) { *out << text; }

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", " : "") << list.at(i);
    *out << '}';
}

inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ')';
}

inline void PrintTo(const QSize& size, std::ostream* out) { *out << "QSize(" << size.width() << " x " << size.height() << ')'; }

inline void PrintTo(const QColor& colour, std::ostream* out)
{
    *out << "QColor(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ')';
}
