#include "prefswindow/prefswin1.h"

PrefsWin1Class::PrefsWin1Class()
{
    setWindowTitle(QStringLiteral("a"));
    setWidth(600);
    setHeight(450);
}
