#pragma once

#include "framework/listbox.h"

#include <QFileInfo>
#include <QString>

namespace testing_support {

// Adds a row to the picture list as a gallery list gives it: name, description ("about " and the
// name), path, turns.
inline void addPictureRow(fw::ListBox& list, const QString& path, const QString& turns = {})
{
    const QString name = QFileInfo(path).fileName();
    list.AddRow(name);
    const int row = list.LastIndex();
    list.setCell(row, 1, QStringLiteral("about ") + name);
    list.setCell(row, 2, path);
    list.setCell(row, 3, turns);
}

} // namespace testing_support
